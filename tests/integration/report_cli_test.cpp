// `tr716 report` on a full data set: the PDF's own text (as pdftotext reads it back) holds
// every section title, every channel's frequency and every contact, in English and Chinese.
#include <cstdlib>
#include <string>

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

  // The report's text, pages joined.
  std::string ReportText(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"report", P("full.dat"), "-o", P("report.pdf")};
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

TEST_F(ReportCliTest, AnUnknownSectionIsAUsageErrorAndWritesNothing) {
  const Outcome o = Run({"report", P("full.dat"), "-o", P("x.pdf"), "--sections", "channels,scan"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("unknown section 'scan'"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(P("x.pdf")));
}

}  // namespace
}  // namespace tr716::testing
