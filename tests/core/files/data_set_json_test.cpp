/*
 * Tests DataSetToJson ("show") and ApplyJson ("apply") as a pair. Show turns a data set and its
 * identity into an ordered JSON object; apply writes such a document back onto a data set and
 * identity. Showing what was applied must give the same JSON text and the same encoded image.
 * Apply keeps every record the document leaves out and takes back out-of-band receive frequencies.
 * It refuses bad input with "key: reason" and then leaves data and identity as they were. The
 * DataFilesTest fixture provides ws, prompts and dir, and in each test prompts.asked must stay
 * empty.
 */
#include "files/data_set_json.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"
#include "files/new_data_set.h"
#include "image/encode_all.h"
#include "model/radio_image.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone_record.h"
#include "signalling/two_tone.h"

namespace tr716 {
namespace {

using Json = nlohmann::ordered_json;
using testing::DataFilesTest;

// On a failed encode the test is marked failed and an empty RadioImage is returned, so the
// comparisons that follow fail instead of reading a failed Result.
RadioImage Encode(Workspace& ws) {
  const Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  EXPECT_TRUE(image.ok());
  return image.ok() ? *image : RadioImage{};
}

// Round trip: a band-51 filled set is shown, its dump is parsed back and applied to a fresh
// workspace, and showing that must reproduce the same text.
TEST_F(DataFilesTest, ShowThenApplyGivesTheSameShowAndTheSameImage) {
  ws.Identity.SetBand(51);
  ws.Data = testing::FilledDataSet(51);
  const Json shown = DataSetToJson(ws.Data, ws.Identity);
  EXPECT_EQ(shown["BandCode"], 51);
  // Every channel row is shown: 203 here, each with 43 keys as checked below.
  EXPECT_EQ(shown["Channels"].size(), 203u);
  EXPECT_EQ(shown["Channels"][6]["Name"], "AB");           // no NUL, no padding
  // The Latin-1 byte 0xE9 appears in JSON as the UTF-8 pair C3 A9, and apply turns it back into
  // the single byte 0xE9.
  EXPECT_EQ(shown["Channels"][7]["Name"], "Caf\xC3\xA9");  // Latin-1 0xE9 as UTF-8
  EXPECT_EQ(shown["Channels"][0].size(), 43u);
  EXPECT_EQ(shown["CommBook"].size(), 128u);
  EXPECT_EQ(shown["CommBook"][3], (Json{{"index", 3}, {"code", "10003"}, {"name", "N3"}}));
  EXPECT_EQ(shown["OptionRecord"]["PowerOnPassword"], "123456");

  Workspace other;
  other.Prompts = &prompts;
  // NewDataSet gives other a fresh baseline whose band is not yet 51, so BandCode must come from
  // the document.
  NewDataSet(other);
  // Going through dump and parse proves that the document survives as text, not only as an
  // in-memory Json value.
  const Status r = ApplyJson(other.Data, other.Identity, Json::parse(shown.dump()));
  ASSERT_TRUE(r.ok()) << r.error().OneLine();
  EXPECT_EQ(other.Identity.BandCode, 51);
  EXPECT_EQ(DataSetToJson(other.Data, other.Identity).dump(), shown.dump());
  EXPECT_EQ(other.Data.Channels[7].Name, "Caf\xE9");
  EXPECT_TRUE(DataSetModified(other));  // applied, not yet saved
  // Equal image bytes show that the keys printed by show are all the encoder needs to rebuild the
  // same image.
  EXPECT_EQ(Encode(other).bytes, Encode(ws).bytes);
  // The selective-calling records travel field by field.
  EXPECT_TRUE(shown["DTMFRecord"].is_object());
  // The is_object check only covers the form; here the DTMF, two-tone and five-tone records are
  // compared by value, each with its own comparison.
  EXPECT_TRUE(SameValues(other.Data.Dtmf, ws.Data.Dtmf));
  EXPECT_TRUE(SameValues(other.Data.TwoTone, ws.Data.TwoTone));
  EXPECT_TRUE(SameFiveToneRecord(other.Data.FiveTone, ws.Data.FiveTone));
  EXPECT_TRUE(prompts.asked.empty());
}

// A value that ends in a blank ("HI " as a power-on text, sent as 48 49 20) reaches the data
// file and the image unchanged through show, apply, save and open.
TEST_F(DataFilesTest, TextsEndingInABlankSurviveApplyAndTheDataFile) {
  using namespace std::string_literals;
  NewDataSet(ws);
  // The s suffix keeps the trailing NUL inside the string. Show must drop only that NUL and keep
  // the blank before it, giving "HI ".
  ws.Data.Option.PowerOnText = "HI \0"s;
  ws.Data.Option.PowerOnPassword = "12 \0"s;
  ws.Data.Channels[0].Name = "A  \0"s;
  ws.Data.CommBook[1].name = " \0"s;
  const Json shown = DataSetToJson(ws.Data, ws.Identity);
  EXPECT_EQ(shown["OptionRecord"]["PowerOnText"], "HI ");
  EXPECT_EQ(shown["CommBook"][1]["name"], " ");
  const RadioImage image = Encode(ws);
  // In both places the blank reaches the image as 0x20 rather than being trimmed away.
  EXPECT_EQ(image[992 + 2], 0x20);
  EXPECT_EQ(image[528 + 2], 0x20);

  Workspace other;
  other.Paths = ws.Paths;
  other.Prompts = &prompts;
  NewDataSet(other);
  const Status r = ApplyJson(other.Data, other.Identity, shown);
  ASSERT_TRUE(r.ok()) << r.error().OneLine();
  other.DataFileName = (dir / "applied.dat").string();
  // Saving and reopening runs the applied values through the data file pair, so the blanks must
  // survive the file format as well as apply.
  ASSERT_TRUE(SaveDataFile(other).ok());
  Workspace reopened;
  reopened.Prompts = &prompts;
  ASSERT_TRUE(OpenDataFile(reopened, dir / "applied.dat").ok());
  EXPECT_EQ(DataSetToJson(reopened.Data, reopened.Identity), shown);
  EXPECT_EQ(Encode(reopened).bytes, image.bytes);
  EXPECT_TRUE(prompts.asked.empty());
}

// A document with one channel and one scan field changes only what it names. OptionRecord stays
// equal, and LookBackTimeA keeps the 5 set by NewDataSet.
TEST_F(DataFilesTest, ApplyKeepsWhatTheDocumentLeavesOut) {
  NewDataSet(ws);
  const auto before = ws.Data.Option;
  const Status r = ApplyJson(ws.Data, ws.Identity,
                             Json::parse(R"({"Channels": [{"ChannelNo": 12, "RxFreq": "043000000",
      "InUse": 1}], "ScanRecord": {"ScanMode": 2}})"));
  ASSERT_TRUE(r.ok()) << r.error().OneLine();
  EXPECT_EQ(ws.Data.Option, before);
  // A Channels array replaces the whole list: the default VFO row from NewDataSet is gone, and the
  // one channel starts from BlankChannel before its keys are applied.
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  ChannelRecord expected = BlankChannel(12);
  expected.RxFreq = FrequencyField::FromRecord("043000000");
  expected.InUse = 1;
  EXPECT_EQ(ws.Data.Channels[0], expected);
  EXPECT_EQ(ws.Data.Scan.ScanMode, 2);
  EXPECT_EQ(ws.Data.Scan.LookBackTimeA, 5);
}

// A radio's memory may hold a receive frequency outside its band (an image decodes whatever
// it holds): what `show` printed, `apply` takes back.
TEST_F(DataFilesTest, ApplyTakesAReceiveFrequencyOutsideTheBand) {
  NewDataSet(ws);
  const Status r = ApplyJson(ws.Data, ws.Identity,
                             Json::parse(R"({"Channels": [{"ChannelNo": 3, "RxFreq": "052000000",
      "InUse": 1}]})"));
  ASSERT_TRUE(r.ok()) << r.error().OneLine();
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  // The record string comes back exactly as given; apply does not clamp a receive frequency to the
  // band.
  EXPECT_EQ(ws.Data.Channels[0].RxFreq.Record(), "052000000");
}

// Each case spoils a good document in one place. Apply must fail with exactly that detail and
// leave the shown data equal to before. This holds even when the error sits in Channels[3], after
// three valid rows.
TEST_F(DataFilesTest, ApplyRefusesWhatDoesNotFitAndNamesTheKey) {
  NewDataSet(ws);
  // Filled data gives every key a value, so each spoil touches one key of a complete document.
  ws.Data = testing::FilledDataSet();
  const Json good = DataSetToJson(ws.Data, ws.Identity);
  struct Case {
    std::function<void(Json&)> spoil;
    const char* error;
  };
  // The ranges follow what each encoder field takes: DCS codes 0..511 (nine bits), one- and
  // two-bit flags, bytes 0..255, and 16-bit numbers. The octal literals 0400 and 023 are 256 and
  // 19.
  const Case cases[] = {
      {[](Json& j) { j["Colour"] = 1; }, "Colour: unknown key"},
      {[](Json& j) { j["DTMFRecord"]["Bogus"] = 1; }, "DTMFRecord.Bogus: unknown key"},
      {[](Json& j) { j["Channels"][3]["Nmae"] = "X"; }, "Channels[3].Nmae: unknown key"},
      {[](Json& j) { j["Channels"][3]["Name"] = "TOOLONG8"; },
       "Channels[3].Name: longer than 7 characters"},
      {[](Json& j) { j["Channels"][3]["Name"] = "\xE2\x82\xAC"; },
       "Channels[3].Name: character U+20AC is not a single-byte character"},
      {[](Json& j) { j["Channels"][3]["Name"] = std::string("A\0B", 3); },
       "Channels[3].Name: contains a NUL character"},
      // Each number within what its encoder takes: the DCS codes, bit fields, bytes.
      {[](Json& j) { j["Channels"][3]["TxDcs"] = 32768; },
       "Channels[3].TxDcs: outside the allowed range 0..511"},
      {[](Json& j) { j["Channels"][3]["TxDcs"] = 9999; },
       "Channels[3].TxDcs: outside the allowed range 0..511"},
      {[](Json& j) { j["Channels"][3]["RxDcs"] = -1; },
       "Channels[3].RxDcs: outside the allowed range 0..511"},
      {[](Json& j) { j["Channels"][3]["TxCtcss"] = 300; },
       "Channels[3].TxCtcss: outside the allowed range 0..255"},
      {[](Json& j) { j["Channels"][3]["StepIndex"] = -1; },
       "Channels[3].StepIndex: outside the allowed range 0..255"},
      {[](Json& j) { j["Channels"][3]["TxPower"] = 4; },
       "Channels[3].TxPower: outside the allowed range 0..3"},
      {[](Json& j) { j["Channels"][3]["Bandwidth"] = 4; },
       "Channels[3].Bandwidth: outside the allowed range 0..3"},
      {[](Json& j) { j["Channels"][3]["TxInhibit"] = 2; },
       "Channels[3].TxInhibit: outside the allowed range 0..1"},
      {[](Json& j) { j["Channels"][3]["DtmfCode"] = 16; },
       "Channels[3].DtmfCode: outside the allowed range 0..15"},
      {[](Json& j) { j["Channels"][3]["OffsetDir"] = 3; },
       "Channels[3].OffsetDir: outside the allowed range -32768..2"},
      {[](Json& j) { j["Channels"][3]["Spare1"] = -32769; },
       "Channels[3].Spare1: outside the allowed range -32768..32767"},
      {[](Json& j) { j["OptionRecord"]["OptionList14"] = 2; },
       "OptionRecord.OptionList14: outside the allowed range 0..1"},
      {[](Json& j) { j["OptionRecord"]["OptionList0"] = 256; },
       "OptionRecord.OptionList0: outside the allowed range 0..255"},
      {[](Json& j) { j["MonitorLock"] = 2; }, "MonitorLock: outside the allowed range 0..1"},
      {[](Json& j) { j["Channels"][3]["TxDcs"] = 1.5; }, "Channels[3].TxDcs: not an integer"},
      {[](Json& j) { j["Channels"][3]["InUse"] = true; }, "Channels[3].InUse: not an integer"},
      {[](Json& j) { j["Channels"][3]["RxFreq"] = 40012500; }, "Channels[3].RxFreq: not a text"},
      {[](Json& j) { j["Channels"][3].erase("ChannelNo"); }, "Channels[3]: no \"ChannelNo\""},
      {[](Json& j) { j["Channels"][3]["ChannelNo"] = 0; },
       "Channels[3].ChannelNo: outside the allowed range 1..203"},
      {[](Json& j) { j["Channels"][3]["ChannelNo"] = 1; },
       "Channels[3].ChannelNo: channel 1 is given twice"},
      {[](Json& j) { j["Channels"].push_back(j["Channels"][0]); },
       "Channels: more than 203 channels"},
      {[](Json& j) { j["Channels"] = Json::object(); }, "Channels: not an array"},
      {[](Json& j) { j["Channels"][0] = 5; }, "Channels[0]: not an object"},
      {[](Json& j) { j["ScanRecord"]["ScanMode"] = 256; },
       "ScanRecord.ScanMode: outside the allowed range 0..255"},
      {[](Json& j) { j["AlertRecord"]["AlarmMode"] = -1; },
       "AlertRecord.AlarmMode: outside the allowed range 0..255"},
      {[](Json& j) { j["DecodeTime"] = "2"; }, "DecodeTime: not an integer"},
      {[](Json& j) { j["BandCode"] = 40000; }, "BandCode: outside the allowed range -32768..32767"},
      {[](Json& j) { j["OptionRecord"]["PowerOnPassword"] = "1234567"; },
       "OptionRecord.PowerOnPassword: longer than 6 characters"},
      {[](Json& j) { j["OptionRecord"] = Json::array(); }, "OptionRecord: not an object"},
      {[](Json& j) { j["CommBook"].erase(0); }, "CommBook: has 127 entries, the book has 128"},
      {[](Json& j) { j["CommBook"][127]["code"] = "123456"; },
       "CommBook[127].code: longer than 5 characters"},
      {[](Json& j) { j["CommBook"][2]["phone"] = ""; }, "CommBook[2].phone: unknown key"},
      {[](Json& j) { j = Json::array(); }, "(document): not a JSON object"},
      // What no read of a radio gives, by the channel rules.
      {[](Json& j) { j["Channels"][3]["TxDcs"] = 0400, j["Channels"][3]["TxDcsHigh"] = 0; },
       "Channels[3].TxDcsHigh: 0 disagrees with the DCS code 256 (1 exactly for codes 256 = "
       "0o400 and above)"},
      {[](Json& j) { j["Channels"][3]["RxDcs"] = 023, j["Channels"][3]["RxDcsHigh"] = 1; },
       "Channels[3].RxDcsHigh: 1 disagrees with the DCS code 19 (1 exactly for codes 256 = "
       "0o400 and above)"},
      {[](Json& j) { j["Channels"][3]["RxCtcss"] = 51; },
       "Channels[3].RxCtcss: 51 is beyond the tone table (0..50)"},
      {[](Json& j) {
         // The comma operator chains the assignments. Receive "048000000" is 480 MHz; with an
         // offset of "001000000", 10 MHz, the transmit frequency is 490 MHz, just above the
         // 489.9950 MHz top named in the message.
         j["Channels"][3]["RxFreq"] = "048000000", j["Channels"][3]["OffsetDir"] = 2;
         j["Channels"][3]["TxInhibit"] = 0, j["Channels"][3]["TxOffset"] = "001000000";
       },
       "Channels[3].TxOffset: the transmit frequency 490.00000 MHz is outside the transmit band "
       "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"},
  };
  // before is taken once and every case is checked against it, so a refused document that left a
  // partial change would break that case and every later one.
  const Json before = DataSetToJson(ws.Data, ws.Identity);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Json doc = good;
    c.spoil(doc);
    const Status r = ApplyJson(ws.Data, ws.Identity, doc);
    ASSERT_FALSE(r.ok());
    // detail holds only the key path from the document root and the reason; Channels[3] is the
    // fourth element of the array.
    EXPECT_EQ(r.error().detail, c.error);
    EXPECT_EQ(DataSetToJson(ws.Data, ws.Identity), before);
  }
}

}  // namespace
}  // namespace tr716
