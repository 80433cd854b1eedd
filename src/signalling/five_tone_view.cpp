/*
 * Maps the 5-tone record to the editor's list positions and back, and prepares call list rows for
 * showing and storing. FiveToneViewOfRecord turns each stored value into a list position and falls
 * back to the first item, or to 70 ms for an unset tone length, when the value has no item.
 * FiveToneRecordOfView undoes each offset and starts from the record it is given, so every field
 * the view lacks keeps its value. PTT-ID codes are shown through ShownCode and stored through
 * NormalizeCode with the view's own ID.
 */
#include "signalling/five_tone_view.h"

#include <algorithm>

#include "model/value_encodings.h"
#include "signalling/five_tone_codes.h"
#include "signalling/tone_standards.h"

namespace tr716 {

namespace {

int PositionOr(int position, int count, int fallback) {
  return position >= 0 && position < count ? position : fallback;
}

// The pause code list after "off": the tone digits the radio takes as a pause.
constexpr std::array<std::int16_t, 4> kPauseCodes = {11, 12, 13, 15};  // B, C, D, F
constexpr int kToneLengths = static_cast<int>(kToneLengthsMs.size());
constexpr int kToneLength70 = 4;

int ToneLengthPosition(int duration) {
  // Durations 3..10 map to positions 0..7; 7 (70 ms) is position 4, which also stands in for any
  // invalid value.
  return ValidToneDuration(duration) ? duration - 3 : kToneLength70;
}

}  // namespace

bool ValidToneDuration(int duration) { return duration >= 3 && duration <= 10; }

std::uint8_t CallToneDuration(int lengthMs) {
  // Integer division: 75 ms gives 7, while 25 ms gives 2, which is outside 3..10 and so becomes 7.
  const int duration = lengthMs / 10;
  return static_cast<std::uint8_t>(ValidToneDuration(duration) ? duration : kDefaultToneDuration);
}

FiveToneCall ShownCallListEntry(FiveToneCall e) {
  // Stored fields out of range show as defaults; an entry not in use also loses its standard,
  // duration and name, but keeps its code.
  if (e.Length > kCallCodeChars) e.Length = 0;
  if (e.Standard >= kToneStandardCount) e.Standard = 0;
  if (!ValidToneDuration(e.Duration)) e.Duration = kDefaultToneDuration;
  if (e.Empty != 0) {
    e.Standard = 0;
    e.Duration = kDefaultToneDuration;
    e.Name.clear();
  }
  return e;
}

FiveToneCall StoredCallListEntry(FiveToneCall e, const FiveToneCallRowTexts& row,
                                 std::string_view ownId) {
  // Only an entry in use has its code stored again; standard, tone length and name come from the
  // row in either case.
  if (e.Empty == 0) {
    e.Code = StoreCallCode(e.Code, ownId);
    if (e.Code.size() > kCallCodeChars) e.Code.resize(kCallCodeChars);
    e.Length = static_cast<std::uint8_t>(e.Code.size());
  }
  // A standard text with no index (below 0) stores as 0.
  e.Standard = static_cast<std::uint8_t>(std::max(0, ToneStandardIndex(row.standard)));
  e.Duration = CallToneDuration(row.lengthMs);
  e.Name = row.name;
  return e;
}

FiveToneEditorView FiveToneViewOfRecord(const FiveToneRecord& r, std::uint8_t decodeTime) {
  FiveToneEditorView v;
  // The box shows at most five characters of the six-character field.
  v.ownId = TrimFixed(r.OwnID).substr(0, 5);
  v.standard = PositionOr(r.Standard, static_cast<int>(kToneStandardCount), 0);
  v.decodeResponse = PositionOr(r.DecodeResponse, 3, 0);
  // No tone length stored (a new radio) is 70 ms; another one without an item the first item.
  v.toneLength =
      r.ToneDuration == 0 ? kToneLength70 : PositionOr(r.ToneDuration - 3, kToneLengths, 0);
  // Delays are stored as position + 1: 20 shows as 19, and 0, which would be position -1, shows as
  // position 0.
  v.preSendDelay = PositionOr(r.PreSendDelay - 1, 255, 0);
  v.resetTime = PositionOr(r.ResetTime, 251, 0);
  v.postSendDelay = PositionOr(r.PostSendDelay - 1, 255, 0);
  // Pause times 5..75 show as positions 1..71; any other value shows as position 0.
  v.pauseTime = r.PauseTime >= 5 && r.PauseTime <= 75 ? r.PauseTime - 4 : 0;
  v.firstDigitDelay = PositionOr(r.FirstDigitDelay - 1, 255, 0);
  v.pauseCodeTime = PositionOr(r.PauseCodeTime, 256, 0);
  const auto code = std::find(kPauseCodes.begin(), kPauseCodes.end(), r.PauseCode);
  // Position 0 is off, and B, C, D, F are positions 1..4.
  v.pauseCode = code == kPauseCodes.end() ? 0 : static_cast<int>(code - kPauseCodes.begin()) + 1;
  v.decodeTime = PositionOr(decodeTime, 201, 0);
  v.sideTone = r.SideTone == 1;  // an erased 255 shows unticked
  for (std::size_t i = 0; i < 2; ++i) {
    const FiveToneCall& p = i == 0 ? r.PTTIDBegin : r.PTTIDEnd;
    FiveTonePttIdView& f = v.pttId[i];
    f.code =
        ShownCode(p.Code, static_cast<std::size_t>(p.Length) > kPttIdCodeDigits ? 0 : p.Length);
    f.standard = PositionOr(p.Standard, static_cast<int>(kToneStandardCount), 0);
    f.toneLength = ToneLengthPosition(p.Duration);
  }
  return v;
}

FiveToneRecord FiveToneRecordOfView(const FiveToneEditorView& v, FiveToneRecord r) {
  const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  r.OwnID = v.ownId;
  r.OwnIDLength = byte(static_cast<int>(v.ownId.size()));
  r.Standard = byte(std::max(0, v.standard));
  r.DecodeResponse = byte(std::max(0, v.decodeResponse));
  // A position with no item stores 70 ms (duration 7).
  r.ToneDuration = byte(PositionOr(v.toneLength, kToneLengths, kToneLength70) + 3);
  r.PreSendDelay = byte(v.preSendDelay + 1);
  r.ResetTime = byte(std::max(0, v.resetTime));
  r.PostSendDelay = byte(v.postSendDelay + 1);
  // Position 0 stores 0 and position p stores p + 4, the inverse of the reading.
  r.PauseTime = byte(v.pauseTime <= 0 ? 0 : v.pauseTime + 4);
  r.FirstDigitDelay = static_cast<std::int16_t>(v.firstDigitDelay + 1);
  r.PauseCode = v.pauseCode <= 0 || v.pauseCode > static_cast<int>(kPauseCodes.size())
                    ? 0
                    : kPauseCodes[static_cast<std::size_t>(v.pauseCode - 1)];
  r.PauseCodeTime = static_cast<std::int16_t>(std::max(0, v.pauseCodeTime));
  r.SideTone = v.sideTone ? 1 : 0;
  for (std::size_t i = 0; i < 2; ++i) {
    FiveToneCall& p = i == 0 ? r.PTTIDBegin : r.PTTIDEnd;
    const FiveTonePttIdView& f = v.pttId[i];
    // The view's own ID, not the record's, decides whether a PTT-ID code counts as an ANI.
    p.Code = NormalizeCode(f.code, v.ownId).substr(0, kPttIdCodeDigits);
    p.Length = byte(static_cast<int>(p.Code.size()));
    p.Standard = byte(std::max(0, f.standard));
    // Tone length position p stores p + 3, so position 4 is 70 ms.
    p.Duration = byte(std::max(0, f.toneLength) + 3);
  }
  return r;
}

}  // namespace tr716
