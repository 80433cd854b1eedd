// The DTMF, 2-tone and 5-tone records through their tables: odd stored values survive the
// data file and the JSON form, and JSON texts become the values the other records' texts
// become (a blank before the end is kept behind a NUL).
#include "signalling/signalling_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/record_packing.h"
#include "files/signalling_json.h"
#include "signalling/five_tone_file.h"
#include "signalling/signalling_file_blocks.h"

namespace tr716 {
namespace {

using Json = nlohmann::ordered_json;

// One record of each kind, so that a case may change any of them while ExpectAllRoundTrip still
// checks all three, the untouched ones at their defaults included.
struct Records {
  DTMFRecord dtmf;
  TwoToneRecord twoTone;
  FiveToneRecord fiveTone;
};

// Gives the 5-tone packer the string-returning shape of PackDtmfFileBlock, so that all three
// records fit the same Pack slot of ExpectRoundTrips.
std::string PackFiveTone(const FiveToneRecord& r) {
  std::string bytes;
  filepack::Writer out(bytes);
  PackFiveToneRecord(out, r);
  return bytes;
}
// Counts a test failure when the reader is not Ok after the record, but still returns what was
// read so the comparisons that follow can report too.
FiveToneRecord UnpackFiveTone(const std::string& bytes) {
  FiveToneRecord r;
  filepack::Reader in(bytes);
  UnpackFiveToneRecord(in, r);
  EXPECT_TRUE(in.Ok());
  return r;
}

// Gives FiveToneRecord the SameValues name that ExpectRoundTrips calls for every record type.
bool SameValues(const FiveToneRecord& a, const FiveToneRecord& b) {
  return SameFiveToneRecord(a, b);
}

// A record read back from its file block and from its JSON form holds what it held, as far
// as a save tells values apart; the file gives the same bytes again, the JSON the same JSON
// (JSON texts carry no NUL, so a name of NULs comes back as blanks, as in the book).
template <class R, class Pack, class Unpack, class Show, class Apply>
void ExpectRoundTrips(const R& record, Pack pack, Unpack unpack, Show show, Apply apply) {
  // File leg: values are compared with SameValues rather than ==, and packing the read-back record
  // must then give the very same bytes, so any byte that SameValues does not compare still has to
  // survive.
  const std::string bytes = pack(record);
  const R fromFile = unpack(bytes);
  EXPECT_TRUE(SameValues(fromFile, record));
  EXPECT_TRUE(pack(fromFile) == bytes);

  // JSON leg: the shown JSON is dumped to text and parsed again, so apply sees what a saved JSON
  // text gives. The ASSERT leaves only this call of ExpectRoundTrips, and the next record is still
  // checked.
  const Json shown = show(record);
  R fromJson;
  const Status applied = apply(Json::parse(shown.dump()), fromJson);
  ASSERT_TRUE(applied.ok()) << applied.error().OneLine();
  EXPECT_TRUE(SameValues(fromJson, record));
  EXPECT_EQ(show(fromJson), shown);
}

// Each lambda binds the key-path prefix ("D", "T" or "F") that the FromJson functions put in front
// of an error's path, which gives apply the two-argument shape that ExpectRoundTrips calls.
void ExpectAllRoundTrip(const Records& r) {
  {
    SCOPED_TRACE("DTMF");
    ExpectRoundTrips(r.dtmf, PackDtmfFileBlock, UnpackDtmfFileBlock, DtmfToJson,
                     [](const Json& j, DTMFRecord& out) { return DtmfFromJson(j, "D", out); });
  }
  {
    SCOPED_TRACE("2-tone");
    ExpectRoundTrips(
        r.twoTone, PackTwoToneFileBlock, UnpackTwoToneFileBlock, TwoToneToJson,
        [](const Json& j, TwoToneRecord& out) { return TwoToneFromJson(j, "T", out); });
  }
  {
    SCOPED_TRACE("5-tone");
    ExpectRoundTrips(
        r.fiveTone, PackFiveTone, UnpackFiveTone, FiveToneToJson,
        [](const Json& j, FiveToneRecord& out) { return FiveToneFromJson(j, "F", out); });
  }
}

TEST(SignallingFields, OddStoredValuesSurviveFileAndJson) {
  // Seven NULs: a 2-tone or 5-tone name holding no text, as the cases below store it.
  const std::string nul7(7, '\0');
  struct Case {
    const char* what;
    std::function<void(Records&)> set;
    std::function<Json(const Records&)> shown;  // the value JSON shows for the field
    Json expected;
  };
  const Case cases[] = {
      {"DTMF memory at its 24 digits",
       [](Records& r) {
         // A DTMF code is kept as its text together with its length, here both at 24, the largest
         // length the JSON apply takes.
         r.dtmf.CodeMemory[15] = {std::string(24, 'F'), 24};
       },
       [](const Records& r) { return DtmfToJson(r.dtmf)["CodeMemory"][15]["Code"]; },
       std::string(24, 'F')},
      {"DTMF kill code at its 14 digits, as a radio read leaves it",
       [](Records& r) {
         // Kill code at 14 digits with length 14, the most its Length accepts ("outside 0..14" in
         // the JSON refusals).
         r.dtmf.KillCode = {std::string(14, '9'), 14};
       },
       [](const Records& r) { return DtmfToJson(r.dtmf)["KillCode"]["Code"]; },
       std::string(14, '9')},
      {"DTMF code followed by its NUL, empty code as a lone NUL",
       [](Records& r) {
         // The stored text has its NUL after three digits and the length says 3; the JSON shows
         // only "12E".
         r.dtmf.PTTIDBeginCode = {std::string("12E\0", 4), 3};
         // An empty code is held as one NUL with length 0, and it must come back the same way from
         // both the file and the JSON.
         r.dtmf.StunCode = {std::string(1, '\0'), 0};
       },
       [](const Records& r) { return DtmfToJson(r.dtmf)["PTTIDBeginCode"]["Code"]; }, "12E"},
      {"2-tone name all NUL (no name, as the radio holds it)",
       [&](Records& r) { r.twoTone.CallList[31] = {0, 14920, 0, 4021, 0, nul7}; },
       [](const Records& r) { return TwoToneToJson(r.twoTone)["CallList"][31]["Name"]; }, ""},
      {"2-tone name with a blank before its NUL, and one at its 7 characters",
       [](Records& r) {
         // The NUL after "AB " marks where the name ends, so the JSON shows the trailing blank and
         // applying it must store the NUL again.
         r.twoTone.CallList[0].Name = std::string("AB \0", 4);
         // Seven characters fill the name, with no room left for a NUL.
         r.twoTone.CallList[1].Name = "ABCDEFG";
       },
       [](const Records& r) { return TwoToneToJson(r.twoTone)["CallList"][0]["Name"]; }, "AB "},
      {"2-tone words at their largest, both byte orders",
       [](Records& r) {
         // The largest word, 0xFFFF, next to values whose two bytes differ (0x80/0x01 and
         // 0x01/0x80), so a swapped byte order in either the file or the JSON would show.
         r.twoTone.FirstTone = 0xFFFF;
         r.twoTone.ToneD = 0x8001;
         r.twoTone.CallList[5].Tone2 = 0x0180;
       },
       [](const Records& r) { return TwoToneToJson(r.twoTone)["ToneD"]; }, 0x8001},
      {"5-tone code at its 40 characters, name and own ID all NUL",
       [&](Records& r) {
         // Code at 40 characters, while the entry's name and the own ID are left as all NULs.
         r.fiveTone.CallList[99].Code = std::string(40, 'E');
         r.fiveTone.CallList[99].Name = nul7;
         r.fiveTone.OwnID = std::string(6, '\0');
       },
       [](const Records& r) { return FiveToneToJson(r.fiveTone)["CallList"][99]["Code"]; },
       std::string(40, 'E')},
      {"5-tone names with a blank before the NUL",
       [](Records& r) {
         // Both names keep a blank in front of their NUL, and " " alone shows that a name made of
         // one blank survives as well.
         r.fiveTone.InfoCodes[7].Name = std::string("KILL \0", 6);
         r.fiveTone.PTTIDEnd.Name = std::string(" \0", 2);
       },
       [](const Records& r) { return FiveToneToJson(r.fiveTone)["PTTIDEnd"]["Name"]; }, " "},
      {"5-tone negative 16-bit fields",
       [](Records& r) {
         // The int16 minimum and -1 check that a negative value keeps its sign through the file
         // and through the JSON.
         r.fiveTone.SideTone = -32768;
         r.fiveTone.CallList[0].Empty = -1;
       },
       [](const Records& r) { return FiveToneToJson(r.fiveTone)["SideTone"]; }, -32768},
  };
  // Every case starts from default Records, so no case sees another's changes; the shown value is
  // checked first, then all three round trips.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Records r;
    c.set(r);
    EXPECT_EQ(c.shown(r), c.expected);
    ExpectAllRoundTrip(r);
  }
}

// A JSON text is stored as every record text is: a blank at its end stays behind a NUL when
// there is room for one, so that the file's blank padding does not swallow it.
TEST(SignallingFields, JsonTextsAreStoredAlike) {
  struct Case {
    const char* what;
    std::function<Status(Records&)> apply;
    std::function<std::string(const Records&)> stored;
    std::string expected;
  };
  // two and five turn a JSON document into an apply step for one record. The document is captured
  // by value, so each case keeps its own.
  const auto two = [](Json j) {
    return [j](Records& r) { return TwoToneFromJson(j, "T", r.twoTone); };
  };
  const auto five = [](Json j) {
    return [j](Records& r) { return FiveToneFromJson(j, "F", r.fiveTone); };
  };
  // Thirty-two empty objects, because a CallList must hold all 32 entries or it is refused; only
  // entry 3 then gets a name.
  Json twoCalls = Json::array();
  for (int k = 0; k < 32; ++k) twoCalls.push_back(Json::object());
  const auto twoName = [&](const char* name) {
    Json calls = twoCalls;
    calls[3]["Name"] = name;
    return Json{{"CallList", calls}};
  };
  // "AB " is stored as "AB " followed by a NUL (4 characters), so blank padding in the file cannot
  // swallow the blank; "ABCDEF " already fills seven and is stored without one.
  const Case cases[] = {
      {"2-tone name ending in a blank", two(twoName("AB ")),
       [](const Records& r) { return r.twoTone.CallList[3].Name; }, std::string("AB \0", 4)},
      {"2-tone name of 7 ending in a blank: no room for the NUL", two(twoName("ABCDEF ")),
       [](const Records& r) { return r.twoTone.CallList[3].Name; }, "ABCDEF "},
      {"2-tone name of 7", two(twoName("ABCDEFG")),
       [](const Records& r) { return r.twoTone.CallList[3].Name; }, "ABCDEFG"},
      {"5-tone PTT-ID name ending in a blank", five(Json{{"PTTIDBegin", {{"Name", "X "}}}}),
       [](const Records& r) { return r.fiveTone.PTTIDBegin.Name; }, std::string("X \0", 3)},
      {"5-tone own ID of 6", five(Json{{"OwnID", "123456"}}),
       [](const Records& r) { return r.fiveTone.OwnID; }, "123456"},
      {"DTMF own ID of 3",
       [](Records& r) {
         // The DTMF own ID has no trailing blank, so it is stored exactly as typed.
         return DtmfFromJson({{"OwnID", "987"}}, "D", r.dtmf);
       },
       [](const Records& r) { return r.dtmf.OwnID; }, "987"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Records r;
    // ASSERT ends only this loop pass's checks when the apply is refused; the stored text is
    // compared with every NUL it holds.
    const Status s = c.apply(r);
    ASSERT_TRUE(s.ok()) << s.error().OneLine();
    EXPECT_EQ(c.stored(r), c.expected);
  }
}

// One error shape for the three records: the detail names the key path and the fault.
TEST(SignallingFields, RefusalsNameTheKeyPath) {
  struct Case {
    std::function<Status()> apply;
    const char* detail;
  };
  // All cases share these default records, so the checks after the loop prove that no refused
  // apply left a partial change behind.
  DTMFRecord dtmf;
  TwoToneRecord twoTone;
  FiveToneRecord fiveTone;
  const Case cases[] = {
      {[&] {
         // One entry where 16 are required; the count goes into the detail.
         return DtmfFromJson({{"CodeMemory", Json::array({1})}}, "D", dtmf);
       },
       "D.CodeMemory: has 1 entries, there are 16 memories"},
      {[&] {
         Json memories = Json::array();
         for (int k = 0; k < 16; ++k) memories.push_back(Json::object());
         // Entry 9 gets a Length one past the largest of 24, so the path names the array index.
         memories[9]["Length"] = 25;
         return DtmfFromJson({{"CodeMemory", memories}}, "D", dtmf);
       },
       "D.CodeMemory[9].Length: outside 0..24"},
      {[&] {
         // A character from outside the single-byte range, the one the expected detail names,
         // which an own ID cannot hold.
         return DtmfFromJson({{"OwnID", "\xE4\xB8\xAD"}}, "D", dtmf);
       },
       "D.OwnID: character U+4E2D is not a single-byte character"},
      {[&] {
         return TwoToneFromJson({{"CallList", Json::object()}}, "T", twoTone);
       },
       "T.CallList: not an array"},
      {[&] {
         return TwoToneFromJson({{"SideTone", 1.5}}, "T", twoTone);
       },
       "T.SideTone: not an integer"},
      {[&] {
         return FiveToneFromJson({{"PTTIDBegin", 3}}, "F", fiveTone);
       },
       "F.PTTIDBegin: not an object"},
      {[&] {
         return FiveToneFromJson({{"OwnID", 123}}, "F", fiveTone);
       },
       "F.OwnID: not a text"},
      {[&] {
         // 2^64-1 is refused as outside 0..255 rather than wrapped into a byte.
         return FiveToneFromJson({{"KeptByte", 18446744073709551615ull}}, "F", fiveTone);
       },
       "F.KeptByte: outside 0..255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    const Status s = c.apply();
    ASSERT_FALSE(s.ok());
    // The refusals put everything into detail and leave the error's text empty.
    EXPECT_EQ(s.error().text, "");
    EXPECT_EQ(s.error().detail, c.detail);
  }
  // Each record must still equal a freshly made one after all the refusals.
  EXPECT_EQ(dtmf, DTMFRecord{});
  EXPECT_EQ(twoTone, TwoToneRecord{});
  EXPECT_EQ(fiveTone, FiveToneRecord{});
}

}  // namespace
}  // namespace tr716
