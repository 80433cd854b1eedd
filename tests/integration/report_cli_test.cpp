// `tr716 report` on a full data set: the PDF's own text (as pdftotext reads it back) holds
// every section title, every channel's frequency and every contact, in English and Chinese.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/full_data_set.h"
#include "files/data_file.h"
#include "integration/tool_fixture.h"

namespace tr716::testing {
namespace {

class ReportCliTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: scripts/setup installs it";
    Workspace ws;
    FillFullDataSet(ws);
    ws.DataFileName = P("full.dat");
    ASSERT_TRUE(SaveDataFile(ws).ok());
  }

  // The report's text, pages joined (pdftotext ends each page with a form feed).
  std::string ReportText(const std::vector<std::string>& extra,
                         const std::string& file = "full.dat") {
    std::vector<std::string> args{"report", P(file), "-o", P("report.pdf")};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");  // no warnings of the display system either
    const std::string command = "pdftotext -layout " + Quote(P("report.pdf")) + " " +
                                Quote(P("report.txt")) + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFile(dir / "report.txt");
  }
};

TEST_F(ReportCliTest, TheFullReportHoldsEverySectionChannelAndContact) {
  const std::string text = ReportText({});
  for (const char* title : {"Channel Information", "Optional Features", "DTMF", "2-Tone", "5-Tone",
                            "Communication Book", "Embedded Message", "Emergency Alarm",
                            "KESTRAVO_N Radio Programming Information"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  for (int n = 1; n <= 203; ++n)
    EXPECT_NE(text.find(FullDataSetFrequency(n) + " MHz"), std::string::npos) << "channel " << n;
  for (int i = 0; i < 128; ++i) {
    EXPECT_NE(text.find(std::to_string(10000 + i)), std::string::npos) << "contact " << i;
    EXPECT_NE(text.find("N" + std::to_string(i)), std::string::npos) << "contact " << i;
  }
  for (int k = 0; k < 100; ++k)
    EXPECT_NE(text.find(std::to_string(20000 + k)), std::string::npos) << k;
}

TEST_F(ReportCliTest, OneSectionOnLetterAndChineseTextsComeOutAsCharacters) {
  const std::string book = ReportText({"--sections", "book", "--paper", "letter"});
  EXPECT_NE(book.find("Communication Book"), std::string::npos);
  EXPECT_EQ(book.find("Channel Information"), std::string::npos);

  const std::string zh = ReportText({"--language", "zh", "--sections", "options,embedded,alert"});
  EXPECT_NE(zh.find("对讲机编程信息"), std::string::npos) << zh.substr(0, 400);
  EXPECT_NE(zh.find("嵌入信息"), std::string::npos);
}

// What the PDF holds as drawn with the fonts the package installs: twelve channels, in list
// order 203, 12, 3, ..., print five, five and two to a page, and the book stays on one page
// with its column heading, on A4 and Letter, in English and Chinese.
TEST_F(ReportCliTest, TwelveChannelsGiveChannelPagesOfFiveFiveAndTwoAndTheBookOnePage) {
  Workspace ws;
  FillFullDataSet(ws);
  std::vector<ChannelRecord> twelve;
  for (int no : {203, 12, 3, 201, 1, 7, 5, 202, 9, 2, 11, 4})
    twelve.push_back(ws.Data.Channels[static_cast<std::size_t>(no - 1)]);
  ws.Data.Channels = twelve;
  ws.DataFileName = P("twelve.dat");
  ASSERT_TRUE(SaveDataFile(ws).ok());

  const struct {
    const char* paper;
    const char* language;
    std::string channel;
  } cases[] = {{"a4", "en", "Channel"},
               {"letter", "en", "Channel"},
               {"a4", "zh", "信道"},
               {"letter", "zh", "信道"}};
  const std::string bookHeading = "Call ID";
  const auto isLabel = [](const std::string& label) {
    return label == "PA" || label == "PB" || label == "VFO" ||
           (!label.empty() && label.find_first_not_of("0123456789") == std::string::npos);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + c.language);
    const std::string text =
        ReportText({"--sections", "channels,book", "--paper", c.paper, "--language", c.language},
                   "twelve.dat");
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      for (std::size_t ff; (ff = line.find('\f')) != std::string::npos;) {
        pages.emplace_back();
        line.erase(0, ff + 1);
      }
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
      if (line.rfind(c.channel + " ", 0) == 0 && isLabel(line.substr(c.channel.size() + 1)))
        pages.back().push_back(line.substr(c.channel.size() + 1));
      else if (line.find(bookHeading) != std::string::npos)
        pages.back().push_back("book heading");
    }
    ASSERT_GE(pages.size(), 4u) << text;
    EXPECT_EQ(pages[0], (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(pages[1], (std::vector<std::string>{"6", "8", "10", "11", "PA"}));
    EXPECT_EQ(pages[2], (std::vector<std::string>{"PB", "VFO"}));
    EXPECT_EQ(pages[3], (std::vector<std::string>{"book heading"}));
    // Contacts 0 and 127 on that one page.
    const std::size_t bookStart = text.find(bookHeading);
    const std::size_t bookEnd = text.find('\f', bookStart);
    EXPECT_NE(text.substr(bookStart, bookEnd - bookStart).find("10127"), std::string::npos);
  }
}

// The tool starts as the window program does: the embedded message shows the start values
// (codes, serial number, dates) instead of blanks.
TEST_F(ReportCliTest, TheEmbeddedSectionShowsTheStartValuesOfTheWindowProgram) {
  const std::string text = ReportText({"--sections", "embedded"});
  for (const char* value : {"001A", "-1-E-1", "00000001", "V1.01"})
    EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
}

TEST_F(ReportCliTest, AnUnknownSectionIsAUsageErrorAndWritesNothing) {
  const Outcome o = Run({"report", P("full.dat"), "-o", P("x.pdf"), "--sections", "channels,scan"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("unknown section 'scan'"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(P("x.pdf")));
}

// The channel sheet of 203 channels: a channel a line with the grid's columns (number, both
// frequencies, name, ...), the column captions on every page, the radio-wide settings after
// the channels, on three to five A4 pages; the full report's channel blocks stay out.
TEST_F(ReportCliTest, TheChannelSheetPutsEachChannelOnOneLineOnAboutFivePages) {
  const std::string text = ReportText({"--layout", "sheet"});
  const auto pages = std::count(text.begin(), text.end(), '\f');
  EXPECT_GE(pages, 3);
  EXPECT_LE(pages, 5);
  EXPECT_EQ(text.find("Channel Information"), std::string::npos);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto lineOf = [&lines](const std::string& label, const std::string& name) {
    for (const std::string& line : lines) {
      std::istringstream words(line);
      std::string first;
      words >> first;
      if (first == label && line.find(" " + name + " ") != std::string::npos) return line;
    }
    return std::string();
  };
  for (int n = 1; n <= 203; ++n) {
    const std::string label = n == 201   ? "PA"
                              : n == 202 ? "PB"
                              : n == 203 ? "VFO"
                                         : std::to_string(n - 1);
    const std::string line = lineOf(label, "CH" + std::to_string(n));
    ASSERT_FALSE(line.empty()) << "channel " << n;
    EXPECT_NE(line.find(FullDataSetFrequency(n)), std::string::npos) << line;
  }
  // Channel 2 (list label 1) is shifted down by 5 MHz, channel 3 up.
  EXPECT_NE(lineOf("1", "CH2").find(FullDataSetFrequency(2).replace(0, 3, "425")),
            std::string::npos)
      << lineOf("1", "CH2");
  // Every page that holds channels starts with the captions, whole.
  std::istringstream byPage(text);
  for (std::string page; std::getline(byPage, page, '\f');)
    if (page.find(" CH1") != std::string::npos)
      EXPECT_TRUE(page.find("CH No.") != std::string::npos &&
                  page.find("Tx Frequency") != std::string::npos &&
                  page.find("CH No.") < page.find(" CH1"))
          << page.substr(0, 800);
  EXPECT_NE(text.find("Radio-wide Settings"), std::string::npos);
  EXPECT_LT(text.find("CH203"), text.find("Radio-wide Settings"));

  EXPECT_EQ(
      Run({"report", P("full.dat"), "-o", P("x.pdf"), "--layout", "sheet", "--sections", "book"})
          .status,
      2);
}

}  // namespace
}  // namespace tr716::testing
