#pragma once
// The selective-calling records of a data set (DTMF, 2-tone, 5-tone) and the communication
// book entry, with the sizes of their data-file blocks.
#include <array>
#include <cstdint>
#include <string>

#include "signalling/dtmf_record.h"
#include "signalling/five_tone_record.h"
#include "signalling/two_tone_record.h"

namespace tr716 {

inline constexpr std::size_t kDtmfFileSize = 527;
inline constexpr std::size_t kTwoToneFileSize = 568;
inline constexpr std::size_t kFiveToneFileSize = 5607;

// One entry of the 128-entry communication book.
struct CommBookEntry {
  std::int16_t index = 0;
  std::string code;  // 5 chars
  std::string name;  // 7 chars
  bool operator==(const CommBookEntry&) const = default;
};
inline constexpr std::size_t kCommBookEntries = 128;

}  // namespace tr716
