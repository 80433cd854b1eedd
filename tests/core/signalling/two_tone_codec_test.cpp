// The 2-tone block in the image, in the data file and in the JSON form of a data set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/record_packing.h"
#include "common/image_bytes.h"
#include "files/data_file.h"
#include "files/data_set_json.h"
#include "files/signalling_json.h"
#include "image/data_set.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/model_identity.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"
#include "signalling/dtmf.h"
#include "signalling/signalling_defaults.h"
#include "signalling/two_tone.h"

namespace tr716 {
namespace {

using testing::At;
using testing::Bytes;

struct TwoToneImage : testing::ImageFixture {
  // Each test starts from the default 2-tone record, and the fixture supplies image and identity.
  TwoToneImage() { data.TwoTone = DefaultTwoToneRecord(); }
};

// Defaults: at 896 a bitmap in which a cleared bit marks an entry in use, here only entry 0 (bit 0
// of FE). Entries are 16 bytes each from 2816 on, entries 1 to 31 are all zero, and the 24
// settings bytes at 768 are zero too.
TEST_F(TwoToneImage, DefaultRecordBytes) {
  ASSERT_TRUE(SetCommDataBy2Tone(data.TwoTone, identity, image).ok());
  EXPECT_EQ(At(image, 896, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(image, 2816, 16),
            (Bytes{0x48, 0x3A, 0x34, 0x14, 0x91, 0x0C, 0x41, 0x24, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (std::size_t k = 1; k < 32; ++k) EXPECT_EQ(At(image, 2816 + 16 * k, 16), Bytes(16, 0)) << k;
  EXPECT_EQ(At(image, 768, 24), Bytes(24, 0));
}

// Fields whose two bytes differ show where each one lands and in which byte order.
TEST_F(TwoToneImage, SettingsBytesAndTheirByteOrder) {
  TwoToneRecord& r = data.TwoTone;
  r.FirstTone = 3217;
  r.SecondTone = 0x0102;
  r.FirstCount = 0x0304;
  r.SecondCount = 0x0506;
  r.DecodeResponse = 2;
  r.Setting0 = 5;
  r.Setting1 = 6;
  r.Setting2 = 100;
  r.Setting3 = 20;
  r.ResetTime = 250;
  r.SideTone = 1;
  r.PairIndex = 14;
  r.ToneA = 3217;
  r.ToneB = 0x1122;
  r.ToneC = 0x3344;
  r.ToneD = 0x5566;
  ASSERT_TRUE(SetCommDataBy2Tone(data.TwoTone, identity, image).ok());
  EXPECT_EQ(At(image, 768, 2), (Bytes{0x91, 0x0C})) << "FirstTone low byte first";
  EXPECT_EQ(At(image, 784, 2), (Bytes{0x0C, 0x91})) << "ToneA high byte first";
  // From 770: SecondTone, FirstCount and SecondCount low byte first (02 01, 04 03, 06 05), then
  // one byte each from DecodeResponse to PairIndex (14 at 783), then ToneA to ToneD high byte
  // first from 784.
  EXPECT_EQ(At(image, 770, 22),
            (Bytes{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 2,    5,    6,    100,  20,
                   250,  1,    14,   0x0C, 0x91, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
  // Reading the image back gives the same values as the record that was written.
  RadioDataSet back;
  GetCommDataBy2Tone(image, identity, back.TwoTone);
  EXPECT_TRUE(SameValues(back.TwoTone, r));
}

TEST_F(TwoToneImage, EntriesBitmapAndNames) {
  auto& calls = data.TwoTone.CallList;
  calls[0].Name = "ABC";
  calls[9] = {0, 600, 0, 10000, 0, std::string("X\0", 2)};
  calls[31] = {0, 1, 2, 3, 4, "1234567"};
  // Entry 5 is out of use (Empty 1), so its bitmap bit is set, but its tones still go into the
  // image.
  calls[5] = {1, 7, 7, 7, 7, "gone"};  // not in use: its bytes are still written
  ASSERT_TRUE(SetCommDataBy2Tone(data.TwoTone, identity, image).ok());
  // Bitmap for entries 0, 9 and 31 in use: FE clears bit 0 (entry 0), FD clears bit 1 of byte 1
  // (entry 9 = 8+1), 7F clears bit 7 of byte 3 (entry 31).
  EXPECT_EQ(At(image, 896, 4), (Bytes{0xFE, 0xFD, 0xFF, 0x7F}));
  // The name sits at entry offset 8: padded with blanks to seven characters, then a 0x00 byte.
  EXPECT_EQ(At(image, 2816 + 8, 8), (Bytes{0x41, 0x42, 0x43, 0x20, 0x20, 0x20, 0x20, 0x00}));
  EXPECT_EQ(At(image, 2816 + 16 * 9, 16),
            (Bytes{0x58, 0x02, 0, 0, 0x10, 0x27, 0, 0, 'X', ' ', ' ', ' ', ' ', ' ', ' ', 0}));
  // Entry 5's four words of 7, each low byte first.
  EXPECT_EQ(At(image, 2816 + 16 * 5, 8), (Bytes{7, 0, 7, 0, 7, 0, 7, 0}));

  RadioDataSet back;
  GetCommDataBy2Tone(image, identity, back.TwoTone);
  // The read-back name may keep its padding, so it is trimmed before comparing; a name of full
  // length comes back as it was.
  EXPECT_EQ(TrimFixed(back.TwoTone.CallList[0].Name), "ABC");
  EXPECT_EQ(back.TwoTone.CallList[31].Name, "1234567");
  EXPECT_EQ(back.TwoTone.CallList[5].Empty, 1);
  EXPECT_EQ(back.TwoTone.CallList[9].Tone1, 10000);
  EXPECT_TRUE(SameValues(back.TwoTone, data.TwoTone));

  // A name ended by 0x00 or 0xFF reads up to there.
  for (std::uint8_t end : {0x00, 0xFF}) {
    // Puts an end byte right after "AB" in entry 0's name; the name then reads as "AB" followed by
    // a NUL.
    image[2816 + 8] = 'A';
    image[2816 + 9] = 'B';
    image[2816 + 10] = end;
    GetCommDataBy2Tone(image, identity, back.TwoTone);
    EXPECT_EQ(back.TwoTone.CallList[0].Name, std::string("AB\0", 3));
    EXPECT_EQ(TrimFixed(back.TwoTone.CallList[0].Name), "AB");
  }
}

TEST_F(TwoToneImage, PairBeyondTheListReadsAsFirstPair) {
  for (const auto [byte, pair] :
       {std::pair{15, 0}, std::pair{255, 0}, std::pair{14, 14}, std::pair{13, 13}}) {
    // Byte 783 is PairIndex (see the settings layout above). 15 and 255 read as pair 0, while 13
    // and 14 are kept.
    image[783] = static_cast<std::uint8_t>(byte);
    GetCommDataBy2Tone(image, identity, data.TwoTone);
    EXPECT_EQ(data.TwoTone.PairIndex, pair) << byte;
    EXPECT_STREQ(TonePairAt(data.TwoTone.PairIndex).text, pair == 0    ? "A-B"
                                                          : pair == 13 ? "Long B"
                                                                       : "Long C");
  }
}

// The block as data files wrote it while it was kept as bytes.
std::string LegacyDefaultTwoToneBlock() {
  // The old layout: a 24-byte zeroed settings header, then 32 entries of 17 bytes each (2-byte
  // Empty flag, 8 tone bytes, 7-character name), 24 + 32·17 = 568 bytes. Entry 0's tone bytes are
  // the image's with each pair swapped.
  std::string bytes(24, '\0');
  filepack::Writer out(bytes);
  for (int k = 0; k < 32; ++k) {
    out.Int16(k == 0 ? 0 : 1);
    if (k == 0) {
      for (std::uint8_t b : {58, 72, 20, 52, 12, 145, 36, 65}) out.Byte(b);
    } else {
      for (int i = 0; i < 8; ++i) out.Byte(0);
    }
    out.Text("", 7);
  }
  return bytes;
}

// An old default block opens to the default record and packs back to it. Blocks filled with byte i
// = (i·seed + 2) & 0xFF must also keep every byte through an unpack and a pack.
TEST(TwoToneFileBlock, OldFilesOpenToTheSameBytes) {
  const std::string legacy = LegacyDefaultTwoToneBlock();
  ASSERT_EQ(legacy.size(), kTwoToneFileSize);
  EXPECT_EQ(UnpackTwoToneFileBlock(legacy), DefaultTwoToneRecord());
  EXPECT_EQ(PackTwoToneFileBlock(DefaultTwoToneRecord()), legacy);
  for (int seed : {1, 5, 254}) {
    SCOPED_TRACE(seed);
    std::string bytes(kTwoToneFileSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>((i * seed + 2) & 0xFF);
    EXPECT_EQ(PackTwoToneFileBlock(UnpackTwoToneFileBlock(bytes)), bytes);
  }
  // Byte order inside the file: the pair values and the entries high byte first, tones A..D
  // low byte first.
  TwoToneRecord r;
  // FirstTone sits at file offset 0 high byte first; ToneA sits at offset 12 low byte first.
  r.FirstTone = 0x0102;
  r.ToneA = 0x0304;
  r.CallList[1] = {0, 0x0506, 0, 0, 0, "N"};
  const std::string packed = PackTwoToneFileBlock(r);
  EXPECT_EQ(packed.substr(0, 2), "\x01\x02");
  EXPECT_EQ(packed.substr(12, 2), "\x04\x03");
  // Entry 1 starts at 24 + 17: its Empty flag 00 00, then Count1 0x0506 high byte first; its name
  // is at offset 10 inside the entry, padded with blanks.
  EXPECT_EQ(packed.substr(24 + 17, 4), std::string("\x00\x00\x05\x06", 4));
  EXPECT_EQ(packed.substr(24 + 17 + 10, 7), "N      ");
}

// A whole settings file of any bytes, as an older version of the program may have left it,
// opens and saves to the same bytes.
TEST(SignallingFileBlocks, WholeDataFileKeepsItsBytes) {
  // Pattern bytes (i·11 + 3) & 0xFF fill every field with non-default values.
  std::string settings(datafile::kSettingsSize, '\0');
  for (std::size_t i = 0; i < settings.size(); ++i)
    settings[i] = static_cast<char>((i * 11 + 3) & 0xFF);
  // The channel count is zeroed so that the file claims no channels, which matches the empty text
  // passed next to it.
  settings[datafile::kChannelCount.offset] = 0;  // no channels
  settings[datafile::kChannelCount.offset + 1] = 0;
  RadioDataSet data;
  ASSERT_TRUE(UnpackDataFilePair(settings, "", "old.dat", data).ok());
  EXPECT_EQ(PackSettingsRecord(data), settings);
}

// show and apply: every field by name; show then apply gives the same data set; values that
// the radio cannot take are refused naming their key, and then nothing changes.
TEST(SignallingJson, ShowApplyAndRefusals) {
  Workspace ws;
  ResetDataSet(ws);
  // "*" is kept as E and "#" as F, so the JSON shows "12E" and "F1".
  ws.Data.Dtmf.CodeMemory[2] = DtmfCodeFromShown("12*");
  ws.Data.Dtmf.KillCode = DtmfCodeFromShown("#1");
  ws.Data.Dtmf.GroupCode = 255;
  ws.Data.Dtmf.PauseTime = 255;
  // The stored name byte 0xC4 comes out in the JSON as the two bytes C3 84 and must map back to
  // the single byte when applied.
  ws.Data.TwoTone.CallList[7] = {0, 600, 0, 10000, 0, "\xC4nne"};
  ws.Data.TwoTone.PairIndex = 13;
  const auto shown = DataSetToJson(ws.Data, ws.Identity);
  ASSERT_TRUE(shown.contains("DTMFRecord"));
  EXPECT_EQ(shown["DTMFRecord"]["CodeMemory"][2],
            (nlohmann::ordered_json{{"Code", "12E"}, {"Length", 3}}));
  EXPECT_EQ(shown["DTMFRecord"]["KillCode"]["Code"], "F1");
  EXPECT_EQ(shown["DTMFRecord"]["GroupCode"], 255);
  EXPECT_EQ(shown["DTMFRecord"]["OwnID"], "000");
  EXPECT_EQ(shown["TwoToneRecord"]["CallList"][0]["Count1"], 14920);
  EXPECT_EQ(shown["TwoToneRecord"]["CallList"][7]["Name"], "\xC3\x84nne");
  EXPECT_EQ(shown["TwoToneRecord"]["PairIndex"], 13);

  // Applying the shown JSON to a freshly reset workspace must reproduce the same JSON and the same
  // record values.
  Workspace other;
  ResetDataSet(other);
  const Status applied = ApplyJson(other.Data, other.Identity, shown);
  ASSERT_TRUE(applied.ok()) << applied.error().OneLine();
  EXPECT_EQ(DataSetToJson(other.Data, other.Identity), shown);
  EXPECT_TRUE(SameValues(other.Data.Dtmf, ws.Data.Dtmf));
  EXPECT_TRUE(SameValues(other.Data.TwoTone, ws.Data.TwoTone));

  struct Case {
    nlohmann::ordered_json doc;
    const char* error;
  };
  using J = nlohmann::ordered_json;
  const Case cases[] = {
      {J{{"DTMFRecord", {{"KillCode", {{"Length", 15}}}}}},
       "DTMFRecord.KillCode.Length: outside 0..14"},
      {J{{"DTMFRecord", {{"CodeMemory", J::array()}}}},
       "DTMFRecord.CodeMemory: has 0 entries, there are 16 memories"},
      {J{{"DTMFRecord", {{"StunCode", {{"Code", "12*"}}}}}},
       "DTMFRecord.StunCode.Code: holds a character other than 0..9, A..F (E is *, F is #)"},
      {J{{"DTMFRecord", {{"PTTIDBeginCode", {{"Code", std::string(25, '1')}}}}}},
       "DTMFRecord.PTTIDBeginCode.Code: longer than 24 characters"},
      {J{{"DTMFRecord", {{"GroupCode", 9}}}}, "DTMFRecord.GroupCode: outside 10..15 (or 255)"},
      {J{{"DTMFRecord", {{"OwnID", "12a"}}}},
       "DTMFRecord.OwnID: holds a character other than 0..9"},
      {J{{"DTMFRecord", {{"SideTone", "on"}}}}, "DTMFRecord.SideTone: not an integer"},
      {J{{"DTMFRecord", {{"Bogus", 1}}}}, "DTMFRecord.Bogus: unknown key"},
      {J{{"TwoToneRecord", {{"PairIndex", 15}}}}, "TwoToneRecord.PairIndex: outside 0..14"},
      {J{{"TwoToneRecord", {{"ToneA", 65536}}}}, "TwoToneRecord.ToneA: outside 0..65535"},
      {J{{"TwoToneRecord", {{"CallList", J::array({J::object()})}}}},
       "TwoToneRecord.CallList: has 1 entries, the call list has 32"},
      {J{{"TwoToneRecord", {{"FirstCount", -1}}}}, "TwoToneRecord.FirstCount: outside 0..65535"},
  };
  // The cases all run against the same workspace, so each one is compared with the JSON taken just
  // before it: a refused apply changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const auto before = DataSetToJson(other.Data, other.Identity);
    const Status r = ApplyJson(other.Data, other.Identity, c.doc);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().OneLine(), c.error);
    EXPECT_EQ(DataSetToJson(other.Data, other.Identity), before);
  }
  // A call list entry with a name too long, found deep in the list.
  auto doc = shown;
  // The rest of the document is valid, so only entry 31's eight-character name is refused, and the
  // path carries its index.
  doc["TwoToneRecord"]["CallList"][31]["Name"] = "EIGHTCHR";
  const Status r = ApplyJson(other.Data, other.Identity, doc);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().OneLine(), "TwoToneRecord.CallList[31].Name: longer than 7 characters");
}

}  // namespace
}  // namespace tr716
