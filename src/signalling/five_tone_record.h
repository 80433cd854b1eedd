#pragma once
// The 5-tone record: the radio's own ID and standard, the timings, the eight decode codes
// (info codes), the PTT-ID begin and end codes and the 100-entry call list. Texts hold the
// stored value (single-byte characters, possibly followed by one NUL), as the data file keeps
// them; codes are hexadecimal digits with "E" as the repeat tone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tr716 {

inline constexpr std::size_t kFiveToneCalls = 100;
inline constexpr std::size_t kFiveToneInfoCodes = 8;
inline constexpr std::size_t kCallCodeChars = 40;    // call list code field and slot
inline constexpr std::size_t kPttIdCodeDigits = 24;  // a PTT-ID slot holds 12 bytes of digits
inline constexpr std::size_t kInfoCodeChars = 12;
inline constexpr std::size_t kFiveToneNameChars = 7;
inline constexpr std::size_t kOwnIdChars = 6;
inline constexpr std::uint8_t kDefaultToneDuration = 7;  // 70 ms

// One call: a PTT-ID code or a call list entry.
struct FiveToneCall {
  std::int16_t Empty = 1;     // 0 = in use (call list); mirrors the in-use bitmap
  std::uint8_t Spare = 0;     // kept as the file has it
  std::uint8_t Standard = 0;  // position in the standard list, 0..13
  std::uint8_t Length = 0;    // digits of Code
  std::uint8_t Duration = kDefaultToneDuration;  // tone length in 10 ms, 3..10
  std::string Code;                              // 40 chars
  std::string Name;                              // 7 chars; not sent for PTT-ID codes
  bool operator==(const FiveToneCall&) const = default;
};

// One decode code.
struct InfoCode {
  std::uint8_t Function = 0;  // 0..6; 3 remote kill, 4 remote stun, 5 remote waken
  std::uint8_t Response = 0;  // 0..2
  std::uint8_t Length = 0;    // digits of Code
  std::string Code;           // 12 chars
  std::string Name;           // 7 chars
  bool operator==(const InfoCode&) const = default;
};

// The PTT-ID codes count as in use.
inline FiveToneCall PttIdCall() {
  FiveToneCall call;
  call.Empty = 0;
  return call;
}

inline constexpr std::uint8_t kKillFunction = 3, kStunFunction = 4, kWakenFunction = 5;

// The defaults are those of a new data set.
struct FiveToneRecord {
  std::uint8_t KeptByte = 0;
  std::uint8_t DecodeResponse = 0;
  std::uint8_t Standard = 0;
  std::uint8_t OwnIDLength = 0;
  std::uint8_t ToneDuration = kDefaultToneDuration;
  std::string OwnID;  // 6 chars, decimal digits
  std::uint8_t ResetTime = 0;
  std::uint8_t PreSendDelay = 20;
  std::uint8_t PostSendDelay = 20;
  std::uint8_t PauseTime = 10;
  std::int16_t FirstDigitDelay = 20;
  std::int16_t PauseCodeTime = 20;
  std::int16_t PauseCode = 0;  // 0 off, or 11, 12, 13, 15 ("B", "C", "D", "F")
  std::int16_t SideTone = 0;
  std::int16_t ANISeparator = 13;  // "D"
  std::array<InfoCode, kFiveToneInfoCodes> InfoCodes{};
  FiveToneCall PTTIDBegin = PttIdCall();
  FiveToneCall PTTIDEnd = PttIdCall();
  std::array<FiveToneCall, kFiveToneCalls> CallList{};
  bool operator==(const FiveToneRecord&) const = default;
};

// Equal for the change check: texts compared by their value (TrimFixed), so that a name
// read from a radio ("AB" and its NUL) and the same name stored by the editor agree.
bool SameFiveToneRecord(const FiveToneRecord& a, const FiveToneRecord& b);

// The call list entry that a reference to entry n should use: n when that entry exists and
// is in use, else the lowest entry in use, else 0.
int ValidFiveToneEntry(const FiveToneRecord& record, int n);

}  // namespace tr716
