/*
 * Tests the channel-list CSV import and export. ReadChannelCsv reads text against the current
 * RadioDataSet and a ModelIdentity and returns a plan: the channels in file order, the skipped
 * lines and the warnings with their file lines, change kinds, held special channels, and whether
 * the file is in this program's layout. The data set stays as it is until ApplyChannelCsv applies
 * the plan. WriteChannelCsv exports a data set in slot order. Expected channels are built from
 * Imported and altered through With, and round trips compare lists after Sorted, so the order
 * ApplyChannelCsv leaves does not matter.
 */
#include "files/channel_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/case_name.h"
#include "i18n/texts.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

using namespace std::string_literals;

// A channel as an import creates it when the file has only Location and Frequency.
ChannelRecord Imported(int no, std::string rx) {
  // Starts from the blank channel of that number, so only the fields set below differ from what a
  // row with just Location and Frequency must produce.
  ChannelRecord c = BlankChannel(no);
  c.InUse = 1;
  // The frequency is given as the nine-digit record in units of 10 Hz: 446.006250 MHz is
  // 044600625.
  c.RxFreq = FrequencyField::FromRecord(std::move(rx));
  // The expected name is a single NUL, as a row with no Name cell must leave it.
  c.Name = "\0"s;
  return c;
}

// Orders by ChannelNo, so lists holding the same channels compare equal whatever order they were
// built in.
std::vector<ChannelRecord> Sorted(std::vector<ChannelRecord> list) {
  std::sort(list.begin(), list.end(), [](const ChannelRecord& a, const ChannelRecord& b) {
    return a.ChannelNo < b.ChannelNo;
  });
  return list;
}

// Clears the channels, so every import and apply starts from no channel at all, whatever a default
// data set holds.
RadioDataSet Empty() {
  RadioDataSet d;
  d.Channels.clear();
  return d;
}

struct ImportCase {
  const char* what;
  std::string csv;
  std::vector<ChannelRecord> expected;  // in file order
  std::vector<int> skippedLines;
};

class ChannelCsvRoundTrip : public ::testing::TestWithParam<ImportCase> {};

// Each file is imported into an empty data set and must give exactly the expected channels and
// skip exactly the expected lines; the channels are then exported and imported again and must
// come back field for field.
TEST_P(ChannelCsvRoundTrip, ImportsThenSurvivesExportAndImport) {
  const ImportCase& c = GetParam();
  const ModelIdentity id;  // band 49: 400 .. 489.995 MHz
  const Result<ChannelCsvImport> first = ReadChannelCsv(c.csv, Empty(), id);
  ASSERT_TRUE(first.ok()) << first.error().OneLine();
  std::vector<int> skipped;
  // Only line numbers are compared here; the reason texts are checked in other tests.
  for (const auto& p : first->skipped) skipped.push_back(p.line);
  EXPECT_EQ(skipped, c.skippedLines);
  ASSERT_EQ(first->channels.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_EQ(first->channels[i], c.expected[i]) << "channel " << i;

  RadioDataSet imported = Empty();
  // Applying to a fresh empty set gives exactly the imported channels, which are then exported.
  ApplyChannelCsv(imported, *first);
  const std::string exported = WriteChannelCsv(imported, id);
  const Result<ChannelCsvImport> second = ReadChannelCsv(exported, Empty(), id);
  ASSERT_TRUE(second.ok()) << second.error().OneLine();
  // An export must read back without a single skipped row; the file is printed when it does not.
  EXPECT_TRUE(second->skipped.empty()) << exported;
  RadioDataSet again = Empty();
  ApplyChannelCsv(again, *second);
  EXPECT_EQ(Sorted(again.Channels), Sorted(imported.Channels)) << exported;
}

// Takes the channel by value, so the caller's record is left alone and the changed copy is
// returned.
ChannelRecord With(ChannelRecord c, const std::function<void(ChannelRecord&)>& change) {
  change(c);
  return c;
}

const std::string kDuplexHeader = "Location,Frequency,Duplex,Offset\n";
const std::string kToneHeader =
    "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n";

// In these cases a Location of n lands on ChannelNo n + 1, and MHz cells become nine-digit
// records: 446.1 gives 044610000, and an Offset of 5 gives 000500000. Each expected list follows
// the order of the file's rows.
INSTANTIATE_TEST_SUITE_P(
    Files, ChannelCsvRoundTrip,
    ::testing::Values(
        ImportCase{"duplex none, plus, minus",
                   kDuplexHeader + "0,446.006250,,0.000000\n1,446.1,+,5\n2,446.2,-,5.000000\n",
                   {Imported(1, "044600625"),
                    With(Imported(2, "044610000"),
                         [](auto& c) {
                           // A plus shift is OffsetDir 2 and a minus shift OffsetDir 1. The first
                           // row, with no duplex and a zero offset, is a plain imported channel.
                           c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("000500000");
                         }),
                    With(Imported(3, "044620000"),
                         [](auto& c) {
                           c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000500000");
                         })},
                   {}},
        ImportCase{
            "split holds the transmit frequency, off inhibits transmit",
            kDuplexHeader + "5,445.000000,split,440.000000\n6,445,split,450.0125\n7,445,off,0\n",
            {With(Imported(6, "044500000"),
                  [](auto& c) {
                    // A split pair becomes a shift: transmitting on 440 while receiving on 445 is
                    // a minus shift of 5 MHz. In the next row, 450.0125 is a plus shift of 5.0125,
                    // record 000501250.
                    c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000500000");
                  }),
             With(Imported(7, "044500000"),
                  [](auto& c) {
                    c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("000501250");
                  }),
             With(Imported(8, "044500000"), [](auto& c) { c.TxInhibit = 1; })},
            {}},
        ImportCase{"off keeps the shift of its own column",
                   "Location,Frequency,Duplex,Offset,InhibitShift\n9,430,off,7.6,-\n",
                   {With(Imported(10, "043000000"),
                         [](auto& c) {
                           // With InhibitShift giving the direction, off inhibits transmit but
                           // keeps a minus shift of 7.6 MHz, record 000760000.
                           c.TxInhibit = 1, c.OffsetDir = 1,
                           c.TxOffset = FrequencyField::FromRecord("000760000");
                         })},
                   {}},
        ImportCase{"Tone TSQL DTCS, 162.2 Hz stays 162.2",
                   kToneHeader + "0,446,Tone,88.5,88.5,023,NN,023,\n"
                                 "1,446,TSQL,162.2,162.2,023,NN,023,\n"
                                 "2,446,DTCS,88.5,88.5,023,NR,023,\n",
                   {With(Imported(1, "044600000"),
                         [](auto& c) {
                           // Tone sets only the transmit tone mode, yet both CTCSS indexes still
                           // follow their cells. 88.5 Hz is index 9, 162.2 Hz is index 28, and the
                           // octal code 023 is 19.
                           c.TxToneMode = 1, c.TxCtcss = 9, c.RxCtcss = 9, c.TxDcs = c.RxDcs = 19;
                         }),
                    With(Imported(2, "044600000"),
                         [](auto& c) {
                           // TSQL sets both modes to tone.
                           c.TxToneMode = c.RxToneMode = 1, c.TxCtcss = c.RxCtcss = 28,
                           c.TxDcs = c.RxDcs = 19;
                         }),
                    With(Imported(3, "044600000"),
                         [](auto& c) {
                           // DTCS sets both modes to code; the polarity NR inverts only the
                           // receive code.
                           c.TxToneMode = c.RxToneMode = 2, c.TxCtcss = c.RxCtcss = 9,
                           c.TxDcs = c.RxDcs = 19;
                           c.RxDcsInvert = 1;
                         })},
                   {}},
        ImportCase{"every cross mode",
                   kToneHeader + "0,446,Cross,88.5,100.0,023,RN,754,Tone->Tone\n"
                                 "1,446,Cross,88.5,100.0,023,RN,754,Tone->DTCS\n"
                                 "2,446,Cross,88.5,100.0,023,RN,754,DTCS->Tone\n"
                                 "3,446,Cross,88.5,100.0,023,RN,754,DTCS->DTCS\n"
                                 "4,446,Cross,88.5,100.0,023,RN,754,Tone->\n"
                                 "5,446,Cross,88.5,100.0,023,RN,754,DTCS->\n"
                                 "6,446,Cross,88.5,100.0,023,RN,754,->Tone\n"
                                 "7,446,Cross,88.5,100.0,023,RN,754,->DTCS\n",
                   [] {
                     // Each cross mode maps to a transmit and receive mode pair, 1 for tone, 2 for
                     // code, 0 for none. The cells give tone indexes 9 and 13 for 88.5 and 100.0.
                     // The receive code 754 octal is 7*64 + 5*8 + 4 = 492; as it exceeds 255, its
                     // high flag is set. RN inverts the transmit code.
                     const int modes[8][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2},
                                              {1, 0}, {2, 0}, {0, 1}, {0, 2}};
                     std::vector<ChannelRecord> list;
                     for (int i = 0; i < 8; ++i) {
                       list.push_back(With(Imported(i + 1, "044600000"), [&](auto& c) {
                         c.TxToneMode = static_cast<std::int16_t>(modes[i][0]);
                         c.RxToneMode = static_cast<std::int16_t>(modes[i][1]);
                         c.TxCtcss = 9, c.RxCtcss = 13, c.TxDcs = 19, c.RxDcs = 492,
                         c.RxDcsHigh = 1;
                         c.TxDcsInvert = 1;
                       }));
                     }
                     return list;
                   }(),
                   {}},
        ImportCase{
            "25, 20 and 12.5 kHz; steps, power, skip",
            "Location,Frequency,Mode,Bandwidth,TStep,Power,Skip\n"
            "0,446,FM,,12.50,Low,S\n1,446,FM,20K,6.25,Middle,\n2,446,NFM,20K,8.33,High,\n"
            "3,446,NFM,,5,high,\n",
            {With(Imported(1, "044600000"),
                  [](auto& c) { c.StepIndex = 4, c.TxPower = 2, c.ScanSkip = 1; }),
             With(Imported(2, "044600000"),
                  [](auto& c) { c.Bandwidth = 1, c.StepIndex = 1, c.TxPower = 1; }),
             With(Imported(3, "044600000"), [](auto& c) { c.Bandwidth = 2, c.StepIndex = 2; }),
             With(Imported(4, "044600000"), [](auto& c) { c.Bandwidth = 2; })},
            {}},
        ImportCase{"PA, PB and VFO from a file of this program",
                   "Location,Frequency,Comment,ChannelCode\n200,430,PA channel,\nPB,431,,\n"
                   "202,432,VFO channel,\n",
                   {Imported(kChannelPA, "043000000"), Imported(kChannelPB, "043100000"),
                    Imported(kChannelVFO, "043200000")},
                   {}},
        ImportCase{
            "spreadsheet style: BOM, semicolons, blanks, comments, columns in any order",
            "\xEF\xBB\xBF# exported by hand\r\n"
            " Name ; Frequency ; Location ; Tone ; rToneFreq;Scrambler;BusyLock;ChannelCode\r\n"
            "\r\n"
            "# the repeater\r\n"
            " \"Caf\xC3\xA9;1\" ; 439.1125 ; 12 ; Tone ; 162.2 ; On ; busy ; 1a\r\n",
            {With(Imported(13, "043911250"),
                  [](auto& c) {
                    // The BOM, CRLF endings, comment and blank lines and the spaces around cells
                    // are all dropped. The quoted name keeps its semicolon, and its UTF-8 é
                    // becomes the single byte 0xE9 before the NUL. The word busy gives BusyLock 2.
                    c.Name = "Caf\xE9;1\0"s, c.TxToneMode = 1, c.TxCtcss = 28, c.Scrambler = 1,
                    c.BusyLock = 2;
                    // The code cell 1a comes back upper case, filled out with zeros to five
                    // characters.
                    c.ChannelCode = "1A000";
                  })},
            {}},
        ImportCase{"bad rows are skipped by line, the rest is imported",
                   kToneHeader + "0,446\n"                               // line 2: short
                                 "1,399.995,,88.5,88.5,023,NN,023,\n"    // line 3: below the band
                                 "2,446,Tone,162.3,162.3,023,NN,023,\n"  // line 4: unknown tone
                                 "3,446,DTCS,88.5,88.5,093,NN,023,\n"    // line 5: not octal
                                 "4,446,Cross,88.5,88.5,023,NN,023,Tone\n"  // line 6: no arrow
                                 "5,4 46,,88.5,88.5,023,NN,023,\n"          // line 7: not a number
                                 "203,446,,88.5,88.5,023,NN,023,\n"         // line 8: no such slot
                                 "6,489.995,,88.5,88.5,023,NN,023,\n"       // the band's top: taken
                                 "6,446,,88.5,88.5,023,NN,023,\n",          // line 10: twice
                   {With(Imported(7, "048999500"),
                         [](auto& c) { c.TxCtcss = c.RxCtcss = 9, c.TxDcs = c.RxDcs = 19; })},
                   {2, 3, 4, 5, 6, 7, 8, 10}},
        ImportCase{
            "values the radio cannot hold",
            "Location,Frequency,Duplex,Offset,Mode,TStep,Power,Skip,Compander,DtmfPttId,"
            "ChannelCode,Name\n"
            "0,446,+,50,FM,,,,,,,\n"        // line 2: transmits above the band
            "1,446,,,AM,,,,,,,\n"           // line 3: a mode the radio lacks
            "2,446,,20000,FM,,,,,,,\n"      // line 4: more offset than nine digits hold
            "3,446,,,FM,,Turbo,,,,,\n"      // line 5
            "4,446,,,FM,,,X,,,,\n"          // line 6
            "5,446,,,FM,,,,2,,,\n"          // line 7: a switch is 0 or 1
            "6,446,,,FM,,,,,16,,\n"         // line 8: a nibble
            "7,446,,,FM,,,,,,12G45,\n"      // line 9
            "8,446,-,46.00001,FM,,,,,,,\n"  // line 10: 10 Hz below the band
            "9,446,,,FM,,,,On,Both,12,\n",
            {With(Imported(10, "044600000"),
                  [](auto& c) { c.Compander = 1, c.DtmfPttId = 3, c.ChannelCode = "12000"; })},
            {2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    testing::NameFromWhat{});

TEST(ChannelCsvTest, ExportWritesTheCommonColumnsThenTheRadiosOwn) {
  RadioDataSet data = Empty();
  // ChannelNo 13 is written as Location 12, and its record 044600625 as 446.006250.
  ChannelRecord c = Imported(13, "044600625");
  c.Name = "REP 1\0"s;
  c.OffsetDir = 1;
  c.TxOffset = FrequencyField::FromRecord("000500000");
  c.TxToneMode = c.RxToneMode = 1;
  c.TxCtcss = c.RxCtcss = 28;
  c.StepIndex = 4;
  c.Bandwidth = 1;
  c.TxPower = 1;
  c.ScanSkip = 1;
  data.Channels = {Imported(kChannelVFO, "044500000"), c};

  const std::string csv = WriteChannelCsv(data, ModelIdentity{});
  // Exported lines end in CRLF, so the header is everything before the first pair.
  const auto firstEnd = csv.find("\r\n");
  EXPECT_EQ(csv.substr(0, firstEnd),
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,"
            "Bandwidth,BusyLock,Scrambler,Signalling,DtmfCode,TwoToneEntry,FiveToneEntry,DtmfPttId,"
            "FiveTonePttId,PttIdDecode,PttId,SquelchMode,Compander,Talkaround,Reverse,Display,"
            "ChannelCode,InhibitShift");
  // In the expected row, OffsetDir 1 reads -, both modes at tone read TSQL, index 28 reads 162.2,
  // StepIndex 4 reads 12.50, TxPower 1 reads 2.0W and Bandwidth 1 reads 20K.
  const auto secondEnd = csv.find("\r\n", firstEnd + 2);
  // Slot order, whatever the list order.
  EXPECT_EQ(csv.substr(firstEnd + 2, secondEnd - firstEnd - 2),
            "12,REP 1,446.006250,-,5.000000,TSQL,162.2,162.2,000,NN,000,Tone->Tone,FM,12.50,S,"
            "2.0W,,,,,,20K,Off,Off,Off,M1,0,0,Off,Off,Off,Off,0,Off,Off,Off,0,00000,");
  // The VFO row is Location 202 with an empty name; this blank channel's tones read 62.5, its step
  // 5.00 and its power 5.0W, and its Comment cell names it.
  EXPECT_NE(csv.find("\r\n202,,445.000000,,0.000000,,62.5,62.5,000,NN,000,Tone->Tone,FM,5.00,,5.0W,"
                     "VFO channel,"),
            std::string::npos);
}

TEST(ChannelCsvTest, ImportListsItsChangesAndAppliesOnlyWhenAsked) {
  RadioDataSet data = Empty();
  // Channels 1 and 2 and the VFO exist; the file's Location 3 is channel 4, which does not.
  data.Channels = {Imported(1, "044600000"), Imported(2, "044700000"),
                   Imported(kChannelVFO, "044500000")};
  const RadioDataSet before = data;
  const std::string csv =
      "Location,Frequency,Name\n"
      "0,446.000000,\n"     // as it is: no change
      "1,447.5,\n"          // changed
      "3,448,LONGNAME9\n";  // added, its name cut
  const Result<ChannelCsvImport> plan = ReadChannelCsv(csv, data, ModelIdentity{});
  ASSERT_TRUE(plan.ok());
  // Unchanged rows give no entry: Location 0 matches channel 1 exactly, so only channel 2,
  // changed, and channel 4, added, are listed.
  EXPECT_EQ(plan->changes, (std::vector<CsvChannelChange>{{2, CsvChangeKind::Changed},
                                                          {4, CsvChangeKind::Added}}));
  // Cutting the nine-letter name to the radio's seven characters is the one warning, reported at
  // its file line.
  ASSERT_EQ(plan->warnings.size(), 1u);
  EXPECT_EQ(plan->warnings[0].line, 4);
  // ReadChannelCsv only plans; the data set is untouched until ApplyChannelCsv.
  EXPECT_EQ(data.Channels, before.Channels);

  ApplyChannelCsv(data, *plan);
  ASSERT_EQ(data.Channels.size(), 4u);
  // The changed channel is updated in place, 447.5 MHz becoming 044750000, while the added one is
  // appended after the VFO.
  EXPECT_EQ(data.Channels[1].RxFreq.Record(), "044750000");
  EXPECT_EQ(data.Channels[3].ChannelNo, 4);
  EXPECT_EQ(data.Channels[3].Name, "LONGNAM");
  EXPECT_EQ(data.Channels[2], before.Channels[2]);  // the VFO, not in the file
}

// A row for an existing channel changes only what the file has columns for.
TEST(ChannelCsvTest, ColumnsTheFileLacksKeepTheChannelsValues) {
  RadioDataSet data = Empty();
  ChannelRecord c = Imported(5, "044600000");
  c.SignalType = 3;
  c.FiveToneEntry = 42;
  c.TxToneMode = 2;
  c.TxDcs = 300;
  c.TxDcsHigh = 1;
  c.Spare6 = 4;
  data.Channels = {c};
  const Result<ChannelCsvImport> plan =
      ReadChannelCsv("Location;Power\n4;Low\n", data, ModelIdentity{});
  ASSERT_TRUE(plan.ok());
  ASSERT_EQ(plan->channels.size(), 1u);
  // Low is level 2, the only field the row may alter. SignalType, FiveToneEntry, the DCS fields
  // and Spare6 must stay as set.
  c.TxPower = 2;
  EXPECT_EQ(plan->channels[0], c);
}

TEST(ChannelCsvTest, FilesThatAreNoChannelListAreRefusedWhole) {
  const struct {
    const char* what;
    std::string csv;
    std::string detail;
  } cases[] = {
      {"empty", "", "no header line"},
      {"only comments", "# nothing\n\n", "no header line"},
      {"no Location", "Name,Frequency\nA,446\n", "line 1: no Location column"},
      {"a column twice", "Location,Frequency,frequency\n",
       "line 1: the column frequency appears twice"},
      {"open quote in the header", "Location,\"Frequency\n", "line 1: a quote is not closed"},
  };
  // Each of these fails the whole file rather than skipping a row, and the detail names the line
  // where one applies.
  for (const auto& c : cases) {
    const Result<ChannelCsvImport> r = ReadChannelCsv(c.csv, Empty(), ModelIdentity{});
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().detail, c.detail) << c.what;
  }
}

std::string ReadFixture(const char* name) {
  // Reads the fixture whole, in binary, from tests/fixtures under TR716_SOURCE_DIR, so its bytes
  // and line endings reach the parser as stored.
  std::ifstream in(std::filesystem::path(TR716_SOURCE_DIR) / "tests" / "fixtures" / name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Texts(const std::vector<CsvRowProblem>& problems) {
  std::vector<std::string> out;
  // Each problem becomes "line: text", the form the expectations are written in.
  for (const auto& p : problems) out.push_back(std::to_string(p.line) + ": " + p.text);
  return out;
}

// A list written by the other program: every row it can give this radio crosses with each
// field where that program's columns put it; what the radio cannot hold is said once per
// column; what is beyond the radio is left out by line.
TEST(ChannelCsvTest, ListOfAnotherProgramImportsEveryRowItCan) {
  const Result<ChannelCsvImport> plan =
      ReadChannelCsv(ReadFixture("foreign_channel_list.csv"), Empty(), ModelIdentity{});
  ASSERT_TRUE(plan.ok()) << plan.error().OneLine();
  EXPECT_FALSE(plan->ownLayout);
  // Sets both codes and their high flags, the flag being the code divided by 256: 0411 octal is
  // 265, flag 1, while 0131 is 89, flag 0.
  const auto dcs = [](auto& c, int tx, int rx) {
    c.TxDcs = static_cast<std::int16_t>(tx), c.RxDcs = static_cast<std::int16_t>(rx);
    c.TxDcsHigh = static_cast<std::int16_t>(tx / 256);
    c.RxDcsHigh = static_cast<std::int16_t>(rx / 256);
  };
  // Builds a row's expected channel from the values these rows share, then applies the row's own
  // changes. The shared values are a 0.6 MHz offset record 000060000, code 023 (19) both ways, and
  // the given CTCSS indexes.
  const auto row = [&](int no, const char* rx, std::string name, int txCtcss, int rxCtcss,
                       const std::function<void(ChannelRecord&)>& rest) {
    return With(Imported(no, rx), [&](auto& c) {
      c.Name = std::move(name);
      c.TxOffset = FrequencyField::FromRecord("000060000");
      c.TxCtcss = static_cast<std::int16_t>(txCtcss);
      c.RxCtcss = static_cast<std::int16_t>(rxCtcss);
      dcs(c, 023, 023);
      rest(c);
    });
  };
  const std::vector<ChannelRecord> expected = {
      row(1, "044600625", "Calling", 9, 9, [](auto& c) { c.Bandwidth = 2; }),
      row(2, "043852500", "Rpt In\0"s, 14, 9,
          [](auto& c) {
            c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000760000"), c.TxToneMode = 1;
          }),
      row(3, "044121250", "Site B\0"s, 21, 21,
          [](auto& c) { c.TxToneMode = c.RxToneMode = 1, c.Bandwidth = 2, c.TxPower = 2; }),
      row(4, "045230000", "Depot\0"s, 9, 9,
          [&](auto& c) {
            c.TxToneMode = c.RxToneMode = 2, c.TxDcsInvert = 1, c.ScanSkip = 1;
            dcs(c, 0411, 0411);
          }),
      row(5, "046011250", "Gate\0"s, 9, 28,
          [&](auto& c) {
            c.TxToneMode = 2, c.RxToneMode = 1;
            dcs(c, 0131, 023);
          }),
      row(6, "043350000", "Split\0"s, 1, 9,
          [](auto& c) {
            c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("004000000"), c.TxToneMode = 1;
          }),
      row(7, "046256250", "Listen\0"s, 9, 9, [](auto& c) { c.TxInhibit = 1; }),
      row(8, "044000500", "Yard\0"s, 9, 9, [](auto& c) { c.TxPower = 1; }),
      row(10, "044555000", "Far\0"s, 9, 9, [](auto&) {}),
  };
  ASSERT_EQ(plan->channels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(plan->channels[i], expected[i]) << "channel " << expected[i].ChannelNo - 1;

  // Each warning is given once per column, at its first line, with a count of the rows it covers:
  // six rows above 5.0W all took High. The TStep warning names the step taken and the frequency it
  // fits.
  EXPECT_EQ(Texts(plan->warnings),
            (std::vector<std::string>{
                "2: Power: more than 5.0W, the radio's top level; High taken (6 rows)",
                "6: Comment: the radio keeps no comment; left out (1 row)",
                "8: Skip: \"P\" (priority): the radio has no priority channel; scanned (1 row)",
                "11: TStep \"100.00\": no step of this band; 5K taken, which fits 445.550000"}));
  std::vector<int> skipped;
  for (const auto& p : plan->skipped) skipped.push_back(p.line);
  EXPECT_EQ(skipped, (std::vector<int>{10, 12}));  // 156.8 MHz; Location 210
  EXPECT_NE(plan->skipped[1].text.find("beyond the radio's channels"), std::string::npos);
}

// What the other program reads: its 21 columns first in its order, then this radio's own;
// commas only, no blank line, every row as many cells as the header, and each of its columns
// in the form it takes.
TEST(ChannelCsvTest, ExportKeepsTheRulesOfTheCommonLayout) {
  RadioDataSet data = Empty();
  // Each added channel is an imported 446 MHz channel with one change, so each row exercises its
  // own export rule.
  const auto add = [&](int no, std::function<void(ChannelRecord&)> change) {
    data.Channels.push_back(With(Imported(no, "044600000"), change));
  };
  // A name starting with = must reach the file guarded against spreadsheet evaluation.
  add(1, [](auto& c) { c.Name = "=1+2\0"s, c.TxPower = 0; });
  add(2, [](auto& c) {
    c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000500000"), c.TxPower = 1;
  });
  add(3, [](auto& c) { c.TxInhibit = 1, c.OffsetDir = 2, c.TxPower = 2, c.Bandwidth = 2; });
  add(4, [](auto& c) { c.TxToneMode = 2, c.RxToneMode = 1, c.TxDcs = 300, c.TxPower = 3; });
  // A comma and a quote in a name force a quoted cell with the quote doubled.
  add(5, [](auto& c) { c.TxToneMode = c.RxToneMode = 2, c.ScanSkip = 1, c.Name = "a,\"b\0"s; });
  add(kChannelPA, [](auto&) {});
  add(kChannelVFO, [](auto& c) { c.StepIndex = 4; });
  const std::string csv = WriteChannelCsv(data, ModelIdentity{});

  const std::vector<std::string> common = {
      "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
      "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
      "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
  const auto inSet = [](const std::string& v, std::initializer_list<const char*> set) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return v == s; });
  };
  const std::regex mhz(R"(\d+\.\d{6})"), tone(R"(\d+\.\d)"), code("[0-7]{3}"), watts(R"(\d+\.\dW)"),
      step(R"(\d+\.\d{2})");
  // Cells of a line as the other program splits them (commas, double quotes).
  const auto cellsOf = [](std::string_view line) {
    // Starts with one empty cell, so an empty line still yields one cell and a trailing comma
    // yields an empty last cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char ch = line[i];
      // Inside quotes, a doubled quote is one literal quote and the second is skipped; any other
      // quote opens or closes quoting.
      if (ch == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
        cells.back() += '"', ++i;
      else if (ch == '"')
        quoted = !quoted;
      else if (ch == ',' && !quoted)
        cells.emplace_back();
      else
        cells.back() += ch;
    }
    return cells;
  };

  std::vector<std::vector<std::string>> rows;
  // Splits the export at CRLF, failing on a line without one or on an empty line.
  for (std::size_t pos = 0; pos < csv.size();) {
    const std::size_t end = csv.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "every line ends in CRLF";
    ASSERT_GT(end, pos) << "a blank line at " << pos;
    rows.push_back(cellsOf(std::string_view(csv).substr(pos, end - pos)));
    pos = end + 2;
  }
  // One header and seven channel rows: the five numbered channels, then PA and VFO.
  ASSERT_EQ(rows.size(), 8u);
  ASSERT_GE(rows[0].size(), common.size());
  EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 21), common);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    // Every row must have exactly as many cells as the header.
    ASSERT_EQ(r.size(), rows[0].size());
    EXPECT_TRUE(std::regex_match(r[2], mhz)) << r[2];
    EXPECT_TRUE(inSet(r[3], {"", "+", "-", "split", "off"})) << r[3];
    EXPECT_TRUE(std::regex_match(r[4], mhz)) << r[4];
    EXPECT_TRUE(inSet(r[5], {"", "Tone", "TSQL", "DTCS", "Cross"})) << r[5];
    EXPECT_TRUE(std::regex_match(r[6], tone) && std::regex_match(r[7], tone));
    EXPECT_TRUE(std::regex_match(r[8], code) && std::regex_match(r[10], code));
    EXPECT_TRUE(inSet(r[9], {"NN", "NR", "RN", "RR"})) << r[9];
    EXPECT_TRUE(inSet(r[11], {"Tone->Tone", "Tone->DTCS", "DTCS->Tone", "DTCS->DTCS", "Tone->",
                              "DTCS->", "->Tone", "->DTCS", "DTCS->DTCS"}))
        << r[11];
    EXPECT_TRUE(inSet(r[12], {"FM", "NFM"})) << r[12];
    EXPECT_TRUE(std::regex_match(r[13], step)) << r[13];
    EXPECT_TRUE(inSet(r[14], {"", "S"})) << r[14];
    EXPECT_TRUE(std::regex_match(r[15], watts)) << r[15];
    for (int dv = 17; dv <= 20; ++dv) EXPECT_EQ(r[static_cast<std::size_t>(dv)], "");
  }
  // The levels as nominal watts; free text that a spreadsheet would evaluate is guarded.
  EXPECT_EQ(rows[1][15], "5.0W");
  EXPECT_EQ(rows[2][15], "2.0W");
  // Levels 2 and 3 both write as 0.5W.
  EXPECT_EQ(rows[3][15], "0.5W");
  EXPECT_EQ(rows[4][15], "0.5W");
  // The leading apostrophe keeps a spreadsheet from evaluating =1+2.
  EXPECT_EQ(rows[1][1], "'=1+2");
  // Read back through the quote rules, the cell is the name exactly, comma and quote included.
  EXPECT_EQ(rows[5][1], "a,\"b");
  // PA and VFO follow the numbered channels as Locations 200 and 202.
  EXPECT_EQ(rows[6][0], "200");
  EXPECT_EQ(rows[7][0], "202");
}

// tr716 -> CSV -> tr716 gives every field back, names that look like formulas included; the
// file marks itself as this program's, so PA, PB and VFO come back too.
TEST(ChannelCsvTest, ExportThenImportGivesTheSameChannels) {
  RadioDataSet data = Empty();
  // Each name keeps its trailing NUL, since strlen stops at the first NUL and the + 1 takes it in.
  // The names cover formula starts, leading apostrophes that must survive, quote, comma and
  // semicolon together, and a non-ASCII byte.
  const char* names[] = {"=1+2\0", "-WX-\0", "'=x\0",     "'abc\0",   "@home\0",
                         "+\0",    "''-1\0", "A\"B,C;\0", "Caf\xE9\0"};
  std::int16_t no = 1;
  for (const char* name : names) {
    // Fields vary with the channel number, so each slot differs: channel 6, for one, gets TxDcs
    // 300 and so TxDcsHigh, and StepIndex 6.
    data.Channels.push_back(With(Imported(no, "043912500"), [&](auto& c) {
      c.Name = std::string(name, std::strlen(name) + 1);
      c.Bandwidth = static_cast<std::int16_t>(no % 3);
      c.TxPower = static_cast<std::int16_t>(no % 3);
      c.StepIndex = static_cast<std::int16_t>(no % 9);
      c.TxInhibit = no % 2;
      c.OffsetDir = static_cast<std::int16_t>(no % 3);
      c.TxOffset = FrequencyField::FromRecord("000760000");
      c.TxToneMode = static_cast<std::int16_t>(no % 3);
      c.RxToneMode = static_cast<std::int16_t>((no + 1) % 3);
      c.TxCtcss = no, c.RxCtcss = static_cast<std::int16_t>(50 - no);
      c.TxDcs = static_cast<std::int16_t>(no * 50), c.TxDcsHigh = no * 50 >= 256;
      c.SignalType = 2, c.TwoToneEntry = no, c.ChannelCode = "1A2B3";
    }));
    ++no;
  }
  // PA, PB and VFO are added to check that an own-layout file brings the special slots back.
  data.Channels.push_back(With(Imported(kChannelPA, "044000000"), [](auto& c) { c.TxPower = 1; }));
  data.Channels.push_back(Imported(kChannelPB, "044100000"));
  data.Channels.push_back(Imported(kChannelVFO, "044200000"));

  const std::string csv = WriteChannelCsv(data, ModelIdentity{});
  const Result<ChannelCsvImport> plan = ReadChannelCsv(csv, Empty(), ModelIdentity{});
  ASSERT_TRUE(plan.ok());
  // The export is read as this program's own layout, which lets the special slots through.
  EXPECT_TRUE(plan->ownLayout);
  // The streamed message is evaluated only when the check fails, so front() is called only on a
  // non-empty list.
  EXPECT_TRUE(plan->skipped.empty()) << Texts(plan->skipped).front();
  EXPECT_TRUE(plan->warnings.empty()) << csv;
  RadioDataSet back = Empty();
  ApplyChannelCsv(back, *plan);
  EXPECT_EQ(Sorted(back.Channels), Sorted(data.Channels)) << csv;
}

// Imported into the channels they came from, the community columns leave alone what they
// say only coarsely: the bandwidth behind FM, the shift behind "off", an empty power cell.
TEST(ChannelCsvTest, IntoTheChannelKeepsWhatTheFileSaysOnlyCoarsely) {
  const struct {
    const char* what;
    std::function<void(ChannelRecord&)> channel;
    std::string row;  // Location,Frequency,Duplex,Offset,Mode,Power
    std::function<void(ChannelRecord&)> expected;
  } cases[] = {
      {"20 kHz stays under FM", [](auto& c) { c.Bandwidth = 1; }, "0,446,,0,FM,5.0W", [](auto&) {}},
      {"12.5 kHz under FM becomes 25", [](auto& c) { c.Bandwidth = 2; }, "0,446,,0,FM,5.0W",
       [](auto& c) { c.Bandwidth = 0; }},
      {"20 kHz under NFM becomes 12.5", [](auto& c) { c.Bandwidth = 1; }, "0,446,,0,NFM,5.0W",
       [](auto& c) { c.Bandwidth = 2; }},
      {"off keeps the shift",
       [](auto& c) { c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000500000"); },
       "0,446,off,5,FM,5.0W", [](auto& c) { c.TxInhibit = 1; }},
      {"an empty power keeps the level", [](auto& c) { c.TxPower = 1; }, "0,446,,0,FM,",
       [](auto&) {}},
      {"watts to the nearest level", [](auto&) {}, "0,446,,0,FM,1.2 w",
       [](auto& c) { c.TxPower = 2; }},
  };
  // Each case seeds channel 1 at 446 MHz with its own setting, then imports one Location 0 row
  // into it. It expects the seeded channel with only the listed changes. Under FM, 20 kHz stays 20
  // kHz, but 12.5 kHz becomes 25. An empty Power cell keeps the level, and 1.2 W is nearer 0.5 W
  // than 2.0 W, so it gives level 2.
  for (const auto& c : cases) {
    RadioDataSet data = Empty();
    data.Channels = {With(Imported(1, "044600000"), c.channel)};
    const Result<ChannelCsvImport> plan = ReadChannelCsv(
        "Location,Frequency,Duplex,Offset,Mode,Power\n" + c.row + "\n", data, ModelIdentity{});
    ASSERT_TRUE(plan.ok()) << c.what;
    ASSERT_EQ(plan->channels.size(), 1u) << c.what << ": " << Texts(plan->skipped).front();
    EXPECT_EQ(plan->channels[0], With(data.Channels[0], c.expected)) << c.what;
  }
}

TEST(ChannelCsvTest, PowerCellsInWattsOrLevels) {
  const struct {
    const char* cell;
    int level;  // -1: the row is left out
    bool aboveTop;
  } cases[] = {{"5.0W", 0, false},  {"50W", 0, true},   {"5.1W", 0, true},     {"3.5W", 0, false},
               {"3.49W", 1, false}, {"2.0W", 1, false}, {"1.25W", 1, false},   {"1.24W", 2, false},
               {"0.5W", 2, false},  {"0W", 2, false},   {"2", 1, false},       {"Mid", 1, false},
               {"high", 0, false},  {"LOW", 2, false},  {"5.0 kW", -1, false}, {"-1W", -1, false}};
  // Watts go to the nearest level, with the boundaries halfway between nominal watts. 3.5 W,
  // midway between 2.0 and 5.0, still gives level 0, while 3.49 gives 1. 1.25, midway between 0.5
  // and 2.0, gives 1, while 1.24 gives 2. Above 5.0 W the row takes level 0 with one warning;
  // level names match in any case. A kilowatt or negative cell drops the row.
  for (const auto& c : cases) {
    const Result<ChannelCsvImport> plan = ReadChannelCsv(
        "Location,Frequency,Power\n0,446," + std::string(c.cell) + "\n", Empty(), ModelIdentity{});
    ASSERT_TRUE(plan.ok());
    // A case level of -1 marks a row that must be skipped rather than taken.
    if (c.level < 0) {
      EXPECT_EQ(plan->skipped.size(), 1u) << c.cell;
      continue;
    }
    ASSERT_EQ(plan->channels.size(), 1u) << c.cell;
    EXPECT_EQ(plan->channels[0].TxPower, c.level) << c.cell;
    EXPECT_EQ(plan->warnings.size(), c.aboveTop ? 1u : 0u) << c.cell;
  }
}

// Rows that keep their place with a warning, not under the rows left out.
TEST(ChannelCsvTest, WhatTheRadioCannotHoldIsAWarningAndTheRowStays) {
  const struct {
    const char* what;
    std::string header, row;
    std::function<void(ChannelRecord&)> expected;
    std::string warning;
  } cases[] = {
      {"a step the band lacks, the channel's own fits", "Location,Frequency,TStep", "0,446,2.5",
       [](auto&) {}, "TStep \"2.5\": no step of this band; 5K taken, which fits 446.000000"},
      {"a step the band lacks, the largest that fits", "Location,Frequency,TStep",
       "0,446.00625,9.00",
       [](auto& c) { c.RxFreq = FrequencyField::FromRecord("044600625"), c.StepIndex = 1; },
       "TStep \"9.00\": no step of this band; 6.25K taken, which fits 446.006250"},
      {"a character beyond a byte", "Location,Frequency,Name", "0,446,5\xE2\x82\xAC",
       [](auto& c) { c.Name = "5?\0"s; },
       "Name \"5\xE2\x82\xAC\": 1 character the radio cannot show, replaced by \"?\""},
      {"a control character", "Location,Frequency,Name",
       "0,446,\"A\x01"
       "B\"",
       [](auto& c) { c.Name = "A?B\0"s; },
       "Name \"A\x01"
       "B\": 1 character the radio cannot show, replaced by \"?\""},
      {"a long cell is quoted in part", "Location,Frequency,Name",
       "0,446," + std::string(5000, 'N'), [](auto& c) { c.Name = "NNNNNNN"; },
       "Name \"" + std::string(40, 'N') + "\xE2\x80\xA6\": cut to 7 characters"},
      {"DV columns, once per column", "Location,Frequency,URCALL,DVCODE", "0,446,CQCQCQ,",
       [](auto&) {}, "URCALL: the radio has no digital voice; left out (1 row)"},
  };
  for (const auto& c : cases) {
    const Result<ChannelCsvImport> plan =
        ReadChannelCsv(c.header + "\n" + c.row + "\n", Empty(), ModelIdentity{});
    ASSERT_TRUE(plan.ok()) << c.what;
    EXPECT_TRUE(plan->skipped.empty()) << c.what;
    ASSERT_EQ(plan->channels.size(), 1u) << c.what;
    EXPECT_EQ(plan->channels[0], With(Imported(1, "044600000"), c.expected)) << c.what;
    EXPECT_EQ(Texts(plan->warnings), std::vector<std::string>{"2: " + c.warning}) << c.what;
  }
}

// Every reason an import gives, for a row or for the whole file, comes in the words of the
// lookup: each row of these files hits one reason, and each reason must read as the lookup's
// marker with its values (column names and cells stay as the file has them).
TEST(ChannelCsvTest, ReasonsComeInTheLanguageOfTheLookup) {
  std::set<int> asked;
  // Instead of real texts, the lookup answers each number with a marker such as <7266 %1 %2>. It
  // adds placeholders only where the catalog's English text has them, and records every number
  // asked for. Each reason can then be compared as markers with their values put in.
  const TextLookup marked = [&](int number) {
    asked.insert(number);
    for (const CatalogText& t : CatalogTexts()) {
      if (t.section != "OTHER" || t.number != number) continue;
      std::string m = "<" + std::to_string(number);
      if (t.english.find("%1") != std::string_view::npos) m += " %1";
      if (t.english.find("%2") != std::string_view::npos) m += " %2";
      return m + ">";
    }
    // A number with no OTHER text gives an empty string.
    return std::string();
  };
  const ModelIdentity id;
  const std::string band = id.BandText;
  const std::vector<std::string> columns = {
      "Location",  "Name",         "Frequency", "Duplex",       "Offset",     "Tone",
      "rToneFreq", "cToneFreq",    "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
      "Mode",      "Bandwidth",    "TStep",     "Skip",         "Power",      "Comment",
      "URCALL",    "InhibitShift", "Compander"};
  // One row: 446 MHz unless the cells say otherwise.
  const auto row = [&](std::map<std::string, std::string> cells) {
    // emplace leaves alone a Frequency the caller gave, so 446 is only the default.
    cells.emplace("Frequency", "446");
    std::string line;
    // Cells are joined in the fixed column order; operator[] adds the columns the map lacks as
    // empty cells.
    for (const std::string& c : columns) line += (line.empty() ? "" : ",") + cells[c];
    return line + "\n";
  };
  std::string header;
  for (const std::string& c : columns) header += (header.empty() ? "" : ",") + c;

  const struct {
    std::string line;  // the row, as the file holds it
    std::string reason;
  } rows[] = {
      {row({{"Location", "x"}}), "Location \"x\": <7267>"},
      {row({{"Location", "210"}}), "Location 210: <7268>"},
      {row({{"Location", "201"}}), "Location 201: <7268>; <7269>"},
      {"0,446\n", "<7266 2 21>"},
      {"0,\"446\n", "<7265>"},
      {row({{"Location", "1"}, {"rToneFreq", "162.3"}}), "rToneFreq \"162.3\": <7271>"},
      {row({{"Location", "1"}, {"DtcsCode", "093"}}), "DtcsCode \"093\": <7272>"},
      {row({{"Location", "1"}, {"DtcsPolarity", "XN"}}), "DtcsPolarity \"XN\": <7273>"},
      {row({{"Location", "1"}, {"Tone", "Tone"}}), "Tone \"Tone\": <7274 rToneFreq>"},
      {row({{"Location", "1"}, {"Tone", "Cross"}, {"CrossMode", "Tone"}}),
       "CrossMode \"Tone\": <7275>"},
      {row({{"Location", "1"}, {"Tone", "Beep"}}), "Tone \"Beep\": <7276>"},
      {row({{"Location", "1"}, {"Frequency", ""}}), "Frequency: <7277>"},
      {row({{"Location", "1"}, {"Frequency", "4 46"}}), "Frequency \"4 46\": <7279>"},
      {row({{"Location", "1"}, {"Frequency", "512"}}), "Frequency \"512\": <7280 " + band + ">"},
      {row({{"Location", "1"}, {"Offset", "x"}}), "Offset \"x\": <7281>"},
      {row({{"Location", "1"}, {"Offset", "20000"}}), "Offset \"20000\": <7282>"},
      {row({{"Location", "1"}, {"Duplex", "split"}}), "Duplex \"split\": <7283>"},
      {row({{"Location", "1"}, {"Duplex", "off"}, {"InhibitShift", "x"}}),
       "InhibitShift \"x\": <7285>"},
      {row({{"Location", "1"}, {"Duplex", "?"}}), "Duplex \"?\": <7286>"},
      {row({{"Location", "1"}, {"Bandwidth", "30K"}}), "Bandwidth \"30K\": <7287>"},
      {row({{"Location", "1"}, {"Mode", "AM"}}), "Mode \"AM\": <7288>"},
      {row({{"Location", "1"}, {"Skip", "X"}}), "Skip \"X\": <7291>"},
      {row({{"Location", "1"}, {"Power", "Turbo"}}), "Power \"Turbo\": <7292>"},
      {row({{"Location", "1"}, {"Compander", "2"}}), "Compander \"2\": <7293>"},
      {row({{"Location", "1"}, {"Duplex", "+"}, {"Offset", "50"}}),
       "<7308 496.00000 " + band + ">"},
      // Taken, with a warning.
      {row({{"Location", "2"}, {"Name", "LONGNAME"}}), "Name \"LONGNAME\": <7297>"},
      {row({{"Location", "3"}, {"Name", "\xE2\x82\xAC"}}), "Name \"\xE2\x82\xAC\": <7295 1>"},
      {row({{"Location", "4"}, {"Name", "\xE2\x82\xAC\xE2\x82\xAC"}}),
       "Name \"\xE2\x82\xAC\xE2\x82\xAC\": <7296 2>"},
      {row({{"Location", "5"}, {"TStep", "2.5"}}), "TStep \"2.5\": <7289 5K 446.000000>"},
      {row({{"Location", "6"}, {"TStep", "2.5"}, {"Frequency", "446.00001"}}),
       "TStep \"2.5\": <7290 5K>"},
      {row({{"Location", "7"}, {"Comment", "gate"}}), "Comment: <7298> <7302 1>"},
      {row({{"Location", "8"}, {"Skip", "P"}}), "Skip: <7299> <7302 1>"},
      {row({{"Location", "9"}, {"URCALL", "CQ"}}), "URCALL: <7300> <7302 1>"},
      {row({{"Location", "10"}, {"Power", "50W"}}), "Power: <7301 5.0W> <7303 2>"},
      {row({{"Location", "11"}, {"Power", "50W"}}), ""},  // counted with the row above
      {row({{"Location", "10"}}), "Location 10 <7270 35>"},
  };
  std::string csv = header + "\n";
  std::vector<std::string> expected;
  int line = 1;
  // A row with no reason adds nothing to the expectation, though it still takes a line.
  for (const auto& r : rows) {
    csv += r.line;
    ++line;
    if (!r.reason.empty()) expected.push_back(std::to_string(line) + ": " + r.reason);
  }
  // The lookup goes in through the options, like foreignSpecials and encoding in other tests.
  const Result<ChannelCsvImport> plan = ReadChannelCsv(csv, Empty(), id, {.text = marked});
  ASSERT_TRUE(plan.ok()) << plan.error().OneLine();
  std::vector<std::string> got = Texts(plan->skipped);
  for (const std::string& w : Texts(plan->warnings)) got.push_back(w);
  // Skipped rows and warnings are merged and ordered by their leading line number; stable_sort
  // keeps the order each list gave within a line.
  std::stable_sort(got.begin(), got.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  });
  EXPECT_EQ(got, expected);

  // What only a file of this program or a channel already there can give.
  RadioDataSet data = Empty();
  // Channel 1 lies at 500 MHz, outside the band, and channel 3 has no receive frequency. The
  // ChannelCode column puts the file in this program's layout.
  data.Channels = {
      Imported(1, "050000000"), Imported(2, "044600000"),
      With(Imported(3, "044600000"), [](auto& c) { c.RxFreq = FrequencyField::None(); })};
  const Result<ChannelCsvImport> own =
      ReadChannelCsv("Location,Duplex,Offset,ChannelCode\n0,,,\n1,,,12G45\n2,split,440,\n5,,,\n",
                     data, id, {.text = marked});
  ASSERT_TRUE(own.ok());
  // Location 0 meets channel 1's 500 MHz, reported against the band 400 to 489.995 MHz. Location 5
  // is a new channel 6 that no Frequency column can give a frequency.
  EXPECT_EQ(Texts(own->skipped),
            (std::vector<std::string>{"2: <7306 500.00000 400\u2013489.995 MHz>",
                                      "3: ChannelCode \"12G45\": <7294>",
                                      "4: Duplex \"split\": <7284>", "5: Frequency: <7278>"}));

  // Files refused whole.
  const struct {
    std::string csv, detail;
  } refused[] = {
      {"# nothing\n", "<7262>"},
      {"Name,Frequency\n", "<7261 1>: <7263>"},
      {"Location,Frequency,frequency\n", "<7261 1>: <7264 frequency>"},
      {"\n\"Location\n", "<7261 2>: <7265>"},
      {"Location\n0\n\xFF\n", "<7260 3>"},
  };
  for (const auto& r : refused) {
    const Result<ChannelCsvImport> file = ReadChannelCsv(r.csv, Empty(), id, {.text = marked});
    ASSERT_FALSE(file.ok()) << r.detail;
    EXPECT_EQ(file.error().text, "<7259>");
    EXPECT_EQ(file.error().detail, r.detail);
  }

  // Not one text of channel lists went unasked.
  for (const CatalogText& t : CatalogTexts()) {
    if (t.name.starts_with("kCsv")) EXPECT_TRUE(asked.contains(t.number)) << t.name;
  }
}

// PA, PB and VFO change only from a file of this program, by name, or when allowed.
TEST(ChannelCsvTest, SpecialChannelsChangeOnlyFromOwnFilesOrWhenAllowed) {
  const struct {
    const char* what;
    std::string csv;
    bool allow;
    std::vector<int> taken;
    std::vector<int> held;
  } cases[] = {
      {"another program's file",
       "Location,Frequency\n199,430\n200,431\n202,432\n",
       false,
       {200},
       {3, 4}},
      {"allowed", "Location,Frequency\n200,431\n202,432\n", true, {kChannelPA, kChannelVFO}, {}},
      {"this program's file",
       "Location,Frequency,ChannelCode\n201,431,\n",
       false,
       {kChannelPB},
       {}},
      {"named", "Location,Frequency\nVFO,431\n", false, {kChannelVFO}, {}},
  };
  for (const auto& c : cases) {
    const Result<ChannelCsvImport> plan =
        ReadChannelCsv(c.csv, Empty(), ModelIdentity{}, {.foreignSpecials = c.allow});
    ASSERT_TRUE(plan.ok()) << c.what;
    std::vector<int> taken;
    for (const auto& ch : plan->channels) taken.push_back(ch.ChannelNo);
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(plan->heldSpecials, c.held) << c.what;
    EXPECT_EQ(plan->skipped.size(), c.held.size()) << c.what;
  }
}

TEST(ChannelCsvTest, EmptyRowsAndCharacterSets) {
  // Rows of empty cells, as spreadsheets leave them, go without a word.
  const Result<ChannelCsvImport> blank =
      ReadChannelCsv("Location;Frequency;Name\n0;446;A\n;;\n ; ;\n;\n", Empty(), ModelIdentity{});
  ASSERT_TRUE(blank.ok());
  EXPECT_EQ(blank->channels.size(), 1u);
  EXPECT_TRUE(blank->skipped.empty());
  EXPECT_TRUE(blank->warnings.empty());

  const std::string latin = "Location,Frequency,Name\n0,446,A\n1,447,M\xFCller\n";
  const Result<ChannelCsvImport> refused = ReadChannelCsv(latin, Empty(), ModelIdentity{});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().detail, "not UTF-8 (line 3)");

  const Result<ChannelCsvImport> codePage = ReadChannelCsv(
      latin + "2,448,\x80\n", Empty(), ModelIdentity{}, {.encoding = CsvEncoding::Windows1252});
  ASSERT_TRUE(codePage.ok());
  ASSERT_EQ(codePage->channels.size(), 3u);
  EXPECT_EQ(codePage->channels[1].Name, "M\xFCller\0"s);
  EXPECT_EQ(codePage->channels[2].Name, "?\0"s);  // the euro sign has no byte of the radio's
}

// An Offset shifts the channel's transmit frequency whether or not a Duplex column is there,
// and the channel rules bound it.
TEST(ChannelCsvTest, OffsetWithoutDuplexStaysInTheBand) {
  RadioDataSet data = Empty();
  // Channel 1 receives on 445 MHz with a plus shift of 5 MHz.
  data.Channels = {With(Imported(1, "044500000"), [](auto& c) {
    c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("000500000");
  })};
  const Result<ChannelCsvImport> plan =
      ReadChannelCsv("Location,Offset\n0,80.000000\n0,20000\n0,40\n", data, ModelIdentity{});
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(Texts(plan->skipped),
            (std::vector<std::string>{"2: the transmit frequency 525.00000 MHz is outside the "
                                      "transmit band Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 "
                                      "MHz)",
                                      "3: Offset \"20000\": more than the radio holds "
                                      "(9999.99999 MHz)"}));
  ASSERT_EQ(plan->channels.size(), 1u);
  EXPECT_EQ(plan->channels[0].TxOffset.Record(), "004000000");
}

}  // namespace
}  // namespace tr716
