/*
 * Repairs the 5-tone call-list references held by channels with 5-tone signalling and by the
 * alarm's ID code, and previews those repairs against a proposed record. Each repair takes the
 * entry ValidFiveToneEntry chooses. FiveToneRefChanges applies the same rule to `next` without
 * touching the data set, so it can report what FixFiveToneRefs and FixAlarmToneRef would change.
 */
#include "image/five_tone_refs.h"

#include <optional>

#include "image/data_set.h"
#include "model/channel_record.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

namespace {

// An index outside 0..kFiveToneCalls-1 counts as not in use, so CallList is only indexed inside
// its bounds.
bool InUse(const FiveToneRecord& r, int n) {
  return n >= 0 && n < static_cast<int>(kFiveToneCalls) &&
         r.CallList[static_cast<std::size_t>(n)].Empty == 0;
}

// Nothing when the reference stays where it is and that entry is in use.
std::optional<FiveToneRefChange> Change(const FiveToneRecord& next, int channelNo, int from) {
  const int to = ValidFiveToneEntry(next, from);
  // A reference that keeps its number but lands on an unused entry is still reported, with
  // toUnused set.
  if (to == from && InUse(next, to)) return std::nullopt;
  return FiveToneRefChange{channelNo, from, to, !InUse(next, to)};
}

}  // namespace

void FixFiveToneRefs(RadioDataSet& data) {
  for (ChannelRecord& c : data.Channels)
    if (c.SignalType == kFiveToneSignalType)
      c.FiveToneEntry =
          static_cast<std::int16_t>(ValidFiveToneEntry(data.FiveTone, c.FiveToneEntry));
}

void FixAlarmToneRef(RadioDataSet& data) {
  if (data.Alert.AlarmIdType != kAlarmIdFiveTone) return;
  data.Alert.AlarmIdCode =
      static_cast<std::uint8_t>(ValidFiveToneEntry(data.FiveTone, data.Alert.AlarmIdCode));
}

std::vector<FiveToneRefChange> FiveToneRefChanges(const RadioDataSet& data,
                                                  const FiveToneRecord& next) {
  std::vector<FiveToneRefChange> changes;
  for (const ChannelRecord& c : data.Channels) {
    if (c.SignalType != kFiveToneSignalType) continue;
    if (auto change = Change(next, c.ChannelNo, c.FiveToneEntry)) changes.push_back(*change);
  }
  if (data.Alert.AlarmIdType == kAlarmIdFiveTone) {
    if (auto change = Change(next, 0, data.Alert.AlarmIdCode)) changes.push_back(*change);
  }
  return changes;
}

}  // namespace tr716
