// Factory test data beside a data file: radio.dat -> radio.ted, exactly 16 bytes. A bad or
// missing .ted never costs the user the data file: it opens, and the test data are marked
// as not known so that a write asks before sending them.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"
#include "image/encode_all.h"

namespace tr716 {
namespace {

using testing::DataFilesTest;

TEST(TestDataPath, LiesBesideTheDataFileAndNeverReplacesAnother) {
  const struct Case {
    const char* data;
    const char* ted;
  } cases[] = {
      {"/x/radio.dat", "/x/radio.ted"}, {"RADIO.DAT", "RADIO.ted"}, {"a.b.Dat", "a.b.ted"},
      {"notes", "notes.ted"},           {"x.fre", "x.fre.ted"},     {"dat", "dat.ted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(TestDataPath(c.data), c.ted);
  }
}

TEST_F(DataFilesTest, TestDataFileIsExactlySixteenBytes) {
  const struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // nullptr: read
  } cases[] = {
      {"16 bytes",
       [](const auto& f) {
         Write(f,
               std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16));
       },
       nullptr},
      {"10 bytes", [](const auto& f) { Write(f, std::string(10, '\x11')); },
       "10 bytes; a test data file has 16"},
      {"17 bytes", [](const auto& f) { Write(f, std::string(17, '\x11')); }, "17 bytes"},
      {"empty", [](const auto& f) { Write(f, ""); }, "0 bytes"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
      {"missing", [](const auto&) {}, "t.ted"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / (std::to_string(n++) + "t.ted");
    c.make(file);
    const Result<TestDataBytes> r = ReadTestDataFile(file);
    ASSERT_EQ(r.ok(), c.reason == nullptr);
    if (r) {
      EXPECT_EQ((*r)[0], 0x01);
      EXPECT_EQ((*r)[15], 0x10);
    } else {
      EXPECT_EQ(r.error().text, "file error.");
      EXPECT_NE(r.error().detail.find(file.filename().string()), std::string::npos)
          << r.error().detail;
      EXPECT_NE(r.error().detail.find(c.reason), std::string::npos) << r.error().detail;
    }
  }
}

TEST_F(DataFilesTest, SavingRadioDatWritesRadioTedOfSixteenBytes) {
  ws.FactoryMode = true;
  ResetDataSet(ws);
  for (std::size_t i = 0; i < 16; ++i) ws.TestData[i] = static_cast<std::uint8_t>(0xF0 + i);
  ws.DataFileName = (dir / "radio.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  const std::string ted = Read(dir / "radio.ted");
  ASSERT_EQ(ted.size(), 16u);
  EXPECT_EQ(static_cast<std::uint8_t>(ted[0]), 0xF0);
  EXPECT_EQ(static_cast<std::uint8_t>(ted[15]), 0xFF);
  EXPECT_FALSE(DataSetModified(ws));

  // A .ted that cannot be written leaves the old pair and the old .ted as they were, and the
  // change still counts as unsaved.
  const std::string pairBefore = Read(dir / "radio.dat");
  ws.TestData[5] = 0x00;
  ws.Data.Option.PowerOnText = "Changed";
  const Status r = SaveDataFile(ws, [](FileStep step, const std::filesystem::path& file) {
    return step == FileStep::Write &&
                   file.filename().string().find("radio.ted") != std::string::npos
               ? ENOSPC
               : 0;
  });
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(Read(dir / "radio.ted"), ted);
  EXPECT_EQ(Read(dir / "radio.dat"), pairBefore);
  EXPECT_TRUE(DataSetModified(ws));
}

TEST_F(DataFilesTest, TestDataOfNoRadioMakeNoTestDataFile) {
  ws.FactoryMode = true;
  ResetDataSet(ws);
  ws.TestData = ws.TestDataFileCopy = {};
  ws.TestDataKnown = ws.TestDataFileCopyKnown = false;  // the start value
  ws.DataFileName = (dir / "start.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "start.ted"));
  EXPECT_FALSE(DataSetModified(ws));

  // Typed in the editor they are the user's values, and are kept.
  ws.TestData[3] = 0x1F;
  ASSERT_TRUE(SaveDataFile(ws).ok());
  EXPECT_EQ(Read(dir / "start.ted").size(), 16u);
  EXPECT_EQ(static_cast<std::uint8_t>(Read(dir / "start.ted")[3]), 0x1F);
}

// Opening in factory mode: a good .ted becomes the test data; a missing, short or unreadable
// one is told, the data file opens all the same, and the test data keep their value marked as
// not known (a write then asks first).
TEST_F(DataFilesTest, OpeningWithABadTestDataFileKeepsTheDataAndSaysWhy) {
  ResetDataSet(ws);
  ws.Data.Option.PowerOnText = "Hello";
  ws.DataFileName = (dir / "radio.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());  // not in factory mode: no .ted

  const struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;  // nullptr: the .ted is taken
  } cases[] = {
      {"missing", [] {}, "radio.ted: there is no test data file"},
      {"10 bytes", [this] { Write(dir / "radio.ted", std::string(10, '\x22')); },
       "radio.ted: not a test data file (10 bytes"},
      {"a folder", [this] { std::filesystem::create_directory(dir / "radio.ted"); },
       "radio.ted: is a folder"},
      {"good",
       [this] {
         std::filesystem::remove(dir / "radio.ted");
         Write(dir / "radio.ted", std::string(16, '\x5A'));
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    std::filesystem::remove(dir / "radio.ted", ec);
    c.make();
    Workspace other;
    other.FactoryMode = true;
    other.TestData.fill(0x77);
    other.TestDataFileCopy.fill(0x77);
    other.TestDataKnown = other.TestDataFileCopyKnown = true;  // from an earlier radio
    OpenNotes notes;
    const Status opened = OpenDataFile(other, dir / "radio.dat", &notes);
    ASSERT_TRUE(opened.ok()) << opened.error().OneLine();
    EXPECT_EQ(other.Data.Option.PowerOnText.substr(0, 5), "Hello");  // the data set is opened
    EXPECT_EQ(other.DataFileName, (dir / "radio.dat").string());
    EXPECT_FALSE(DataSetModified(other));
    if (c.reason) {
      ASSERT_TRUE(notes.testData.has_value());
      EXPECT_EQ(notes.testData->text, "file error.");
      EXPECT_NE(notes.testData->detail.find(c.reason), std::string::npos) << notes.testData->detail;
      EXPECT_EQ(other.TestData[0], 0x77);
      EXPECT_FALSE(other.TestDataKnown);
    } else {
      EXPECT_FALSE(notes.testData.has_value());
      EXPECT_EQ(other.TestData[0], 0x5A);
      EXPECT_TRUE(other.TestDataKnown);
    }
  }
}

TEST_F(DataFilesTest, ChangedTestDataCountAsUnsavedOnlyInFactoryMode) {
  for (const bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "factory mode" : "ordinary mode");
    ws.FactoryMode = factory;
    ResetDataSet(ws);
    CommitSavedCopy(ws);
    EXPECT_FALSE(DataSetModified(ws));
    ws.TestData[7] ^= 0x01;
    EXPECT_EQ(DataSetModified(ws), factory);
  }
}

}  // namespace
}  // namespace tr716
