/*
 * Tests language text lookup, the INI profile reader and writer, the built-in texts and FillText.
 * LanguageState reads the file chosen by SetLanguage from its LanguageDir, and LangText with a
 * number looks in the OTHER section. The profile tests write a file, change it through
 * WriteProfileString and check it through ReadProfileString or through a ProfileSnapshot taken
 * once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/language.h"
#include "i18n/profile.h"

namespace tr716 {
namespace {

class LangTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name keep each test's folder apart; TearDown removes the
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("tr716_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    lang.LanguageDir = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::filesystem::path dir;
  LanguageState lang;
};

TEST_F(LangTextTest, TrimsValuesAndGivesEmptyForAnythingMissing) {
  Write("english.ini",
        "[OTHER]\r\n1001=  File \r\n20=Arial\r\n[MSG]\r\n9001=Save "
        "changes?\r\n[OPTION]\r\n60024=x\r\n");
  EXPECT_EQ(lang.LangText(1001), "File");
  EXPECT_EQ(lang.LangText("MSG", "9001"), "Save changes?");
  // Number 0 and a number absent from the file both give an empty text, as does an unknown
  // section.
  EXPECT_EQ(lang.LangText(0), "");
  EXPECT_EQ(lang.LangText(4242), "");
  EXPECT_EQ(lang.LangText("NOSECTION", "1001"), "");
  EXPECT_EQ(lang.LangText("OTHER", "9001"), "");  // keys belong to their own section
  // With the chosen file missing, every lookup comes back empty instead of falling back to
  // English.
  lang.SetLanguage(2);                            // chinese.ini does not exist
  EXPECT_EQ(lang.LangText(1001), "");
}

TEST_F(LangTextTest, LongValuesComeBackWholeAndEditsTakeEffectAtOnce) {
  const std::string longText(1000, 'x');
  Write("english.ini", "[OTHER]\n5=" + longText + "\n");
  EXPECT_EQ(lang.LangText(5), longText);
  // Rewriting the file between two lookups shows that an edit is seen by the very next lookup.
  Write("english.ini", "[OTHER]\n5=short\n");
  EXPECT_EQ(lang.LangText(5), "short");
}

TEST_F(LangTextTest, SwitchingLanguageReadsTheOtherFile) {
  Write("english.ini", "[OTHER]\n1000=File\n");
  // The file starts with a byte-order mark, which must not hide the first section line.
  Write("chinese.ini", "\xEF\xBB\xBF[OTHER]\n1000=文件\n");
  lang.SetLanguage(2);
  EXPECT_EQ(lang.LanguageFileName, "chinese.ini");
  EXPECT_EQ(lang.LangText(1000), "文件");
  lang.SetLanguage(1);
  EXPECT_EQ(lang.LangText(1000), "File");
}

TEST_F(LangTextTest, WriteProfileStringKeepsOtherLinesAndAddsMissingOnes) {
  Write("mysetup.ini",
        "; installed defaults\n[language]\nIsFirstRun=1\ncomPort=ttyS0\n[other]\nx=1\n");
  const auto file = dir / "mysetup.ini";
  ASSERT_TRUE(WriteProfileString(file, "language", "IsFirstRun", "0"));
  ASSERT_TRUE(WriteProfileString(file, "language", "FactoryFres", "0"));
  // A key or section that is missing is appended, while the comment line and the other sections
  // are kept.
  ASSERT_TRUE(WriteProfileString(file, "new", "k", "v"));
  EXPECT_EQ(ReadProfileString(file, "language", "IsFirstRun"), "0");
  EXPECT_EQ(ReadProfileString(file, "language", "comPort"), "ttyS0");
  EXPECT_EQ(ReadProfileString(file, "language", "FactoryFres"), "0");
  EXPECT_EQ(ReadProfileString(file, "other", "x"), "1");
  EXPECT_EQ(ReadProfileString(file, "new", "k"), "v");
  EXPECT_FALSE(WriteProfileString(dir / "missing-folder" / "x.ini", "a", "b", "c"));
}

// The report reads the language file once; every lookup must give what a lookup in the file
// itself gives, whatever the file's quirks.
TEST_F(LangTextTest, ASnapshotAnswersAsTheFileDoes) {
  // The file mixes a byte-order mark, a key before any section, padded and repeated keys, a line
  // without "=", sections of differing case and spacing, and a value containing "=".
  Write("quirks.ini",
        "\xEF\xBB\xBF"
        "1=before any section\r\n"
        "[Other]\r\n 1 = one \r\n1=second one\r\nno equals sign\r\n2=\r\n"
        "[MSG]\n7=msg\n"
        "[ other ]\n3=three\n1=third one\n"
        "[OPTION]\nAbc=mixed=case\n");
  const std::filesystem::path file = dir / "quirks.ini";
  const ProfileSnapshot snapshot(file);
  const std::pair<const char*, const char*> lookups[] = {
      {"OTHER", "1"}, {"other", "1"},    {"OTHER", "2"},    {"OTHER", "3"}, {"MSG", "7"},
      {"msg", "1"},   {"OPTION", "abc"}, {"OPTION", "ABC"}, {"NONE", "1"},  {"OTHER", "9"}};
  for (const auto& [section, key] : lookups)
    EXPECT_EQ(snapshot.Get(section, key), ReadProfileString(file, section, key))
        << section << " " << key;
  // Padding around key and value is dropped and the first of two equal keys wins; only the first
  // "=" splits a line, and the case of a key does not matter.
  EXPECT_EQ(snapshot.Get("OTHER", "1"), "one");
  EXPECT_EQ(snapshot.Get("OPTION", "abc"), "mixed=case");
  EXPECT_EQ(ProfileSnapshot(dir / "missing.ini").Get("OTHER", "1"), "");
}

TEST(BuiltinTexts, PairsFollowTheLanguageIndex) {
  EXPECT_EQ(Builtin(BuiltinText::FileError, 1), "file error.");
  EXPECT_EQ(Builtin(BuiltinText::FileError, 2), "文件错误。");
  EXPECT_EQ(Builtin(BuiltinText::ConfirmRead, 1), "Read data from radio.\r\nDo you wish continue?");
  EXPECT_EQ(Builtin(BuiltinText::On, 2), "开");
  EXPECT_EQ(Builtin(BuiltinText::Close, 2), "关闭(&C)");
  // One table holds the link's and the viewer's texts too, found in their order.
  EXPECT_EQ(Builtin(BuiltinText::ConnectionLost, 2), "与对讲机的连接已断开。");
  EXPECT_EQ(Builtin(EmgLabel1(0), 1), "Manufacture Code");
  EXPECT_EQ(Builtin(EmgLabel1(7), 2), "");  // "Description" has no Chinese caption
  EXPECT_EQ(Builtin(EmgLabel1(13), 2), "经手人");
  EXPECT_EQ(Builtin(BuiltinText::EmgDealerInformation, 1), "Dealer Information");
  // Every text has an English entry.
  for (int t = 0; t < static_cast<int>(BuiltinText::Count_); ++t)
    EXPECT_FALSE(Builtin(static_cast<BuiltinText>(t), 1).empty()) << t;
}

// One rule for the language: index 2 is Chinese, everything else English.
TEST(BuiltinTexts, OnlyIndexTwoIsChinese) {
  struct Case {
    int index;
    bool chinese;
    const char* file;
  };
  // Indexes 0 and 3 show that any value other than 2 falls back to English, both for the file name
  // and for the built-in texts.
  const Case cases[] = {{1, false, "english.ini"},
                        {2, true, "chinese.ini"},
                        {0, false, "english.ini"},
                        {3, false, "english.ini"}};
  for (const auto& c : cases) {
    LanguageState lang;
    lang.SetLanguage(c.index);
    EXPECT_EQ(lang.IsChinese(), c.chinese) << c.index;
    EXPECT_EQ(IsChinese(c.index), c.chinese) << c.index;
    EXPECT_EQ(lang.LanguageFileName, c.file) << c.index;
    EXPECT_EQ(Builtin(BuiltinText::WarningTitle, lang), c.chinese ? "警告" : "Warning");
  }
}

// Places of a language text: each "%1" and "%2" filled, in any order and as often as the
// language needs them; what a value itself holds is never taken for a place.
TEST(FillText, FillsEveryPlaceOnce) {
  const struct {
    const char* pattern;
    const char* one;
    const char* two;
    const char* filled;
  } cases[] = {
      {"%1: no such device", "ttyUSB0", "", "ttyUSB0: no such device"},
      {"%2 的 %1", "a", "b", "b 的 a"},
      {"sudo usermod -aG %2 $USER (%2)", "", "dialout", "sudo usermod -aG dialout $USER (dialout)"},
      {"%1 and %2", "50%2", "x", "50%2 and x"},
      {"100% sure, %3 and %", "a", "b", "100% sure, %3 and %"},
      {"", "a", "b", ""},
  };
  // The order of the places can be swapped and a place may repeat; the "%2" inside the value
  // "50%2" is not filled again, and "%3" or a bare "%" stay as written.
  for (const auto& c : cases) EXPECT_EQ(FillText(c.pattern, c.one, c.two), c.filled) << c.pattern;
}

}  // namespace
}  // namespace tr716
