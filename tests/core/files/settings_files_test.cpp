/*
 * Tests reading and writing the startup settings file, and two small side files, through
 * files/settings_files.h. Each test works in its own temporary folder: it writes an INI or binary
 * file with the fixture's helpers, then reads it back with the code under test or with
 * ReadProfileString. The startup tests cover the first-run mark, the port, the factory value and
 * the language index, including the defaults for missing or unreadable values. The other tests
 * cover seeding the user copy of mysetup.ini, the feature flag record and the factory marker file.
 */
#include "files/settings_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "i18n/profile.h"

namespace tr716 {
namespace {

class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so parallel runs and different tests
    // never share files; remove_all first clears whatever an aborted earlier run left behind.
    dir = std::filesystem::temp_directory_path() /
          ("tr716_settings_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Writes the bytes unchanged in binary mode and returns the full path, so a test can hand the
  // result straight to a reader.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(SettingsFilesTest, FirstStartRewritesTheMarkAndALaterStartLeavesItAlone) {
  const auto ini = Write("mysetup.ini",
                         "[language]\r\nIsFirstRun = 1 \r\ncomPort= ttyUSB0\r\nFactoryFres=0\r\n");
  // The raw value carries a trailing space and the lines end in CR LF; it still reads as a first
  // run.
  StartupSettings first = ReadStartupSettings(ini);
  EXPECT_TRUE(first.IsFirstRun);
  EXPECT_EQ(first.ComPort, "ttyUSB0");
  first.ComPort = "ttyUSB1";  // the port check proposed another port
  // Passing the first-run flag tells the writer whether to rewrite the mark: here it is true, so
  // IsFirstRun becomes "0" next to the new port.
  ASSERT_TRUE(WriteStartupSettings(ini, first, first.IsFirstRun));
  EXPECT_EQ(ReadProfileString(ini, "language", "IsFirstRun"), "0");
  EXPECT_EQ(ReadProfileString(ini, "language", "comPort"), "ttyUSB1");

  // Second start: IsFirstRun is false; only comPort is written. A hand edit of the mark to
  // another "false" spelling must survive, which shows the key is not rewritten.
  WriteProfileString(ini, "language", "IsFirstRun", "False");
  StartupSettings second = ReadStartupSettings(ini);
  EXPECT_FALSE(second.IsFirstRun);
  second.ComPort = "/dev/pts/7";
  ASSERT_TRUE(WriteStartupSettings(ini, second, second.IsFirstRun));
  EXPECT_EQ(ReadProfileString(ini, "language", "IsFirstRun"), "False");
  EXPECT_EQ(ReadProfileString(ini, "language", "comPort"), "/dev/pts/7");
  EXPECT_EQ(ReadProfileString(ini, "language", "FactoryFres"), "0");
}

TEST_F(SettingsFilesTest, MissingOrGarbageValuesGiveTheDefaults) {
  // Each case gives a file text and the expected IsFirstRun and FactoryFres: only a value that
  // reads as false clears the first-run mark, and a FactoryFres that is empty, not a number, uses
  // a comma or does not fit 16 bits gives 0.
  struct Case {
    const char* text;
    bool firstRun;
    std::int16_t fres;
  } cases[] = {
      {"", true, 0},                                                  // empty file
      {"[other]\nIsFirstRun=0\nFactoryFres=3\n", true, 0},            // wrong section
      {"[language]\nIsFirstRun=maybe\nFactoryFres=lots\n", true, 0},  // not convertible
      {"[language]\nIsFirstRun=\nFactoryFres=\n", true, 0},           // empty values
      {"[language]\nIsFirstRun=0\nFactoryFres=99999\n", false, 0},    // out of 16 bits
      {"[language]\nIsFirstRun=true\nFactoryFres=-1\n", true, -1},
      {"[language]\nIsFirstRun=FALSE\nFactoryFres= 2.5 \n", false, 2},  // half to even
      {"[language]\nIsFirstRun=2\nFactoryFres=1,5\n", true, 0},         // no "," decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StartupSettings s = ReadStartupSettings(Write("mysetup.ini", c.text));
    EXPECT_EQ(s.IsFirstRun, c.firstRun);
    EXPECT_EQ(s.FactoryFres, c.fres);
  }
  // A file that does not exist gives the full set of defaults: first run, no port, factory value 0
  // and language 1.
  const StartupSettings none = ReadStartupSettings(dir / "absent.ini");
  EXPECT_TRUE(none.IsFirstRun);
  EXPECT_EQ(none.ComPort, "");
  EXPECT_EQ(none.FactoryFres, 0);
  EXPECT_EQ(none.Language, 1);
}

TEST_F(SettingsFilesTest, LanguageChoiceIsKeptAndOnlyChineseIsTwo) {
  const auto ini = Write("mysetup.ini", "[language]\nIsFirstRun=0\ncomPort=ttyUSB0\n");
  EXPECT_EQ(ReadStartupSettings(ini).Language, 1);
  ASSERT_TRUE(WriteLanguageSetting(ini, 2));
  EXPECT_EQ(ReadStartupSettings(ini).Language, 2);
  EXPECT_EQ(ReadStartupSettings(ini).ComPort, "ttyUSB0");  // the other keys stay
  ASSERT_TRUE(WriteLanguageSetting(ini, 1));
  EXPECT_EQ(ReadStartupSettings(ini).Language, 1);
  // Any Language value other than 2 reads as 1; " 2 " shows that the value is trimmed before the
  // comparison.
  for (const char* value : {"3", "0", "chinese", " 2 "}) {
    SCOPED_TRACE(value);
    WriteProfileString(ini, "language", "Language", value);
    EXPECT_EQ(ReadStartupSettings(ini).Language, std::string(value) == " 2 " ? 2 : 1);
  }
}

TEST_F(SettingsFilesTest, UserCopyIsSeededOnceFromTheDefaults) {
  Workspace ws;
  ws.Paths.DataDir = dir / "data";
  ws.Paths.ConfigDir = dir / "config";
  // The installed defaults are read from the workspace's LanguageDir, and the user copy is
  // expected under ConfigDir.
  std::filesystem::create_directories(ws.Paths.LanguageDir());
  std::ofstream(ws.Paths.LanguageDir() / "mysetup.ini")
      << "[language]\nIsFirstRun=1\ncomPort=\nFactoryFres=1\n";
  const auto user = EnsureUserMySetup(ws);
  EXPECT_EQ(user, ws.Paths.ConfigDir / "mysetup.ini");
  EXPECT_EQ(ReadStartupSettings(user).FactoryFres, 1);
  WriteProfileString(user, "language", "FactoryFres", "0");
  // The second call finds the edited user file and leaves it alone, so FactoryFres stays at the
  // user's 0 instead of the default's 1.
  EnsureUserMySetup(ws);  // an existing user file is never replaced
  EXPECT_EQ(ReadStartupSettings(user).FactoryFres, 0);
}

TEST_F(SettingsFilesTest, FeatureFlagsRoundTripAndShortFilesGiveZero) {
  const FeatureFlags flags{1, 0, 1, -2};
  ASSERT_TRUE(WriteFeatureFlags(dir / "Setting.ini", flags).ok());
  // The expected string is the file's exact content for these four flags; its length is given
  // explicitly because it holds zero bytes.
  EXPECT_EQ(Read("Setting.ini"), std::string("\x01\x00\x00\x00\x01\x00\xFE\xFF", 8));
  EXPECT_EQ(ReadFeatureFlags(dir / "Setting.ini"), flags);

  // Seven bytes are one short of the eight-byte record written above, so the reader gives all
  // zeros rather than part of a record.
  EXPECT_EQ(ReadFeatureFlags(Write("short.ini", std::string("\x01\x00\x01\x00\x01\x00\x01", 7))),
            FeatureFlags{});
  EXPECT_EQ(ReadFeatureFlags(dir / "absent.ini"), FeatureFlags{});
  EXPECT_EQ(ReadFeatureFlags(dir), FeatureFlags{});  // a folder, not a file
  // Only the first record counts.
  EXPECT_EQ(ReadFeatureFlags(
                Write("long.ini", std::string("\x00\x00\x01\x00\x00\x00\x00\x00\xFF\xFF", 10))),
            (FeatureFlags{0, 1, 0, 0}));
}

TEST_F(SettingsFilesTest, FactoryMarkerNeedsTheExactCode) {
  const std::string code(kFactoryMarkerCode);
  struct Case {
    std::string bytes;
    bool on;
  } cases[] = {
      {code, true},
      {code + "   \r\n", true},  // only 32 bytes are read: a line end after them does not count
      {code + std::string("\0garbage", 8), true},
      {code.substr(0, 31), false},
      {code.substr(0, 31) + " ", false},
      {"tr-716_3172_service_probelinkkey", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FactoryMarkerMatches(c.bytes), c.on);
  }

  // No TestData.ini exists in the config folder yet, so the marker is absent; writing the exact
  // code into it turns the marker on.
  WorkspacePaths paths{dir / "data", dir / "config"};
  EXPECT_FALSE(FactoryMarkerPresent(paths));
  std::filesystem::create_directories(paths.ConfigDir);
  std::ofstream(paths.ConfigDir / "TestData.ini", std::ios::binary) << code;
  EXPECT_TRUE(FactoryMarkerPresent(paths));
}

}  // namespace
}  // namespace tr716
