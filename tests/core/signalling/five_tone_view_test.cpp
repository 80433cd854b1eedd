// The 5-tone editor's view of the record: which item a stored value shows, and what OK
// stores for the items chosen.
#include "signalling/five_tone_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "signalling/signalling_view.h"
#include "signalling/tone_standards.h"

namespace tr716 {
namespace {

// The view never changes the record. Tone length items run from 30 ms at 0 to 100 ms at 7. A
// stored 0 shows the 70 ms item, but 11 shows 0. Pause time shows value − 4 from 5 to 75, with 4
// as off. Pause code B shows 1 and F shows 4, and E has no item. Pre-send delay shows value − 1.
TEST(FiveToneView, StoredValuesShowTheirItemOrTheFallback) {
  struct Case {
    const char* what;
    std::function<void(FiveToneRecord&)> set;
    std::function<int(const FiveToneEditorView&)> shown;
    int expected;
  };
  const auto toneLength = [](const FiveToneEditorView& v) { return v.toneLength; };
  const auto pauseTime = [](const FiveToneEditorView& v) { return v.pauseTime; };
  const auto pauseCode = [](const FiveToneEditorView& v) { return v.pauseCode; };
  // Unlike the record's own tone length, an unmatched PTT-ID tone length shows the 70 ms item
  // rather than 0.
  const Case cases[] = {
      {"no tone length yet is 70 ms", [](auto& r) { r.ToneDuration = 0; }, toneLength, 4},
      {"30 ms", [](auto& r) { r.ToneDuration = 3; }, toneLength, 0},
      {"100 ms", [](auto& r) { r.ToneDuration = 10; }, toneLength, 7},
      {"110 ms has no item", [](auto& r) { r.ToneDuration = 11; }, toneLength, 0},
      {"pause 4 is off", [](auto& r) { r.PauseTime = 4; }, pauseTime, 0},
      {"pause 5", [](auto& r) { r.PauseTime = 5; }, pauseTime, 1},
      {"pause 75", [](auto& r) { r.PauseTime = 75; }, pauseTime, 71},
      {"pause 76 has no item", [](auto& r) { r.PauseTime = 76; }, pauseTime, 0},
      {"pause code B", [](auto& r) { r.PauseCode = 11; }, pauseCode, 1},
      {"pause code F", [](auto& r) { r.PauseCode = 15; }, pauseCode, 4},
      {"pause code E is no pause code", [](auto& r) { r.PauseCode = 14; }, pauseCode, 0},
      {"pre-send delay 0 has no item", [](auto& r) { r.PreSendDelay = 0; },
       [](const auto& v) { return v.preSendDelay; }, 0},
      {"pre-send delay 2550 ms", [](auto& r) { r.PreSendDelay = 255; },
       [](const auto& v) { return v.preSendDelay; }, 254},
      {"reset time 25.1 s has no item", [](auto& r) { r.ResetTime = 251; },
       [](const auto& v) { return v.resetTime; }, 0},
      {"first-digit delay -1", [](auto& r) { r.FirstDigitDelay = -1; },
       [](const auto& v) { return v.firstDigitDelay; }, 0},
      {"pause code time 2550 ms", [](auto& r) { r.PauseCodeTime = 255; },
       [](const auto& v) { return v.pauseCodeTime; }, 255},
      {"standard beyond the list", [](auto& r) { r.Standard = 14; },
       [](const auto& v) { return v.standard; }, 0},
      {"erased side tone shows unticked", [](auto& r) { r.SideTone = 255; },
       [](const auto& v) { return int{v.sideTone}; }, 0},
      {"PTT-ID standard beyond the list", [](auto& r) { r.PTTIDEnd.Standard = 14; },
       [](const auto& v) { return v.pttId[1].standard; }, 0},
      {"PTT-ID tone length 20 ms shows 70 ms", [](auto& r) { r.PTTIDBegin.Duration = 2; },
       [](const auto& v) { return v.pttId[0].toneLength; }, 4},
      {"PTT-ID code longer than its slot shows none",
       [](auto& r) { r.PTTIDBegin = {0, 0, 0, 25, 7, "12345", ""}; },
       [](const auto& v) { return static_cast<int>(v.pttId[0].code.size()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FiveToneRecord r;
    c.set(r);
    const FiveToneRecord before = r;
    EXPECT_EQ(c.shown(FiveToneViewOfRecord(r, 2)), c.expected);
    EXPECT_EQ(r, before);
  }
  // A decode time of 200 shows as given; 201 shows as 0.
  EXPECT_EQ(FiveToneViewOfRecord(FiveToneRecord{}, 200).decodeTime, 200);
  EXPECT_EQ(FiveToneViewOfRecord(FiveToneRecord{}, 201).decodeTime, 0);
}

// Items map back as follows. Tone length stores item + 3. Pre-send, post-send and first-digit
// delays store item + 1, and pause time item + 4. Pause code item 3 stores 13. Reset time and
// pause code time store the item itself. OwnIDLength follows the own ID. Fields absent from the
// view, such as the call list and KeptByte, come from base.
TEST(FiveToneView, OkStoresTheRadioValuesOfTheItems) {
  FiveToneEditorView v;
  v.ownId = "12345";
  v.standard = 13;
  v.decodeResponse = 2;
  v.toneLength = 0;  // 30 ms
  v.preSendDelay = 0;
  v.resetTime = 250;
  v.postSendDelay = 254;
  v.pauseTime = 71;  // 75
  v.firstDigitDelay = 1;
  v.pauseCodeTime = 3;
  v.pauseCode = 3;  // D
  v.sideTone = true;
  v.pttId[0] = {"12", 5, 7};
  v.pttId[1] = {std::string(30, '1'), 0, 0};
  FiveToneRecord base;
  base.CallList[4].Name = "KEPT";
  base.KeptByte = 9;
  const FiveToneRecord r = FiveToneRecordOfView(v, base);
  EXPECT_EQ(r.OwnID, "12345");
  EXPECT_EQ(r.OwnIDLength, 5);
  EXPECT_EQ(r.Standard, 13);
  EXPECT_EQ(r.DecodeResponse, 2);
  EXPECT_EQ(r.ToneDuration, 3);
  EXPECT_EQ(r.PreSendDelay, 1);
  EXPECT_EQ(r.ResetTime, 250);
  EXPECT_EQ(r.PostSendDelay, 255);
  EXPECT_EQ(r.PauseTime, 75);
  EXPECT_EQ(r.FirstDigitDelay, 2);
  EXPECT_EQ(r.PauseCodeTime, 3);
  EXPECT_EQ(r.PauseCode, 13);
  EXPECT_EQ(r.SideTone, 1);
  EXPECT_EQ(r.PTTIDBegin.Code, "12");
  EXPECT_EQ(r.PTTIDBegin.Length, 2);
  EXPECT_EQ(r.PTTIDBegin.Standard, 5);
  EXPECT_EQ(r.PTTIDBegin.Duration, 10);
  EXPECT_EQ(r.PTTIDEnd.Length, kPttIdCodeDigits);  // cut to its slot
  EXPECT_EQ(r.PTTIDEnd.Duration, 3);
  EXPECT_EQ(r.CallList[4].Name, "KEPT");  // the call list is stored from the grid
  EXPECT_EQ(r.KeptByte, 9);

  // Item 0 of pause time and of pause code stores 0, not item + 4 or a letter.
  v.pauseTime = 0;
  v.pauseCode = 0;
  EXPECT_EQ(FiveToneRecordOfView(v, base).PauseTime, 0);
  EXPECT_EQ(FiveToneRecordOfView(v, base).PauseCode, 0);
}

// A record whose values all have items comes back from its view unchanged, and the report's
// texts are the items the editor shows.
TEST(FiveToneView, ValuesWithItemsComeBackFromTheView) {
  FiveToneRecord r;
  r.OwnID = "54321";
  r.OwnIDLength = 5;
  r.Standard = 3;
  r.DecodeResponse = 1;
  r.ToneDuration = 9;
  r.PreSendDelay = 17;
  r.ResetTime = 33;
  r.PostSendDelay = 200;
  r.PauseTime = 40;
  r.FirstDigitDelay = 8;
  r.PauseCodeTime = 12;
  r.PauseCode = 15;
  r.SideTone = 1;
  r.PTTIDBegin = {0, 0, 2, 3, 6, "123", ""};
  r.PTTIDEnd = {0, 0, 13, 0, 10, "", ""};
  EXPECT_EQ(FiveToneRecordOfView(FiveToneViewOfRecord(r, 7), r), r);

  // The checked texts carry neither the "t" nor the "o" prefix, so they do not come from either
  // callback.
  const auto text = [](int n) { return "t" + std::to_string(n); };
  const auto option = [](const std::string& key) { return "o" + key; };
  const auto shown = FiveToneShownTexts(r, 7, text, option);
  EXPECT_EQ(shown[3], "90");
  EXPECT_EQ(shown[7], "40");
  EXPECT_EQ(shown[10], "F");
  EXPECT_EQ(shown[11], "70");
}

// A Length past the field shows 0, a standard past the list 0, and an unmatched tone length 7. An
// entry not in use keeps Empty, Spare, Length and code, and shows standard 0, 70 ms and no name.
TEST(FiveToneView, CallListRowsHoldWhatTheyShow) {
  struct Case {
    const char* what;
    FiveToneCall entry;
    FiveToneCall shown;
  };
  const Case cases[] = {
      {"in use, every value shown",
       {0, 9, 13, 40, 10, "1234", "NAME"},
       {0, 9, 13, 40, 10, "1234", "NAME"}},
      {"code length beyond the field", {0, 0, 2, 41, 5, "1234", "N"}, {0, 0, 2, 0, 5, "1234", "N"}},
      {"standard beyond the list", {0, 0, 14, 4, 5, "1234", "N"}, {0, 0, 0, 4, 5, "1234", "N"}},
      {"tone length 20 ms", {0, 0, 1, 4, 2, "1234", "N"}, {0, 0, 1, 4, 7, "1234", "N"}},
      {"tone length 110 ms", {0, 0, 1, 4, 11, "1234", "N"}, {0, 0, 1, 4, 7, "1234", "N"}},
      {"not in use keeps only its code",
       {1, 3, 5, 4, 9, "1234", "OLD"},
       {1, 3, 0, 4, 7, "1234", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownCallListEntry(c.entry), c.shown);
  }
}

// The row gives standard name, tone length in ms and name, so standard 3's name stores 3 and 90 ms
// stores 9. Empty, Length and code come from the entry.
TEST(FiveToneView, OkStoresEachCallListRow) {
  const std::string standard3(ToneStandards()[3].name);
  FiveToneCall inUse{0, 0, 0, 5, 7, "12345", ""};
  FiveToneCall stored = StoredCallListEntry(inUse, {standard3, 90, "AB"}, "54321");
  EXPECT_EQ(stored, (FiveToneCall{0, 0, 3, 5, 9, "12345", "AB"}));

  // A code too long for its field is cut to it; an unknown standard and a length without an
  // item take the first standard and 70 ms.
  std::string longCode;
  for (int i = 0; i < 45; ++i) longCode += i % 2 == 0 ? '1' : '2';
  stored = StoredCallListEntry({0, 0, 5, 45, 7, longCode, "X"}, {"??", 20, ""}, "54321");
  EXPECT_EQ(stored.Code, longCode.substr(0, kCallCodeChars));
  EXPECT_EQ(stored.Length, kCallCodeChars);
  EXPECT_EQ(stored.Standard, 0);
  EXPECT_EQ(stored.Duration, 7);
  EXPECT_EQ(stored.Name, "");

  // An entry not in use keeps its code as it is and still takes the row's other cells.
  stored = StoredCallListEntry({1, 0, 0, 6, 7, "SelfID", ""}, {standard3, 100, "N"}, "54321");
  EXPECT_EQ(stored, (FiveToneCall{1, 0, 3, 6, 10, "SelfID", "N"}));
}

// Milliseconds are divided by 10, so 105 gives 10. The values 20, 110, 0 and -30 all give 7.
TEST(FiveToneView, CallListToneLengths) {
  const std::pair<int, int> cases[] = {{70, 7}, {30, 3},  {100, 10}, {105, 10},
                                       {20, 7}, {110, 7}, {0, 7},    {-30, 7}};
  for (const auto& [ms, duration] : cases) EXPECT_EQ(CallToneDuration(ms), duration) << ms;
}

}  // namespace
}  // namespace tr716
