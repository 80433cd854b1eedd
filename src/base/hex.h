#pragma once
// Hexadecimal digits, one place for the whole program: codes on the radio are nibbles shown as
// 0..9 and A..F, and bytes for a person (a test block, a terminal escape, a checksum) are two
// digits each.
#include <cstdint>
#include <string>

namespace tr716 {

constexpr char HexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0x0F]; }
constexpr char LowerHexDigit(unsigned value) { return "0123456789abcdef"[value & 0x0F]; }

// 0x3F -> "3F".
inline std::string ByteToHex2(std::uint8_t byte) { return {HexDigit(byte >> 4), HexDigit(byte)}; }

// `value` as `digits` upper-case digits (the low ones): (0x160, 4) -> "0160".
inline std::string HexText(std::uint32_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = HexDigit(value);
  return text;
}

// '0'..'9', 'A'..'F', 'a'..'f' -> 0..15; anything else -1.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace tr716
