/*
 * Tests backups of a radio's data set. Names are built from the moment, model, band and port, with
 * unsafe characters replaced. A backup is written as a .dat/.fre pair that reads back byte for
 * byte, and never overwrites an earlier pair. Pruning removes only pairs of this naming pattern
 * older than a year. Files and folders are made private whatever the umask. Each test works in its
 * own folder under the temporary directory, named by process id and test name.
 */
#include "files/backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "base/file_lock.h"
#include "common/posix_only.h"
#include "core/files/data_files_fixture.h"
#include "files/data_file.h"
#include "files/job_log.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

// Equal as the data file stores them.
std::string Packed(const RadioDataSet& d) { return PackSettingsRecord(d) + PackChannelFile(d); }

// A fixed moment, so names and the one-year cut-off come out the same on every run.
const system_clock::time_point kWhen =
    system_clock::from_time_t(1781000000);  // 2026-06-09 10:13:20 UTC

class BackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tr716_backups_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is removed but not created, so the tests see SaveBackup make its folders itself;
    // the permission test relies on this.
    fs::remove_all(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first because one test leaves a folder without write permission, and
    // remove_all would fail in it; errors go to ec so cleanup never throws.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // The folder lock file is left out so comparisons list only backup files.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != kFolderLockFileName) names.insert(e.path().filename().string());
    return names;
  }
  fs::path dir;
};

TEST(BackupPath, NamesWhenWhichModelBandAndPort) {
  const struct {
    std::string model, port;
    std::int16_t band;
    const char* name;
  } cases[] = {
      {"TR-716", "/dev/ttyUSB0", 49, "2026-06-09_101320_TR-716_band49_ttyUSB0.dat"},
      {"TR-716", "Simulated radio", 2, "2026-06-09_101320_TR-716_band2_Simulated-radio.dat"},
      {"A/B C", "ttyACM1", 51, "2026-06-09_101320_A-B-C_band51_ttyACM1.dat"},
      {"", "/dev/", 0, "2026-06-09_101320_radio_band0_port.dat"},
      {"..", "..", 49, "2026-06-09_101320_x.._band49_x...dat"},
  };
  // The cases show the rules. A port keeps only its last path part. Slashes and spaces become '-'.
  // An empty model becomes "radio" and an empty port "port". A name of dots gets an "x" in front.
  for (const auto& c : cases)
    EXPECT_EQ(BackupPath("/b", kWhen, c.model, c.band, c.port), fs::path("/b") / c.name);
  EXPECT_EQ(BackupsDir("/home/d/.local/share/tr716"),
            fs::path("/home/d/.local/share/tr716/backups"));
}

TEST_F(BackupsTest, ABackupReadsBackAsTheDataSetAndNeverReplacesAnother) {
  const RadioDataSet data = testing::FilledDataSet(51);
  // The backups folder does not exist yet; saving must create it.
  const auto first = SaveBackup(dir / "backups", data, kWhen, "TR-716", "/dev/ttyUSB0");
  ASSERT_TRUE(first.ok()) << first.error().OneLine();
  EXPECT_EQ(first->filename(), "2026-06-09_101320_TR-716_band51_ttyUSB0.dat");
  RadioDataSet back;
  ASSERT_TRUE(ReadDataFilePair(*first, back).ok());
  // Packed bytes are compared rather than fields, so any difference the data file would store
  // shows up.
  EXPECT_EQ(Packed(back), Packed(data));

  // The same port in the same second: a second pair beside the first, the first unchanged.
  RadioDataSet other = data;
  other.Option.PowerOnText = "Other";
  const auto second = SaveBackup(dir / "backups", other, kWhen, "TR-716", "/dev/ttyUSB0");
  ASSERT_TRUE(second.ok());
  // A clash in the same second with the same port gets "-2" before the extension instead of
  // replacing the first pair.
  EXPECT_EQ(second->filename(), "2026-06-09_101320_TR-716_band51_ttyUSB0-2.dat");
  ASSERT_TRUE(ReadDataFilePair(*first, back).ok());
  EXPECT_EQ(Packed(back), Packed(data));
  ASSERT_TRUE(ReadDataFilePair(*second, back).ok());
  EXPECT_EQ(Packed(back), Packed(other));
  // From here Names lists the backups folder itself.
  dir /= "backups";
  EXPECT_EQ(Names(), (std::set<std::string>{
                         "2026-06-09_101320_TR-716_band51_ttyUSB0.dat",
                         "2026-06-09_101320_TR-716_band51_ttyUSB0.fre",
                         "2026-06-09_101320_TR-716_band51_ttyUSB0-2.dat",
                         "2026-06-09_101320_TR-716_band51_ttyUSB0-2.fre"}));  // no temporaries
}

TEST_F(BackupsTest, AFolderThatCannotBeWrittenIsAnErrorNamingIt) {
  TR716_POSIX_ONLY("a Windows folder's read-only mark does not stop new files in it");
#ifndef _WIN32
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  fs::create_directories(dir / "backups");
  // Read and search but no write, so creating a file there fails; the error must name this folder.
  fs::permissions(dir / "backups", fs::perms::owner_read | fs::perms::owner_exec);
  const auto r =
      SaveBackup(dir / "backups", testing::FilledDataSet(49), kWhen, "TR-716", "ttyUSB0");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().OneLine().find((dir / "backups").string()), std::string::npos)
      << r.error().OneLine();
#endif
}

TEST_F(BackupsTest, PruningRemovesOnlyPairsOlderThanAYear) {
  fs::create_directories(dir);
  // The cut-off falls between these: one pair just under a year old is kept, one just over is
  // removed, and a "-2" suffix still counts as a backup.
  const std::string keepers[] = {"2025-06-10_000000_TR-716_band49_ttyUSB0",  // 364 days old
                                 "2026-06-09_101320_TR-716_band49_ttyUSB0"};
  const std::string old[] = {"2025-06-08_235959_TR-716_band49_ttyUSB0",
                             "2019-01-01_000000_TR-716_band2_ttyUSB1-2"};
  for (const auto& stem : keepers)
    std::ofstream(dir / (stem + ".dat")), std::ofstream(dir / (stem + ".fre"));
  for (const auto& stem : old)
    std::ofstream(dir / (stem + ".dat")), std::ofstream(dir / (stem + ".fre"));
  // Not ours, whatever their age: left alone.
  const std::string foreign[] = {"notes.txt", "2019-01-01_000000.dat", "2019-13-01_000000_x.dat",
                                 "my-radio.dat", "2019-01-01_000000_TR-716_band2_x.fre"};
  for (const auto& name : foreign) std::ofstream(dir / name);

  const auto removed = PruneBackups(dir, kWhen);
  ASSERT_TRUE(removed.ok()) << removed.error().OneLine();
  // Two old stems and four files give two entries, so the result counts pairs, not files.
  EXPECT_EQ(removed->size(), 2u);
  std::set<std::string> expected(std::begin(foreign), std::end(foreign));
  for (const auto& stem : keepers) expected.insert(stem + ".dat"), expected.insert(stem + ".fre");
  EXPECT_EQ(Names(), expected);

  // No folder yet: nothing to prune, no error.
  EXPECT_TRUE(PruneBackups(dir / "none", kWhen).ok());
}

// What came out of customers' radios is the user's alone: the folders made for it are 0700,
// the backups (with the radio's test block, when a factory read fetched it) and the job log
// 0600, whatever the umask; pruning takes the test block with its pair. (Windows has no
// permission bits: there the folders inherit the user profile's access rules.)
TEST_F(BackupsTest, BackupsAndTheJobLogArePrivateAndKeepTheTestBlock) {
#ifndef _WIN32
  auto mode = [](const fs::path& p) {
    // Only the permission bits; a failed stat gives 0, which shows as a mismatch.
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
  };
  // Under umask 022 plain creation would give 0755 and 0644, so seeing 0700 and 0600 proves the
  // modes are set on purpose. The old mask returns before the assertions, so a failing ASSERT
  // cannot leave it changed.
  const mode_t before = ::umask(022);
#endif
  const std::array<std::uint8_t, 16> block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const auto saved = SaveBackup(dir / "data" / "backups", testing::FilledDataSet(49), kWhen,
                                "TR-716", "ttyUSB0", block);
  const Status logged = AppendJob(dir / "data" / "jobs.log", JobRecord{});
#ifndef _WIN32
  ::umask(before);
#endif
  ASSERT_TRUE(saved.ok());
  ASSERT_TRUE(logged.ok());
#ifndef _WIN32
  // The test folder itself was made by SaveBackup as a parent, so it must be private too.
  EXPECT_EQ(mode(dir), 0700u);
  EXPECT_EQ(mode(dir / "data"), 0700u);
  EXPECT_EQ(mode(dir / "data" / "backups"), 0700u);
  EXPECT_EQ(mode(dir / "data" / "jobs.log"), 0600u);
  for (const fs::path& file : {*saved, ChannelFilePath(*saved), TestDataPath(*saved)})
    EXPECT_EQ(mode(file), 0600u) << file;
#endif
  EXPECT_EQ(ReadTestDataFile(TestDataPath(*saved)).value(), block);

  // 400 days later every pair is over a year old; an empty folder shows the test block file went
  // with its pair.
  const auto pruned = PruneBackups(dir / "data" / "backups", kWhen + std::chrono::hours(24 * 400));
  ASSERT_TRUE(pruned.ok());
  EXPECT_TRUE(fs::is_empty(dir / "data" / "backups"));
}

}  // namespace
}  // namespace tr716
