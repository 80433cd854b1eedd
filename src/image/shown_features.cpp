#include "image/shown_features.h"

#include <algorithm>

#include "model/value_encodings.h"
#include "signalling/entries_in_use.h"

namespace tr716 {

namespace {

// Channel SignalType values.
constexpr std::int16_t kSignalDtmf = 1, kSignal2Tone = 2, kSignal5Tone = 3;

bool HoldsCode(const DtmfCode& c) { return c.Length > 0 && !TrimFixed(c.Code).empty(); }

bool HoldsDtmf(const DTMFRecord& r) {
  return std::any_of(r.CodeMemory.begin(), r.CodeMemory.end(), HoldsCode) ||
         HoldsCode(r.PTTIDBeginCode) || HoldsCode(r.PTTIDEndCode) || HoldsCode(r.KillCode) ||
         HoldsCode(r.StunCode);
}

}  // namespace

FeatureFlags ShownFeatures(const FeatureFlags& flags, const RadioDataSet& data) {
  FeatureFlags shown = flags;
  // The 2-tone call list of every template is filled in, so only a channel tells of 2-tone
  // use; DTMF codes and 5-tone entries are empty until someone fills them.
  bool dtmf = HoldsDtmf(data.Dtmf), twoTone = false,
       fiveTone = !FiveToneEntriesInUse(data.FiveTone).empty();
  for (const ChannelRecord& c : data.Channels) {
    if (c.InUse == 0) continue;
    dtmf = dtmf || c.SignalType == kSignalDtmf || c.DtmfPttId != 0;
    twoTone = twoTone || c.SignalType == kSignal2Tone;
    fiveTone = fiveTone || c.SignalType == kSignal5Tone || c.FiveTonePttId != 0;
  }
  if (dtmf) shown.ShowDtmf = 1;
  if (twoTone) shown.Show2Tone = 1;
  if (fiveTone) shown.Show5Tone = 1;
  return shown;
}

}  // namespace tr716
