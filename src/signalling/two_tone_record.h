#pragma once
// 2-tone sequential calling: the radio-wide settings (tones A..D, the pair the radio sends
// with its derived first and second tone, list settings, decode response, side tone) and a
// call list of 32 entries. Frequencies are held in tenths of a Hz; counts are the radio's
// timer values for a tone: 9,600,000 / (2 x Hz) for the pair, 9,600,000 / (16 x Hz) for the
// call list.
#include <array>
#include <cstdint>
#include <string>

namespace tr716 {

inline constexpr std::size_t kTwoToneCalls = 32;
inline constexpr std::size_t kTwoToneNameChars = 7;

struct TwoToneCall {
  std::int16_t Empty = 1;    // 1 = not in use, 0 = in use
  std::uint16_t Count1 = 0;  // 0 = no tone 1
  std::uint16_t Count2 = 0;  // 0 = no tone 2
  std::uint16_t Tone1 = 0;   // Hz x 10
  std::uint16_t Tone2 = 0;
  std::string Name;  // fixed-width text, 7 characters
  bool operator==(const TwoToneCall&) const = default;
};

struct TwoToneRecord {
  std::uint16_t FirstTone = 0;   // Hz x 10, first tone of the pair
  std::uint16_t SecondTone = 0;  // 0 for a long tone
  std::uint8_t PairIndex = 0;    // 0..14, see TwoTonePairs()
  std::uint16_t FirstCount = 0;
  std::uint16_t SecondCount = 0;
  std::uint8_t ResetTime = 0;       // 0..250, / 10 s
  std::uint8_t DecodeResponse = 0;  // 0..2
  std::uint8_t SideTone = 0;
  std::uint16_t ToneA = 0, ToneB = 0, ToneC = 0, ToneD = 0;  // Hz x 10
  std::uint8_t Setting0 = 0;                                 // first tone time, s x 10 (5..100)
  std::uint8_t Setting1 = 0;                                 // second tone time
  std::uint8_t Setting2 = 0;                                 // long tone time
  std::uint8_t Setting3 = 0;  // gap time, list position 0..20 (x 100 ms)
  std::array<TwoToneCall, kTwoToneCalls> CallList{};

  // Exact equality; SameValues compares what the user would lose.
  bool operator==(const TwoToneRecord&) const = default;
};

// Every number equal, names compared as TrimFixed gives them.
bool SameValues(const TwoToneRecord& a, const TwoToneRecord& b);

}  // namespace tr716
