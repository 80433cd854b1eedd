// "FiveToneRecord" in the JSON form of a data set (tr716 show / apply).
#include <gtest/gtest.h>

#include <vector>

#include "files/data_set_json.h"
#include "files/signalling_json.h"
#include "image/workspace.h"

namespace tr716 {
namespace {

using Json = nlohmann::ordered_json;

// OwnID is stored with a trailing NUL and shown without it. The single byte E9 in a name is shown
// in its two-byte UTF-8 form. Every field has its own key, 19 in all. Applying the dumped text to
// a fresh workspace must give a record equal by value that shows the same text again.
TEST(FiveToneJson, ShowNamesEveryFieldAndApplyReadsItBack) {
  Workspace ws;
  FiveToneRecord& r = ws.Data.FiveTone;
  r.OwnID = std::string("12345\0", 6);
  r.OwnIDLength = 5;
  r.InfoCodes[2] = {3, 2, 3, "123", "K\xE9"};
  r.PTTIDEnd = {0, 9, 1, 7, 4, "E6E7890", ""};
  r.CallList[99] = {0, 0, 13, 5, 10, "12E45", std::string("AB\0", 3)};
  const Json shown = DataSetToJson(ws.Data, ws.Identity);
  const Json& f = shown["FiveToneRecord"];
  EXPECT_EQ(f["OwnID"], "12345");
  EXPECT_EQ(f["ANISeparator"], 13);
  EXPECT_EQ(f["InfoCodes"].size(), 8u);
  EXPECT_EQ(f["InfoCodes"][2], (Json{{"Function", 3},
                                     {"Response", 2},
                                     {"Length", 3},
                                     {"Code", "123"},
                                     {"Name", "K\xC3\xA9"}}));
  EXPECT_EQ(f["PTTIDEnd"], (Json{{"Empty", 0},
                                 {"Spare", 9},
                                 {"Standard", 1},
                                 {"Length", 7},
                                 {"Duration", 4},
                                 {"Code", "E6E7890"},
                                 {"Name", ""}}));
  EXPECT_EQ(f["CallList"].size(), 100u);
  EXPECT_EQ(f["CallList"][99]["Name"], "AB");
  EXPECT_EQ(f.size(), 19u);

  Workspace other;
  // Going through dump and parse means only what the JSON text holds is read back.
  ASSERT_TRUE(ApplyJson(other.Data, other.Identity, Json::parse(shown.dump())).ok());
  EXPECT_TRUE(SameFiveToneRecord(other.Data.FiveTone, r));
  EXPECT_EQ(DataSetToJson(other.Data, other.Identity).dump(), shown.dump());
}

// FiveToneFromJson overlays. Present keys replace fields, and absent keys keep what the record
// held, even inside a nested object such as PTTIDBegin.
TEST(FiveToneJson, ApplyOverlaysAndRefusesWithThePath) {
  FiveToneRecord r;
  ASSERT_TRUE(
      FiveToneFromJson(Json{{"PauseCode", 11}, {"PTTIDBegin", {{"Code", "12"}, {"Length", 2}}}},
                       "FiveToneRecord", r)
          .ok());
  EXPECT_EQ(r.PauseCode, 11);
  EXPECT_EQ(r.PTTIDBegin.Code, "12");
  EXPECT_EQ(r.PTTIDBegin.Duration, 7);  // absent keys keep their values

  // Each refusal's detail is the dotted path to the offending key, a colon, then the reason. The
  // record must come out equal to the one passed in, so a failed apply changes nothing.
  struct Case {
    Json json;
    const char* path;
    const char* why;
  };
  const std::vector<Case> cases = {
      {Json{{"Colour", 1}}, "FiveToneRecord.Colour", "unknown key"},
      {Json{{"KeptByte", 256}}, "FiveToneRecord.KeptByte", "outside 0..255"},
      {Json{{"SideTone", 40000}}, "FiveToneRecord.SideTone", "outside -32768..32767"},
      {Json{{"OwnID", "1234567"}}, "FiveToneRecord.OwnID", "longer than 6 characters"},
      {Json{{"InfoCodes", Json::array()}}, "FiveToneRecord.InfoCodes", "has 0 entries, not 8"},
      {Json{{"CallList", Json::array({1})}}, "FiveToneRecord.CallList", "has 1 entries, not 100"},
      {Json{{"PTTIDEnd", {{"Name", "\xE4\xB8\xAD"}}}}, "FiveToneRecord.PTTIDEnd.Name",
       "character U+4E2D is not a single-byte character"},
      {Json{{"PTTIDEnd", {{"Code", std::string(41, '1')}}}}, "FiveToneRecord.PTTIDEnd.Code",
       "longer than 40 characters"},
      {Json{{"PTTIDEnd", {{"Tone", 1}}}}, "FiveToneRecord.PTTIDEnd.Tone", "unknown key"},
      {Json::array(), "FiveToneRecord", "not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.dump());
    FiveToneRecord before;
    before.PauseCode = 12;
    FiveToneRecord after = before;
    const Status s = FiveToneFromJson(c.json, "FiveToneRecord", after);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().detail, std::string(c.path) + ": " + c.why);
    EXPECT_EQ(after, before);
  }
  // ApplyJson reports the same path and reason as the one-line text of its error.
  Workspace ws;
  const Status applied =
      ApplyJson(ws.Data, ws.Identity, Json{{"FiveToneRecord", {{"KeptByte", -1}}}});
  EXPECT_FALSE(applied.ok());
  EXPECT_EQ(applied.error().OneLine(), "FiveToneRecord.KeptByte: outside 0..255");
}

}  // namespace
}  // namespace tr716
