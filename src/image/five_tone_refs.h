#pragma once
// References into the 5-tone call list from outside the record: channels with 5-tone
// signalling name an entry (FiveToneEntry), and so does the alarm when its ID type is 5-tone
// (AlarmIdCode). After the 5-tone editor's OK they follow the entries in use.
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

// A channel or the alarm whose 5-tone reference the repairs change, or that stays on an entry
// not in use because no entry is in use.
struct FiveToneRefChange {
  int channelNo = 0;  // 0: the alarm's ID code
  int from = 0, to = 0;
  bool toUnused = false;
  bool operator==(const FiveToneRefChange&) const = default;
};
// What the two repairs would do if `next` replaced the data set's 5-tone record: channels in
// their order in the data set, then the alarm.
std::vector<FiveToneRefChange> FiveToneRefChanges(const RadioDataSet& data,
                                                  const FiveToneRecord& next);

}  // namespace tr716
