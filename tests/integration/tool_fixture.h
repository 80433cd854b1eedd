#pragma once
// Runs the built tr716 tool the way a dealer's script would: no standard input, its output
// and exit status captured, a configuration folder of its own per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tr716::testing {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// In a forked child: becomes the built tr716 with `args`; never returns.
[[noreturn]] inline void ExecTool(const std::vector<std::string>& args) {
  std::vector<std::string> all{TR716_BIN_DIR "/tr716"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tr716_tool_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    ::setenv("TR716_CONFIG_DIR", (dir / "config").c_str(), 1);
    ::setenv("TR716_DATA_DIR", TR716_DATA_DIR, 1);
    // The job log and the backups of each test stay in its own folder.
    if (const char* home = std::getenv("TR716_DATA_HOME")) dataHomeBefore = home;
    ::setenv("TR716_DATA_HOME", (dir / "data").c_str(), 1);
  }
  void TearDown() override {
    if (dataHomeBefore)
      ::setenv("TR716_DATA_HOME", dataHomeBefore->c_str(), 1);
    else
      ::unsetenv("TR716_DATA_HOME");
    fs::remove_all(dir);
  }

  Outcome Run(const std::vector<std::string>& args) {
    std::string command = Quote(TR716_BIN_DIR "/tr716");
    for (const auto& a : args) command += " " + Quote(a);
    command += " </dev/null >" + Quote(P("stdout")) + " 2>" + Quote(P("stderr"));
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFile(dir / "stdout");
    o.err = ReadFile(dir / "stderr");
    return o;
  }
  std::string P(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  std::optional<std::string> dataHomeBefore;
};

}  // namespace tr716::testing
