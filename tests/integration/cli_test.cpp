// Runs the built tr716 tool the way a script would and checks its files and exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
      {{"show"}, 2, "FILE is required"},
      {{"encode", P("a.dat"), "-o", P("x.bin"), "extra"}, 2, ""},
      {{"show", P("missing.dat")}, 1, "tr716 show: "},
      {{"show", P("junk.dat")}, 1, "file error."},
      {{"encode", P("junk.dat"), "-o", P("x.bin")}, 1, "not a data file"},
      {{"new", "-o", P("no-such-folder/a.dat")}, 1, "tr716 new: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
  EXPECT_FALSE(fs::exists(dir / "x.bin"));

  Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"new", "show", "apply", "encode", "decode"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  help = Run({"decode", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--band"), std::string::npos);
}

}  // namespace
