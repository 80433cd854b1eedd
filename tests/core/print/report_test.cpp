#include "print/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/channel_list.h"
#include "model/channel_record.h"

namespace tr716::report {
namespace {

struct ReportFixture : ::testing::Test {
  RadioDataSet data;
  ModelIdentity identity;
  EmbeddedInfo embedded;
  LanguageState language;
  std::string fileName = "/home/dealer/radios/fleet-a.dat";

  void SetUp() override {
    language.LanguageDir = TR716_DATA_DIR "/language";
    for (std::size_t i = 0; i < data.CommBook.size(); ++i)
      data.CommBook[i] = {static_cast<std::int16_t>(i), std::string(1, '\0'), std::string(1, '\0')};
  }

  std::vector<Page> Build(std::vector<Section> sections, PageSize page = kA4Printable) {
    const Input in{data, identity, embedded, language, fileName, "2026-12-12    10:00:00"};
    return BuildReport(in, sections, page, ApproximateMetrics());
  }

  static ChannelRecord Channel(int no) {
    ChannelRecord c = BlankChannel(no);
    c.InUse = 1;
    c.RxFreq = "040012500";
    c.TxOffset = "000500000";
    c.OffsetDir = 2;
    return c;
  }

  // The channel headings of a page, in order.
  std::vector<std::string> Headings(const Page& page) {
    std::vector<std::string> out;
    const std::string prefix = language.LangText(1751) + " ";
    for (const std::string& line : PageLines(page))
      if (line.rfind(prefix, 0) == 0 && line != language.LangText(3009))
        out.push_back(line.substr(prefix.size()));
    return out;
  }

  static bool Has(const Page& page, const std::string& text) {
    for (const std::string& line : PageLines(page))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ReportFixture, AnEmptyChannelListStillPrintsOnePageWithHeaderTitleAndFooter) {
  const auto pages = Build({Section::Channels});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "KESTRAVO_N Radio Programming Information"));
  EXPECT_TRUE(Has(pages[0], language.LangText(3009)));
  EXPECT_TRUE(Has(pages[0], "- 1 -"));
  EXPECT_TRUE(Has(pages[0], "TR-716"));
  EXPECT_TRUE(Has(pages[0], "2026-12-12    10:00:00"));
}

TEST_F(ReportFixture, TwelveChannelsFillPagesOfFiveFiveAndTwoInChannelOrder) {
  for (int no : {203, 12, 3, 201, 1, 7, 5, 202, 9, 2, 11, 4}) data.Channels.push_back(Channel(no));
  const auto pages = Build({Section::Channels});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Headings(pages[0]), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Headings(pages[1]), (std::vector<std::string>{"6", "8", "10", "11", "PA"}));
  EXPECT_EQ(Headings(pages[2]), (std::vector<std::string>{"PB", "VFO"}));
  EXPECT_TRUE(Has(pages[2], "- 3 -"));
  EXPECT_TRUE(Has(pages[0], "400.12500 MHz"));
  EXPECT_TRUE(Has(pages[0], "+ 5.00000 MHz"));

  // Shorter paper never splits a channel's block: every channel appears once, whole, in order.
  const auto letter = Build({Section::Channels}, {kLetterPrintable.width, 600});
  std::vector<std::string> all;
  for (const Page& page : letter) {
    const auto headings = Headings(page);
    all.insert(all.end(), headings.begin(), headings.end());
    EXPECT_LE(headings.size(), 5u);
    const auto lines = PageLines(page);
    const auto scanSkip = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(language.LangText(1111), 0) == 0;
    });
    EXPECT_EQ(static_cast<std::size_t>(scanSkip), headings.size());
  }
  EXPECT_EQ(all, (std::vector<std::string>{"0", "1", "2", "3", "4", "6", "8", "10", "11", "PA",
                                           "PB", "VFO"}));
}

TEST_F(ReportFixture, ListIndexesOutOfRangePrintTheFirstItem) {
  ChannelRecord c = Channel(1);
  c.RxToneMode = 1;
  c.RxCtcss = 51;
  c.TxToneMode = 1;
  c.TxCtcss = -3;
  c.TxPower = 99;
  c.StepIndex = -1;
  c.SquelchMode = 40;
  data.Channels.push_back(c);
  const auto pages = Build({Section::Channels});
  const auto lines = PageLines(pages[0]);
  const auto toneLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(language.LangText(1112)) != std::string::npos;
  });
  ASSERT_NE(toneLine, lines.end());
  // Both tones print the list's first tone.
  EXPECT_NE(toneLine->find("62.5"), std::string::npos);
  EXPECT_EQ(toneLine->find("62.5"), toneLine->rfind("62.5") == toneLine->find("62.5")
                                        ? std::string::npos
                                        : toneLine->find("62.5"));
  EXPECT_TRUE(Has(pages[0], language.LangText(1204)));  // power item 0
}

TEST_F(ReportFixture, TheBookIsOnePageWithTwoGroupsFromLine28On) {
  for (std::size_t i = 0; i < 128; ++i) data.CommBook[i].code = std::to_string(10000 + i);
  const auto pages = Build({Section::CommBook});
  ASSERT_EQ(pages.size(), 1u);
  const auto lines = PageLines(pages[0]);
  const auto lineOf = [&](std::size_t i) {
    return *std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(std::to_string(i) + " ", 0) == 0; });
  };
  EXPECT_NE(lineOf(27).find("127 10127"), std::string::npos);
  EXPECT_NE(lineOf(28).find("78 10078"), std::string::npos);
  EXPECT_EQ(lineOf(28).find("128"), std::string::npos);
  EXPECT_NE(lineOf(49).find("99 10099"), std::string::npos);
}

TEST_F(ReportFixture, SectionsStartOnNewPagesAndNothingRunsOffThePage) {
  fileName = "/home/dealer/" + std::string(300, 'x') + "/very-long-name.dat";
  for (int no = 1; no <= 203; ++no) data.Channels.push_back(Channel(no));
  const TextMetrics m = ApproximateMetrics();
  for (const PageSize& size : {kA4Printable, kLetterPrintable}) {
    const auto pages = Build({Section::Channels, Section::CommBook}, size);
    if (size.height == kA4Printable.height)
      ASSERT_EQ(pages.size(), 41u + 1u);  // 203 channels at five a page, then the book
    EXPECT_TRUE(Has(pages.back(), language.LangText(3007)));
    for (const Page& page : pages)
      for (const TextRun& r : page.runs) {
        EXPECT_LE(r.x + m.width(r.text, r.size, r.bold), size.width + 0.01) << r.text;
        EXPECT_LE(r.y + m.lineHeight(r.size), size.height + 0.01) << r.text;
      }
    EXPECT_TRUE(Has(pages[0], "\u2026"));  // the long file name is elided
  }
}

TEST_F(ReportFixture, ChineseTextsComeFromTheChineseFiles) {
  language.SetLanguage(2);
  const auto pages = Build({Section::CommBook});
  EXPECT_TRUE(Has(pages[0], "KESTRAVO_N 对讲机编程信息"));
  EXPECT_TRUE(Has(pages[0], "通信簿"));
}

}  // namespace
}  // namespace tr716::report
