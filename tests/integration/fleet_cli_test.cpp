// What the radio commands leave behind, end to end against a simulated radio on a
// pseudo-terminal: the backup of every read, the copy kept before a write (--backup), the job
// log with the hash of the bytes that went over the line, and diff with a radio as a side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "integration/tool_fixture.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"

namespace {

using namespace tr716;
using namespace tr716::testing;

// A simulated radio at full speed, with the demonstration memory.
struct Radio {
  explicit Radio(sim::RadioIdentity identity = {})
      : runner(Options(identity), sim::DemoMemory(identity)) {
    started = runner.Start().ok();
  }
  static sim::SimOptions Options(const sim::RadioIdentity& identity) {
    sim::SimOptions o;
    o.identity = identity;
    o.pacing = false;
    o.turnaround = std::chrono::nanoseconds{0};
    return o;
  }
  std::string Path() const { return runner.Path(); }
  std::string Hash(std::size_t first) const {
    const RadioImage memory = runner.Memory();
    return Sha256Hex(memory.span(first, kImageSize - first));
  }
  bool Written() const {
    const auto history = runner.History();
    return std::any_of(history.begin(), history.end(), [](const sim::RequestRecord& r) {
      return r.kind == sim::RequestKind::Write;
    });
  }
  sim::PtyRunner runner;
  bool started = false;
};

class FleetCli : public ToolTest {
 protected:
  std::vector<fs::path> DatFiles(const fs::path& folder) const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().extension() == ".dat") files.push_back(e.path());
    return files;
  }
  std::vector<nlohmann::json> Jobs() const {
    std::vector<nlohmann::json> jobs;
    std::istringstream in(ReadFile(dir / "data" / "jobs.log"));
    for (std::string line; std::getline(in, line);) jobs.push_back(nlohmann::json::parse(line));
    return jobs;
  }
  // Both files of a data-file pair, byte for byte.
  static bool SamePair(const fs::path& a, const fs::path& b) {
    auto fre = [](fs::path p) { return p.replace_extension(".fre"); };
    return ReadFile(a) == ReadFile(b) && !ReadFile(a).empty() &&
           ReadFile(fre(a)) == ReadFile(fre(b)) && !ReadFile(fre(a)).empty();
  }
};

// A read leaves a backup equal to the file it saved, and one job-log line whose hash is that
// of the bytes the radio sent.
TEST_F(FleetCli, ReadKeepsABackupAndLogsTheHashOfWhatCame) {
  Radio radio;
  ASSERT_TRUE(radio.started);
  const Outcome o = Run({"read", "--port", radio.Path(), "-o", P("r.dat")});
  ASSERT_EQ(o.status, 0) << o.err;

  const auto backups = DatFiles(dir / "data" / "backups");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(SamePair(backups[0], dir / "r.dat"));
  EXPECT_NE(backups[0].filename().string().find("_TR-716_band49_"), std::string::npos)
      << backups[0];

  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]["operation"], "read");
  EXPECT_EQ(jobs[0]["port"], radio.Path());
  EXPECT_EQ(jobs[0]["result"], "ok");
  EXPECT_EQ(jobs[0]["model"], "TR-716");
  EXPECT_EQ(jobs[0]["version"], "V300");
  EXPECT_EQ(jobs[0]["band"], 49);
  EXPECT_EQ(jobs[0]["file"], P("r.dat"));
  EXPECT_EQ(jobs[0]["sha256"], radio.Hash(0x10));
}

// write --backup: each radio is read first and that copy is kept; the log then holds the
// read and the write, the write's hash being that of the image sent.
TEST_F(FleetCli, WriteWithBackupKeepsTheRadiosPreviousContent) {
  Radio radio, twin;  // the twin holds what the radio held, for comparison
  ASSERT_TRUE(radio.started && twin.started);
  ASSERT_EQ(Run({"read", "--port", twin.Path(), "-o", P("before.dat")}).status, 0);
  fs::remove(dir / "data" / "jobs.log");
  ASSERT_EQ(Run({"new", "-o", P("w.dat")}).status, 0);
  ASSERT_EQ(Run({"encode", P("w.dat"), "-o", P("w.bin")}).status, 0);

  const Outcome o = Run({"write", P("w.dat"), "--port", radio.Path(), "--backup", P("kept")});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto kept = DatFiles(dir / "kept");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(SamePair(kept[0], dir / "before.dat"));
  EXPECT_NE(o.err.find("kept as " + kept[0].string()), std::string::npos) << o.err;

  const std::string image = ReadFile(dir / "w.bin");
  ASSERT_EQ(image.size(), kImageSize);
  const RadioImage memory = radio.runner.Memory();
  EXPECT_EQ(std::string(memory.bytes.begin() + 0x100, memory.bytes.end()), image.substr(0x100));

  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0]["operation"], "read");
  EXPECT_EQ(jobs[0]["file"], kept[0].string());
  EXPECT_EQ(jobs[1]["operation"], "write");
  EXPECT_EQ(jobs[1]["result"], "ok");
  EXPECT_EQ(jobs[1]["file"], P("w.dat"));
  EXPECT_EQ(jobs[1]["sha256"], Sha256Hex(std::string_view(image).substr(0x100)));
}

// A copy that cannot be kept stops that radio's write before any block goes out; the log
// says the read went well and no write happened.
TEST_F(FleetCli, ABackupThatCannotBeWrittenStopsTheWrite) {
  Radio radio;
  ASSERT_TRUE(radio.started);
  ASSERT_EQ(Run({"new", "-o", P("w.dat")}).status, 0);
  { std::ofstream(P("blocker")) << "a file where the folder should be"; }
  const std::string hashBefore = radio.Hash(0);

  const Outcome o =
      Run({"write", P("w.dat"), "--port", radio.Path(), "--backup", P("blocker/kept")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(
      o.out.find(radio.Path() + ": failed: nothing was written: the backup could not be saved"),
      std::string::npos)
      << o.out;
  EXPECT_FALSE(radio.Written());
  EXPECT_EQ(radio.Hash(0), hashBefore);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]["operation"], "read");
}

// A radio as either side of diff: the same lines as the file read from it, in the order the
// sides are given; a wrong number of sides is wrong usage.
TEST_F(FleetCli, DiffReadsARadioOnTheSpot) {
  Radio radio;
  ASSERT_TRUE(radio.started);
  ASSERT_EQ(Run({"read", "--port", radio.Path(), "-o", P("r.dat")}).status, 0);
  ASSERT_EQ(Run({"new", "-o", P("n.dat")}).status, 0);

  const Outcome same = Run({"diff", P("r.dat"), "--port", radio.Path()});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");

  const Outcome fileFirst = Run({"diff", P("n.dat"), "--port", radio.Path()});
  EXPECT_EQ(fileFirst.status, 1) << fileFirst.err;
  EXPECT_FALSE(fileFirst.out.empty());
  EXPECT_EQ(fileFirst.out, Run({"diff", P("n.dat"), P("r.dat")}).out);
  const Outcome radioFirst = Run({"diff", "--port=" + radio.Path(), P("n.dat")});
  EXPECT_EQ(radioFirst.status, 1);
  EXPECT_EQ(radioFirst.out, Run({"diff", P("r.dat"), P("n.dat")}).out);

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"diff", "--port", radio.Path()},
        {"diff", P("r.dat"), P("n.dat"), "--port", radio.Path()}})
    EXPECT_EQ(Run(wrong).status, 2);
  // A radio that cannot be read is trouble, not "different".
  EXPECT_EQ(Run({"diff", P("r.dat"), "--port", P("no-such-port")}).status, 2);
}

}  // namespace
