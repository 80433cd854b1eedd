/*
 * Tests the rows that list how two radio data sets differ, with captions and shown values taken
 * from a language file. TextsOf builds a CompareTexts from the English (1) or Chinese (2) language
 * file. Changed runs DiffDataSets and then SettingRows, and keeps only the changed rows as
 * "caption|before|after" strings. Most cases start from a filled band-49 data set, change one
 * field in a copy and expect exactly one row in each language. The last test checks channel field
 * captions, where a field without a caption shows its own name.
 */
#include "files/compare_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/data_files_fixture.h"
#include "i18n/profile.h"

namespace tr716 {
namespace {

// The language as the window gives it, from the language file of `index` (1, 2).
CompareTexts TextsOf(int index) {
  LanguageState lang;
  lang.LanguageDir = TR716_DATA_DIR "/language";
  lang.SetLanguage(index);
  // Both lambdas hold the snapshot through the shared_ptr, so the returned texts keep it alive
  // after the local LanguageState is gone.
  auto file = std::make_shared<const ProfileSnapshot>(lang.LanguageFilePath());
  // Numbered texts are looked up in the OTHER section and named keys in OPTION. The language index
  // is stored as the third member.
  return {[file](int n) { return file->Get("OTHER", std::to_string(n)); },
          [file](const std::string& key) { return file->Get("OPTION", key); }, index};
}

// The rows that differ, as "caption|before|after".
std::vector<std::string> Changed(const RadioDataSet& a, const RadioDataSet& b,
                                 const CompareTexts& t) {
  std::vector<std::string> out;
  // SettingRows also returns the rows whose values are equal, with changed false, and this filter
  // drops them.
  for (const SettingRow& r : SettingRows(a, b, DiffDataSets(a, b), t))
    if (r.changed) out.push_back(r.caption + "|" + r.before + "|" + r.after);
  return out;
}

TEST(CompareRows, EachDialogsFieldsByCaptionAndItemInTheProgramsLanguage) {
  const RadioDataSet a = testing::FilledDataSet(49);
  struct Case {
    std::function<void(RadioDataSet&)> change;
    std::string english, chinese;
  };
  // One changed field of each dialog, and fields no dialog shows, still under their dialog.
  const Case cases[] = {
      {[](RadioDataSet& d) { d.Option.OptionList3 = 1; }, "Optional Features: Squelch Level|0|1",
       "功能设定：静噪等级|0|1"},
      {[](RadioDataSet& d) { d.Scan.ScanMode = 0; }, "Scan: Scan Mode|On|Off",
       "扫描：扫描模式|开|关"},
      {[](RadioDataSet& d) { d.Scan.ScanWaitTime = 2; }, "Scan: Wait Time (ms)|100|50",
       "扫描：等待时间(ms)|100|50"},
      {[](RadioDataSet& d) { d.Scan.ScanByte10 = 7; }, "Scan: ScanByte10|0|7",
       "扫描：ScanByte10|0|7"},
      {[](RadioDataSet& d) { d.Alert.AlarmMode = 1; },
       "Emergency Alarm: Alarm Mode|Local + Remote|Remote Alarm",
       "紧急报警：报警模式|本地+远程报警|远程报警"},
      {[](RadioDataSet& d) { d.Alert.PreAlertTime = 30; },
       "Emergency Alarm: Lone Worker - Pre-alert Time (s)|1|30",
       "紧急报警：单人作业 - 预警时间(s)|1|30"},
      {[](RadioDataSet& d) { d.Dtmf.SendTimeIndex = 1; }, "DTMF: Digit Duration|300ms|50ms",
       "DTMF：单码时长|300毫秒|50毫秒"},
      {[](RadioDataSet& d) { d.Dtmf.CodeMemory[2] = DtmfCodeFromShown("123*45"); },
       "DTMF: M3|01|123*45", "DTMF：M3|01|123*45"},
      {[](RadioDataSet& d) { d.TwoTone.Setting3 = 5; }, "2-Tone: Gap Time (ms)|2000|500",
       "两音信令：间隔时间(ms)|2000|500"},
      {[](RadioDataSet& d) { d.TwoTone.CallList[7].Name = "BASE"; },
       "2-Tone: Call List 7 Name|T7|BASE", "两音信令：呼叫列表 7 名称|T7|BASE"},
      {[](RadioDataSet& d) { d.FiveTone.Standard = 2; }, "5-Tone: Standard|EEA|ZVEI3",
       "五音信令：制式|EEA|ZVEI3"},
      {[](RadioDataSet& d) { d.DecodeTime = 7; }, "5-Tone: Decode Time (ms)|50|70",
       "五音信令：解码时间(ms)|50|70"},
      {[](RadioDataSet& d) { d.FiveTone.CallList[3].Name = "CAR 3"; },
       "5-Tone: Call List 3 Name||CAR 3", "五音信令：呼叫列表 3 名称||CAR 3"},
      {[](RadioDataSet& d) { d.FiveTone.KeptByte = 9; }, "5-Tone: KeptByte|3|9",
       "五音信令：KeptByte|3|9"},
      {[](RadioDataSet& d) { d.CommBook[5].name = "ALICE"; }, "Communication Book: 5 Name|N5|ALICE",
       "通信簿：5 名称|N5|ALICE"},
      // The book's grid heads the call ID "Call ID" in both languages.
      {[](RadioDataSet& d) { d.CommBook[5].code = "12345"; },
       "Communication Book: 5 Call ID|10005|12345", "通信簿：5 Call ID|10005|12345"},
  };
  const CompareTexts english = TextsOf(1), chinese = TextsOf(2);
  for (const Case& c : cases) {
    // Every case copies the same base data set, so the pair differs in exactly the one field that
    // the case sets.
    RadioDataSet b = a;
    c.change(b);
    // A one-element vector also proves that no other row is marked changed. Plain numbers such as
    // 0|1 come out the same in both languages.
    EXPECT_EQ(Changed(a, b, english), std::vector<std::string>{c.english});
    EXPECT_EQ(Changed(a, b, chinese), std::vector<std::string>{c.chinese});
  }
}

// Two stored values that the list shows as one item still differ, by their numbers; the
// equal settings are there too, for "changed only" to hide.
TEST(CompareRows, StoredValuesTheListShowsAlikeStillDiffer) {
  RadioDataSet a = testing::FilledDataSet(49);
  a.Scan.ScanWaitTime = 2;
  RadioDataSet b = a;
  b.Scan.ScanWaitTime = 0;  // no item of its own: the list shows its first, as for 2
  // When both stored values show the same item, each side adds its stored number in parentheses: 2
  // and 0 become "50 (2)" and "50 (0)".
  EXPECT_EQ(Changed(a, b, TextsOf(1)),
            std::vector<std::string>{"Scan: Wait Time (ms)|50 (2)|50 (0)"});
  const std::vector<SettingRow> rows = SettingRows(a, b, DiffDataSets(a, b), TextsOf(1));
  // Only one field differs, yet there are more than 60 rows, because every setting gets a row
  // whether or not it changed.
  EXPECT_GT(rows.size(), 60u);
  // The expected row lists caption, before, after and changed in that order, and find compares
  // whole rows with ==.
  EXPECT_NE(std::find(rows.begin(), rows.end(), SettingRow{"Scan: Scan Mode", "On", "On", false}),
            rows.end());
}

TEST(CompareRows, ChannelFieldsByTheGridsAndDialogsCaptions) {
  struct Case {
    const char* field;
    std::string english, chinese;
  };
  const Case cases[] = {
      {"RxFreq", "Rx Frequency", "接收频率"},
      {"TxCtcss", "CTCSS/DCS Encode", "亚音频/数字亚音 编码"},
      {"RxDcsInvert", "CTCSS/DCS Decode", "亚音频/数字亚音 解码"},
      {"Scrambler", "Scrambler", "加扰"},
      {"Spare1", "Spare1", "Spare1"},  // shown by no dialog
  };
  const CompareTexts english = TextsOf(1), chinese = TextsOf(2);
  for (const Case& c : cases) {
    // Streaming the field name labels any failing expectation with the case it came from.
    EXPECT_EQ(ChannelFieldCaption(c.field, english.text), c.english) << c.field;
    EXPECT_EQ(ChannelFieldCaption(c.field, chinese.text), c.chinese) << c.field;
  }
}

}  // namespace
}  // namespace tr716
