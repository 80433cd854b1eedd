// The radio commands of the built tr716 tool against `tr716 sim` processes, as a dealer's
// script would run them: read, write to several radios at once, ident.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

// A `tr716 sim` child process; its terminal's path is the first line it prints.
class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& options) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<std::string> args{TR716_BIN_DIR "/tr716", "sim", "--no-pace", "--turnaround",
                                    "0"};
      args.insert(args.end(), options.begin(), options.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    FILE* in = ::fdopen(out[0], "r");
    char line[256] = {};
    if (in && std::fgets(line, sizeof line, in)) path_ = line;
    if (!path_.empty() && path_.back() == '\n') path_.pop_back();
    if (in) std::fclose(in);
  }
  ~SimProcess() { Stop(); }
  // SIGTERM, then the exit status.
  int Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Path() const { return path_; }

 private:
  pid_t pid_ = -1;
  std::string path_;
};

class LinkCli : public ToolTest {};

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

}  // namespace
