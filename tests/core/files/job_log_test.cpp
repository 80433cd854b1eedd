/*
 * Tests the job log, a text file with one JSON record per transfer on each line. JobLine formats a
 * JobRecord and AppendJob adds it, creating folders as needed. ReadJobLog and ParseJobLog read the
 * lines back, skip damaged ones with a numbered warning and pass over empty lines silently.
 * LogTransfer builds a record from a transfer's outcome and appends it to jobs.log under the
 * folder UserDataDir chooses. The tests cover the order of the environment lookup, escaping, lines
 * cut off by a crash and writers appending at once.
 */
#include "files/job_log.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "base/sha256.h"
#include "common/posix_only.h"
#include "files/user_data_dir.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

class JobLogTest : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so concurrent runs and tests never
  // share a folder. Removing it first drops anything left by an aborted run.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tr716_jobs_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Binary mode gives the bytes exactly as written, so newlines are counted as they are in the
  // file.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

// Only the port and the result vary, and the hash is taken of the port, so records from different
// ports differ. A result other than "ok" gets a message.
JobRecord Job(const std::string& port, const std::string& result = "ok") {
  return {"2026-12-12T10:00:00Z",
          port,
          "write",
          "TR-716",
          "V1.01",
          49,
          "/d/a.dat",
          Sha256Hex(port),
          result,
          result == "ok" ? "" : "radio does not answer"};
}

// UserDataDir reads variables through the function it is given, so each case supplies its own
// environment; nullptr means the variable is unset. The checked order is TR716_DATA_HOME, then
// XDG_DATA_HOME or LOCALAPPDATA plus tr716, then HOME/.local/share/tr716. An empty override is
// passed over, and on POSIX so is a relative XDG path. With no variables at all the result is an
// error.
TEST(UserDataDir, OverrideThenXdgThenHome) {
  using Env = std::map<std::string, std::string>;
  const struct {
    Env env;
    const char* expected;  // nullptr: an error
  } cases[] = {
#ifdef _WIN32
      {{{"TR716_DATA_HOME", "/t/own"}, {"LOCALAPPDATA", "C:\\L"}}, "/t/own"},
      {{{"LOCALAPPDATA", "C:\\L"}, {"HOME", "/h"}}, "C:\\L\\tr716"},
      {{{"TR716_DATA_HOME", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, nullptr},
#else
      {{{"TR716_DATA_HOME", "/t/own"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/t/own"},
      {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/tr716"},
      {{{"TR716_DATA_HOME", ""}, {"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
       "/h/.local/share/tr716"},
      {{{"HOME", "/h"}}, "/h/.local/share/tr716"},
#endif
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    const auto r = UserDataDir([&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    if (c.expected == nullptr) {
      EXPECT_FALSE(r.ok());
    } else {
      ASSERT_TRUE(r.ok()) << r.error().OneLine();
      EXPECT_EQ(r->string(), c.expected);
    }
  }
}

TEST_F(JobLogTest, AppendedRecordsReadBackInOrder) {
  const fs::path log = dir / "deep" / "jobs.log";  // the folder is made
  // A log that does not exist yet reads as ok with no jobs, which the -> relies on.
  EXPECT_TRUE(ReadJobLog(log)->jobs.empty());      // no log yet: no jobs, no error
  JobRecord odd = Job("/dev/ttyUSB1", "failed");
  // The newline and quotes must be escaped to keep the record on one line. On reading, the lone
  // byte 0xE9, not valid UTF-8, comes back as U+FFFD.
  odd.message = "line\nbreak \"quoted\" \xE9";  // a stray Latin-1 byte and a newline in a message
  ASSERT_TRUE(AppendJob(log, Job("/dev/ttyUSB0")).ok());
  ASSERT_TRUE(AppendJob(log, odd).ok());
  // A verified write of a numbered fleet: the values keep their order.
  JobRecord numbered = Job("/dev/ttyUSB2");
  // This record sets verified and numbers, and must read back equal, numbers in the order given; a
  // plain record's line contains neither key.
  numbered.verified = false;
  numbered.numbers = {{"dtmf-id", "101"}, {"5tone-id", "10001"}, {"power-on-text", "UNIT 1"}};
  ASSERT_TRUE(AppendJob(log, numbered).ok());
  const std::string text = Read(log);
  // Three appends give exactly three newlines, because the newline inside the message was escaped.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  // Lines of transfers that were neither verified nor numbered keep their old form.
  EXPECT_EQ(JobLine(Job("p")).find("verified"), std::string::npos);
  EXPECT_EQ(JobLine(Job("p")).find("numbers"), std::string::npos);
  const auto read = ReadJobLog(log);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read->warnings.empty());
  ASSERT_EQ(read->jobs.size(), 3u);
  EXPECT_EQ(read->jobs[0], Job("/dev/ttyUSB0"));
  EXPECT_EQ(read->jobs[2], numbered);
  EXPECT_EQ(read->jobs[1].message, "line\nbreak \"quoted\" \uFFFD");
  EXPECT_EQ(read->jobs[1].result, "failed");
}

TEST_F(JobLogTest, DamagedLinesAreSkippedWithAWarning) {
  const std::string good = JobLine(Job("p1"));
  std::string bandText = good;
  // 9 is the length of "\"band\":49"; the number becomes a string, and the reader rejects the
  // whole line.
  bandText.replace(bandText.find("\"band\":49"), 9, "\"band\":\"49\"");
  const std::string verifiedText = good.substr(0, good.size() - 1) + ",\"verified\":\"yes\"}";
  const std::string text = good + "\n" + verifiedText + "\n" + "[1,2]\n" + "\n" +
                           "{\"time\":\"2026-12-12T10:00:00Z\"}\n" +  // fields missing
                           bandText + "\n" + good.substr(0, good.size() / 2) +
                           "\n" +               // cut off by a crash
                           JobLine(Job("p2"));  // no final newline
  const JobLogContents c = ParseJobLog(text);
  ASSERT_EQ(c.jobs.size(), 2u);
  EXPECT_EQ(c.jobs[0].port, "p1");
  EXPECT_EQ(c.jobs[1].port, "p2");
  EXPECT_EQ(c.warnings,
            (std::vector<std::string>{
                "line 2: not a job record, skipped", "line 3: not a job record, skipped",
                "line 5: not a job record, skipped", "line 6: not a job record, skipped",
                "line 7: not a job record, skipped"}));
}

TEST_F(JobLogTest, ALineCutOffByACrashDoesNotSwallowTheNextOne) {
  fs::create_directories(dir);
  const fs::path log = dir / "jobs.log";
  const std::string good = JobLine(Job("p1"));
  // A good line followed by 30 bytes with no newline, as a crash would leave it.
  std::ofstream(log, std::ios::binary) << good << "\n" << good.substr(0, 30);
  // The append must begin on a fresh line; the fragment alone is lost, with one warning, and p2
  // still reads back whole.
  ASSERT_TRUE(AppendJob(log, Job("p2")).ok());
  const auto read = ReadJobLog(log);
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->jobs.size(), 2u);
  EXPECT_EQ(read->jobs[1].port, "p2");
  EXPECT_EQ(read->warnings.size(), 1u);
}

// Writers appending at once: processes where they can be forked, threads with a handle each
// on Windows (the appends go through the same system call either way).
TEST_F(JobLogTest, ProgramsAppendingAtOnceNeverMixTheirLines) {
  const fs::path log = dir / "jobs.log";
  constexpr int kWriters = 4, kLines = 25;
  const auto write = [&](int w) {
    JobRecord job = Job("writer" + std::to_string(w));
    // Each writer repeats its own letter, so a record mixed from two writers shows up as a wrong
    // message or an unparsable line.
    job.message = std::string(3000, static_cast<char>('a' + w));  // longer than one pipe buffer
    bool ok = true;
    for (int i = 0; i < kLines; ++i) ok = AppendJob(log, job).ok() && ok;
    return ok;
  };
#ifdef _WIN32
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      if (!write(w)) ++failures;
    });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures.load(), 0);
#else
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The forked child leaves with _exit, skipping the test framework's teardown in the copied
    // process; its exit code carries whether all appends succeeded.
    if (pid == 0) ::_exit(write(w) ? 0 : 1);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
#endif
  const auto read = ReadJobLog(log);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read->warnings.empty());
  ASSERT_EQ(read->jobs.size(), static_cast<std::size_t>(kWriters * kLines));
  for (const auto& job : read->jobs)
    EXPECT_EQ(job.message, std::string(3000, static_cast<char>('a' + (job.port.back() - '0'))));
}

TEST_F(JobLogTest, LogTransferRecordsTheImageHashAndTheOutcome) {
  // LogTransfer finds the log through TR716_DATA_HOME, pointed at the test folder here and unset
  // afterwards so later tests do not see it.
  testing::SetEnvironment("TR716_DATA_HOME", dir.string().c_str());
  std::vector<std::uint8_t> image(16384);
  // The image is filled with a varying pattern rather than zeros.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 31);
  ModelIdentity id;
  id.SetBand(51);
  const auto when = std::chrono::system_clock::from_time_t(1781000000);
  ASSERT_TRUE(LogTransfer("/dev/ttyUSB0", "read", id, "/d/r.dat", image, Status{}, when).ok());
  ASSERT_TRUE(LogTransfer("/dev/ttyUSB1", "write", id, "/d/w.dat", {},
                          MakeError("Communication Error", "no answer"), when)
                  .ok());
  testing::UnsetEnvironment("TR716_DATA_HOME");
  const auto read = ReadJobLog(dir / "jobs.log");
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read->jobs.size(), 2u);
  const JobRecord& r = read->jobs[0];
  // The time is written in UTC, ISO 8601 form with a Z suffix.
  EXPECT_EQ(r.time, "2026-06-09T10:13:20Z");
  EXPECT_EQ(r.sha256, Sha256Hex(image));
  EXPECT_EQ(r.band, 51);
  EXPECT_EQ(r.model, id.ModelName);
  EXPECT_EQ(r.version, id.VersionText);
  EXPECT_EQ(r.result, "ok");
  EXPECT_EQ(r.message, "");
  // A failed transfer with no image has an empty hash and result "failed", and its message joins
  // the error's title and detail with ": ".
  EXPECT_EQ(read->jobs[1].sha256, "");
  EXPECT_EQ(read->jobs[1].result, "failed");
  EXPECT_EQ(read->jobs[1].message, "Communication Error: no answer");
}

}  // namespace
}  // namespace tr716
