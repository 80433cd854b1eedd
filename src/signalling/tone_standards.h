#pragma once
// The fourteen 5-tone standards: which frequency stands for each digit, the default tone
// length, and the information text the 5-tone editor shows for a standard. Records store a
// standard's position in this list.
#include <array>
#include <string>
#include <string_view>

namespace tr716 {

struct ToneStandard {
  std::string_view name;
  int defaultLengthMs;   // applied when the user picks the standard
  bool showsRepeatTone;  // the information text ends with the repeat-tone line
  std::array<std::string_view, 16> frequencies;  // Hz as display texts, digits 0..F; "" none
};

inline constexpr std::size_t kToneStandardCount = 14;
const std::array<ToneStandard, kToneStandardCount>& ToneStandards();

// The list position of the named standard; -1 when there is none.
int ToneStandardIndex(std::string_view name);
// The name at a list position; the first standard's for a position out of range (a record
// read from an erased radio).
std::string_view ToneStandardName(int index);

// Tone lengths offered, in ms (stored as 3..10).
inline constexpr std::array<int, 8> kToneLengthsMs = {30, 40, 50, 60, 70, 80, 90, 100};

// The language texts the information text is built from ("OPTION" 60085..60088).
struct StandardInfoLabels {
  std::string frequency;  // 60085
  std::string length;     // 60086
  std::string group;      // 60087
  std::string repeat;     // 60088
};

// Lines ended by CR LF: the name, "<frequency>(Hz)", sixteen lines "<digit> <frequency>",
// "<length>(ms) <default>", "<group> A" and, for the standards that have it, "<repeat> E".
// A name not in the list gives only the first two lines.
std::string StandardInfoText(std::string_view name, const StandardInfoLabels& labels);

}  // namespace tr716
