#include "base/latin1.h"

namespace tr716 {

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char ch : latin1) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

Latin1Text Utf8ToLatin1(std::string_view utf8) {
  Latin1Text r;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = b;
    std::size_t len = 1;
    if (b >= 0xF8 || (b >= 0x80 && b < 0xC0)) {
      r.badUtf8 = true;
      return r;
    }
    if (b >= 0xF0)
      cp = b & 0x07u, len = 4;
    else if (b >= 0xE0)
      cp = b & 0x0Fu, len = 3;
    else if (b >= 0xC0)
      cp = b & 0x1Fu, len = 2;
    if (i + len > utf8.size()) {
      r.badUtf8 = true;
      return r;
    }
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) {
        r.badUtf8 = true;
        return r;
      }
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // The shortest form only: C0 80 is no way of writing a NUL.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len]) {
      r.badUtf8 = true;
      return r;
    }
    if (cp > 0xFF) {
      r.badCodePoint = cp;
      return r;
    }
    r.text.push_back(static_cast<char>(cp));
    i += len;
  }
  return r;
}

}  // namespace tr716
