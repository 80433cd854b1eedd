#include "signalling/five_tone_record.h"

#include "model/value_encodings.h"

namespace tr716 {

namespace {

bool SameText(const std::string& a, const std::string& b) { return TrimFixed(a) == TrimFixed(b); }

bool SameCall(const FiveToneCall& a, const FiveToneCall& b) {
  return a.Empty == b.Empty && a.Spare == b.Spare && a.Standard == b.Standard &&
         a.Length == b.Length && a.Duration == b.Duration && SameText(a.Code, b.Code) &&
         SameText(a.Name, b.Name);
}

}  // namespace

bool SameFiveToneRecord(const FiveToneRecord& a, const FiveToneRecord& b) {
  if (a.KeptByte != b.KeptByte || a.DecodeResponse != b.DecodeResponse ||
      a.Standard != b.Standard || a.OwnIDLength != b.OwnIDLength ||
      a.ToneDuration != b.ToneDuration || !SameText(a.OwnID, b.OwnID) ||
      a.ResetTime != b.ResetTime || a.PreSendDelay != b.PreSendDelay ||
      a.PostSendDelay != b.PostSendDelay || a.PauseTime != b.PauseTime ||
      a.FirstDigitDelay != b.FirstDigitDelay || a.PauseCodeTime != b.PauseCodeTime ||
      a.PauseCode != b.PauseCode || a.SideTone != b.SideTone || a.ANISeparator != b.ANISeparator)
    return false;
  for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i) {
    const InfoCode& x = a.InfoCodes[i];
    const InfoCode& y = b.InfoCodes[i];
    if (x.Function != y.Function || x.Response != y.Response || x.Length != y.Length ||
        !SameText(x.Code, y.Code) || !SameText(x.Name, y.Name))
      return false;
  }
  if (!SameCall(a.PTTIDBegin, b.PTTIDBegin) || !SameCall(a.PTTIDEnd, b.PTTIDEnd)) return false;
  for (std::size_t k = 0; k < kFiveToneCalls; ++k)
    if (!SameCall(a.CallList[k], b.CallList[k])) return false;
  return true;
}

int ValidFiveToneEntry(const FiveToneRecord& record, int n) {
  if (n >= 0 && n < static_cast<int>(kFiveToneCalls) &&
      record.CallList[static_cast<std::size_t>(n)].Empty == 0)
    return n;
  for (std::size_t k = 0; k < kFiveToneCalls; ++k)
    if (record.CallList[k].Empty == 0) return static_cast<int>(k);
  return 0;
}

}  // namespace tr716
