#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"
#include "signalling/signalling_defaults.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

using testing::DataFilesTest;
using testing::FilledDataSet;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST_F(DataFilesTest, SettingsRecordOfANewDataSet) {
  ResetDataSet(ws);
  ws.Data.Channels = {DefaultChannel(ws.Identity), BlankChannel(1), BlankChannel(2)};
  const std::string rec = PackSettingsRecord(ws.Data);
  ASSERT_EQ(rec.size(), 8588u);
  const std::string blanks24(24, ' ');
  struct Expect {
    std::size_t offset;
    std::string bytes;
    const char* what;
  };
  const Expect expected[] = {
      {0, Bytes({0x31, 0x00}), "band code 49"},
      // DTMF: memories and codes empty, then ANI, send time, PTT-ID mode, own ID, timings.
      {2, blanks24 + Bytes({0, 0}), "M1"},
      {418, blanks24 + Bytes({0, 0}), "PTT-ID begin"},
      {470, std::string(14, ' ') + Bytes({0, 0}), "kill code"},
      {502, Bytes({0, 0, 1, 0, 3, 0}) + "000", "ANI, send time, PTT-ID mode, own ID"},
      {511, Bytes({14, 0, 10, 0, 0, 0, 20, 0, 20, 0, 0, 0, 20, 0, 10, 0, 0, 0}), "DTMF timings"},
      // 2-tone: settings 0, entry 0 in use with its two tones, entry 1 empty.
      {529, std::string(24, '\0'), "2-tone settings"},
      {553, Bytes({0, 0, 0x3A, 0x48, 0x14, 0x34, 0x0C, 0x91, 0x24, 0x41}) + "       ", "2-tone entry 0"},
      {570, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + "       ", "2-tone entry 1"},
      {1080, Bytes({1, 0}), "2-tone entry 31"},
      // 5-tone: header, own ID, timings, separator "D", info codes, PTT-ID calls, call list.
      {1097, Bytes({0, 0, 0, 0, 7}) + "      " + Bytes({0, 20, 20, 10}), "5-tone header"},
      {1112, Bytes({20, 0, 20, 0, 0, 0, 0, 0, 13, 0}), "5-tone timings"},
      {1122, Bytes({0, 0, 0}) + std::string(19, ' '), "info code 1"},
      {1298, Bytes({0, 0, 0, 0, 0, 7}) + std::string(47, ' '), "PTT-ID begin call"},
      {1404, Bytes({1, 0, 0, 0, 0, 7}) + std::string(47, ' '), "call 0"},
      {1404 + 99 * 53, Bytes({1, 0, 0, 0, 0, 7}) + std::string(47, ' '), "call 99"},
      // Options: power-on text, password switch, password (one NUL, then blanks).
      {6750, "Welcome" + Bytes({0, 0, 0}) + "     ", "power-on text and password"},
      {6765 + 3, Bytes({5, 5}), "look-back times"},
      {6779 + 10, Bytes({1, 5}), "pre-alert and lone-worker times"},
      {6791, Bytes({3, 0}), "channel count"},
      {6793 + 14 * 5, Bytes({5, 0}) + std::string(12, ' '), "book entry 5"},
      {8585, Bytes({2, 0, 0}), "decode time and the two option bits"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(rec.substr(e.offset, e.bytes.size()), e.bytes) << e.what << " at " << e.offset;

  ws.Data.BandCode = -2;
  EXPECT_EQ(PackSettingsRecord(ws.Data).substr(0, 2), Bytes({0xFE, 0xFF}));
}

TEST_F(DataFilesTest, ChannelRecordsFollowTheListOrder) {
  ChannelRecord a = BlankChannel(5), b = BlankChannel(203), c = BlankChannel(1);
  b.InUse = 1;
  b.RxFreq = "040012500";
  b.Name = std::string("AB\0", 3);
  b.TxDcs = -300;
  b.PttIdDecode = 1;
  b.ChannelCode = "12";
  ws.Data.Channels = {a, b, c};
  const std::string file = PackChannelFile(ws.Data);
  ASSERT_EQ(file.size(), 324u);
  const std::string second = file.substr(108, 108);
  EXPECT_EQ(second.substr(0, 4), Bytes({203, 0, 1, 0}));
  EXPECT_EQ(second.substr(6, 9), "040012500");
  EXPECT_EQ(second.substr(15, 9), "000000000");
  EXPECT_EQ(second.substr(24, 7), std::string("AB\0    ", 7));
  EXPECT_EQ(second.substr(31 + 19 * 2, 2), Bytes({0xD4, 0xFE}));  // TxDcs, field 26
  EXPECT_EQ(second.substr(101, 2), Bytes({1, 0}));                 // PttIdDecode
  EXPECT_EQ(second.substr(103, 5), "12   ");
  EXPECT_EQ(file.substr(216, 2), Bytes({1, 0}));
}

TEST_F(DataFilesTest, SaveAndOpenGiveTheSameDataSetAndTheSameBytes) {
  ws.Identity.SetBand(52);
  ws.Data = FilledDataSet(52);
  ws.DataFileName = (dir / "full.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok);
  EXPECT_FALSE(ws.NeverSaved);
  EXPECT_FALSE(DataSetModified(ws));
  EXPECT_EQ(std::filesystem::file_size(dir / "full.dat"), 8588u);
  EXPECT_EQ(std::filesystem::file_size(dir / "full.fre"), 203u * 108);

  Workspace other;
  other.Prompts = &prompts;
  ASSERT_TRUE(OpenDataFile(other, dir / "full.dat").ok);
  EXPECT_EQ(other.Data.Channels, ws.Data.Channels);
  EXPECT_TRUE(other.Data.Channels[6].Name == std::string("AB\0", 3));
  EXPECT_EQ(other.Data.Option, ws.Data.Option);
  EXPECT_EQ(other.Data.Dtmf, ws.Data.Dtmf);
  EXPECT_EQ(other.Data.FiveTone, ws.Data.FiveTone);
  EXPECT_EQ(other.Data.CommBook, ws.Data.CommBook);
  EXPECT_EQ(other.Saved.Channels, other.Data.Channels);
  EXPECT_EQ(other.Identity.BandCode, 52);
  EXPECT_DOUBLE_EQ(other.Identity.RxLow, 350);
  EXPECT_EQ(other.DataFileName, (dir / "full.dat").string());
  EXPECT_FALSE(other.NeverSaved);
  EXPECT_FALSE(DataSetModified(other));
  EXPECT_TRUE(prompts.shown.empty());

  other.DataFileName = (dir / "again.dat").string();
  ASSERT_TRUE(SaveDataFile(other).ok);
  EXPECT_EQ(Read(dir / "again.dat"), Read(dir / "full.dat"));
  EXPECT_EQ(Read(dir / "again.fre"), Read(dir / "full.fre"));
}

TEST_F(DataFilesTest, OpeningAFileTakesOverItsBand) {
  ws.Identity.SetBand(2);
  ResetDataSet(ws);
  ws.DataFileName = (dir / "vhf.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok);
  Workspace other;
  ASSERT_TRUE(OpenDataFile(other, dir / "vhf.dat").ok);
  EXPECT_EQ(other.Identity.BandCode, 2);
  EXPECT_EQ(other.Identity.BandText, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)");
  EXPECT_DOUBLE_EQ(other.Identity.TxHigh, 145.9975);
}

TEST_F(DataFilesTest, AChannelFileLongerThanTheCountIsReadOnlyUpToIt) {
  ResetDataSet(ws);
  ws.Data.Channels = {BlankChannel(4)};
  std::string settings = PackSettingsRecord(ws.Data);
  ws.Data.Channels = {BlankChannel(4), BlankChannel(4)};  // the second one would be a duplicate
  Write(dir / "x.dat", settings);
  Write(dir / "x.fre", PackChannelFile(ws.Data) + "junk");
  ASSERT_TRUE(OpenDataFile(ws, dir / "x.dat").ok);
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  EXPECT_EQ(ws.Data.Channels[0].ChannelNo, 4);

  // No channels: the channel file may be missing altogether.
  ws.Data.Channels.clear();
  Write(dir / "none.dat", PackSettingsRecord(ws.Data));
  ASSERT_TRUE(OpenDataFile(ws, dir / "none.dat").ok);
  EXPECT_TRUE(ws.Data.Channels.empty());
}

// Damaged or foreign files are refused with "file error."; nothing of the workspace changes.
TEST_F(DataFilesTest, BadFilesLeaveTheWorkspaceAsItWas) {
  ResetDataSet(ws);
  auto channels = [](std::initializer_list<int> numbers) {
    RadioDataSet d;
    for (int n : numbers) d.Channels.push_back(BlankChannel(n));
    return PackChannelFile(d);
  };
  auto settingsWithCount = [&](int count) {
    std::string s = PackSettingsRecord(ws.Data);
    s[6791] = static_cast<char>(count & 0xFF);
    s[6792] = static_cast<char>((count >> 8) & 0xFF);
    return s;
  };
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& dat, const std::filesystem::path& fre)> make;
    const char* reason;  // part of the error text
  };
  const Case cases[] = {
      {"settings file one byte short",
       [&](auto& dat, auto& fre) { Write(dat, settingsWithCount(0).substr(1)); Write(fre, ""); },
       "not a data file (8587 bytes"},
      {"settings file one byte long",
       [&](auto& dat, auto&) { Write(dat, settingsWithCount(0) + "x"); }, "not a data file (8589"},
      {"empty settings file", [&](auto& dat, auto&) { Write(dat, ""); }, "not a data file (0"},
      {"channel count 204, no channel file", [&](auto& dat, auto&) { Write(dat, settingsWithCount(204)); },
       "channel count 204 outside 0..203"},
      {"channel count -1", [&](auto& dat, auto&) { Write(dat, settingsWithCount(-1)); },
       "channel count -1 outside"},
      {"channel file shorter than the count",
       [&](auto& dat, auto& fre) { Write(dat, settingsWithCount(3)); Write(fre, channels({1, 2}) + "partial"); },
       "holds 2 channel records, the data file needs 3"},
      {"channel file missing", [&](auto& dat, auto&) { Write(dat, settingsWithCount(1)); },
       "cannot open"},
      {"channel number 0", [&](auto& dat, auto& fre) { Write(dat, settingsWithCount(2)); Write(fre, channels({1, 0})); },
       "record 2 has channel number 0 outside 1..203"},
      {"channel number 204", [&](auto& dat, auto& fre) { Write(dat, settingsWithCount(1)); Write(fre, channels({204})); },
       "channel number 204 outside"},
      {"channel number twice",
       [&](auto& dat, auto& fre) { Write(dat, settingsWithCount(3)); Write(fre, channels({5, 203, 5})); },
       "channel number 5 appears more than once"},
      {"settings file missing", [&](auto&, auto&) {}, "cannot open"},
      {"a folder", [&](auto& dat, auto&) { std::filesystem::create_directory(dat); }, "is a folder"},
      {"name ending in fre", [&](auto&, auto&) {}, "must not end in \"fre\""},
  };

  // The state to keep: an edited data set of band 2, a file name and a saved copy.
  ws.Identity.SetBand(2);
  ws.Data = FilledDataSet(2);
  ws.DataFileName = "kept.dat";
  CommitSavedCopy(ws);
  ws.Data.Channels[0].Name = "EDITED";
  ws.NeverSaved = false;
  const RadioDataSet data = ws.Data, saved = ws.Saved;

  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = std::string(c.what) == "name ending in fre" ? "case.fre" : "case" + std::to_string(n++) + ".dat";
    const auto dat = dir / base;
    c.make(dat, ChannelFilePath(dat));
    prompts.shown.clear();
    const FileResult r = OpenDataFile(ws, dat);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "file error.");
    EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(ws.Data.Channels == data.Channels && ws.Data.Option == data.Option);
    EXPECT_TRUE(ws.Saved.Channels == saved.Channels && ws.Saved.CommBook == saved.CommBook);
    EXPECT_EQ(ws.DataFileName, "kept.dat");
    EXPECT_FALSE(ws.NeverSaved);
    EXPECT_EQ(ws.Identity.BandCode, 2);
    EXPECT_TRUE(DataSetModified(ws));
  }
}

// A failed save keeps the changes counted as unsaved: neither NeverSaved nor the saved copy
// move.
TEST_F(DataFilesTest, AFailedSaveReportsAFileErrorAndKeepsTheChangesUnsaved) {
  Write(dir / "plain-file", "x");
  std::filesystem::create_directories(dir / "locked");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::vector<std::filesystem::path> targets = {dir / "missing-folder" / "a.dat",
                                                dir / "plain-file" / "a.dat", dir / "a.fre"};
  if (::geteuid() != 0) targets.push_back(dir / "locked" / "a.dat");  // root may write anywhere

  ResetDataSet(ws);
  ws.Data.Channels = {DefaultChannel(ws.Identity)};
  CommitSavedCopy(ws);
  ws.Data.Channels[0].Name = "NEW";
  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    ws.NeverSaved = true;
    ws.DataFileName = target.string();
    prompts.shown.clear();
    const FileResult r = SaveDataFile(ws);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "file error.");
    EXPECT_TRUE(ws.NeverSaved);
    EXPECT_TRUE(DataSetModified(ws));
    EXPECT_EQ(TrimFixed(ws.Saved.Channels[0].Name), "");
  }
}

TEST_F(DataFilesTest, WhatCountsAsAChange) {
  struct Case {
    const char* what;
    std::function<void(Workspace&)> change;
    bool modified;
  };
  const Case cases[] = {
      {"nothing", [](Workspace&) {}, false},
      {"PttId only", [](Workspace& w) { w.Data.Channels[3].PttId ^= 1; }, false},
      {"DCS high bits and spare byte", [](Workspace& w) {
         w.Data.Channels[3].TxDcsHigh = 7; w.Data.Channels[3].RxDcsHigh = 7; w.Data.Channels[3].Spare6 = 99; }, false},
      {"name with a NUL after it", [](Workspace& w) { w.Data.Channels[0].Name += '\0'; }, false},
      {"book name with trailing blanks", [](Workspace& w) { w.Data.CommBook[4].name += "  "; }, false},
      {"channels in another order", [](Workspace& w) { std::swap(w.Data.Channels[0], w.Data.Channels[9]); }, false},
      {"name", [](Workspace& w) { w.Data.Channels[3].Name = "OTHER"; }, true},
      {"receive frequency", [](Workspace& w) { w.Data.Channels[3].RxFreq = "040000000"; }, true},
      {"Spare1", [](Workspace& w) { w.Data.Channels[3].Spare1 = 1; }, true},
      {"channel number", [](Workspace& w) { w.Data.Channels[0].ChannelNo = 204; }, true},
      {"one channel less", [](Workspace& w) { w.Data.Channels.pop_back(); }, true},
      {"band", [](Workspace& w) { w.Identity.SetBand(50); }, true},
      {"decode time", [](Workspace& w) { w.Data.DecodeTime = 3; }, true},
      {"a DTMF code", [](Workspace& w) { w.Data.Dtmf.CodeMemory[3].Length ^= 1; }, true},
      {"a 5-tone byte", [](Workspace& w) { w.Data.FiveTone.FileBytes[5000] ^= 1; }, true},
      {"power-on text", [](Workspace& w) { w.Data.Option.PowerOnText = "Bye"; }, true},
      {"monitor lock", [](Workspace& w) { w.Data.MonitorLock ^= 1; }, true},
      {"scan", [](Workspace& w) { w.Data.Scan.ScanType = 9; }, true},
      {"alert", [](Workspace& w) { w.Data.Alert.AlarmTime = 9; }, true},
      {"book code", [](Workspace& w) { w.Data.CommBook[127].code = "1"; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws.Identity.SetBand(49);
    ws.Data = FilledDataSet(49);
    CommitSavedCopy(ws);
    c.change(ws);
    EXPECT_EQ(DataSetModified(ws), c.modified);
  }
}

TEST_F(DataFilesTest, FactoryTestDataTravelsWithTheDataFile) {
  ws.FactoryMode = true;
  ResetDataSet(ws);
  ws.TestData.fill(0x5A);
  ws.DataFileName = (dir / "radio.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok);
  EXPECT_EQ(Read(dir / "radio.ted"), std::string(16, '\x5A'));

  Workspace other;
  other.FactoryMode = true;
  ASSERT_TRUE(OpenDataFile(other, dir / "radio.dat").ok);
  EXPECT_EQ(other.TestData, ws.TestData);
  EXPECT_EQ(other.TestDataFileCopy, ws.TestData);

  // A data file named like its own test data file would be overwritten by the 16 bytes.
  ws.DataFileName = (dir / "radio.ted").string();
  prompts.shown.clear();
  const FileResult r = SaveDataFile(ws);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(".ted"), std::string::npos) << r.error;
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "file error.");
  EXPECT_EQ(Read(dir / "radio.ted"), std::string(16, '\x5A'));
}

TEST(ChannelFilePath, LastThreeCharactersBecomeFre) {
  EXPECT_EQ(ChannelFilePath("/x/name.dat"), "/x/name.fre");
  EXPECT_EQ(ChannelFilePath("name.DAT"), "name.fre");
  EXPECT_EQ(ChannelFilePath("a.json"), "a.jfre");
}

}  // namespace
}  // namespace tr716
