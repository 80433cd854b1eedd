// Runs the built tr716 tool the way a script would and checks its files and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class CliTest : public ToolTest {
 protected:
  static std::string Read(const fs::path& file) { return ReadFile(file); }
};

TEST_F(CliTest, NewWritesTheDataFilePair) {
  const Outcome o = Run({"new", "-o", P("a.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(fs::file_size(dir / "a.dat"), 8588u);
  const std::string settings = Read(dir / "a.dat");
  EXPECT_EQ(settings.substr(0, 2), std::string("\x31\x00", 2));
  EXPECT_EQ(fs::file_size(dir / "a.fre"), 108u);  // the VFO of the template

  ASSERT_EQ(Run({"new", "--band", "2", "-o", P("vhf.dat")}).status, 0);
  const auto shown = nlohmann::json::parse(Run({"show", P("vhf.dat")}).out);
  EXPECT_EQ(shown["BandCode"], 2);
  EXPECT_EQ(shown["Channels"][0]["ChannelNo"], 203);
  EXPECT_EQ(shown["Channels"][0]["RxFreq"], "014500000");
}

TEST_F(CliTest, ShowThenApplyGivesTheSameShowAndTheSameImage) {
  ASSERT_EQ(Run({"new", "--band", "51", "-o", P("a.dat")}).status, 0);
  Outcome shown = Run({"show", P("a.dat")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // Some edits as a script would make them.
  auto doc = nlohmann::ordered_json::parse(shown.out);
  doc["Channels"].push_back(doc["Channels"][0]);
  doc["Channels"][1]["ChannelNo"] = 1;
  doc["Channels"][1]["Name"] = "Caf\xC3\xA9";
  doc["OptionRecord"]["PowerOnText"] = "Hello";
  doc["CommBook"][0]["code"] = "12345";
  std::ofstream(dir / "edited.json") << doc.dump(2);

  ASSERT_EQ(Run({"apply", P("edited.json"), "-o", P("b.dat")}).status, 0);
  shown = Run({"show", P("b.dat")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::ofstream(dir / "b.json") << shown.out;
  EXPECT_EQ(nlohmann::ordered_json::parse(shown.out), doc);

  ASSERT_EQ(Run({"apply", P("b.json"), "-o", P("c.dat")}).status, 0);
  EXPECT_EQ(Run({"show", P("c.dat")}).out, shown.out);
  const Outcome eb = Run({"encode", P("b.dat"), "-o", P("b.bin")});
  ASSERT_EQ(eb.status, 0) << eb.err;
  ASSERT_EQ(Run({"encode", P("c.dat"), "-o", P("c.bin")}).status, 0);
  EXPECT_EQ(Read(dir / "b.bin"), Read(dir / "c.bin"));
}

TEST_F(CliTest, ApplyRefusesABadKeyAndWritesNothing) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  auto doc = nlohmann::ordered_json::parse(Run({"show", P("a.dat")}).out);
  doc["Channels"][0]["Nmae"] = "X";
  std::ofstream(dir / "bad.json") << doc.dump();
  Outcome o = Run({"apply", P("bad.json"), "-o", P("b.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Channels[0].Nmae: unknown key"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir / "b.dat"));

  std::ofstream(dir / "broken.json") << "{\"BandCode\": ";
  o = Run({"apply", P("broken.json"), "-o", P("b.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("broken.json"), std::string::npos) << o.err;
}

TEST_F(CliTest, EncodeAndDecode) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  const Outcome e = Run({"encode", P("a.dat"), "-o", P("a.bin")});
  ASSERT_EQ(e.status, 0) << e.err;
  const std::string image = Read(dir / "a.bin");
  ASSERT_EQ(image.size(), 16384u);
  EXPECT_EQ(image.substr(0, 16), std::string(16, '\0'));
  EXPECT_EQ(image.substr(0x3F0, 16), std::string(16, '\xFF'));

  const Outcome d = Run({"decode", P("a.bin"), "--band", "49", "-o", P("back.dat")});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(fs::file_size(dir / "back.dat"), 8588u);
  const auto before = nlohmann::json::parse(Run({"show", P("a.dat")}).out);
  const auto after = nlohmann::json::parse(Run({"show", P("back.dat")}).out);
  EXPECT_EQ(after["BandCode"], 49);
  EXPECT_EQ(after["Channels"][0]["RxFreq"], before["Channels"][0]["RxFreq"]);

  std::ofstream(dir / "short.bin") << std::string(100, '\0');
  const Outcome bad = Run({"decode", P("short.bin"), "-o", P("x.dat")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("16384"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
}

TEST_F(CliTest, FailuresAndWrongUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // part of standard error
  };
  std::ofstream(dir / "junk.dat") << "not a data file";
  const Case cases[] = {
      {{}, 2, "Usage: tr716"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"new"}, 2, "--output is required"},
      {{"new", "--band", "99999", "-o", P("x.dat")}, 2, "--band"},
      // Only codes of the band table make a data set.
      {{"new", "--band", "-1", "-o", P("x.dat")}, 2, "band code -1 is not in the band table"},
      {{"new", "--band", "8", "-o", P("x.dat")}, 2, "band code 8 is not in the band table"},
      {{"decode", P("junk.dat"), "--band", "32767", "-o", P("x.dat")},
       2,
       "band code 32767 is not in the band table"},
      {{"show"}, 2, "FILE is required"},
      {{"encode", P("a.dat"), "-o", P("x.bin"), "extra"}, 2, ""},
      {{"show", P("missing.dat")}, 1, "tr716 show: "},
      {{"show", P("junk.dat")}, 1, "tr716 show: file error.: "},
      {{"encode", P("junk.dat"), "-o", P("x.bin")}, 1, "not a data file"},
      {{"new", "-o", P("no-such-folder/a.dat")}, 1, "tr716 new: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
    // A failure is one line: the message and its reason together.
    if (c.status == 1) EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_FALSE(fs::exists(dir / "x.bin"));
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
  EXPECT_EQ(Run({"new", "--band", "55", "-o", P("x.dat")}).status, 0);

  Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"new", "show", "apply", "encode", "decode"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  help = Run({"decode", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--band"), std::string::npos);
}

// A file error is one line on standard error: the command, "file error.", the file and the
// reason, the reason being the one of the call that failed.
TEST_F(CliTest, FileErrorsAreOneLineNamingTheFileAndTheReason) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  std::ofstream(dir / "junk.dat") << "not a data file";
  fs::copy_file(dir / "a.dat", dir / "lonely.dat");  // without its channel file
  fs::copy_file(dir / "a.dat", dir / "piped.dat");
  ASSERT_EQ(::mkfifo(P("piped.fre").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(P("pipe.dat").c_str(), 0600), 0);
  fs::copy_file(dir / "a.dat", dir / "notes.txt");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"show", P("missing.dat")},
       "tr716 show: file error.: " + P("missing.dat") + ": cannot open: No such file or directory"},
      {{"show", P("junk.dat")},
       "tr716 show: file error.: " + P("junk.dat") +
           ": not a data file (15 bytes; a data file has 8588)"},
      {{"encode", P("lonely.dat"), "-o", P("x.bin")},
       "tr716 encode: file error.: " + P("lonely.fre") +
           ": the channel file is missing (the data file counts 1 channel)"},
      // A FIFO, as the data file or as the channel file beside it, is refused unread.
      {{"show", P("pipe.dat")},
       "tr716 show: file error.: " + P("pipe.dat") + ": is a FIFO, not a regular file"},
      {{"show", P("piped.dat")},
       "tr716 show: file error.: " + P("piped.fre") + ": is a FIFO, not a regular file"},
      {{"decode", "/dev/zero", "-o", P("z.dat")},
       "tr716 decode: file error.: /dev/zero: is a character device, not a regular file"},
      {{"show", P("notes.txt")},
       "tr716 show: file error.: " + P("notes.txt") +
           ": not a data file name (a data file is named NAME.dat, its channel file NAME.fre)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.line + "\n");
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
  EXPECT_FALSE(fs::exists(dir / "x.bin"));
  EXPECT_FALSE(fs::exists(dir / "z.dat"));
}

// Output files are data files (NAME.dat in any case, its channel file NAME.fre); any other
// name, or a target that is a folder, is refused before anything is written.
TEST_F(CliTest, ARefusedOutputWritesNothing) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  ASSERT_EQ(Run({"encode", P("a.dat"), "-o", P("a.bin")}).status, 0);
  std::ofstream(dir / "notes.fre") << "my notes";
  fs::create_directory(dir / "sub");
  fs::create_directory(dir / "adir.dat");
  auto snapshot = [this] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "stdout" && name != "stderr")
        files[e.path().string()] = e.is_regular_file() ? Read(e.path()) : "<folder>";
    }
    return files;
  };
  const auto before = snapshot();
  const bool strayFre = fs::exists(".fre");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"new", "-o", P("notes.txt")}, "notes.txt: not a data file name"},
      {{"new", "-o", P("abc")}, "abc: not a data file name"},
      {{"new", "-o", P("sub/ab")}, "sub/ab: not a data file name"},
      {{"new", "-o", ""}, "tr716 new: file error.: no file name given"},
      {{"decode", P("a.bin"), "-o", P("adir.dat")}, "adir.dat: is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(snapshot(), before);
  }
  EXPECT_EQ(fs::exists(".fre"), strayFre);

  ASSERT_EQ(Run({"new", "-o", P("upper.DAT")}).status, 0);
  EXPECT_EQ(fs::file_size(dir / "upper.fre"), 108u);
}

// Saving over a pair keeps its permissions; a file whose band is not in the band table opens.
TEST_F(CliTest, SavingKeepsPermissionsAndAnUnknownBandStillOpens) {
  ASSERT_EQ(Run({"new", "-o", P("p.dat")}).status, 0);
  ASSERT_EQ(Run({"encode", P("p.dat"), "-o", P("p.bin")}).status, 0);
  fs::permissions(dir / "p.dat", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir / "p.fre", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Run({"decode", P("p.bin"), "-o", P("p.dat")}).status, 0);
  EXPECT_EQ(fs::status(dir / "p.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(dir / "p.fre").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  std::string settings = Read(dir / "p.dat");
  settings[0] = '\xE7';  // band code 999
  settings[1] = '\x03';
  std::ofstream(dir / "odd.dat", std::ios::binary) << settings;
  fs::copy_file(dir / "p.fre", dir / "odd.fre");
  const Outcome shown = Run({"show", P("odd.dat")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(nlohmann::json::parse(shown.out)["BandCode"], 999);
  const Outcome table = Run({"show", "--channels", P("odd.dat")});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("band 999: Rx(400 - 469.9950 MHz)"), std::string::npos) << table.out;
}

// What `encode` (and a write) would refuse, `apply` refuses first: it names the key and the
// range the field's encoder takes, and writes nothing.
TEST_F(CliTest, ApplyRefusesValuesTheEncoderWouldRefuse) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  const auto good = nlohmann::json::parse(Run({"show", P("a.dat")}).out);
  struct Case {
    const char* record;  // "" for the channel
    const char* key;
    int value;
    const char* range;
  };
  const Case cases[] = {
      {"", "TxCtcss", 300, "0..255"},
      {"", "StepIndex", -1, "0..255"},
      {"", "TxDcs", 9999, "0..511"},
      {"", "TxPower", 4, "0..3"},
      {"", "OffsetDir", 3, "-32768..2"},
      {"OptionRecord", "OptionList14", 2, "0..1"},
      {"OptionRecord", "OptionList0", 256, "0..255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto doc = good;
    auto& field = *c.record ? doc[c.record][c.key] : doc["Channels"][0][c.key];
    field = c.value;
    std::ofstream(P("bad.json"), std::ios::trunc) << doc.dump();
    const Outcome o = Run({"apply", P("bad.json"), "-o", P("b.dat")});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(std::string(c.key) + ": outside the allowed range " + c.range),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(fs::exists(dir / "b.dat"));
    EXPECT_FALSE(fs::exists(dir / "b.fre"));
  }
  // The edge values themselves pass, and encode.
  auto doc = good;
  doc["Channels"][0]["TxCtcss"] = 50;  // the tone table's last
  doc["Channels"][0]["TxDcs"] = 511;
  doc["Channels"][0]["TxDcsHigh"] = 1;
  doc["Channels"][0]["OffsetDir"] = 2;
  std::ofstream(P("edge.json")) << doc.dump();
  Outcome o = Run({"apply", P("edge.json"), "-o", P("edge.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  o = Run({"encode", P("edge.dat"), "-o", P("edge.bin")});
  EXPECT_EQ(o.status, 0) << o.err;
}

// The 5-tone record survives show and apply, whatever its bytes: the same values and the same
// radio image (padding after a text's end may be written anew).
TEST_F(CliTest, ShowThenApplyKeepsTheSelectiveCallingRecords) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  // The 5-tone record follows the DTMF and 2-tone records: fill it with a pattern no template
  // holds.
  std::string settings = Read(dir / "a.dat");
  for (std::size_t i = 2 + 527 + 568; i < 2 + 527 + 568 + 5607; ++i)
    settings[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  std::ofstream(P("a.dat"), std::ios::binary | std::ios::trunc) << settings;

  const Outcome shown = Run({"show", P("a.dat")});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::ofstream(P("a.json")) << shown.out;
  const Outcome applied = Run({"apply", P("a.json"), "-o", P("b.dat")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Read(dir / "b.dat").size(), settings.size());
  EXPECT_EQ(Run({"show", P("b.dat")}).out, shown.out);
  const Outcome imageA = Run({"encode", P("a.dat"), "-o", P("a.bin")});
  const Outcome imageB = Run({"encode", P("b.dat"), "-o", P("b.bin")});
  EXPECT_EQ(imageA.status, imageB.status) << imageA.err << imageB.err;
  if (imageA.status == 0) EXPECT_EQ(Read(dir / "a.bin"), Read(dir / "b.bin"));
}

// A big document is read in linear time: 400,000 keys took minutes when every new key was
// looked up among the ones before it. The first unknown key is still refused by name.
TEST_F(CliTest, ApplyReadsALargeDocument) {
  std::string text = "{\"OptionRecord\": {";
  for (int i = 0; i < 400000; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(1000000 + i) + "\":0";
  text += "}}";
  std::ofstream(P("big.json")) << text;
  const Outcome o = Run({"apply", P("big.json"), "-o", P("big.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("OptionRecord.k1000000: unknown key"), std::string::npos) << o.err;
}

// Whatever a file holds reaches a person's terminal with its control characters escaped;
// JSON output stays JSON.
TEST_F(CliTest, ControlCharactersFromAFileAreEscapedOnTheTerminal) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  auto doc = nlohmann::json::parse(Run({"show", P("a.dat")}).out);
  doc["Channels"][0]["Name"] = "\x1b[2J\x07\xc2\x9b";  // ESC, BEL, and CSI (U+009B)
  std::ofstream(P("esc.json")) << doc.dump();
  ASSERT_EQ(Run({"apply", P("esc.json"), "-o", P("esc.dat")}).status, 0);

  Outcome o = Run({"show", "--channels", P("esc.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\\x1b[2J\\x07\\x9b"), std::string::npos) << o.out;
  o = Run({"show", P("esc.dat")});
  EXPECT_EQ(nlohmann::json::parse(o.out)["Channels"][0]["Name"], "\x1b[2J\x07\xc2\x9b");

  doc["Channels"][0]["\x1b]0;owned\x07"] = 1;
  std::ofstream(P("key.json")) << doc.dump();
  o = Run({"apply", P("key.json"), "-o", P("k.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Channels[0].\\x1b]0;owned\\x07: unknown key"), std::string::npos) << o.err;
  for (const Outcome& printed : {Run({"show", "--channels", P("esc.dat")}), o}) {
    for (char c : printed.out + printed.err)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
    EXPECT_EQ((printed.out + printed.err).find("\xc2\x9b"), std::string::npos);
  }
}

// The job log and the port doctor print texts that others chose (a radio's model and version,
// a port or a file name, a process name): escaped like every other such text.
TEST_F(CliTest, TheLogAndThePortDoctorEscapeControlCharacters) {
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "jobs.log")
      << R"({"time":"2026-12-01T10:00:00Z","operation":"read","port":"tty\u001b[2J",)"
      << R"("result":"ok","model":"TR\u001b]0;x\u0007","version":"V\u0007","band":49,)"
      << R"("sha256":"","file":"a\u001b.dat","message":""})"
      << "\n";
  for (const Outcome& o : {Run({"log"}), Run({"ports", "--doctor", "tty\x1b[2Jx"})}) {
    for (char c : o.out + o.err)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c) << o.out << o.err;
    EXPECT_NE((o.out + o.err).find("\\x1b"), std::string::npos) << o.out << o.err;
  }
}

// Values a script passes by mistake are usage errors (exit 2), refused before anything is
// touched; a path that is no serial port is said so, naming it once.
TEST_F(CliTest, UnusableValuesAreRefusedBeforeAnythingIsTouched) {
  ASSERT_EQ(Run({"new", "-o", P("a.dat")}).status, 0);
  fs::create_directories(dir / "f.ted");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // part of standard error
  };
  const Case cases[] = {
      {{"log", "--since", "2026-13-45"}, 2, "no such date or time: 2026-13-45"},
      {{"log", "--since", "2026-02-29"}, 2, "no such date or time"},
      {{"log", "--since", "2028-02-29T24:00"}, 2, "no such date or time"},
      {{"write", P("a.dat"), "--port", "/dev/null", "--backup", ""}, 2, "--backup: the folder"},
      {{"write", P("a.dat"), "--port", "ttyS0", "--port", "/dev/ttyS0"},
       2,
       "ttyS0 and /dev/ttyS0 name the same port (named twice)"},
      {{"write", P("a.dat"), "--port", "ttyS0", "--port", "ttyS0"}, 2, "ttyS0 is named twice"},
      {{"read", "--factory", "--port", "/dev/null", "-o", P("f.dat")},
       1,
       "f.ted: is a folder, not a file"},
      {{"diff", "--port", "/dev/null", P("a.dat")}, 2, "tr716 diff: /dev/null: not a serial port"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    // The port is named once in a line.
    EXPECT_EQ(o.err.find("/dev/null: /dev/null"), std::string::npos) << o.err;
  }
  EXPECT_EQ(Run({"log", "--since", "2028-02-29T23:59:59Z"}).status, 0);

  const Outcome doctor = Run({"ports", "--doctor", "/dev/null"});
  EXPECT_EQ(doctor.status, 1);
  EXPECT_EQ(doctor.out,
            "/dev/null:\n  /dev/null is not a serial port\n    fix: choose the port of the "
            "programming cable (tr716 ports lists them)\n");
}

}  // namespace
