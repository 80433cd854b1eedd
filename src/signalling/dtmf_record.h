#pragma once
// The radio-wide DTMF settings: sixteen code memories, the PTT-ID, kill and stun codes, the
// own ID, separator and group characters, timings and side tone. Codes hold their digits in
// stored form ("E" for "*", "F" for "#"); Length is authoritative, the digits of a code are
// the first Length characters of Code.
#include <array>
#include <cstdint>
#include <string>

namespace tr716 {

inline constexpr std::size_t kDtmfMemoryCount = 16;
inline constexpr std::size_t kDtmfCodeChars = 24;  // memories and PTT-ID codes
inline constexpr std::size_t kDtmfKillChars = 14;  // kill and stun codes
inline constexpr std::size_t kDtmfOwnIdChars = 3;

struct DtmfCode {
  std::string Code;  // fixed-width text: digits, then possibly one NUL
  std::int16_t Length = 0;
  bool operator==(const DtmfCode&) const = default;
};

struct DTMFRecord {
  std::array<DtmfCode, kDtmfMemoryCount> CodeMemory{};  // M1..M16
  DtmfCode PTTIDBeginCode;
  DtmfCode PTTIDEndCode;
  DtmfCode KillCode;
  DtmfCode StunCode;
  std::int16_t ANIEnable = 0;       // kept by the option block, 560 bit 2
  std::int16_t SendTimeIndex = 1;   // 30, 50, 100, 200, 300, 500 ms; kept by the option block, 562
  std::int16_t PTTIDMode = 3;       // not sent to the radio
  std::string OwnID = "000";        // three decimal digits
  std::int16_t SeparatorCode = 14;  // 10..15 = A, B, C, D, *, #
  std::int16_t GroupCode = 10;      // 10..15 as above; 255 = off
  std::int16_t DecodeResponse = 0;  // 0..2
  std::int16_t FirstDigitDelay = 20;  // 0..250, x 10 ms
  std::int16_t PreSendDelay = 20;     // 1..250, x 10 ms
  std::int16_t ResetTime = 0;         // 0..250, / 10 s
  std::int16_t PostSendDelay = 20;    // 1..250, x 10 ms
  std::int16_t PauseTime = 10;        // 0 = off, or 5..75
  std::int16_t SideTone = 0;

  // Exact equality, NULs and all; SameValues compares what the user would lose.
  bool operator==(const DTMFRecord&) const = default;
};

// Equal as far as a save would tell them apart: every number equal, texts compared as
// TrimFixed gives them (a code "12E" and "12E" followed by its NUL are the same code).
bool SameValues(const DTMFRecord& a, const DTMFRecord& b);

}  // namespace tr716
