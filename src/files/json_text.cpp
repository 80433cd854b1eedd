/*
 * Converts a JSON text into the single-byte text that a fixed-width record field stores, or says
 * why it cannot.
 */
#include "files/json_text.h"

#include <cstdio>

#include "base/latin1.h"

namespace tr716 {

Result<std::string> RecordTextOfJson(std::string_view utf8, std::size_t width) {
  Latin1Text d = Utf8ToLatin1(utf8);
  if (d.badCodePoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*d.badCodePoint));
    return MakeError("", std::string("character ") + code + " is not a single-byte character");
  }
  if (d.badUtf8) return MakeError("", "is not UTF-8 text");
  if (d.text.find('\0') != std::string::npos) return MakeError("", "contains a NUL character");
  if (d.text.size() > width)
    return MakeError("", "longer than " + std::to_string(width) + " characters");
  // Only a text shorter than its field gets the NUL: with width 7, "HI " becomes 4 bytes, while a
  // 7-character text ending in a blank already fills the field.
  if (!d.text.empty() && d.text.back() == ' ' && d.text.size() < width) d.text += '\0';
  return std::move(d.text);
}

}  // namespace tr716
