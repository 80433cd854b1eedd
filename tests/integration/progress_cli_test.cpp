// The progress lines of tr716 read and write: drawn on a terminal, never into a file or with
// --quiet, where only the final lines are written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "integration/sim_process.h"
#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class ProgressCli : public ToolTest {
 protected:
  // Runs tr716 with standard error on a new pseudo-terminal; everything it drew there.
  Outcome RunOnTerminal(const std::vector<std::string>& args) {
    Outcome o;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return o;
    const std::string slave = ::ptsname(master);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
      if (fd < 0 || !std::freopen(P("stdout").c_str(), "w", stdout)) ::_exit(127);
      ::dup2(fd, 2);
      ::close(master);
      ::setenv("TERM", "xterm", 1);
      ExecTool(args);
    }
    // Read until the child has gone and its terminal is closed (EIO), at most a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      o.err.append(buffer, std::size_t(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFile(dir / "stdout");
    return o;
  }
};

TEST_F(ProgressCli, ReadAndWriteDrawTheirLinesOnATerminalOnly) {
  SimProcess a({}), b({});
  ASSERT_FALSE(a.Path().empty());
  ASSERT_FALSE(b.Path().empty());

  Outcome o = RunOnTerminal({"read", "--port", a.Path(), "-o", P("radio.dat")});
  EXPECT_TRUE(fs::exists(dir / "radio.dat"));
  EXPECT_NE(o.err.find(a.Path() + "  ["), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("100%  16.0/16.0 KiB  done"), std::string::npos) << o.err;
  EXPECT_NE(
      o.err.find("done\x1b[K\r\ntr716: " + a.Path() + ": Data read from the radio successfully."),
      std::string::npos)
      << o.err;

  // Two radios: a line each, the cursor going back up to redraw them.
  o = RunOnTerminal({"write", P("radio.dat"), "--port", a.Path(), "--port", b.Path()});
  EXPECT_EQ(o.out, a.Path() + ": ok\n" + b.Path() + ": ok\n");
  EXPECT_NE(o.err.find("\x1b[1A"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(b.Path() + "  [####################]  100%"), std::string::npos) << o.err;

  // --quiet on a terminal, and standard error into a file: nothing but the results.
  o = RunOnTerminal({"write", P("radio.dat"), "--port", a.Path(), "--quiet"});
  EXPECT_EQ(o.out, a.Path() + ": ok\n");
  EXPECT_EQ(o.err.find('%'), std::string::npos) << o.err;
  o = Run({"read", "--port", b.Path(), "-o", P("again.dat")});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "tr716: " + b.Path() + ": Data read from the radio successfully.\n");
  o = Run({"write", P("radio.dat"), "--port", a.Path()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "tr716: " + a.Path() + ": Data written to the radio successfully.\n");
}

}  // namespace
