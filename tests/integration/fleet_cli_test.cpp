// What the radio commands leave behind, end to end against a simulated radio on a
// pseudo-terminal: the backup of every read, the copy kept before a write (--backup), the job
// log with the hash of the bytes that went over the line, and diff with a radio as a side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  explicit Radio(sim::RadioIdentity identity = {}, std::vector<sim::Fault> faults = {})
      : runner(Options(identity, std::move(faults)), sim::DemoMemory(identity)) {
    started = runner.Start().ok();
  }
  static sim::SimOptions Options(const sim::RadioIdentity& identity,
                                 std::vector<sim::Fault> faults) {
    sim::SimOptions o;
    o.identity = identity;
    o.faults = std::move(faults);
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
  // A data set whose DTMF PTT-ID begin code carries the own ID ("*000" with own ID 000), so
  // that numbering shows whether the code follows.
  void MakeFleetFile(const std::string& name) {
    ASSERT_EQ(Run({"new", "-o", P("base.dat")}).status, 0);
    const Outcome shown = Run({"show", P("base.dat")});
    ASSERT_EQ(shown.status, 0);
    nlohmann::json j = nlohmann::json::parse(shown.out);
    j["DTMFRecord"]["OwnID"] = "000";
    j["DTMFRecord"]["PTTIDBeginCode"] = {{"Code", "E000"}, {"Length", 4}};
    j["DTMFRecord"]["CodeMemory"][0] = {{"Code", "700E000"}, {"Length", 7}};
    std::ofstream(P(name + ".json")) << j.dump();
    const Outcome applied = Run({"apply", P(name + ".json"), "-o", P(name + ".dat")});
    ASSERT_EQ(applied.status, 0) << applied.err;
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

// Three radios written at once and numbered: read back, each holds its own IDs and text, and
// the DTMF codes that carried the own ID carry the new one; each job-log line holds the
// values that radio got and says it was verified.
TEST_F(FleetCli, ThreeRadiosNumberedAndVerifiedReadBackWithTheirOwnIds) {
  Radio a, b, c;
  ASSERT_TRUE(a.started && b.started && c.started);
  MakeFleetFile("fleet");
  const Outcome o = Run({"write", P("fleet.dat"), "--port", a.Path(), "--port", b.Path(), "--port",
                         c.Path(), "--verify", "--number", "dtmf-id=101", "--number",
                         "5tone-id=10001", "--number", "power-on-text=UNIT {n}"});
  ASSERT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find(b.Path() + ": ok, verified"), std::string::npos) << o.out;

  const Radio* radios[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const std::string file = P("back" + std::to_string(i) + ".dat");
    ASSERT_EQ(Run({"read", "--port", radios[i]->Path(), "-o", file}).status, 0);
    const nlohmann::json j = nlohmann::json::parse(Run({"show", file}).out);
    const std::string id = std::to_string(101 + i);
    EXPECT_EQ(j["DTMFRecord"]["OwnID"], id);
    EXPECT_EQ(j["DTMFRecord"]["PTTIDBeginCode"]["Code"], "E" + id);
    EXPECT_EQ(j["DTMFRecord"]["CodeMemory"][0]["Code"], "700E" + id);
    EXPECT_EQ(j["FiveToneRecord"]["OwnID"], "1000" + std::to_string(1 + i));
    EXPECT_EQ(j["OptionRecord"]["PowerOnText"], "UNIT " + std::to_string(1 + i));
  }
  const auto jobs = Jobs();
  ASSERT_GE(jobs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& job = jobs[static_cast<std::size_t>(i)];
    EXPECT_EQ(job["operation"], "write");
    EXPECT_EQ(job["verified"], true);
    EXPECT_EQ(job["numbers"]["dtmf-id"], std::to_string(101 + i)) << job;
    EXPECT_EQ(job["numbers"]["power-on-text"], "UNIT " + std::to_string(1 + i));
  }

  // The fleet sheet after the channel sheet: a line per radio written from this file, with
  // the numbers it got and the hash its job-log line holds.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return;
  const Outcome report = Run({"report", P("fleet.dat"), "-o", P("sheet.pdf"), "--layout", "sheet",
                              "--fleet-since", "2000-01-01"});
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_EQ(std::system(("pdftotext -layout " + Quote(P("sheet.pdf")) + " " +
                         Quote(P("sheet.txt")) + " 2>/dev/null")
                            .c_str()),
            0);
  const std::string text = ReadFile(dir / "sheet.txt");
  const auto sheet = text.find("Fleet Sheet");
  ASSERT_NE(sheet, std::string::npos);
  for (int i = 0; i < 3; ++i) {
    const auto& job = jobs[static_cast<std::size_t>(i)];
    const auto line = text.find(job["port"].get<std::string>(), sheet);
    ASSERT_NE(line, std::string::npos) << job;
    const std::string row = text.substr(line, text.find('\n', line) - line);
    // The values in their order, then "Yes": it was read back and found equal.
    std::size_t at = 0;
    for (const std::string& value : {std::to_string(101 + i), "1000" + std::to_string(1 + i),
                                     "UNIT " + std::to_string(1 + i), std::string("Yes")}) {
      at = row.find(value, at);
      EXPECT_NE(at, std::string::npos) << value << " in " << row;
    }
    EXPECT_NE(row.find(job["time"].get<std::string>()), std::string::npos) << row;
    EXPECT_NE(text.find("SHA-256 " + job["sha256"].get<std::string>(), line), std::string::npos);
  }
  EXPECT_EQ(Run({"report", P("fleet.dat"), "-o", P("x.pdf"), "--fleet-since", "2000-01-01"}).status,
            2);  // the fleet sheet belongs to the sheet layout
}

// Numbers that would not fit their field are refused before any radio is touched.
TEST_F(FleetCli, NumbersThatDoNotFitAreRefusedBeforeAnyRadioIsTouched) {
  Radio a, b, c;
  ASSERT_TRUE(a.started && b.started && c.started);
  ASSERT_EQ(Run({"new", "-o", P("w.dat")}).status, 0);
  const struct {
    std::vector<std::string> numbers;
    const char* said;
  } cases[] = {
      {{"dtmf-id=998"}, "radio 3 would get 1000"},
      {{"dtmf-id=1234"}, "not a number of 3 digits"},
      {{"5tone-id=99998"}, "radio 3 would get 100000"},
      {{"power-on-text=RADIO {n}!"}, "radio 1 would get \"RADIO 1!\""},
      {{"power-on-text=Ünit{n}"}, "letters, digits"},
      {{"colour=1"}, "unknown field \"colour\""},
      {{"dtmf-id"}, "not FIELD=START"},
      {{"dtmf-id=101", "dtmf-id=201"}, "numbered twice"},
  };
  for (const auto& c_ : cases) {
    std::vector<std::string> args{"write",  P("w.dat"), "--port", a.Path(),
                                  "--port", b.Path(),   "--port", c.Path()};
    for (const std::string& n : c_.numbers) args.insert(args.end(), {"--number", n});
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << c_.said;
    EXPECT_NE(o.err.find(c_.said), std::string::npos) << o.err;
  }
  EXPECT_FALSE(a.Written() || b.Written() || c.Written());
}

// A radio that acknowledged a block it never stored: the write alone reports success, the
// read-back finds the first byte that differs and fails that radio; the log says so.
TEST_F(FleetCli, VerifyCatchesARadioThatSilentlyDroppedABlock) {
  ASSERT_EQ(Run({"new", "-o", P("w.dat")}).status, 0);
  ASSERT_EQ(Run({"encode", P("w.dat"), "-o", P("w.bin")}).status, 0);
  const std::string image = ReadFile(dir / "w.bin");
  ASSERT_EQ(image.size(), kImageSize);
  // The first byte that the write changes, and the request that writes its block: handshake,
  // identification and password come first, then the blocks from 0x0100.
  const RadioImage before = sim::DemoMemory({});
  std::size_t address = 0x0100;
  while (address < kImageSize && static_cast<std::uint8_t>(image[address]) == before.bytes[address])
    ++address;
  ASSERT_LT(address, kImageSize);
  const int frame = 4 + static_cast<int>((address - 0x0100) / 16);
  char where[8];
  std::snprintf(where, sizeof where, "0x%04zX", address);

  Radio dropping({}, {{sim::FaultKind::DropWrite, frame, 1}}), healthy;
  ASSERT_TRUE(dropping.started && healthy.started);
  const Outcome unverified = Run({"write", P("w.dat"), "--port", dropping.Path()});
  EXPECT_EQ(unverified.status, 0) << "the dropped block goes unnoticed without --verify";

  Radio droppingAgain({}, {{sim::FaultKind::DropWrite, frame, 1}});
  ASSERT_TRUE(droppingAgain.started);
  fs::remove(dir / "data" / "jobs.log");
  const Outcome o = Run(
      {"write", P("w.dat"), "--port", droppingAgain.Path(), "--port", healthy.Path(), "--verify"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find(droppingAgain.Path() + ": failed: verify failed: the radio holds"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find(std::string(" at ") + where + " where"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(healthy.Path() + ": ok, verified"), std::string::npos) << o.out;
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);  // the writes only: a read-back keeps no line of its own
  for (const auto& job : jobs) {
    const bool dropped = job["port"] == droppingAgain.Path();
    EXPECT_EQ(job["verified"], !dropped) << job;
    EXPECT_EQ(job["result"], dropped ? "failed" : "ok") << job;
  }
}

// Factory mode: the read-back covers the test block too. Edited adjustment values that a
// radio acknowledged but never stored are caught at their first byte; a radio that stored
// them is verified.
TEST_F(FleetCli, VerifyInFactoryModeComparesTheTestBlock) {
  Radio source;
  ASSERT_TRUE(source.started);
  ASSERT_EQ(Run({"read", "--factory", "--port", source.Path(), "-o", P("radio.dat")}).status, 0);
  std::string ted = ReadFile(dir / "radio.ted");
  ASSERT_EQ(ted.size(), 16u);
  for (std::size_t i = 2; i < 14; ++i) ted[i] = static_cast<char>(ted[i] ^ 0x11);
  std::ofstream(P("radio.ted"), std::ios::binary) << ted;

  // "FACTORY", identification, password block, the radio's test block, then the test block
  // written: request 5.
  Radio dropping({}, {{sim::FaultKind::DropWrite, 5, 1}}), healthy;
  ASSERT_TRUE(dropping.started && healthy.started);
  const Outcome bad =
      Run({"write", P("radio.dat"), "--factory", "--verify", "--port", dropping.Path()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("verify failed: the radio holds"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find(" at 0x0002 where"), std::string::npos) << bad.out;

  const Outcome good =
      Run({"write", P("radio.dat"), "--factory", "--verify", "--port", healthy.Path()});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, healthy.Path() + ": ok, verified\n");
}

}  // namespace
