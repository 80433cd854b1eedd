// tr716 log: the job log as a table, damaged lines skipped with a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class LogCliTest : public ToolTest {};

// Builds one job record as a single JSON line ending in a newline; only time, port and result
// vary, so every record's other columns are the same.
std::string Line(const std::string& time, const std::string& port, const std::string& result) {
  return R"({"time":")" + time + R"(","port":")" + port +
         R"(","operation":"write","model":"TR-716","version":"V1.01","band":49,"file":"/d/a.dat","sha256":"0123456789abcdef0123","result":")" +
         result + R"(","message":""})" + "\n";
}

TEST_F(LogCliTest, TableSinceAndDamagedLines) {
  Outcome o = Run({"log"});  // no log yet
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.find("ttyUSB"), std::string::npos);

  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "jobs.log")
      << Line("2026-11-30T23:59:59Z", "/dev/ttyUSB0", "ok") << "{\"time\":\"2026-12-01\", garbage\n"
      << Line("2026-12-01T00:00:00Z", "/dev/ttyUSB1", "failed");
  o = Run({"log"});
  EXPECT_EQ(o.status, 0) << o.err;
  // The table shows the sha256 value cut to its first twelve characters, 0123456789ab.
  EXPECT_NE(o.out.find("2026-11-30T23:59:59Z write     /dev/ttyUSB0   ok     TR-716   V1.01   49   "
                       "0123456789ab /d/a.dat"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("/dev/ttyUSB1   failed"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find("line 2: not a job record, skipped"), std::string::npos) << o.err;

  // The record at 00:00:00 on that day is kept and the one a second before midnight is dropped.
  o = Run({"log", "--since", "2026-12-01"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.find("ttyUSB0"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("ttyUSB1"), std::string::npos) << o.out;

  // A since value not in date form is a usage error, status 2.
  EXPECT_EQ(Run({"log", "--since", "yesterday"}).status, 2);

  // A numbered radio's values and the read-back's verdict follow the file.
  std::string numbered = Line("2026-12-02T08:00:00Z", "/dev/ttyUSB2", "ok");
  // The last closing brace ends the record, so the extra fields land inside its object, before the
  // newline.
  numbered.insert(numbered.rfind('}'),
                  R"(,"verified":true,"numbers":{"dtmf-id":"101","power-on-text":"UNIT 1"})");
  // Appended, so the two earlier records stay and only --since keeps them out of the table.
  std::ofstream(dir / "data" / "jobs.log", std::ios::app) << numbered;
  o = Run({"log", "--since", "2026-12-02"});
  EXPECT_NE(o.out.find("/d/a.dat  dtmf-id=101  power-on-text=UNIT 1  verified"), std::string::npos)
      << o.out;
}

}  // namespace
