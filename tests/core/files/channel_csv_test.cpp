#include "files/channel_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/case_name.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

using namespace std::string_literals;

// A channel as an import creates it when the file has only Location and Frequency.
ChannelRecord Imported(int no, std::string rx) {
  ChannelRecord c = BlankChannel(no);
  c.InUse = 1;
  c.RxFreq = std::move(rx);
  c.Name = "\0"s;
  return c;
}

std::vector<ChannelRecord> Sorted(std::vector<ChannelRecord> list) {
  std::sort(list.begin(), list.end(), [](const ChannelRecord& a, const ChannelRecord& b) {
    return a.ChannelNo < b.ChannelNo;
  });
  return list;
}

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
  for (const auto& p : first->skipped) skipped.push_back(p.line);
  EXPECT_EQ(skipped, c.skippedLines);
  ASSERT_EQ(first->channels.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_EQ(first->channels[i], c.expected[i]) << "channel " << i;

  RadioDataSet imported = Empty();
  ApplyChannelCsv(imported, *first);
  const std::string exported = WriteChannelCsv(imported, id);
  const Result<ChannelCsvImport> second = ReadChannelCsv(exported, Empty(), id);
  ASSERT_TRUE(second.ok()) << second.error().OneLine();
  EXPECT_TRUE(second->skipped.empty()) << exported;
  RadioDataSet again = Empty();
  ApplyChannelCsv(again, *second);
  EXPECT_EQ(Sorted(again.Channels), Sorted(imported.Channels)) << exported;
}

ChannelRecord With(ChannelRecord c, const std::function<void(ChannelRecord&)>& change) {
  change(c);
  return c;
}

const std::string kDuplexHeader = "Location,Frequency,Duplex,Offset\n";
const std::string kToneHeader =
    "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ChannelCsvRoundTrip,
    ::testing::Values(
        ImportCase{"duplex none, plus, minus",
                   kDuplexHeader + "0,446.006250,,0.000000\n1,446.1,+,5\n2,446.2,-,5.000000\n",
                   {Imported(1, "044600625"),
                    With(Imported(2, "044610000"),
                         [](auto& c) { c.OffsetDir = 2, c.TxOffset = "000500000"; }),
                    With(Imported(3, "044620000"),
                         [](auto& c) { c.OffsetDir = 1, c.TxOffset = "000500000"; })},
                   {}},
        ImportCase{
            "split holds the transmit frequency, off inhibits transmit",
            kDuplexHeader + "5,445.000000,split,440.000000\n6,445,split,450.0125\n7,445,off,0\n",
            {With(Imported(6, "044500000"),
                  [](auto& c) { c.OffsetDir = 1, c.TxOffset = "000500000"; }),
             With(Imported(7, "044500000"),
                  [](auto& c) { c.OffsetDir = 2, c.TxOffset = "000501250"; }),
             With(Imported(8, "044500000"), [](auto& c) { c.TxInhibit = 1; })},
            {}},
        ImportCase{
            "off keeps the shift of its own column",
            "Location,Frequency,Duplex,Offset,InhibitShift\n9,430,off,7.6,-\n",
            {With(Imported(10, "043000000"),
                  [](auto& c) { c.TxInhibit = 1, c.OffsetDir = 1, c.TxOffset = "000760000"; })},
            {}},
        ImportCase{"Tone TSQL DTCS, 162.2 Hz stays 162.2",
                   kToneHeader + "0,446,Tone,88.5,88.5,023,NN,023,\n"
                                 "1,446,TSQL,162.2,162.2,023,NN,023,\n"
                                 "2,446,DTCS,88.5,88.5,023,NR,023,\n",
                   {With(Imported(1, "044600000"),
                         [](auto& c) {
                           c.TxToneMode = 1, c.TxCtcss = 9, c.RxCtcss = 9, c.TxDcs = c.RxDcs = 19;
                         }),
                    With(Imported(2, "044600000"),
                         [](auto& c) {
                           c.TxToneMode = c.RxToneMode = 1, c.TxCtcss = c.RxCtcss = 28,
                           c.TxDcs = c.RxDcs = 19;
                         }),
                    With(Imported(3, "044600000"),
                         [](auto& c) {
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
        ImportCase{"PA, PB and VFO",
                   "Location,Frequency,Comment\n200,430,PA channel\nPB,431,\n202,432,VFO channel\n",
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
                    c.Name = "Caf\xE9;1\0"s, c.TxToneMode = 1, c.TxCtcss = 28, c.Scrambler = 1,
                    c.BusyLock = 2;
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
            "0,446,+,50,FM,,,,,,,\n"       // line 2: transmits above the band
            "1,446,,,AM,,,,,,,\n"          // line 3: a mode the radio lacks
            "2,446,,,FM,2.5,,,,,,\n"       // line 4: no 2.5 kHz step on this band
            "3,446,,,FM,,Turbo,,,,,\n"     // line 5
            "4,446,,,FM,,,X,,,,\n"         // line 6
            "5,446,,,FM,,,,2,,,\n"         // line 7: a switch is 0 or 1
            "6,446,,,FM,,,,,16,,\n"        // line 8: a nibble
            "7,446,,,FM,,,,,,12G45,\n"     // line 9
            "8,446,,,FM,,,,,,,\xCE\xA9\n"  // line 10: Omega has no byte of its own
            "9,446,,,FM,,,,On,Both,12,\n",
            {With(Imported(10, "044600000"),
                  [](auto& c) { c.Compander = 1, c.DtmfPttId = 3, c.ChannelCode = "12000"; })},
            {2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    testing::NameFromWhat{});

TEST(ChannelCsvTest, ExportWritesTheCommonColumnsThenTheRadiosOwn) {
  RadioDataSet data = Empty();
  ChannelRecord c = Imported(13, "044600625");
  c.Name = "REP 1\0"s;
  c.OffsetDir = 1;
  c.TxOffset = "000500000";
  c.TxToneMode = c.RxToneMode = 1;
  c.TxCtcss = c.RxCtcss = 28;
  c.StepIndex = 4;
  c.Bandwidth = 1;
  c.TxPower = 1;
  c.ScanSkip = 1;
  data.Channels = {Imported(kChannelVFO, "044500000"), c};

  const std::string csv = WriteChannelCsv(data, ModelIdentity{});
  const auto firstEnd = csv.find("\r\n");
  EXPECT_EQ(csv.substr(0, firstEnd),
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,"
            "Bandwidth,BusyLock,Scrambler,Signalling,DtmfCode,TwoToneEntry,FiveToneEntry,DtmfPttId,"
            "FiveTonePttId,PttIdDecode,PttId,SquelchMode,Compander,Talkaround,Reverse,Display,"
            "ChannelCode,InhibitShift");
  const auto secondEnd = csv.find("\r\n", firstEnd + 2);
  // Slot order, whatever the list order.
  EXPECT_EQ(csv.substr(firstEnd + 2, secondEnd - firstEnd - 2),
            "12,REP 1,446.006250,-,5.000000,TSQL,162.2,162.2,000,NN,000,Tone->Tone,FM,12.50,S,"
            "Middle,,,,,,20K,Off,Off,Off,M1,0,0,Off,Off,Off,Off,0,Off,Off,Off,0,00000,");
  EXPECT_NE(csv.find("\r\n202,,445.000000,,0.000000,,62.5,62.5,000,NN,000,Tone->Tone,FM,5.00,,High,"
                     "VFO channel,"),
            std::string::npos);
}

TEST(ChannelCsvTest, ImportListsItsChangesAndAppliesOnlyWhenAsked) {
  RadioDataSet data = Empty();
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
  EXPECT_EQ(plan->changes, (std::vector<CsvChannelChange>{{2, CsvChangeKind::Changed},
                                                          {4, CsvChangeKind::Added}}));
  ASSERT_EQ(plan->notes.size(), 1u);
  EXPECT_EQ(plan->notes[0].line, 4);
  EXPECT_EQ(data.Channels, before.Channels);

  ApplyChannelCsv(data, *plan);
  ASSERT_EQ(data.Channels.size(), 4u);
  EXPECT_EQ(data.Channels[1].RxFreq, "044750000");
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
  for (const auto& c : cases) {
    const Result<ChannelCsvImport> r = ReadChannelCsv(c.csv, Empty(), ModelIdentity{});
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().detail, c.detail) << c.what;
  }
}

}  // namespace
}  // namespace tr716
