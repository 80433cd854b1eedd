#include "signalling/entries_in_use.h"

#include <cstddef>
#include <span>

namespace tr716 {

namespace {

// Entries of a call list kept as data-file bytes: each starts with its 16-bit little-endian
// Empty field, 0 meaning the entry is in use.
std::vector<int> EntriesInUse(std::span<const std::uint8_t> bytes, std::size_t first,
                              std::size_t stride, int count) {
  std::vector<int> numbers;
  for (int k = 0; k < count; ++k) {
    const std::size_t at = first + stride * static_cast<std::size_t>(k);
    if (at + 1 >= bytes.size()) break;
    if ((bytes[at] | bytes[at + 1]) == 0) numbers.push_back(k);
  }
  return numbers;
}

}  // namespace

// The 2-tone record: 24 setting bytes, then 32 entries of 17 bytes.
std::vector<int> TwoToneEntriesInUse(const TwoToneRecord& record) {
  return EntriesInUse(record.FileBytes, 24, 17, 32);
}

std::vector<int> FiveToneEntriesInUse(const FiveToneRecord& record) {
  std::vector<int> numbers;
  for (std::size_t k = 0; k < record.CallList.size(); ++k)
    if (record.CallList[k].Empty == 0) numbers.push_back(static_cast<int>(k));
  return numbers;
}

}  // namespace tr716
