#pragma once
// The 5-tone editor's radio-wide settings and PTT-ID codes as list positions and texts, and
// the rules between them and the record: which item a stored value shows, what OK stores for
// an item (tone lengths in 10 ms, the pause code as its tone digit, the pause time as its
// number), and the tone length a call list row keeps. Building a view never changes the
// record; values the lists cannot show are shown as the item the editor falls back to.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "signalling/five_tone_record.h"

namespace tr716 {

// A PTT-ID code's frame: the code as shown, its standard and its tone length.
struct FiveTonePttIdView {
  std::string code;    // ShownCode form; an impossible length shows no code
  int standard = 0;    // position in ToneStandardItems
  int toneLength = 4;  // position in ToneLengthItems (70 ms)
  bool operator==(const FiveTonePttIdView&) const = default;
};

// The positions are those of the lists FiveToneListItems gives.
struct FiveToneEditorView {
  std::string ownId;  // up to five digits
  int standard = 0;
  int decodeResponse = 0;
  int toneLength = 4;       // 30..100 ms
  int preSendDelay = 0;     // 10..2550 ms
  int resetTime = 0;        // 0.0..25.0 s
  int postSendDelay = 0;    // 10..2550 ms
  int pauseTime = 0;        // off, 5..75
  int firstDigitDelay = 0;  // 10..2550 ms
  int pauseCodeTime = 0;    // 0..2550 ms
  int pauseCode = 0;        // off, B, C, D, F
  int decodeTime = 0;       // 0..2000 ms; kept beside the record in the data set
  bool sideTone = false;
  std::array<FiveTonePttIdView, 2> pttId;  // begin, end
  bool operator==(const FiveToneEditorView&) const = default;
};

FiveToneEditorView FiveToneViewOfRecord(const FiveToneRecord& record, std::uint8_t decodeTime);
// The record OK stores from the view (the decode time is view.decodeTime); the call list and
// the decode codes, which the editor keeps elsewhere, come from `base`. PTT-ID codes are
// stored as typed codes are (NormalizeCode against the own ID), cut to their 24 digits.
FiveToneRecord FiveToneRecordOfView(const FiveToneEditorView& view, FiveToneRecord base);

// A call list entry as its row shows it, and so holds it from then on: a code length beyond
// the code field is no code, a standard beyond the list the first one, a tone length outside
// 30..100 ms 70 ms. An entry not in use keeps only its code, so that a code typed or composed
// into it later brings back no standard, length or name that nobody saw.
FiveToneCall ShownCallListEntry(FiveToneCall entry);

// What OK stores for a call list row: an entry in use gets its code in stored form for the own
// ID (StoreCallCode, cut to the code field); every entry, one not in use included, takes the
// row's standard (by name, an unknown name is the first), tone length (CallToneDuration) and
// name, so that what the row shows is what the radio gets.
struct FiveToneCallRowTexts {
  std::string standard;  // the standard's name
  int lengthMs = 70;
  std::string name;  // record characters
};
FiveToneCall StoredCallListEntry(FiveToneCall entry, const FiveToneCallRowTexts& row,
                                 std::string_view ownId);

// The tone length of a call list entry (10 ms units) for the length a row shows in ms: a
// length outside 30..100 ms (or none) is 70 ms.
std::uint8_t CallToneDuration(int lengthMs);
bool ValidToneDuration(int duration);  // 3..10, in 10 ms

}  // namespace tr716
