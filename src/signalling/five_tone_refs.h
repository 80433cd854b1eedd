#pragma once
// References into the 5-tone call list from outside the record: channels with 5-tone
// signalling name an entry (FiveToneEntry), and so does the alarm when its ID type is 5-tone
// (AlarmIdCode). After the 5-tone editor's OK they follow the entries in use.
#include <string>
#include <vector>

namespace tr716 {

struct RadioDataSet;
struct FiveToneRecord;

inline constexpr int kFiveToneSignalType = 3;
inline constexpr int kAlarmIdFiveTone = 2;

// Every channel with 5-tone signalling whose entry is not in use moves to the lowest entry in
// use (0 when none is).
void FixFiveToneRefs(RadioDataSet& data);
// The alarm's 5-tone ID code the same way (an ID code of 100..255 names no entry). Other ID
// types are left alone.
void FixAlarmToneRef(RadioDataSet& data);

// What the two repairs would do if `next` replaced the data set's 5-tone record: one line per
// channel or alarm whose entry changes, or that stays on an entry not in use because no entry
// is in use ("Channel 12: 5-tone entry 7 -> 3", "Alarm ID code: 5-tone entry 7 -> 0 (not in
// use)"). Channels are named as the grid shows them ("0".."199", "PA", "PB", "VFO").
std::vector<std::string> FiveToneRefChanges(const RadioDataSet& data, const FiveToneRecord& next);

}  // namespace tr716
