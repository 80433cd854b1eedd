#pragma once
// 2-tone signalling in the core: the block codec between TwoToneRecord and the radio image,
// the record's data-file block, the frequency and count conversions of the editor, the
// validity search of the call list and the repair of the channels' 2-tone references.
//
// Image (decimal offsets):
//   768 FirstTone lo, hi   770 SecondTone lo, hi   772 FirstCount lo, hi   774 SecondCount lo, hi
//   776 DecodeResponse   777 Setting0   778 Setting1   779 Setting2   780 Setting3
//   781 ResetTime   782 SideTone   783 PairIndex
//   784 ToneA hi, lo   786 ToneB hi, lo   788 ToneC hi, lo   790 ToneD hi, lo
//   896..899 in-use bitmap: entry k is bit (k mod 8) of 896 + k div 8, set = not in use
//   2816 + 16k: Count1 lo, hi; Count2 lo, hi; Tone1 lo, hi; Tone2 lo, hi; Name, 7 bytes
//   (blank-filled; seven 0x00 for no name); the 16th byte is left alone
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/channel_record.h"
#include "signalling/signalling_file_blocks.h"
#include "signalling/two_tone_record.h"

namespace tr716 {

struct ModelIdentity;
struct RadioImage;

// ---- frequencies and counts ----------------------------------------------------------------

// Limits of a typed tone: call list cells and the tone fields while editing; the tone fields
// again on OK (a little wider, as the radio takes it).
inline constexpr double kCallToneLow = 288.0, kCallToneHigh = 3116.0;
inline constexpr double kPairToneLow = 280.0, kPairToneHigh = 3116.0;

// Hz to tenths of a Hz, halves to the even neighbour.
std::uint16_t ToneTenths(double hz);
// The radio's timer counts: 9,600,000 / (16 x Hz) for a call list tone, 9,600,000 / (2 x Hz)
// for the pair; integer part.
std::uint16_t CallToneCount(double hz);
std::uint16_t PairToneCount(double hz);
// Tenths of a Hz as the editor shows them: "321.7", "3116.0".
std::string ToneShown(std::uint16_t tenths);
// A tone field of the settings page when it loses the focus: empty or not a number counts as
// the lowest tone; the value is limited to 288..3116 and shown in its plain form ("288",
// "321.7").
std::string LimitToneField(std::string_view text);
// The same on OK: not a number becomes 2000; limited to 280..3116.
double ToneFieldOnOk(std::string_view text);
// The tone the settings page shows for ToneA..ToneD (which 0..3): a value whose high byte is
// 0 or 255 shows the default of its field (321.7, 928.1, 626.5, 2043.8 Hz).
std::uint16_t ShownSettingsTone(std::uint16_t tenths, int which);

// ---- pairs ---------------------------------------------------------------------------------

struct TonePair {
  const char* text;  // "A-B" .. "Long C"
  int first;         // 0..3 = tone A..D
  int second;        // -1: a long tone
};
// The fifteen pairs in list order.
const std::vector<TonePair>& TonePairs();
// The pair at a list position; position 0 for one outside the list.
const TonePair& TonePairAt(int position);

// ---- call list cells -----------------------------------------------------------------------

// What committing a call list cell does to its entry. column 1 tone 1, 2 tone 2, 3 name;
// `text` is what was typed, `before` what the cell showed when its editor opened. Nothing
// happens when the text did not change. An empty tone 1 clears the entry, an empty tone 2
// clears the second tone; any other text that is not a number leaves the entry as it was.
// A number is limited to 288..3116 Hz.
struct CellCommit {
  bool changed = false;
  std::string tone1, tone2, name;  // the row's three cells afterwards
};
CellCommit CommitCallCell(TwoToneCall& call, int column, std::string_view text,
                          std::string_view before);
// The three cells of an entry's row: tones "#0.0" and the name, all empty for an entry not in
// use or without tone 1; tone 2 empty without its count.
CellCommit CallRowTexts(const TwoToneCall& call);

// ---- settings on OK ------------------------------------------------------------------------

// Tones A..D in Hz, the chosen pair: the derived first and second tone with their counts, and
// ToneA..ToneD, as OK stores them.
void StorePairTones(TwoToneRecord& record, int pairIndex, const double (&hz)[4]);

// ---- validity and references ---------------------------------------------------------------

// n when entry n exists and is in use; else the lowest entry in use; 0 when none is.
int ValidTwoToneEntry(const TwoToneRecord& record, int n);
std::vector<int> TwoToneEntriesInUse(const TwoToneRecord& record);

// A channel whose 2-tone reference a repair changes, or leaves on an entry not in use.
struct ToneRefChange {
  int channelNo = 0;
  int from = 0, to = 0;
  bool toUnused = false;  // no entry is in use: the channel stays on one that is empty
  bool operator==(const ToneRefChange&) const = default;
};
// What FixTwoToneRefs would do to the channels with record as the 2-tone record.
std::vector<ToneRefChange> TwoToneRefChanges(const std::vector<ChannelRecord>& channels,
                                             const TwoToneRecord& record);
// Channels with SignalType 2 whose entry is not in use move to ValidTwoToneEntry.
void FixTwoToneRefs(std::vector<ChannelRecord>& channels, const TwoToneRecord& record);

// ---- codec ------------------------------------------------------------------------------------

// Encodes the 2-tone record. Every field of the record fits its bytes, so this does not fail
// today; the result keeps the shape of the other encoders.
Status SetCommDataBy2Tone(const TwoToneRecord& twoTone, const ModelIdentity& identity,
                          RadioImage& image);
// Decodes into the record; a pair position beyond the list reads as 0.
void GetCommDataBy2Tone(const RadioImage& image, const ModelIdentity& identity,
                        TwoToneRecord& twoTone);

}  // namespace tr716
