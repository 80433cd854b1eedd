/*
 * Converts between UTF-8 and single-byte text. NextCodePoint decodes one strict UTF-8 sequence.
 * Utf8ToLatin1, FirstNonUtf8 and Utf8ToLatin1Replacing use it to stop at, find or replace what has
 * no Latin-1 byte. AppendUtf8 encodes the other way for Latin1ToUtf8 and Windows1252ToUtf8.
 */
#include "base/latin1.h"

#include <array>

namespace tr716 {

namespace {

// One code point of `utf8` at `i`: its value and length; length 0 for a sequence that is no
// UTF-8 (a stray continuation byte, a cut-off sequence, an over-long form).
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 0;
};

CodePoint NextCodePoint(std::string_view utf8, std::size_t i) {
  const auto b = static_cast<unsigned char>(utf8[i]);
  if (b < 0x80) return {b, 1};
  // Bytes 0x80..0xBF only continue a sequence, and 0xF8 and up begin none.
  if (b >= 0xF8 || b < 0xC0) return {};
  std::uint32_t cp = 0;
  std::size_t len = 0;
  // The lead byte gives the length and the top bits. E2 82 AC: cp = 2 and len = 3, then (2 << 6) |
  // 2 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
  if (b >= 0xF0)
    cp = b & 0x07u, len = 4;
  else if (b >= 0xE0)
    cp = b & 0x0Fu, len = 3;
  else
    cp = b & 0x1Fu, len = 2;
  // A sequence cut off by the end of the text is rejected.
  if (i + len > utf8.size()) return {};
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(utf8[i + k]);
    if ((c & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // The shortest form only: C0 80 is no way of writing a NUL.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast[len] is the smallest value that needs len bytes; above 0x10FFFF lies outside Unicode.
  if (cp < kLeast[len] || cp > 0x10FFFF) return {};
  return {cp, len};
}

// Three bytes at most, which is enough because the callers here pass values no higher than 0xFFFF.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Each byte is its own code point, so bytes from 0x80 up take two UTF-8 bytes: 0xE9 becomes C3
  // A9.
  for (char ch : latin1) AppendUtf8(out, static_cast<unsigned char>(ch));
  return out;
}

Latin1Text Utf8ToLatin1(std::string_view utf8) {
  Latin1Text r;
  for (std::size_t i = 0; i < utf8.size();) {
    const CodePoint cp = NextCodePoint(utf8, i);
    if (cp.length == 0) {
      r.badUtf8 = true;
      return r;
    }
    // For example, a euro sign (U+20AC) ends the conversion with its value in badCodePoint and the
    // earlier bytes in text.
    if (cp.value > 0xFF) {
      r.badCodePoint = cp.value;
      return r;
    }
    r.text.push_back(static_cast<char>(cp.value));
    i += cp.length;
  }
  return r;
}

std::optional<std::size_t> FirstNonUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint cp = NextCodePoint(text, i);
    if (cp.length == 0) return i;
    i += cp.length;
  }
  return std::nullopt;
}

std::string Utf8ToLatin1Replacing(std::string_view utf8, char replacement, int& replaced) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const CodePoint cp = NextCodePoint(utf8, i);
    if (cp.length == 0 || cp.value > 0xFF) {
      out.push_back(replacement);
      ++replaced;
    } else {
      out.push_back(static_cast<char>(cp.value));
    }
    // A bad byte is skipped alone, so each byte of a broken sequence is replaced and counted on
    // its own.
    i += cp.length == 0 ? 1 : cp.length;
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
  // 0x80..0x9F; 0 where the code page defines no character.
  static constexpr std::array<std::uint16_t, 32> kHigh = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // Only 0x80..0x9F differ from Latin-1. An undefined entry (0) falls back to the byte itself,
    // so 0x81 stays U+0081 while 0x80 becomes U+20AC.
    const std::uint32_t mapped = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80u] : 0;
    AppendUtf8(out, mapped != 0 ? mapped : b);
  }
  return out;
}

}  // namespace tr716
