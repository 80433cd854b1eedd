// tr716 export-csv and import-csv end to end: the files they write, what they print and their
// exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class CsvCliTest : public ToolTest {
 protected:
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  static int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
  }
};

TEST_F(CsvCliTest, ASpreadsheetListGoesInRowErrorsNamedByLineAndTheRestIsSaved) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  WriteText("hand.csv",
            "\xEF\xBB\xBF"
            "Location ; Name ; Frequency ; Duplex ; Offset ; Tone ; rToneFreq\r\n"
            "# my channels\r\n"
            " 0 ; Base ; 446.00625 ; ; ; TSQL ; 162.2\r\n"
            " 1 ; Far ; 512.5 ; ; ; ;\r\n"
            " 2 ; Rep ; 439.1 ; split ; 431.5 ; Tone ; 88.5\r\n"
            " 3 ; Short\r\n");
  const Outcome o = Run({"import-csv", P("hand.csv"), "--into", P("a.dat"), "-o", P("b.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "added 0\nadded 2\n");
  EXPECT_EQ(Lines(o.err), 2) << o.err;
  EXPECT_NE(o.err.find("hand.csv line 4: row left out: Frequency \"512.5\""), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("hand.csv line 6: row left out: the row has 2 cells"), std::string::npos)
      << o.err;

  const auto shown = nlohmann::json::parse(Run({"show", P("b.dat")}).out);
  ASSERT_EQ(shown["Channels"].size(), 3u);  // the template's VFO and the two rows
  const auto& base = shown["Channels"][1];
  EXPECT_EQ(base["ChannelNo"], 1);
  EXPECT_EQ(base["Name"], "Base");
  EXPECT_EQ(base["RxFreq"], "044600625");
  EXPECT_EQ(base["RxCtcss"], 28);
  const auto& rep = shown["Channels"][2];
  EXPECT_EQ(rep["OffsetDir"], 1);
  EXPECT_EQ(rep["TxOffset"], "000760000");

  // Exported and imported into the same file again: nothing to change.
  ASSERT_EQ(Run({"export-csv", P("b.dat"), "-o", P("b.csv")}).status, 0);
  const std::string csv = ReadFile(dir / "b.csv");
  EXPECT_EQ(csv.rfind("Location,Name,Frequency,Duplex,Offset,Tone,", 0), 0u);
  EXPECT_NE(csv.find("\r\n0,Base,446.006250,,0.000000,TSQL,162.2,162.2,"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n202,,445.000000,"), std::string::npos) << csv;
  const Outcome again = Run({"import-csv", P("b.csv"), "--into", P("b.dat"), "-o", P("c.dat")});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(ReadFile(dir / "c.dat"), ReadFile(dir / "b.dat"));
  EXPECT_EQ(ReadFile(dir / "c.fre"), ReadFile(dir / "b.fre"));
}

TEST_F(CsvCliTest, FailuresAreOneLineAndWriteNothing) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  WriteText("names.csv", "Name,Frequency\nA,446\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  } cases[] = {
      {{"import-csv", P("names.csv"), "--into", P("a.dat"), "-o", P("out.dat")},
       1,
       "tr716 import-csv: " + P("names.csv") + ": Not a channel list: line 1: no Location column"},
      {{"import-csv", P("missing.csv"), "--into", P("a.dat"), "-o", P("out.dat")},
       1,
       "tr716 import-csv: "},
      {{"import-csv", P("names.csv"), "--into", P("missing.dat"), "-o", P("out.dat")},
       1,
       "tr716 import-csv: "},
      {{"import-csv", P("names.csv"), "-o", P("out.dat")}, 2, ""},
      {{"export-csv", P("missing.dat"), "-o", P("out.csv")}, 1, "tr716 export-csv: "},
      {{"export-csv", P("a.dat")}, 2, ""},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.args[1] << ": " << o.err;
    EXPECT_EQ(o.err.rfind(c.errStart, 0), 0u) << o.err;
    if (c.status == 1) EXPECT_EQ(Lines(o.err), 1) << o.err;
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
  }
}

}  // namespace
