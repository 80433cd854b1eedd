// The 2-tone editor's rules as plain functions: tones and counts, call list cells, the pair
// on OK, the validity search and the repair of the channels' references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/channel_list.h"
#include "signalling/signalling_defaults.h"
#include "signalling/two_tone.h"

namespace tr716 {
namespace {

// The cases fit CallToneCount = 600000/Hz and PairToneCount = 4800000/Hz with the fraction
// dropped: 3116 Hz gives 192.55 → 192 and 1540.4 → 1540. At halves ToneTenths gives 288.25 → 2882
// but 288.35 → 2884.
TEST(TwoToneForms, TonesAndCounts) {
  struct Case {
    double hz;
    std::uint16_t tenths, call, pair;
  };
  const Case cases[] = {
      {1000.0, 10000, 600, 4800},  {321.7, 3217, 1865, 14920}, {928.1, 9281, 646, 5171},
      {288.0, 2880, 2083, 16666},  {3116.0, 31160, 192, 1540}, {288.25, 2882, 2081, 16652},
      {288.35, 2884, 2080, 16646},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    EXPECT_EQ(ToneTenths(c.hz), c.tenths);
    EXPECT_EQ(CallToneCount(c.hz), c.call);
    EXPECT_EQ(PairToneCount(c.hz), c.pair);
  }
  EXPECT_EQ(ToneShown(3217), "321.7");
  EXPECT_EQ(ToneShown(31160), "3116.0");
  EXPECT_EQ(ToneShown(0), "0.0");

  // Typing is held to 288..3116 Hz: an empty field, a lone "." and 100 become "288", 5000 becomes
  // "3116", and "1000.0" loses its ".0".
  const std::pair<const char*, const char*> fields[] = {{"", "288"},      {".", "288"},
                                                        {"100", "288"},   {"321.7", "321.7"},
                                                        {"5000", "3116"}, {"1000.0", "1000"}};
  for (const auto& [typed, limited] : fields) EXPECT_EQ(LimitToneField(typed), limited) << typed;
  // On OK the bounds differ from the ones used while typing: text that is not a number gives 2000,
  // and 100 gives 280, not 288.
  EXPECT_EQ(ToneFieldOnOk("x"), 2000.0);
  EXPECT_EQ(ToneFieldOnOk("100"), 280.0);
  EXPECT_EQ(ToneFieldOnOk("284"), 284.0);
  EXPECT_EQ(ToneFieldOnOk("9999"), 3116.0);

  // Settings tones with a high byte of 0 or 255 show their field's default.
  EXPECT_EQ(ShownSettingsTone(0, 0), 3217);
  // A high byte of 0 or 0xFF shows the default of the field named by the second argument: 0xFF10
  // and 200 (high byte 0) are replaced, while 10000 (high byte 0x27) is kept.
  EXPECT_EQ(ShownSettingsTone(0xFF10, 1), 9281);
  EXPECT_EQ(ShownSettingsTone(200, 2), 6265);
  EXPECT_EQ(ShownSettingsTone(0, 3), 20438);
  EXPECT_EQ(ShownSettingsTone(10000, 0), 10000);
}

// CommitCallCell applies a typed text to column 1 (tone 1), 2 (tone 2) or 3 (name) of an entry,
// given the text the cell held before. It returns whether the entry changed, along with the row's
// texts.
TEST(TwoToneForms, CallListCells) {
  const TwoToneCall entry0 = DefaultTwoToneRecord().CallList[0];
  struct Case {
    const char* what;
    int column;
    const char* typed;
    bool changed;
    TwoToneCall after;
    const char *tone1, *tone2, *name;
  };
  const TwoToneCall cleared{};
  TwoToneCall tone5000 = entry0;
  tone5000.Count1 = 192;
  tone5000.Tone1 = 31160;
  TwoToneCall tone100 = entry0;
  tone100.Count1 = 2083;
  tone100.Tone1 = 2880;
  // Retyping tone 1 as "321.70" is the same tone but a different text, so Count1 is recounted from
  // the default 14920 to the call-list count 1865.
  TwoToneCall retyped = entry0;
  retyped.Count1 = 1865;
  TwoToneCall second1000 = entry0;
  second1000.Count2 = 600;
  second1000.Tone2 = 10000;
  TwoToneCall noSecond = entry0;
  noSecond.Count2 = 0;
  noSecond.Tone2 = 0;
  TwoToneCall named = entry0;
  named.Name = "ABC";
  const Case cases[] = {
      {"text as it was: nothing happens", 1, "321.7", false, entry0, "321.7", "928.1", ""},
      {"5000 is limited", 1, "5000", true, tone5000, "3116.0", "928.1", ""},
      {"100 is limited", 1, "100", true, tone100, "288.0", "928.1", ""},
      {"retyped tone 1 takes the call list count", 1, "321.70", true, retyped, "321.7", "928.1",
       ""},
      {"empty tone 1 clears the entry", 1, "", true, cleared, "", "", ""},
      {"not a number restores the cell", 1, ".", false, entry0, "321.7", "928.1", ""},
      {"tone 2", 2, "1000", true, second1000, "321.7", "1000.0", ""},
      {"empty tone 2", 2, "", true, noSecond, "321.7", "", ""},
      {"not a number in tone 2", 2, "..", false, entry0, "321.7", "928.1", ""},
      {"name", 3, "ABC  ", true, named, "321.7", "928.1", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of entry 0 and takes its "before" text from that entry's
    // own row texts.
    TwoToneCall call = entry0;
    const CellCommit row = CallRowTexts(call);
    const std::string before = c.column == 1 ? row.tone1 : c.column == 2 ? row.tone2 : row.name;
    const CellCommit after = CommitCallCell(call, c.column, c.typed, before);
    EXPECT_EQ(after.changed, c.changed);
    EXPECT_EQ(call, c.after);
    EXPECT_EQ(after.tone1, c.tone1);
    EXPECT_EQ(after.tone2, c.tone2);
    EXPECT_EQ(after.name, c.name);
  }
  // A new entry: tone 1 brings it into use.
  TwoToneCall fresh{};
  const CellCommit row = CommitCallCell(fresh, 1, "1000", "");
  EXPECT_EQ(fresh.Empty, 0);
  EXPECT_EQ(fresh.Count1, 600);
  EXPECT_EQ(fresh.Tone1, 10000);
  EXPECT_EQ(row.tone1, "1000.0");
  EXPECT_EQ(row.tone2, "");
}

TEST(TwoToneForms, PairOnOk) {
  const double hz[4] = {321.7, 928.1, 626.5, 1000.0};
  TwoToneRecord r;
  // Pair 13 ("Long B") puts B's 928.1 Hz into the first tone with its pair count 5171 and clears
  // the second, while ToneA..D always take all four tones.
  StorePairTones(r, 13, hz);  // "Long B"
  EXPECT_EQ(r.PairIndex, 13);
  EXPECT_EQ(r.FirstTone, 9281);
  EXPECT_EQ(r.FirstCount, 5171);
  EXPECT_EQ(r.SecondTone, 0);
  EXPECT_EQ(r.SecondCount, 0);
  EXPECT_EQ(r.ToneA, 3217);
  EXPECT_EQ(r.ToneD, 10000);
  // Pair 9 ("D-A"): the first tone is D (10000, 4800), the second is A (3217, 14920).
  StorePairTones(r, 9, hz);  // "D-A"
  EXPECT_EQ(r.FirstTone, 10000);
  EXPECT_EQ(r.FirstCount, 4800);
  EXPECT_EQ(r.SecondTone, 3217);
  EXPECT_EQ(r.SecondCount, 14920);
  ASSERT_EQ(TonePairs().size(), 15u);
  EXPECT_STREQ(TonePairs()[4].text, "B-C");
  // An index past the 15 pairs gives a pair whose first tone index is 0.
  EXPECT_EQ(TonePairAt(99).first, 0);
}

// A channel in use with signal type 2 pointing at a 2-tone entry; type 3 below is treated as a
// 5-tone channel.
ChannelRecord TwoToneChannel(int number, int entry, int signalType = 2) {
  ChannelRecord c = BlankChannel(number);
  c.InUse = 1;
  c.SignalType = static_cast<std::int16_t>(signalType);
  c.TwoToneEntry = static_cast<std::int16_t>(entry);
  return c;
}

TEST(TwoToneForms, ValidityAndReferences) {
  TwoToneRecord r = DefaultTwoToneRecord();
  r.CallList[0].Empty = 1;
  r.CallList[4].Empty = 0;
  r.CallList[9].Empty = 0;
  // An entry in use is kept. Entry 0 (not in use), 32 and -1 all fall back to 4, the first entry
  // in use.
  EXPECT_EQ(ValidTwoToneEntry(r, 9), 9);
  EXPECT_EQ(ValidTwoToneEntry(r, 0), 4);
  EXPECT_EQ(ValidTwoToneEntry(r, 32), 4);
  EXPECT_EQ(ValidTwoToneEntry(r, -1), 4);
  EXPECT_EQ(TwoToneEntriesInUse(r), (std::vector<int>{4, 9}));

  std::vector<ChannelRecord> channels = {TwoToneChannel(12, 0), TwoToneChannel(3, 9),
                                         TwoToneChannel(203, 31), TwoToneChannel(5, 0, 3),
                                         TwoToneChannel(201, 7)};
  // Only type-2 channels whose entry is not in use are listed, ordered by channel number, each
  // with its new entry 4. Channel 3 on entry 9 and the type-3 channel 5 are left out.
  EXPECT_EQ(
      TwoToneRefChanges(channels, r),
      (std::vector<ToneRefChange>{{12, 0, 4, false}, {201, 7, 4, false}, {203, 31, 4, false}}));
  // FixTwoToneRecords the listed changes, so a second listing comes back empty.
  FixTwoToneRefs(channels, r);
  EXPECT_EQ(channels[0].TwoToneEntry, 4);
  EXPECT_EQ(channels[1].TwoToneEntry, 9);
  EXPECT_EQ(channels[2].TwoToneEntry, 4);
  EXPECT_EQ(channels[3].TwoToneEntry, 0) << "a 5-tone channel keeps its number";
  EXPECT_TRUE(TwoToneRefChanges(channels, r).empty()) << "nothing left to change";

  // With no entry in use every 2-tone channel is left on entry 0, which is not in use.
  TwoToneRecord none;
  // With no entry in use, every type-2 channel is listed going to 0, even channel 3, and the last
  // field turns true.
  EXPECT_EQ(TwoToneRefChanges(channels, none),
            (std::vector<ToneRefChange>{
                {3, 9, 0, true}, {12, 4, 0, true}, {201, 4, 0, true}, {203, 4, 0, true}}));
  // Row labels are the channel number minus one up to 200 ("199"), then names from 201 on ("PA",
  // and "VFO" for 203).
  EXPECT_EQ(ChannelRowLabel(1), "0");
  EXPECT_EQ(ChannelRowLabel(200), "199");
  EXPECT_EQ(ChannelRowLabel(201), "PA");
  EXPECT_EQ(ChannelRowLabel(203), "VFO");
}

}  // namespace
}  // namespace tr716
