/*
 * Keeps channel and alarm references into the 5-tone call list on entries that are in use, and
 * reports beforehand what that repair would change. The fixes and the report both go through
 * ValidFiveToneEntry, so the lines FiveToneRefChanges gives for a record match what
 * FixFiveToneRefs and FixAlarmToneRef do once that record is in place.
 */
#include "signalling/five_tone_refs.h"

#include "model/channel_record.h"
#include "model/data_set.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

namespace {

std::string ChannelLabel(int channelNo) {
  switch (channelNo) {
    case kChannelPA: return "PA";
    case kChannelPB: return "PB";
    case kChannelVFO: return "VFO";
    // Other channel numbers show one lower: ChannelNo 13 shows as "12".
    default: return std::to_string(channelNo - 1);
  }
}

bool InUse(const FiveToneRecord& r, int n) {
  return n >= 0 && n < static_cast<int>(kFiveToneCalls) &&
         r.CallList[static_cast<std::size_t>(n)].Empty == 0;
}

// "" when the reference stays where it is and that entry is in use.
std::string Change(const FiveToneRecord& next, int from) {
  const int to = ValidFiveToneEntry(next, from);
  // A reference that stays where it is is reported only when no entry is in use, as in "0 -> 0
  // (not in use)".
  if (to == from && InUse(next, to)) return {};
  std::string line = "5-tone entry " + std::to_string(from) + " -> " + std::to_string(to);
  if (!InUse(next, to)) line += " (not in use)";
  return line;
}

}  // namespace

void FixFiveToneRefs(RadioDataSet& data) {
  for (ChannelRecord& c : data.Channels)
    if (c.SignalType == kFiveToneSignalType)
      c.FiveToneEntry = static_cast<std::int16_t>(ValidFiveToneEntry(data.FiveTone, c.FiveToneEntry));
}

void FixAlarmToneRef(RadioDataSet& data) {
  if (data.Alert.AlarmIdType != kAlarmIdFiveTone) return;
  // AlarmIdCode is one byte, so a value of 100..255 is out of range and moves like a reference to
  // an entry not in use.
  data.Alert.AlarmIdCode =
      static_cast<std::uint8_t>(ValidFiveToneEntry(data.FiveTone, data.Alert.AlarmIdCode));
}

std::vector<std::string> FiveToneRefChanges(const RadioDataSet& data, const FiveToneRecord& next) {
  std::vector<std::string> lines;
  for (const ChannelRecord& c : data.Channels) {
    if (c.SignalType != kFiveToneSignalType) continue;
    if (std::string change = Change(next, c.FiveToneEntry); !change.empty())
      lines.push_back("Channel " + ChannelLabel(c.ChannelNo) + ": " + change);
  }
  if (data.Alert.AlarmIdType == kAlarmIdFiveTone) {
    if (std::string change = Change(next, data.Alert.AlarmIdCode); !change.empty())
      lines.push_back("Alarm ID code: " + change);
  }
  return lines;
}

}  // namespace tr716
