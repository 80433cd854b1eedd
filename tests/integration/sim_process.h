#pragma once
// A `tr716 sim` child process with no pacing and no turnaround, for the radio commands' tests.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "integration/tool_fixture.h"

namespace tr716::testing {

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
      std::vector<std::string> args{"sim", "--no-pace", "--turnaround", "0"};
      args.insert(args.end(), options.begin(), options.end());
      ExecTool(args);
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

}  // namespace tr716::testing
