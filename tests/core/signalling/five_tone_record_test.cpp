// The 5-tone record in the data file, the tone standards, and the references that follow the
// call list.
#include "signalling/five_tone_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/record_packing.h"
#include "image/data_set.h"
#include "image/five_tone_refs.h"
#include "signalling/five_tone_file.h"
#include "signalling/signalling_defaults.h"
#include "signalling/tone_standards.h"

namespace tr716 {
namespace {

std::string Pack(const FiveToneRecord& r) {
  std::string bytes;
  filepack::Writer out(bytes);
  PackFiveToneRecord(out, r);
  return bytes;
}

// Also requires that reading raised no error and consumed exactly the given bytes, so any size
// change fails every test that unpacks.
FiveToneRecord Unpack(const std::string& bytes) {
  FiveToneRecord r;
  filepack::Reader in(bytes);
  UnpackFiveToneRecord(in, r);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Position(), bytes.size());
  return r;
}

// The bytes a new data set has always saved for the 5-tone record.
std::string DefaultFileBytes() {
  // 25 leading bytes, 8 info codes of 22 bytes, then 2 PTT-ID entries and 100 call entries of 53
  // bytes each: 25 + 176 + 106 + 5300 = 5607. The PTT-ID entries start with 0 and the call entries
  // with 1.
  std::string b = {0, 0, 0, 0, 7};
  b += std::string(6, ' ');
  b += {0, 20, 20, 10, 20, 0, 20, 0, 0, 0, 0, 0, 13, 0};
  for (int i = 0; i < 8; ++i) b += std::string(3, '\0') + std::string(19, ' ');
  const auto call = [](char empty) {
    return std::string{empty, 0, 0, 0, 0, 7} + std::string(47, ' ');
  };
  b += call(0) + call(0);
  for (int k = 0; k < 100; ++k) b += call(1);
  return b;
}

TEST(FiveToneFile, DefaultRecordKeepsItsBytes) {
  const std::string bytes = Pack(DefaultFiveToneRecord());
  ASSERT_EQ(bytes.size(), 5607u);
  EXPECT_EQ(bytes, DefaultFileBytes());
  EXPECT_EQ(Unpack(bytes), DefaultFiveToneRecord());
}

// A counting pattern, a linear congruential sequence taking each state's top byte, and three
// constant fills must each pack back byte for byte after unpacking.
TEST(FiveToneFile, AnyBytesOpenAndSaveUnchanged) {
  std::vector<std::pair<const char*, std::string>> files;
  std::string pattern(5607, '\0'), lcg(5607, '\0');
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < 5607; ++i) {
    pattern[i] = static_cast<char>(i * 3 + 3);
    x = x * 1103515245u + 12345u;
    lcg[i] = static_cast<char>(x >> 24);
  }
  files = {{"counting", pattern},
           {"noise", lcg},
           {"all 0xFF", std::string(5607, '\xFF')},
           {"all zero", std::string(5607, '\0')},
           {"all blank", std::string(5607, ' ')}};
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Pack(Unpack(bytes)), bytes);
  }
}

// OwnID sits at 5, padded with blanks. ANISeparator is 16 bits at 23, low byte first. Info code 7
// starts at 25 + 7 × 22 with its name at 15. PTTIDEnd starts at 254 with its code at 6. Call entry
// k starts at 307 + k × 53 with its name at 46.
TEST(FiveToneFile, FieldPlaces) {
  FiveToneRecord r;
  r.OwnID = "12345";
  r.ANISeparator = 0x0A0B;
  r.InfoCodes[7].Name = "INF";
  r.PTTIDEnd.Code = "E6E7890";
  r.CallList[99].Name = "LAST";
  r.CallList[0].Empty = 0;
  const std::string b = Pack(r);
  EXPECT_EQ(b.substr(5, 6), "12345 ");
  EXPECT_EQ(b.substr(23, 2), "\x0B\x0A");
  EXPECT_EQ(b.substr(25 + 7 * 22 + 15, 7), "INF    ");
  EXPECT_EQ(b.substr(201 + 53 + 6, 8), "E6E7890 ");
  EXPECT_EQ(b.substr(307, 2), std::string("\0\0", 2));
  EXPECT_EQ(b.substr(307 + 99 * 53 + 46, 7), "LAST   ");
}

// Texts compare by value up to a trailing NUL, so "AB" and "AB\0" match, while a changed number
// does not.
TEST(FiveToneRecordCompare, TextsByValue) {
  FiveToneRecord a, b;
  b.CallList[5].Name = std::string("AB\0", 3);
  a.CallList[5].Name = "AB";
  EXPECT_TRUE(SameFiveToneRecord(a, b));
  b.CallList[5].Duration = 8;
  EXPECT_FALSE(SameFiveToneRecord(a, b));
}

// The text has CRLF-ended lines: the name, then the frequency label with (Hz), then one line per
// tone character. That line is blank after the space where there is no frequency, and holds two
// values joined by / for DZVEI's A. Then come the length label with (ms), the group line, and for
// some standards a repeat line. An unknown name gives just the first two lines.
TEST(ToneStandards, InformationTexts) {
  const StandardInfoLabels labels{"Freq", "Len", "Group:", "Repeat:"};
  EXPECT_EQ(ToneStandards()[9].name, "EEA");
  EXPECT_EQ(ToneStandards()[9].defaultLengthMs, 40);
  const std::string eea = StandardInfoText("EEA", labels);
  EXPECT_NE(eea.find("\r\nF 2247\r\n"), std::string::npos);
  EXPECT_EQ(eea.substr(0, 15), "EEA\r\nFreq(Hz)\r\n");
  EXPECT_NE(eea.find("\r\nLen(ms) 40\r\n"), std::string::npos);

  const std::string modat = StandardInfoText("MODAT", labels);
  for (const char* line :
       {"\r\nA \r\n", "\r\nB \r\n", "\r\nC \r\n", "\r\nD \r\n", "\r\nF \r\n", "\r\nE 487.5\r\n"})
    EXPECT_NE(modat.find(line), std::string::npos) << line;

  const std::string zvei2 = StandardInfoText("ZVEI2", labels);
  EXPECT_EQ(zvei2.substr(zvei2.size() - 10), "Group: A\r\n");
  const std::string zvei1 = StandardInfoText("ZVEI1", labels);
  EXPECT_EQ(zvei1.substr(zvei1.size() - 11), "Repeat: E\r\n");
  EXPECT_NE(StandardInfoText("DZVEI", labels).find("A 825/885\r\n"), std::string::npos);
  EXPECT_EQ(StandardInfoText("XYZ", labels), "XYZ\r\nFreq(Hz)\r\n");

  // Lines: name, heading, 16 digits, length, group, and the repeat line where there is one.
  int withRepeat = 0;
  for (const ToneStandard& s : ToneStandards()) {
    const std::string t = StandardInfoText(s.name, labels);
    int lines = 0;
    // Every line ends in CRLF, so counting separators counts lines.
    for (std::size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, s.showsRepeatTone ? 21 : 20) << s.name;
    withRepeat += s.showsRepeatTone;
  }
  // Index 14 and 255 both fall back to the name ZVEI1.
  EXPECT_EQ(withRepeat, 6);
  EXPECT_EQ(ToneStandardIndex("CCITT"), 13);
  EXPECT_EQ(ToneStandardName(14), "ZVEI1");
  EXPECT_EQ(ToneStandardName(255), "ZVEI1");
}

// Channels 1, 2, 3 and 203; Use marks only the listed call entries in use (Empty 0).
class FiveToneRefs : public ::testing::Test {
 protected:
  FiveToneRefs() {
    for (int n : {1, 2, 3, 203}) {
      ChannelRecord c;
      c.ChannelNo = static_cast<std::int16_t>(n);
      data.Channels.push_back(c);
    }
  }
  void Use(std::initializer_list<int> entries) {
    for (auto& e : data.FiveTone.CallList) e.Empty = 1;
    for (int k : entries) data.FiveTone.CallList[static_cast<std::size_t>(k)].Empty = 0;
  }
  RadioDataSet data;
};

// Only SignalType 3 channels change. An entry in use stays; one not in use, or -1, becomes the
// lowest entry in use. FiveToneRefChanges lists channel number, old entry, new entry and a flag,
// and FixFiveToneRefs applies those. With nothing in use the entry becomes 0 and the flag is set.
TEST_F(FiveToneRefs, ChannelsFollowTheEntriesInUse) {
  Use({4, 7});
  data.Channels[0] = {.ChannelNo = 1, .SignalType = 3, .FiveToneEntry = 7};  // in use: stays
  data.Channels[1] = {
      .ChannelNo = 2, .SignalType = 3, .FiveToneEntry = 9};  // removed: lowest in use
  data.Channels[2] = {.ChannelNo = 3, .SignalType = 2, .FiveToneEntry = 9};  // 2-tone: not touched
  data.Channels[3] = {.ChannelNo = 203, .SignalType = 3, .FiveToneEntry = -1};
  EXPECT_EQ(FiveToneRefChanges(data, data.FiveTone),
            (std::vector<FiveToneRefChange>{{2, 9, 4, false}, {203, -1, 4, false}}));
  FixFiveToneRefs(data);
  EXPECT_EQ(data.Channels[0].FiveToneEntry, 7);
  EXPECT_EQ(data.Channels[1].FiveToneEntry, 4);
  EXPECT_EQ(data.Channels[2].FiveToneEntry, 9);
  EXPECT_EQ(data.Channels[3].FiveToneEntry, 4);

  Use({});
  EXPECT_EQ(FiveToneRefChanges(data, data.FiveTone)[0], (FiveToneRefChange{1, 7, 0, true}));
  FixFiveToneRefs(data);
  EXPECT_EQ(data.Channels[0].FiveToneEntry, 0);
}

// Only AlarmIdType 2 is repaired, like channels. A code past the 100 entries, such as 150 or 255,
// counts as not in use.
TEST_F(FiveToneRefs, AlarmIdCode) {
  struct Case {
    const char* what;
    std::uint8_t type, code;
    std::vector<int> inUse;
    std::uint8_t fixed;
  };
  const std::vector<Case> cases = {
      {"entry in use stays", 2, 12, {3, 12}, 12},
      {"removed entry: lowest in use", 2, 12, {30, 50}, 30},
      {"none in use", 2, 12, {}, 0},
      {"out of range 150", 2, 150, {40}, 40},
      {"out of range 255, none in use", 2, 255, {}, 0},
      {"DTMF is not repaired", 1, 12, {30}, 12},
      {"no ID", 0, 99, {}, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : data.FiveTone.CallList) e.Empty = 1;
    for (int k : c.inUse) data.FiveTone.CallList[static_cast<std::size_t>(k)].Empty = 0;
    data.Alert.AlarmIdType = c.type;
    data.Alert.AlarmIdCode = c.code;
    FixAlarmToneRef(data);
    EXPECT_EQ(data.Alert.AlarmIdCode, c.fixed);
  }
}

}  // namespace
}  // namespace tr716
