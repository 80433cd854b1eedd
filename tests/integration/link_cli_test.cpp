// The radio commands of the built tr716 tool against `tr716 sim` processes, as a dealer's
// script would run them: read, write to several radios at once, ident.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "integration/sim_process.h"
#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class LinkCli : public ToolTest {
 protected:
  // Starts tr716 in the background, its output going to the files "bg.out" and "bg.err".
  pid_t Spawn(const std::vector<std::string>& args) {
    fs::remove(dir / "bg.err");  // what the last one wrote must not be taken for this one's
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::FILE* out = std::freopen(P("bg.out").c_str(), "w", stdout);
      std::FILE* err = std::freopen(P("bg.err").c_str(), "w", stderr);
      if (!out || !err) ::_exit(127);
      ExecTool(args);
    }
    return pid;
  }
  // Waits until the background tool has written `text` to standard error (at most 60 s).
  bool WaitForError(const std::string& text) {
    for (int i = 0; i < 1200; ++i) {
      if (ReadFile(dir / "bg.err").find(text) != std::string::npos) return true;
      ::usleep(50'000);
    }
    return false;
  }
  static int ExitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(LinkCli, ReadEditWriteToSeveralRadiosReadBack) {
  SimProcess a({"--save", P("a.bin")}), b({"--password", "42"}), c({});
  ASSERT_FALSE(a.Path().empty());
  ASSERT_FALSE(b.Path().empty());
  ASSERT_FALSE(c.Path().empty());

  Outcome o = Run({"read", "--port", a.Path(), "-o", P("radio.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  auto shown = nlohmann::json::parse(Run({"show", P("radio.dat")}).out);
  ASSERT_EQ(shown["Channels"][0]["Name"], "Base");
  shown["Channels"][0]["Name"] = "Fleet";
  std::ofstream(P("edited.json")) << shown.dump();
  ASSERT_EQ(Run({"apply", P("edited.json"), "-o", P("edited.dat")}).status, 0);

  // The radio with a password refuses a write without it; the others are written.
  o = Run({"write", P("edited.dat"), "--port", a.Path(), "--port", b.Path(), "--port", c.Path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, a.Path() + ": ok\n" + b.Path() +
                       ": failed: the radio's programming password does not match\n" + c.Path() +
                       ": ok\n");
  o = Run({"write", P("edited.dat"), "--port", b.Path(), "--password", "42"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, b.Path() + ": ok\n");

  for (const SimProcess* radio : {&a, &c}) {
    o = Run({"read", "--port", radio->Path(), "-o", P("back.dat")});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Run({"show", P("back.dat")}).out, Run({"show", P("edited.dat")}).out);
  }

  o = Run({"ident", "--port", c.Path()});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto ident = nlohmann::json::parse(o.out);
  EXPECT_EQ(ident["Seller"], "Demo Radio Shop");
  EXPECT_EQ(ident["Identification"]["ModelName"], "TR-716");

  EXPECT_EQ(a.Stop(), 0);
  EXPECT_EQ(fs::file_size(dir / "a.bin"), 16384u);  // its memory, saved when it stopped
}

TEST_F(LinkCli, FailuresAreOneLineAndExitOne) {
  SimProcess killed({"--killed"});
  Outcome o = Run({"new", "-o", P("new.dat")});
  ASSERT_EQ(o.status, 0);
  o = Run({"write", P("new.dat"), "--port", killed.Path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("tr716 write: " + killed.Path() + ": the radio is killed"),
            std::string::npos)
      << o.err;
  // A read of the same radio is allowed.
  EXPECT_EQ(Run({"read", "--port", killed.Path(), "-o", P("k.dat")}).status, 0);

  o = Run({"read", "--port", P("no-such-port"), "-o", P("x.dat")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("no-such-port"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir / "x.dat"));

  EXPECT_EQ(Run({"write", P("new.dat"), "--port", "x", "--port", "x"}).status, 2);
  // A radio keeps four password characters: a longer one is wrong usage, no port is opened.
  const std::vector<std::vector<std::string>> tooLong = {
      {"read", "--port", killed.Path(), "-o", P("p.dat"), "--password", "12345"},
      {"write", P("new.dat"), "--port", killed.Path(), "--password", "12345"},
      {"ident", "--port", killed.Path(), "--password", "12345"},
  };
  for (const auto& args : tooLong) {
    o = Run(args);
    EXPECT_EQ(o.status, 2) << args[0] << ": " << o.err;
    EXPECT_NE(o.err.find("at most 4 characters"), std::string::npos) << o.err;
  }
  EXPECT_FALSE(fs::exists(dir / "p.dat"));
  EXPECT_EQ(Run({"sim", "--fault", "bogus@1"}).status, 2);
}

// The ports present, one per line; the simulated radio only on request, last. A
// pseudo-terminal (a `tr716 sim`) is never listed, though --port takes its path.
TEST_F(LinkCli, PortsListsTheSerialPortsPresent) {
  SimProcess radio({});
  ASSERT_FALSE(radio.Path().empty());
  const Outcome plain = Run({"ports"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("Simulated radio"), std::string::npos);
  EXPECT_EQ(plain.out.find("pts"), std::string::npos) << plain.out;
  const Outcome withSim = Run({"ports", "--simulated"});
  ASSERT_EQ(withSim.status, 0) << withSim.err;
  EXPECT_EQ(withSim.out, plain.out + "Simulated radio\n");
  EXPECT_EQ(Run({"ports", "extra"}).status, 2);
}

TEST_F(LinkCli, RetryAnswersTheQuestionsOfTheLink) {
  // Request 20 and its two resends are lost: with --retry 1 the read starts again and succeeds.
  SimProcess lossy({"--fault", "noanswer@20x3"});
  const Outcome o = Run({"read", "--port", lossy.Path(), "-o", P("r.dat"), "--retry", "1"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("[retry]"), std::string::npos) << o.err;
}

// Ctrl+C stops a transfer: a write says the radio is left partly written and how to finish
// it; a read saves nothing. Both exit 1 with one line on standard error.
TEST_F(LinkCli, CtrlCStopsATransfer) {
  ASSERT_EQ(Run({"new", "-o", P("new.dat")}).status, 0);
  struct Case {
    const char* command;
    const char* says;
  };
  const Case cases[] = {
      {"write",
       "stopped by the user; the radio is left partly written, write again to complete it"},
      {"read", "stopped by the user; nothing was saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Six blocks go through, then the radio falls silent; --retry keeps the tool trying
    // until it is stopped.
    SimProcess radio({"--fault", "noanswer@10x2147483647", "--save", P("radio.bin")});
    ASSERT_FALSE(radio.Path().empty());
    const std::vector<std::string> args =
        std::string(c.command) == "write"
            ? std::vector<std::string>{"write",      P("new.dat"), "--port",
                                       radio.Path(), "--retry",    "1000"}
            : std::vector<std::string>{"read",        "--port",  radio.Path(), "-o",
                                       P("read.dat"), "--retry", "1000"};
    const pid_t tool = Spawn(args);
    ASSERT_TRUE(WaitForError("[retry]")) << ReadFile(dir / "bg.err");
    ::kill(tool, SIGINT);
    EXPECT_EQ(ExitStatus(tool), 1);
    const std::string err = ReadFile(dir / "bg.err");
    EXPECT_NE(err.find(std::string("tr716 ") + c.command + ": " + radio.Path() + ": " + c.says),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "read.dat"));
    ASSERT_EQ(radio.Stop(), 0);
    if (std::string(c.command) == "write") {
      // The first blocks hold the new data, the rest is the radio's old memory.
      ASSERT_EQ(Run({"decode", P("radio.bin"), "-o", P("half.dat")}).status, 0);
      EXPECT_NE(Run({"show", P("half.dat")}).out, Run({"show", P("new.dat")}).out);
    }
  }
}

// The output path of a read is checked before the radio is, and the data read survives a
// save that fails all the same: it is kept in the per-user data folder.
TEST_F(LinkCli, ReadChecksItsOutputFirstAndKeepsWhatItRead) {
  fs::create_directories(dir / "folder.dat");
  for (const std::string& out : {P("no-such-folder/r.dat"), P("folder.dat")}) {
    const Outcome o = Run({"read", "--port", P("no-such-port"), "-o", out});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot save " + out), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("no-such-port"), std::string::npos) << o.err;
  }

  SimProcess radio({});
  ASSERT_FALSE(radio.Path().empty());
  // A name the folder takes, but whose temporary file beside it is too long for the system.
  // The data read stay in the user data folder (TR716_DATA_HOME here): the read's backup.
  const std::string longName = P(std::string(251, 'n') + ".dat");
  const Outcome o = Run({"read", "--port", radio.Path(), "-o", longName});
  EXPECT_EQ(o.status, 1);
  const std::string mark = "the data read is saved as ";
  const auto at = o.err.find(mark);
  ASSERT_NE(at, std::string::npos) << o.err;
  std::string kept = o.err.substr(at + mark.size());
  kept = kept.substr(0, kept.find('\n'));
  EXPECT_EQ(kept.rfind(P("data/backups/"), 0), 0u) << kept;
  ASSERT_TRUE(fs::exists(kept));
  ASSERT_EQ(Run({"read", "--port", radio.Path(), "-o", P("direct.dat")}).status, 0);
  EXPECT_EQ(Run({"show", kept}).out, Run({"show", P("direct.dat")}).out);
}

// A port that cannot work is named with its cause on one line.
TEST_F(LinkCli, PortFailuresNameTheCauseOnOneLine) {
  std::ofstream(P("plain")) << "x";
  ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
  SimProcess hangsUp({"--fault", "hangup@30"});
  ASSERT_FALSE(hangsUp.Path().empty());
  struct Case {
    std::string port;
    std::string says;
  };
  const Case cases[] = {
      {P("plain"), P("plain") + ": not a serial port"},
      {P("fifo"), P("fifo") + ": not a serial port"},  // and does not wait for a writer
      {"/dev/null", "/dev/null: not a serial port"},   // a device, but no terminal
      {hangsUp.Path(), hangsUp.Path() + ": the device disappeared"},
      {P("missing"), P("missing") + ": no such device"},
  };
  for (const Case& c : cases) {
    const Outcome o = Run({"read", "--port", c.port, "-o", P("r.dat")});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_FALSE(fs::exists(dir / "r.dat"));
  }
}

}  // namespace

// Factory test mode end to end: `tr716 read --factory` keeps the radio's adjustment bytes in
// radio.ted beside radio.dat; `tr716 write --factory` writes the edited bytes back, the radio
// keeping its own bytes 0, 1, 14 and 15; the marker file switches the mode on as --factory
// does; test data of unknown origin are never written from the command line.
TEST_F(LinkCli, FactoryReadAndWriteCarryTheAdjustmentBytes) {
  SimProcess radio({"--save", P("radio.bin")});
  ASSERT_FALSE(radio.Path().empty());
  const std::string factoryBytes("\x5A\xA5\x80\xC8\xB4\x8C\x50\x64\x5A\x3C\x40\x28\x24\x18\x00\x01",
                                 16);

  Outcome o = Run({"read", "--port", radio.Path(), "-o", P("plain.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_FALSE(fs::exists(dir / "plain.ted"));  // not in factory mode

  o = Run({"read", "--factory", "--port", radio.Path(), "-o", P("radio.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(ReadFile(dir / "radio.ted"), factoryBytes);

  // The adjustment values edited; the radio's own bytes stay as read.
  std::string edited = factoryBytes;
  for (std::size_t i = 2; i < 14; ++i) edited[i] = static_cast<char>(0xC0 + i);
  std::ofstream(P("radio.ted"), std::ios::binary) << edited;
  o = Run({"write", P("radio.dat"), "--factory", "--port", radio.Path()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, radio.Path() + ": ok\n");

  // The marker file in the configuration folder does what --factory does.
  std::ofstream(P("config/TestData.ini"), std::ios::binary) << "TR-716_3172_Service_ProbeLinkKey";
  o = Run({"read", "--port", radio.Path(), "-o", P("back.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  std::string expected = edited;
  for (const std::size_t i : {0u, 1u, 14u, 15u}) expected[i] = factoryBytes[i];
  EXPECT_EQ(ReadFile(dir / "back.ted"), expected);

  // Without its .ted the data file's test data are unknown: nothing is written.
  ASSERT_EQ(Run({"new", "-o", P("fresh.dat")}).status, 0);
  fs::remove(dir / "fresh.ted");
  o = Run({"write", P("fresh.dat"), "--port", radio.Path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("fresh.ted"), std::string::npos) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;

  // One radio's adjustment values are not written into several radios.
  SimProcess second({});
  o = Run({"write", P("radio.dat"), "--factory", "--port", radio.Path(), "--port", second.Path()});
  EXPECT_EQ(o.status, 2);

  EXPECT_EQ(radio.Stop(), 0);
  EXPECT_EQ(ReadFile(dir / "radio.bin").substr(0, 16), expected);
}

// One radio's adjustment values never reach another radio by accident. A factory read of
// radio A leaves A's test data beside x.dat; an ordinary read of radio B into x.dat sets them
// aside (x.ted.stale), so a factory write of x.dat has no test data to send. Put back by hand,
// they carry A's own bytes, and the factory write to B is refused before anything is sent,
// unless --other-radios-test-data says to write them; the copy kept before that write holds
// B's own test block.
TEST_F(LinkCli, AnotherRadiosTestDataAreNeverWrittenUnasked) {
  std::string aTestBlock;
  {
    SimProcess a({"--save", P("a.bin")});
    ASSERT_FALSE(a.Path().empty());
    const Outcome o = Run({"read", "--factory", "--port", a.Path(), "-o", P("x.dat")});
    ASSERT_EQ(o.status, 0) << o.err;
    aTestBlock = ReadFile(dir / "x.ted");
    ASSERT_EQ(aTestBlock.size(), 16u);
    EXPECT_EQ(a.Stop(), 0);
  }
  std::string bImage = ReadFile(dir / "a.bin");
  ASSERT_EQ(bImage.size(), 16384u);
  for (const std::size_t i : {0u, 1u, 14u, 15u}) bImage[i] = static_cast<char>(0x10 + i);
  for (std::size_t i = 2; i < 14; ++i) bImage[i] = static_cast<char>(0x70 + i);
  std::ofstream(P("b.img"), std::ios::binary) << bImage;
  const std::string bTestBlock = bImage.substr(0, 16);
  SimProcess b({"--image", P("b.img"), "--save", P("b.bin")});
  ASSERT_FALSE(b.Path().empty());

  Outcome o = Run({"read", "--port", b.Path(), "-o", P("x.dat")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("note: "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(P("x.ted.stale")), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir / "x.ted"));
  EXPECT_EQ(ReadFile(dir / "x.ted.stale"), aTestBlock);

  o = Run({"write", P("x.dat"), "--factory", "--port", b.Path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("x.ted"), std::string::npos) << o.err;

  fs::copy_file(dir / "x.ted.stale", dir / "x.ted");
  o = Run({"write", P("x.dat"), "--factory", "--port", b.Path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("another radio"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("of the radio: 10 11 1E 1F"), std::string::npos) << o.err;

  o = Run({"write", P("x.dat"), "--factory", "--other-radios-test-data", "--port", b.Path(),
           "--backup", P("kept")});
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<fs::path> keptTed;
  for (const auto& e : fs::directory_iterator(dir / "kept"))
    if (e.path().extension() == ".ted") keptTed.push_back(e.path());
  ASSERT_EQ(keptTed.size(), 1u);
  EXPECT_EQ(ReadFile(keptTed[0]), bTestBlock);  // what B held before the write
  EXPECT_TRUE(fs::exists(fs::path(keptTed[0]).replace_extension(".dat")));

  EXPECT_EQ(b.Stop(), 0);
  std::string expected = aTestBlock;
  for (const std::size_t i : {0u, 1u, 14u, 15u}) expected[i] = bTestBlock[i];
  EXPECT_EQ(ReadFile(dir / "b.bin").substr(0, 16), expected);
}
