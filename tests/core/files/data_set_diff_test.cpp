/*
 * Tests DiffDataSets, which lists every field that differs between two data sets as a FieldChange
 * whose Line() reads "path before → after". Channels are paired by ChannelNo rather than by list
 * position. A channel present on one side only gives one line per field, with kAbsentValue on the
 * missing side. The selective-calling records are reached through the packed settings record: one
 * byte is flipped there and the pair is unpacked again. Each test copies one data set and changes
 * one thing in the copy, so any extra line comes from the diff and not from the fixture.
 */
#include "files/data_set_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"

namespace tr716 {
namespace {

// Turns the changes into their printed lines, so a whole diff, including its order, can be checked
// with one EXPECT_EQ.
std::vector<std::string> Lines(const std::vector<FieldChange>& changes) {
  std::vector<std::string> lines;
  for (const auto& c : changes) lines.push_back(c.Line());
  return lines;
}

// A byte of a selective-calling record changed the way a data file carries it, whatever
// form the record takes in memory.
RadioDataSet WithFileByte(const RadioDataSet& data, std::size_t offset, char byte) {
  // Packing first gives the byte layout of a data file, so offset counts file bytes, as
  // datafile::Block offsets do, and not positions in the in-memory struct.
  std::string settings = PackSettingsRecord(data);
  settings[offset] = byte;
  RadioDataSet out;
  // The channel file is packed from the unchanged data, so the settings byte is the only
  // difference going in. A failed unpack is reported, and the test carries on with whatever out
  // holds.
  const Status r = UnpackDataFilePair(settings, PackChannelFile(data), "x.dat", out);
  EXPECT_TRUE(r.ok()) << r.error().OneLine();
  return out;
}

// Equal sets give an empty list, and the check runs on a filled data set, not an empty one.
TEST(DataSetDiff, EqualDataSetsGiveNothing) {
  const RadioDataSet a = testing::FilledDataSet(51);
  EXPECT_TRUE(DiffDataSets(a, a).empty());
  // The list order of the channel file is not a difference: channels are matched by number.
  RadioDataSet b = a;
  // Reversing moves almost every channel to another index, yet matching by ChannelNo still pairs
  // each row with its twin, so the list stays empty.
  std::reverse(b.Channels.begin(), b.Channels.end());
  EXPECT_TRUE(DiffDataSets(a, b).empty());
}

// Each case edits one field of a copy and expects exactly one line, which fixes the path format. A
// channel prints as "CH" and its number less one, or as PA or VFO for two rows. Frequencies print
// in MHz with five decimals (record "040013750" gives 400.13750), and texts are quoted. The
// Latin-1 byte 0xE9 prints as é.
TEST(DataSetDiff, OneChangedFieldOfEachRecordIsOneLine) {
  const RadioDataSet a = testing::FilledDataSet(49);
  struct Case {
    std::function<void(RadioDataSet&)> change;
    std::string line;
  };
  const Case cases[] = {
      {[](RadioDataSet& d) { d.BandCode = 51; }, "BandCode 49 \u2192 51"},
      {[](RadioDataSet& d) { d.Channels[12].RxFreq = FrequencyField::FromRecord("040013750"); },
       "CH 12 RxFreq 430.15000 \u2192 400.13750"},
      {[](RadioDataSet& d) { d.Channels[12].TxOffset = FrequencyField::FromRecord("000000000"); },
       "CH 12 TxOffset 5.00000 \u2192 0.00000"},
      {[](RadioDataSet& d) { d.Channels[0].Name = "ALICE"; }, "CH 0 Name \"CH1\" \u2192 \"ALICE\""},
      {[](RadioDataSet& d) { d.Channels[200].TxPower = 0; }, "CH PA TxPower 2 \u2192 0"},
      {[](RadioDataSet& d) { d.Channels[202].Spare6 = 9; }, "CH VFO Spare6 6 \u2192 9"},
      {[](RadioDataSet& d) { d.Option.OptionList3 = 7; }, "OptionRecord.OptionList3 0 \u2192 7"},
      {[](RadioDataSet& d) { d.Option.PowerOnText = "Caf\xE9"; },
       "OptionRecord.PowerOnText \"Hi\u00E9\" \u2192 \"Caf\u00E9\""},
      {[](RadioDataSet& d) { d.MonitorLock = 0; }, "MonitorLock 1 \u2192 0"},
      {[](RadioDataSet& d) { d.Scan.PriorityChannel2 = 4; },
       "ScanRecord.PriorityChannel2 9 \u2192 4"},
      {[](RadioDataSet& d) { d.Alert.LoneWorkTime = 30; }, "AlertRecord.LoneWorkTime 9 \u2192 30"},
      {[](RadioDataSet& d) { d.DecodeTime = 9; }, "DecodeTime 5 \u2192 9"},
      {[](RadioDataSet& d) { d.CommBook[5].name = "ALICE"; },
       "CommBook[5].name \"N5\" \u2192 \"ALICE\""},
      {[](RadioDataSet& d) { d.CommBook[127].code.clear(); },
       "CommBook[127].code \"10127\" \u2192 \"\""},
  };
  // A fresh copy for each case keeps edits from piling up, so every case sees only its own
  // difference.
  for (const Case& c : cases) {
    RadioDataSet b = a;
    c.change(b);
    EXPECT_EQ(Lines(DiffDataSets(a, b)), std::vector<std::string>{c.line});
  }
}

// With values set here, the expected vector also fixes the order of the lines: the channel first,
// then OptionRecord, then CommBook. An empty name prints as "".
TEST(DataSetDiff, ExactLinesForKnownValues) {
  RadioDataSet a = testing::FilledDataSet(49);
  a.Channels[12].RxFreq = FrequencyField::FromRecord("040012500");
  a.Option.OptionList3 = 2;
  a.CommBook[5].name.clear();
  RadioDataSet b = a;
  b.Channels[12].RxFreq = FrequencyField::FromRecord("040013750");
  b.Option.OptionList3 = 1;
  b.CommBook[5].name = "ALICE";
  EXPECT_EQ(Lines(DiffDataSets(a, b)),
            (std::vector<std::string>{"CH 12 RxFreq 400.12500 \u2192 400.13750",
                                      "OptionRecord.OptionList3 2 \u2192 1",
                                      "CommBook[5].name \"\" \u2192 \"ALICE\""}));
}

// The DTMF, two-tone and five-tone records are changed only through their file bytes, so the check
// holds whatever shape those records take in memory.
TEST(DataSetDiff, SelectiveCallingRecordsAreCompared) {
  const RadioDataSet a = testing::FilledDataSet(49);
  const struct {
    const char* record;
    datafile::Block block;
  } records[] = {{"DTMFRecord", datafile::kDtmf},
                 {"TwoToneRecord", datafile::kTwoTone},
                 {"FiveToneRecord", datafile::kFiveTone}};
  for (const auto& r : records) {
    SCOPED_TRACE(r.record);
    // A block at offset 100 of size 20 would give byte 119, the last one inside that record.
    const std::size_t at = r.block.offset + r.block.size - 1;  // the last byte of the record
    const std::string settings = PackSettingsRecord(a);
    // XOR with 0x01 flips the lowest bit, so the byte always differs from the packed one.
    const RadioDataSet b = WithFileByte(a, at, static_cast<char>(settings[at] ^ 0x01));
    const auto changes = DiffDataSets(a, b);
    ASSERT_FALSE(changes.empty());
    // Each reported path must start with the record's name, so a flipped byte never shows up as a
    // change in another record.
    for (const auto& c : changes) EXPECT_EQ(c.path.rfind(r.record, 0), 0u) << c.Line();
    // The changed set compared with itself gives nothing, whatever value the flipped byte decoded
    // to.
    EXPECT_TRUE(DiffDataSets(b, b).empty());
  }
}

TEST(DataSetDiff, AChannelOnOneSideOnlyListsEveryFieldAndBandsMayDiffer) {
  RadioDataSet a = testing::FilledDataSet(49);
  RadioDataSet b = testing::FilledDataSet(51);
  b.Channels.erase(b.Channels.begin() + 20);  // ChannelNo 21, row 20
  // Adding 1 makes OptionList0 differ whatever the fixture holds; a plain field change must still
  // show once beside the channel lines.
  b.Option.OptionList0 = static_cast<std::int16_t>(a.Option.OptionList0 + 1);
  const auto changes = DiffDataSets(a, b);
  const auto lines = Lines(changes);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "BandCode 49 \u2192 51");
  const auto row20 = std::count_if(changes.begin(), changes.end(), [](const FieldChange& c) {
    // Only lines for row 20 where the value disappears count: present before, absent after.
    return c.path.rfind("CH 20 ", 0) == 0 && c.after == kAbsentValue && c.before != kAbsentValue;
  });
  // 42 is the 43 fields of a channel less ChannelNo, which pairs the rows and is not listed
  // itself.
  EXPECT_EQ(row20, 42);  // every field but the channel number
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CH 20 RxFreq 430.25000 \u2192 (none)"),
            lines.end());
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.rfind("OptionRecord.OptionList0", 0) == 0; }),
            1);
  // And the other way round.
  const auto back = DiffDataSets(b, a);
  // With the arguments swapped the same lines appear reversed, the absent value now standing
  // before the arrow.
  EXPECT_EQ(std::count_if(back.begin(), back.end(),
                          [](const FieldChange& c) { return c.before == kAbsentValue; }),
            42);
}

}  // namespace
}  // namespace tr716
