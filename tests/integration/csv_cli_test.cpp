// tr716 export-csv and import-csv end to end: the files they write, what they print and their
// exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

// Each test runs the tool in the fixture's folder `dir`; P() names a path inside it, and Run()
// returns the exit status with the text of standard output and standard error.
class CsvCliTest : public ToolTest {
 protected:
  // Binary mode keeps the \r\n endings exactly as written, so the tool reads the bytes the test
  // spells out.
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Counts newline characters, so a last line without one is not counted; every message the tool
  // prints is expected to end in one.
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
  // Status 1 although b.dat is written: a row left out counts as a failure, and the rows that went
  // in are still saved.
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
  // Location 0 is stored as ChannelNo 1.
  EXPECT_EQ(base["ChannelNo"], 1);
  EXPECT_EQ(base["Name"], "Base");
  EXPECT_EQ(base["RxFreq"], "044600625");
  EXPECT_EQ(base["RxCtcss"], 28);
  const auto& rep = shown["Channels"][2];
  EXPECT_EQ(rep["OffsetDir"], 1);
  // The split row's transmit frequency becomes an offset: 439.1 − 431.5 = 7.6 MHz, stored as
  // "000760000".
  EXPECT_EQ(rep["TxOffset"], "000760000");

  // Exported and imported into the same file again: nothing to change.
  ASSERT_EQ(Run({"export-csv", P("b.dat"), "-o", P("b.csv")}).status, 0);
  const std::string csv = ReadFile(dir / "b.csv");
  // rfind at position 0 can only match at the start, so this checks that the file begins with this
  // header.
  EXPECT_EQ(csv.rfind("Location,Name,Frequency,Duplex,Offset,Tone,", 0), 0u);
  // The leading \r\n pins the row to the start of a line; frequency and offset are written with
  // six decimals, and the tone value fills two columns.
  EXPECT_NE(csv.find("\r\n0,Base,446.006250,,0.000000,TSQL,162.2,162.2,"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n202,,445.000000,"), std::string::npos) << csv;
  // Importing the export into the file it came from changes nothing, so no "added" line is printed
  // and c.dat and its .fre companion equal b.dat's byte for byte.
  const Outcome again = Run({"import-csv", P("b.csv"), "--into", P("b.dat"), "-o", P("c.dat")});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(ReadFile(dir / "c.dat"), ReadFile(dir / "b.dat"));
  EXPECT_EQ(ReadFile(dir / "c.fre"), ReadFile(dir / "b.fre"));
}

TEST_F(CsvCliTest, FailuresAreOneLineAndWriteNothing) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  WriteText("names.csv", "Name,Frequency\nA,446\n");
  // Status 1 is a failure with exactly one line on standard error, starting with the command's
  // name; status 2 is wrong usage, where an empty errStart accepts any text.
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
      {{"import-csv", P("names.csv"), "--into", P("a.dat"), "--band", "51", "-o", P("out.dat")},
       2,
       ""},
      {{"import-csv", P("names.csv"), "--encoding", "latin-2", "-o", P("out.dat")}, 2, ""},
      {{"export-csv", P("missing.dat"), "-o", P("out.csv")}, 1, "tr716 export-csv: "},
      {{"export-csv", P("a.dat")}, 2, ""},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.args[1] << ": " << o.err;
    EXPECT_EQ(o.err.rfind(c.errStart, 0), 0u) << o.err;
    if (c.status == 1) EXPECT_EQ(Lines(o.err), 1) << o.err;
    // Checked after every case, so no case, even one that stops early, may leave an output file
    // behind.
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
  }
}

// A list of another program into a new data set: its rows go in, warnings and rows left out
// are told apart, each once, with what comes from the file escaped for the terminal.
TEST_F(CsvCliTest, AnotherProgramsListWithWarningsAndRowsLeftOut) {
  // The file name carries an escape sequence, and a later row's name carries a bell character;
  // neither may reach the terminal raw.
  const std::string name = "odd\x1b[2Jname.csv";
  fs::copy_file(fs::path(TR716_SOURCE_DIR) / "tests" / "fixtures" / "foreign_channel_list.csv",
                dir / name);
  std::ofstream(dir / name, std::ios::app)
      << ",,,,,,,,,,,,,,,,,,,,\r\n11,Bell\x07,446.1,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,"
         "2.0W,,,,,\r\n200,Prio,446.2,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,2.0W,,,,,\r\n";
  const Outcome o = Run({"import-csv", P(name), "-o", P("b.dat")});
  // Status 1 comes from the rows left out; without --specials the Location 200 row is missing from
  // the added list.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "added 0\nadded 1\nadded 2\nadded 3\nadded 4\nadded 5\nadded 6\nadded 7\nadded 9\n"
            "added 11\n");
  EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find('\x07'), std::string::npos) << o.err;
  const std::string shownName = "odd\\x1b[2Jname.csv";
  // A warning that applies to several rows is printed once, at its first line, with the count of
  // rows it covered.
  for (const std::string line :
       {shownName + " line 2: warning: Power: more than 5.0W, the radio's top level; High taken "
                    "(6 rows)\n",
        shownName + " line 6: warning: Comment: the radio keeps no comment; left out (1 row)\n",
        shownName + " line 10: row left out: Frequency \"156.800000\"",
        shownName + " line 14: warning: Name \"Bell\\x07\": 1 character the radio cannot show",
        shownName + " line 15: row left out: Location 200: beyond the radio's channels 0..199",
        shownName + ": the file is not from tr716; --specials lets"})
    EXPECT_NE(o.err.find(line), std::string::npos) << line << "\n" << o.err;
  EXPECT_EQ(o.err.find("line 13"), std::string::npos) << "a row of empty cells is no news";
  EXPECT_EQ(Lines(o.err), 9) << o.err;

  // Allowed, the row at 200 sets PA; the file's power in watts comes back as watts.
  const Outcome allowed = Run({"import-csv", P(name), "--specials", "-o", P("c.dat")});
  EXPECT_NE(allowed.out.find("added PA\n"), std::string::npos) << allowed.out;
  ASSERT_EQ(Run({"export-csv", P("c.dat"), "-o", P("c.csv")}).status, 0);
  const std::string csv = ReadFile(dir / "c.csv");
  // The power in watts read from the source file, 5.0W and 2.0W, comes back unchanged in the
  // export.
  EXPECT_NE(csv.find("\r\n1,Rpt In,438.525000,-,7.600000,Tone,103.5,88.5,023,NN,023,Tone->Tone,FM,"
                     "5.00,,5.0W,,,,,,"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\n200,Prio,446.200000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,"
                     ",2.0W,PA channel,"),
            std::string::npos)
      << csv;
}

TEST_F(CsvCliTest, ACodePageFileIsNamedAndReadOnRequest) {
  WriteText("latin.csv", "Location,Frequency,Name\r\n0,446,Base\r\n1,447,M\xFCller\r\n");
  // Without --encoding, the first byte that is not UTF-8 refuses the whole file in one message
  // naming its line (3 here) and the option that reads it; no data file is written.
  const Outcome refused = Run({"import-csv", P("latin.csv"), "-o", P("b.dat")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "tr716 import-csv: " + P("latin.csv") +
                             ": Not a channel list: not UTF-8 (line 3); a file in the Windows "
                             "code page is read with --encoding windows-1252\n");
  EXPECT_FALSE(fs::exists(dir / "b.dat"));
  const Outcome read =
      Run({"import-csv", P("latin.csv"), "--encoding", "windows-1252", "-o", P("b.dat")});
  EXPECT_EQ(read.status, 0) << read.err;
  const auto shown = nlohmann::json::parse(Run({"show", P("b.dat")}).out);
  // The code-page byte in the name is stored as its UTF-8 encoding.
  EXPECT_NE(shown["Channels"].dump().find("\"Name\":\"M\xC3\xBCller\""), std::string::npos);
}

TEST_F(CsvCliTest, HelpNamesThePowerInWatts) {
  // The top-level help and the help of each CSV command must all mention the 5.0W power.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"export-csv", "--help"}, {"import-csv", "--help"}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("5.0W"), std::string::npos) << args[0] << o.out;
  }
}

}  // namespace
