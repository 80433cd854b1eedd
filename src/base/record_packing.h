#pragma once
// How records are laid out in the data files: field after field, no gaps, 16-bit integers
// little-endian two's complement, bytes as they are, and a text of n characters as n
// single-byte characters with blanks after the value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tr716::filepack {

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Int16(std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    out_.push_back(static_cast<char>(v & 0xFF));
    out_.push_back(static_cast<char>(v >> 8));
  }
  void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // The value (cut to the width; a longer one never reaches a file through the editors)
  // followed by blanks up to the width. A NUL inside the value is written as it is.
  void Text(std::string_view value, std::size_t width) {
    const std::size_t n = std::min(value.size(), width);
    out_.append(value.data(), n);
    out_.append(width - n, ' ');
  }
  std::size_t Size() const { return out_.size(); }

 private:
  std::string& out_;
};

// Reads fields in order. Reading past the end gives zero bytes and clears Ok(); callers
// check the record size first, so that is a guard and not a way of reading short files.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  std::int16_t Int16() {
    const std::uint16_t lo = Next(), hi = Next();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  std::uint8_t Byte() { return Next(); }
  void Bytes(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) b = Next();
  }
  // The stored value: the field without its trailing blanks. A NUL that marks the end of
  // a shorter value stays, so that a file read and written again keeps its bytes.
  std::string Text(std::size_t width) {
    std::string value;
    value.reserve(width);
    for (std::size_t i = 0; i < width; ++i) value.push_back(static_cast<char>(Next()));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
  }
  std::size_t Position() const { return pos_; }
  bool Ok() const { return ok_; }

 private:
  std::uint8_t Next() {
    if (pos_ >= in_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<std::uint8_t>(in_[pos_++]);
  }
  std::string_view in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace tr716::filepack
