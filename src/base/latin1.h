#pragma once
// Record texts are single bytes (Latin-1) as the radio and the data files keep them; the JSON
// form, channel lists and the report speak UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tr716 {

std::string Latin1ToUtf8(std::string_view latin1);

struct Latin1Text {
  std::string text;                           // the bytes up to the first problem
  std::optional<std::uint32_t> badCodePoint;  // a character beyond U+00FF
  bool badUtf8 = false;                       // a byte sequence that is no UTF-8
  bool ok() const { return !badCodePoint && !badUtf8; }
  std::optional<std::string> Value() const {
    return ok() ? std::optional<std::string>(text) : std::nullopt;
  }
};
// UTF-8 to record bytes; stops at the first sequence that is no UTF-8 or the first character
// a single byte cannot hold.
Latin1Text Utf8ToLatin1(std::string_view utf8);

// The offset of the first byte sequence that is no UTF-8 (shortest forms only); nullopt when
// the whole text is UTF-8.
std::optional<std::size_t> FirstNonUtf8(std::string_view text);

// UTF-8 (checked with FirstNonUtf8 first) to record bytes, every character a single byte
// cannot hold replaced by `replacement`; `replaced` counts them.
std::string Utf8ToLatin1Replacing(std::string_view utf8, char replacement, int& replaced);

// Text in the Windows-1252 code page (Western European spreadsheets) as UTF-8. The five bytes
// the code page leaves undefined are taken as the Latin-1 control characters of that value.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace tr716
