// The catalogue of texts against the shipped language files: a name whose number is mistyped
// shows another text, or none, in one language only, and nothing else would notice.
#include "i18n/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tr716 {
namespace {

namespace fs = std::filesystem;

LanguageState ShippedLanguage(int index) {
  LanguageState lang;
  lang.LanguageDir = fs::path(TR716_SOURCE_DIR) / "data" / "language";
  lang.SetLanguage(index);
  return lang;
}

std::string Describe(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  return all;
}

TEST(Catalog, EveryTextIsInBothLanguageFilesWithItsEnglish) {
  const LanguageState english = ShippedLanguage(1), chinese = ShippedLanguage(2);
  ASSERT_FALSE(CatalogTexts().empty());
  std::vector<std::string> problems;
  for (const CatalogText& t : CatalogTexts()) {
    const std::string where =
        std::string(t.name) + " ([" + std::string(t.section) + "] " + t.Key() + ")";
    const std::string en = english.LangText(std::string(t.section), t.Key());
    const std::string zh = chinese.LangText(std::string(t.section), t.Key());
    if (en.empty()) problems.push_back(where + ": not in english.ini");
    if (zh.empty()) problems.push_back(where + ": not in chinese.ini");
    if (!en.empty() && en != t.english)
      problems.push_back(where + ": the English \"" + std::string(t.english) +
                         "\" is not english.ini's \"" + en + "\"");
  }
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(Catalog, EachTextHasOneName) {
  // Two names for one key are most often a copied line whose number was not changed.
  std::map<std::pair<std::string_view, int>, std::string_view> seen;
  std::vector<std::string> problems;
  for (const CatalogText& t : CatalogTexts()) {
    const auto [at, inserted] = seen.emplace(std::pair{t.section, t.number}, t.name);
    if (!inserted)
      problems.push_back(std::string(t.name) + " and " + std::string(at->second) + " are both [" +
                         std::string(t.section) + "] " + t.Key());
  }
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(Catalog, TheEnglishStandsInWhereTheLanguageHasNoText) {
  const fs::path dir =
      fs::temp_directory_path() /
      ("tr716_catalog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  // Chinese holds the read text and an empty write text; the file has no [MSG] at all.
  std::ofstream(dir / "chinese.ini", std::ios::binary) << "[OTHER]\n"
                                                       << texts::kReadDone.number << "=读取成功\n"
                                                       << texts::kWriteDone.number << "=\n";
  LanguageState lang;
  lang.LanguageDir = dir;
  lang.SetLanguage(2);
  const TextLookup fromFile = LookupOf(lang);

  struct Case {
    const char* what;
    const CatalogText& text;
    std::string byState, byLookup;
  };
  const Case cases[] = {
      {"the file's text", texts::kReadDone, "读取成功", "读取成功"},
      {"an empty value", texts::kWriteDone, "Data written to the radio successfully.",
       "Data written to the radio successfully."},
      {"a missing key", texts::kReadFailed, "Reading the radio failed!",
       "Reading the radio failed!"},
      // A lookup by number reads [OTHER] only; a text of another section is its English.
      {"a missing section", texts::kSaveBeforeRead, "The data has been modified. Save it first?",
       "The data has been modified. Save it first?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LangText(lang, c.text), c.byState);
    EXPECT_EQ(LangText(fromFile, c.text), c.byLookup);
  }
  // The command-line tool passes no lookup at all.
  EXPECT_EQ(LangText(TextLookup{}, texts::kReadDone), "Data read from the radio successfully.");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tr716
