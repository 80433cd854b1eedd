#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "base/file_lock.h"
#include "common/posix_only.h"
#include "core/files/data_files_fixture.h"
#include "files/data_set_json.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "signalling/signalling_defaults.h"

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
      {553, Bytes({0, 0, 0x3A, 0x48, 0x14, 0x34, 0x0C, 0x91, 0x24, 0x41}) + "       ",
       "2-tone entry 0"},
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
  b.RxFreq = FrequencyField::FromRecord("040012500");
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
  EXPECT_EQ(second.substr(101, 2), Bytes({1, 0}));                // PttIdDecode
  EXPECT_EQ(second.substr(103, 5), "12   ");
  EXPECT_EQ(file.substr(216, 2), Bytes({1, 0}));
}

TEST_F(DataFilesTest, SaveAndOpenGiveTheSameDataSetAndTheSameBytes) {
  ws.Identity.SetBand(52);
  ws.Data = FilledDataSet(52);
  ws.DataFileName = (dir / "full.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  EXPECT_FALSE(ws.NeverSaved);
  EXPECT_FALSE(DataSetModified(ws));
  EXPECT_EQ(std::filesystem::file_size(dir / "full.dat"), 8588u);
  EXPECT_EQ(std::filesystem::file_size(dir / "full.fre"), 203u * 108);

  Workspace other;
  other.Prompts = &prompts;
  ASSERT_TRUE(OpenDataFile(other, dir / "full.dat").ok());
  EXPECT_EQ(other.Data.Channels, ws.Data.Channels);
  EXPECT_TRUE(other.Data.Channels[6].Name == std::string("AB\0", 3));
  EXPECT_EQ(other.Data.Option, ws.Data.Option);
  EXPECT_EQ(other.Data.Dtmf, ws.Data.Dtmf);
  EXPECT_EQ(other.Data.FiveTone, ws.Data.FiveTone);
  EXPECT_EQ(other.Data.CommBook, ws.Data.CommBook);
  EXPECT_EQ(other.Saved.Channels, other.Data.Channels);
  EXPECT_EQ(other.Identity.BandCode, 52);
  EXPECT_DOUBLE_EQ(other.Identity.RxLow.MHz(), 350);
  EXPECT_EQ(other.DataFileName, (dir / "full.dat").string());
  EXPECT_FALSE(other.NeverSaved);
  EXPECT_FALSE(DataSetModified(other));
  EXPECT_TRUE(prompts.asked.empty());

  other.DataFileName = (dir / "again.dat").string();
  ASSERT_TRUE(SaveDataFile(other).ok());
  EXPECT_EQ(Read(dir / "again.dat"), Read(dir / "full.dat"));
  EXPECT_EQ(Read(dir / "again.fre"), Read(dir / "full.fre"));
}

TEST_F(DataFilesTest, OpeningAFileTakesOverItsBand) {
  ws.Identity.SetBand(2);
  ResetDataSet(ws);
  ws.DataFileName = (dir / "vhf.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  Workspace other;
  ASSERT_TRUE(OpenDataFile(other, dir / "vhf.dat").ok());
  EXPECT_EQ(other.Identity.BandCode, 2);
  EXPECT_EQ(other.Identity.BandText, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)");
  EXPECT_DOUBLE_EQ(other.Identity.TxHigh.MHz(), 145.9975);
}

// A band code the band table does not know is no reason to refuse a file: it opens, and the
// band text falls back to the default row.
TEST_F(DataFilesTest, AFileWithABandOutsideTheTableOpens) {
  for (std::int16_t band : {std::int16_t(999), std::int16_t(-7), std::int16_t(32767)}) {
    SCOPED_TRACE(band);
    RadioDataSet d = FilledDataSet(band);
    d.Channels.resize(2);
    Write(dir / "odd.dat", PackSettingsRecord(d));
    Write(dir / "odd.fre", PackChannelFile(d));
    Workspace other;
    ASSERT_TRUE(OpenDataFile(other, dir / "odd.dat").ok());
    EXPECT_EQ(other.Identity.BandCode, band);
    EXPECT_EQ(other.Identity.BandText,
              "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)");  // the default row
    EXPECT_EQ(other.Data.Channels, d.Channels);
  }
}

// Frequency fields no edit makes (left by other programs or older versions) open and save back
// byte for byte, and go through the JSON form unchanged apart from the file's padding.
TEST_F(DataFilesTest, OddFrequencyFieldsSaveAsTheyWereRead) {
  using namespace std::string_literals;
  constexpr std::size_t kRxAt = 6, kOffsetAt = 15, kWidth = 9;  // in a 108-byte record
  const std::string odd[] = {"         ",   "FFFFFFFFF", "0400     ", "04001A500",
                             "0400\0    "s, "ffffffff ", "-00500000"};
  for (const std::size_t at : {kRxAt, kOffsetAt}) {
    for (const std::string& field : odd) {
      SCOPED_TRACE((at == kRxAt ? "RxFreq \"" : "TxOffset \"") + field + "\"");
      RadioDataSet d = FilledDataSet(49);
      d.Channels.resize(2);
      std::string channels = PackChannelFile(d);
      channels.replace(108 + at, kWidth, field);
      Write(dir / "odd.dat", PackSettingsRecord(d));
      Write(dir / "odd.fre", channels);
      Workspace other;
      ASSERT_TRUE(OpenDataFile(other, dir / "odd.dat").ok());
      other.DataFileName = (dir / "again.dat").string();
      ASSERT_TRUE(SaveDataFile(other).ok());
      EXPECT_EQ(Read(dir / "again.fre"), channels);

      RadioDataSet fromJson = other.Data;
      ModelIdentity identity = other.Identity;
      fromJson.Channels[1].RxFreq = fromJson.Channels[1].TxOffset = FrequencyField::None();
      // JSON apply refuses what the encoder would; the field itself comes back as it was.
      const Status applied =
          ApplyJson(fromJson, identity, DataSetToJson(other.Data, other.Identity));
      if (!applied) continue;
      const ChannelRecord& back = fromJson.Channels[1];
      const FrequencyField& was =
          at == kRxAt ? other.Data.Channels[1].RxFreq : other.Data.Channels[1].TxOffset;
      EXPECT_EQ(TrimFixed((at == kRxAt ? back.RxFreq : back.TxOffset).Record()),
                TrimFixed(was.Record()));
    }
  }
}

TEST_F(DataFilesTest, AChannelFileLongerThanTheCountIsReadOnlyUpToIt) {
  ResetDataSet(ws);
  ws.Data.Channels = {BlankChannel(4)};
  std::string settings = PackSettingsRecord(ws.Data);
  ws.Data.Channels = {BlankChannel(4), BlankChannel(4)};  // the second one would be a duplicate
  Write(dir / "x.dat", settings);
  Write(dir / "x.fre", PackChannelFile(ws.Data) + "junk");
  ASSERT_TRUE(OpenDataFile(ws, dir / "x.dat").ok());
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  EXPECT_EQ(ws.Data.Channels[0].ChannelNo, 4);

  // No channels: the channel file may be missing altogether.
  ws.Data.Channels.clear();
  Write(dir / "none.dat", PackSettingsRecord(ws.Data));
  ASSERT_TRUE(OpenDataFile(ws, dir / "none.dat").ok());
  EXPECT_TRUE(ws.Data.Channels.empty());
}

// Damaged or foreign files are refused with "file error." and a detail naming the file and
// the reason; nothing of the workspace changes.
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
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(0).substr(1));
         Write(fre, "");
       },
       "not a data file (8587 bytes"},
      {"settings file one byte long",
       [&](auto& dat, auto&) { Write(dat, settingsWithCount(0) + "x"); }, "not a data file (8589"},
      {"empty settings file", [&](auto& dat, auto&) { Write(dat, ""); }, "not a data file (0"},
      {"channel count 204, no channel file",
       [&](auto& dat, auto&) { Write(dat, settingsWithCount(204)); },
       "channel count 204 outside 0..203"},
      {"channel count -1", [&](auto& dat, auto&) { Write(dat, settingsWithCount(-1)); },
       "channel count -1 outside"},
      {"channel file shorter than the count",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(3));
         Write(fre, channels({1, 2}) + "partial");
       },
       "holds 2 channel records, the data file needs 3"},
      {"channel file missing", [&](auto& dat, auto&) { Write(dat, settingsWithCount(1)); },
       "the channel file is missing (the data file counts 1 channel)"},
      {"channel file a folder",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(1));
         std::filesystem::create_directory(fre);
       },
       ".fre: is a folder"},
      {"channel number 0",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(2));
         Write(fre, channels({1, 0}));
       },
       "record 2 has channel number 0 outside 1..203"},
      {"channel number 204",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(1));
         Write(fre, channels({204}));
       },
       "channel number 204 outside"},
      {"channel number twice",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(3));
         Write(fre, channels({5, 203, 5}));
       },
       "channel number 5 appears more than once"},
      {"settings file missing", [&](auto&, auto&) {}, "cannot open: No such file or directory"},
#ifndef _WIN32
      // Opening a FIFO for reading would wait for a writer for ever.
      {"settings file a FIFO", [&](auto& dat, auto&) { ::mkfifo(dat.c_str(), 0600); },
       ".dat: is a FIFO"},
      {"channel file a FIFO",
       [&](auto& dat, auto& fre) {
         Write(dat, settingsWithCount(1));
         ::mkfifo(fre.c_str(), 0600);
       },
       ".fre: is a FIFO"},
#endif
      {"a folder", [&](auto& dat, auto&) { std::filesystem::create_directory(dat); },
       "is a folder"},
      {"name not ending in .dat", [&](auto&, auto&) {}, "not a data file name"},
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
    const std::string base = std::string(c.what) == "name not ending in .dat"
                                 ? "case.fre"
                                 : "case" + std::to_string(n++) + ".dat";
    const auto dat = dir / base;
    c.make(dat, ChannelFilePath(dat));
    prompts.asked.clear();
    const Status r = OpenDataFile(ws, dat);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "file error.");
    EXPECT_NE(r.error().detail.find(c.reason), std::string::npos) << r.error().detail;
    EXPECT_TRUE(prompts.asked.empty());  // the caller shows it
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
  std::filesystem::permissions(
      dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::vector<std::filesystem::path> targets = {dir / "missing-folder" / "a.dat",
                                                dir / "plain-file" / "a.dat"};
  if (testing::FolderPermissionsBind()) targets.push_back(dir / "locked" / "a.dat");

  ResetDataSet(ws);
  ws.Data.Channels = {DefaultChannel(ws.Identity)};
  CommitSavedCopy(ws);
  ws.Data.Channels[0].Name = "NEW";
  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    ws.NeverSaved = true;
    ws.DataFileName = target.string();
    prompts.asked.clear();
    const Status r = SaveDataFile(ws);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "file error.");
    EXPECT_NE(r.error().detail.find(target.parent_path().string()), std::string::npos)
        << r.error().detail;
    EXPECT_TRUE(prompts.asked.empty());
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
      {"DCS high bits and spare byte",
       [](Workspace& w) {
         w.Data.Channels[3].TxDcsHigh = 7;
         w.Data.Channels[3].RxDcsHigh = 7;
         w.Data.Channels[3].Spare6 = 99;
       },
       false},
      {"name with a NUL after it", [](Workspace& w) { w.Data.Channels[0].Name += '\0'; }, false},
      {"book name with trailing blanks", [](Workspace& w) { w.Data.CommBook[4].name += "  "; },
       false},
      {"channels in another order",
       [](Workspace& w) { std::swap(w.Data.Channels[0], w.Data.Channels[9]); }, false},
      {"name", [](Workspace& w) { w.Data.Channels[3].Name = "OTHER"; }, true},
      {"receive frequency",
       [](Workspace& w) { w.Data.Channels[3].RxFreq = FrequencyField::FromRecord("040000000"); },
       true},
      {"Spare1", [](Workspace& w) { w.Data.Channels[3].Spare1 = 1; }, true},
      {"channel number", [](Workspace& w) { w.Data.Channels[0].ChannelNo = 204; }, true},
      {"one channel less", [](Workspace& w) { w.Data.Channels.pop_back(); }, true},
      {"band", [](Workspace& w) { w.Identity.SetBand(50); }, true},
      {"decode time", [](Workspace& w) { w.Data.DecodeTime = 3; }, true},
      {"a DTMF code", [](Workspace& w) { w.Data.Dtmf.CodeMemory[3].Length ^= 1; }, true},
      {"a 5-tone byte", [](Workspace& w) { w.Data.FiveTone.CallList[88].Duration ^= 1; }, true},
      {"a 5-tone name with a NUL after it",
       [](Workspace& w) { w.Data.FiveTone.CallList[3].Name += '\0'; }, false},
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
  ASSERT_TRUE(SaveDataFile(ws).ok());
  EXPECT_EQ(Read(dir / "radio.ted"), std::string(16, '\x5A'));

  Workspace other;
  other.FactoryMode = true;
  ASSERT_TRUE(OpenDataFile(other, dir / "radio.dat").ok());
  EXPECT_EQ(other.TestData, ws.TestData);
  EXPECT_EQ(other.TestDataFileCopy, ws.TestData);

  // A data file named like its own test data file would be overwritten by the 16 bytes.
  ws.DataFileName = (dir / "radio.ted").string();
  const Status r = SaveDataFile(ws);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().detail.find("radio.ted: not a data file name"), std::string::npos)
      << r.error().detail;
  EXPECT_EQ(Read(dir / "radio.ted"), std::string(16, '\x5A'));
}

// Data files end in ".dat" in any case; the channel file is the same path with ".fre". Other
// names are refused, and their channel-file name never points outside their own folder.
TEST(DataFileName, EndsInDatAndItsChannelFileLiesBesideIt) {
  struct Case {
    const char* name;
    const char* channelFile;  // nullptr: not a data file name
  };
  const Case cases[] = {
      {"/x/name.dat", "/x/name.fre"},
      {"name.DAT", "name.fre"},
      {"a.Dat", "a.fre"},
      {"sub/a.b.dat", "sub/a.b.fre"},
      {"notes.txt", nullptr},
      {"abc", nullptr},
      {"sub/ab", nullptr},
      {"", nullptr},
      {".dat", nullptr},
      {"x.dat/", nullptr},
      {"name.fre", nullptr},
      {"a.json", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status check = CheckDataFileName(c.name);
    EXPECT_EQ(check.ok(), c.channelFile != nullptr);
    if (c.channelFile) {
      EXPECT_EQ(ChannelFilePath(c.name), c.channelFile);
    } else {
      EXPECT_EQ(check.error().text, "file error.");
      EXPECT_EQ(ChannelFilePath(c.name).string().rfind(c.name, 0), 0u) << ChannelFilePath(c.name);
    }
  }
}

// Everything that can be known before writing is checked first: a refused save leaves the
// folder exactly as it was (no new channel file beside a folder named like the data file).
TEST_F(DataFilesTest, ARefusedSaveCreatesNothing) {
  struct Case {
    const char* what;
    std::string name;  // relative to dir; "-" for an empty name
    std::function<void()> make;
    const char* reason;
    bool factory = false;
  };
  const auto folder = [&](const char* name) {
    return [this, name] { std::filesystem::create_directory(dir / name); };
  };
  const Case cases[] = {
      {"settings file is a folder", "adir.dat", folder("adir.dat"), "adir.dat: is a folder"},
      {"channel file is a folder", "cdir.dat", folder("cdir.fre"), "cdir.fre: is a folder"},
      {"pending name is a folder", "p.dat", folder("p.dat.pending"), "p.dat.pending: is a folder"},
#ifndef _WIN32
      {"settings file is a FIFO", "pipe.dat",
       [this] { ::mkfifo((dir / "pipe.dat").c_str(), 0600); }, "pipe.dat: is a FIFO"},
#endif
      {"not a data file name", "notes.txt", [this] { Write(dir / "notes.fre", "my notes"); },
       "notes.txt: not a data file name"},
      {"no name at all", "-", [] {}, "no file name given"},
      {"test data is a folder", "f.dat", folder("f.ted"), "f.ted: is a folder", true},
  };
  auto snapshot = [this] {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      files[e.path().string()] = e.is_regular_file() ? Read(e.path()) : "<not a file>";
    return files;
  };
  ResetDataSet(ws);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const auto before = snapshot();
    const bool hadEmptyFre = std::filesystem::exists(".fre");
    ws.FactoryMode = c.factory;
    ws.TestDataKnown = c.factory;  // a radio's test data, to be saved beside the pair
    ws.DataFileName = c.name == "-" ? std::string() : (dir / c.name).string();
    const Status r = SaveDataFile(ws);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().detail.find(c.reason), std::string::npos) << r.error().detail;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(std::filesystem::exists(".fre"), hadEmptyFre);
  }
}

// Makes one step of a save fail with `err`: the `nth` step of that kind whose file name ends
// in `suffix`.
FileFaults FailAt(FileStep step, std::string suffix, int err, int nth = 1) {
  auto seen = std::make_shared<int>(0);
  return [=](FileStep s, const std::filesystem::path& file) {
    const std::string name = file.string();
    if (s != step || name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      return 0;
    return ++*seen == nth ? err : 0;
  };
}

// A save cut off at any step (a full disk, a dying device) opens afterwards as the old pair
// or as the new pair, never as a mix, and leaves no file of its own behind once opened. Until
// the pending settings file stands the old pair is kept; after it the new pair is.
TEST_F(DataFilesTest, APairSaveCutOffAtAnyStepOpensAsTheOldOrTheNewPairNeverAMix) {
  auto set = [](const char* name, int count) {
    RadioDataSet d = FilledDataSet(49);
    d.Channels.resize(static_cast<std::size_t>(count));
    for (auto& c : d.Channels) c.Name = name;
    d.Option.PowerOnText = name;
    return d;
  };
  const RadioDataSet oldSet = set("OLD", 3), newSet = set("NEW", 5);
  struct Case {
    const char* what;
    FileFaults faults;
    int err;
    bool newPairStands;
  };
  const Case cases[] = {
      {"no temporary for the channel file", FailAt(FileStep::Create, "x.fre", ENOSPC), ENOSPC,
       false},
      {"disk full writing the settings file", FailAt(FileStep::Write, "x.dat", ENOSPC), ENOSPC,
       false},
      {"flush of the channel file", FailAt(FileStep::Flush, "x.fre", EIO), EIO, false},
      {"channel file to its pending name", FailAt(FileStep::Rename, "x.fre.pending", EIO), EIO,
       false},
      {"settings file to its pending name", FailAt(FileStep::Rename, "x.dat.pending", ENOSPC),
       ENOSPC, false},
      {"folder flush after the settings file is pending", FailAt(FileStep::FlushFolder, "", EIO, 2),
       EIO, false},
      {"channel file to its own name", FailAt(FileStep::Rename, "x.fre", EIO), EIO, true},
      {"settings file to its own name", FailAt(FileStep::Rename, "x.dat", EROFS), EROFS, true},
      {"folder flush after the last rename", FailAt(FileStep::FlushFolder, "", EIO, 4), EIO, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = dir / ("case" + std::to_string(n++));
    std::filesystem::create_directory(folder);
    const auto dat = folder / "x.dat";
    ws.DataFileName = dat.string();
    ws.Data = oldSet;
    ASSERT_TRUE(SaveDataFile(ws).ok());
    ws.Data = newSet;
    const Status r = SaveDataFile(ws, c.faults);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, "file error.");
    EXPECT_NE(r.error().detail.find(std::strerror(c.err)), std::string::npos) << r.error().detail;
    EXPECT_TRUE(DataSetModified(ws));  // the saved copy is still the old data
    const auto names = [&] {
      std::set<std::string> list;
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != kFolderLockFileName) list.insert(e.path().filename().string());
      return list;
    };
    const std::set<std::string> pair = {"x.dat", "x.fre"};
    if (!c.newPairStands) {
      EXPECT_EQ(names(), pair);  // nothing new left behind
    }

    Workspace other;
    ASSERT_TRUE(OpenDataFile(other, dat).ok());
    const RadioDataSet& expected = c.newPairStands ? newSet : oldSet;
    EXPECT_EQ(other.Data.Channels, expected.Channels);
    EXPECT_EQ(other.Data.Option, expected.Option);
    EXPECT_EQ(names(), pair);
    EXPECT_EQ(Read(dat), PackSettingsRecord(expected));
    EXPECT_EQ(Read(folder / "x.fre"), PackChannelFile(expected));
  }
}

// The states a save killed at each moment leaves on disk, built by hand: opening finishes a
// save whose settings file was pending and undoes one that had not got so far; our stray
// temporaries go, other files stay.
TEST_F(DataFilesTest, OpeningFinishesOrUndoesASaveThatWasKilled) {
  RadioDataSet oldSet = FilledDataSet(49), newSet = FilledDataSet(49);
  oldSet.Channels.resize(2);
  newSet.Channels.resize(4);
  newSet.Channels[0].Name = "NEW";
  newSet.Option.PowerOnText = "NEW";
  const std::string oldDat = PackSettingsRecord(oldSet), oldFre = PackChannelFile(oldSet);
  const std::string newDat = PackSettingsRecord(newSet), newFre = PackChannelFile(newSet);
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    bool newPairStands;
  };
  const Case cases[] = {
      {"killed between the two renames",
       {{"x.dat", oldDat}, {"x.fre", newFre}, {"x.dat.pending", newDat}},
       true},
      {"killed with both files pending",
       {{"x.dat", oldDat}, {"x.fre", oldFre}, {"x.fre.pending", newFre}, {"x.dat.pending", newDat}},
       true},
      {"killed before the settings file was pending",
       {{"x.dat", oldDat},
        {"x.fre", oldFre},
        {"x.fre.pending", newFre},
        {".x.dat.tmp-Ab12Cd", newDat}},
       false},
      {"killed while writing the temporaries",
       {{"x.dat", oldDat},
        {"x.fre", oldFre},
        {".x.fre.tmp-Zz9Yy8", newFre},
        {".x.dat.tmp-Qq1Ww2", "partial"}},
       false},
  };
  const std::map<std::string, std::string> others = {
      {"x.dat.bak", "mine"}, {".x.dat.backup", "mine too"}, {".x.dat.Ab12Cd", "and mine"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = dir / ("case" + std::to_string(n++));
    std::filesystem::create_directory(folder);
    for (const auto& [name, bytes] : c.files) Write(folder / name, bytes);
    for (const auto& [name, bytes] : others) Write(folder / name, bytes);

    Workspace other;
    ASSERT_TRUE(OpenDataFile(other, folder / "x.dat").ok());
    const RadioDataSet& expected = c.newPairStands ? newSet : oldSet;
    EXPECT_EQ(other.Data.Channels, expected.Channels);
    EXPECT_EQ(other.Data.Option, expected.Option);
    std::map<std::string, std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().filename() != kFolderLockFileName)
        after[e.path().filename().string()] = Read(e.path());
    std::map<std::string, std::string> want = others;
    want["x.dat"] = PackSettingsRecord(expected);
    want["x.fre"] = PackChannelFile(expected);
    std::set<std::string> names, wantedNames;
    for (const auto& [name, bytes] : after) names.insert(name);
    for (const auto& [name, bytes] : want) wantedNames.insert(name);
    EXPECT_EQ(names, wantedNames);
    for (const auto& [name, bytes] : want) EXPECT_TRUE(after[name] == bytes) << name;
  }

  // On a folder that can't be changed the pending files are read in place of the pair.
  if (testing::FolderPermissionsBind()) {
    const auto folder = dir / "readonly";
    std::filesystem::create_directory(folder);
    Write(folder / "x.dat", oldDat);
    Write(folder / "x.fre", newFre);
    Write(folder / "x.dat.pending", newDat);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Workspace other;
    ASSERT_TRUE(OpenDataFile(other, folder / "x.dat").ok());
    EXPECT_EQ(other.Data.Channels, newSet.Channels);
  }
}

// A replaced pair keeps its permissions (a private pair stays private, a read-only one
// read-only); a new pair follows the umask.
TEST_F(DataFilesTest, SavingKeepsThePermissionsOfThePair) {
  TR716_POSIX_ONLY("Windows files have no permission bits and no umask");
#ifndef _WIN32
  auto mode = [](const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
  };
  ResetDataSet(ws);
  ws.Data.Channels = {DefaultChannel(ws.Identity)};
  ws.DataFileName = (dir / "p.dat").string();
  for (unsigned m : {0600u, 0444u, 0640u}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(SaveDataFile(ws).ok());
    ASSERT_EQ(::chmod((dir / "p.dat").c_str(), m), 0);
    ASSERT_EQ(::chmod((dir / "p.fre").c_str(), m), 0);
    ws.Data.Channels[0].Name = "M" + std::to_string(m);
    ASSERT_TRUE(SaveDataFile(ws).ok());
    EXPECT_EQ(mode(dir / "p.dat"), m);
    EXPECT_EQ(mode(dir / "p.fre"), m);
    EXPECT_EQ(Read(dir / "p.fre"), PackChannelFile(ws.Data));
  }
  const mode_t old = ::umask(027);
  ws.DataFileName = (dir / "new.dat").string();
  const Status saved = SaveDataFile(ws);
  ::umask(old);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(mode(dir / "new.dat"), 0640u);
  EXPECT_EQ(mode(dir / "new.fre"), 0640u);
#endif
}

TEST_F(DataFilesTest, TheFileErrorSpeaksTheLanguageOfTheWorkspace) {
  ws.Language.LanguageIndex = 2;
  const Status r = OpenDataFile(ws, dir / "missing.dat");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().text, "文件错误。");
  EXPECT_EQ(r.error().TwoLines(), "文件错误。\n" + (dir / "missing.dat").string() +
                                      ": cannot open: No such file or directory");
}

// Saves and opens of one pair running at once, as two programs (or a program and a script)
// would: every open sees one whole save, old or new, never settings of one save beside the
// channels of another, and the pair that stands at the end is one that a save called saved.
TEST_F(DataFilesTest, SavesAndOpensOfOnePairAtOnceNeverMix) {
  const auto path = dir / "shared.dat";
  // Each save writes its own mark into the power-on text and every channel name, and a channel
  // count of its own, so that a mix shows in any of the three.
  auto dataFor = [](const std::string& mark, std::size_t count) {
    RadioDataSet d = FilledDataSet(49);
    d.Option.PowerOnText = mark;
    d.Channels.resize(count);
    for (auto& c : d.Channels) c.Name = mark;
    return d;
  };
  {
    Workspace first;
    first.Data = dataFor("W0-0", 1);
    first.DataFileName = path.string();
    ASSERT_TRUE(SaveDataFile(first).ok());
  }
  std::mutex guard;
  std::set<std::string> saved{"W0-0"};
  std::vector<std::string> problems;
  std::atomic<int> savers{2};
  auto note = [&](std::string what) {
    std::lock_guard<std::mutex> hold(guard);
    problems.push_back(std::move(what));
  };
  auto saver = [&](int who) {
    Workspace w;
    w.DataFileName = path.string();
    for (int i = 0; i < 25; ++i) {
      const std::string mark = "W" + std::to_string(who) + "-" + std::to_string(i);
      w.Data = dataFor(mark, 1 + static_cast<std::size_t>((i * 7 + who) % 9));
      if (const Status s = SaveDataFile(w); s) {
        std::lock_guard<std::mutex> hold(guard);
        saved.insert(mark);
      } else {
        note("save " + mark + " failed: " + s.error().OneLine());
      }
    }
    --savers;
  };
  auto checkWhole = [&](const RadioDataSet& d, const std::string& how) {
    const std::string mark = d.Option.PowerOnText;
    for (const auto& c : d.Channels)
      if (c.Name != mark)
        return note(how + ": settings of " + mark + " beside a channel of " + c.Name);
    const int who = mark[1] - '0', i = std::stoi(mark.substr(3));
    const std::size_t count = who == 0 ? 1 : 1 + static_cast<std::size_t>((i * 7 + who) % 9);
    if (d.Channels.size() != count) note(how + ": " + mark + " with a wrong channel count");
  };
  auto opener = [&] {
    for (int i = 0; i < 400 && savers > 0; ++i) {
      Workspace w;
      if (const Status s = OpenDataFile(w, path); !s) {
        note("open failed: " + s.error().OneLine());
        continue;
      }
      checkWhole(w.Data, "open");
    }
  };
  std::vector<std::thread> threads;
  threads.emplace_back(saver, 1);
  threads.emplace_back(saver, 2);
  threads.emplace_back(opener);
  threads.emplace_back(opener);
  for (auto& t : threads) t.join();
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();

  RadioDataSet standing;
  ASSERT_TRUE(ReadDataFilePair(path, standing).ok());
  checkWhole(standing, "at the end");
  EXPECT_TRUE(saved.count(standing.Option.PowerOnText)) << standing.Option.PowerOnText;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "shared.dat" || e.path().filename() == "shared.fre" ||
                e.path().filename() == "data" || e.path().filename() == kFolderLockFileName)
        << e.path();
}

// While another program holds the pair's folder, a save and an open wait, then give up with a
// message that names the file and says what to do; nothing is written.
TEST_F(DataFilesTest, ABusyPairIsLeftAloneWithAMessage) {
  ResetDataSet(ws);
  ws.DataFileName = (dir / "busy.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  const std::string before = Read(dir / "busy.dat");
  LockResult held = TakeFolderLock(dir, std::chrono::milliseconds(0));
  ASSERT_TRUE(held.ok());
  ws.Data.Option.PowerOnText = "LATER";
  const Status saved = SaveDataFile(ws);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().detail.find("busy.dat: another program is saving or opening"),
            std::string::npos)
      << saved.error().detail;
  Workspace other;
  EXPECT_FALSE(OpenDataFile(other, dir / "busy.dat").ok());
  held = {};
  EXPECT_EQ(Read(dir / "busy.dat"), before);
  EXPECT_TRUE(DataSetModified(ws));
}

// A save whose staged channel file is taken away before it lands (by a program that does not
// take the lock) fails with a message; it never puts its settings beside the old channels.
TEST_F(DataFilesTest, ASaveWhoseStagedChannelFileVanishedFails) {
  RadioDataSet oldSet = FilledDataSet(49);
  oldSet.Channels.resize(2);
  ws.Data = oldSet;
  ws.DataFileName = (dir / "v.dat").string();
  ASSERT_TRUE(SaveDataFile(ws).ok());
  ws.Data.Channels.resize(5);
  ws.Data.Option.PowerOnText = "NEW";
  bool settingsStaged = false;
  const FileFaults thief = [&](FileStep step, const std::filesystem::path& file) {
    if (step == FileStep::Rename && file.filename() == "v.dat.pending") settingsStaged = true;
    if (step == FileStep::FlushFolder && settingsStaged) {
      std::filesystem::remove(dir / "v.fre.pending");
      settingsStaged = false;
    }
    return 0;
  };
  const Status saved = SaveDataFile(ws, thief);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().detail.find("v.fre.pending: the new channel file vanished"),
            std::string::npos)
      << saved.error().detail;
  EXPECT_EQ(Read(dir / "v.dat"), PackSettingsRecord(oldSet));
  EXPECT_EQ(Read(dir / "v.fre"), PackChannelFile(oldSet));
  EXPECT_FALSE(std::filesystem::exists(dir / "v.dat.pending"));
  EXPECT_TRUE(DataSetModified(ws));
}

// Test data beside a pair are one radio's adjustment. A save that writes none keeps them only
// when the data set came from that same pair; otherwise they are set aside as name.ted.stale
// (and said so), so that a later factory write never takes them for this data's.
TEST_F(DataFilesTest, ASaveOfOtherDataSetsAsideTheTestDataOfThePair) {
  const TestDataBytes radioA{0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xAF};
  const auto x = dir / "x.dat";
  const auto y = dir / "y.dat";
  struct Case {
    const char* how;
    std::function<void(Workspace&)> came;  // how the data set to save came about
    bool factory;
    bool kept;
  };
  const Case cases[] = {
      {"opened from the pair and edited",
       [&](Workspace& w) { ASSERT_TRUE(OpenDataFile(w, x).ok()); }, false, true},
      {"read from a radio (not in factory mode)",
       [&](Workspace& w) {
         w.NeverSaved = true;
         w.UnsavedRead = true;
       },
       false, false},
      {"opened from another pair", [&](Workspace& w) { ASSERT_TRUE(OpenDataFile(w, y).ok()); },
       false, false},
      {"a new data set", [&](Workspace& w) { w.NeverSaved = true; }, false, false},
      {"opened without test data in factory mode, from another pair",
       [&](Workspace& w) { ASSERT_TRUE(OpenDataFile(w, y).ok()); }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    for (const auto& p : std::filesystem::directory_iterator(dir))
      if (p.path().filename() != "data") std::filesystem::remove(p.path());
    {
      Workspace factory;
      factory.FactoryMode = true;
      ResetDataSet(factory);
      factory.TestData = radioA;
      factory.TestDataKnown = true;
      factory.DataFileName = x.string();
      ASSERT_TRUE(SaveDataFile(factory).ok());
      factory.DataFileName = y.string();
      factory.TestDataKnown = false;
      ASSERT_TRUE(SaveDataFile(factory).ok());
      ASSERT_FALSE(std::filesystem::exists(dir / "y.ted"));
    }
    Workspace w;
    w.FactoryMode = c.factory;
    ResetDataSet(w);
    c.came(w);
    w.Data.Option.PowerOnText = "EDITED";
    w.DataFileName = x.string();
    SaveNotes notes;
    ASSERT_TRUE(SaveDataFile(w, {}, &notes).ok());
    const auto ted = dir / "x.ted";
    if (c.kept) {
      EXPECT_EQ(Read(ted).size(), 16u);
      EXPECT_FALSE(notes.staleTestData);
    } else {
      EXPECT_FALSE(std::filesystem::exists(ted));
      ASSERT_TRUE(notes.staleTestData);
      EXPECT_EQ(*notes.staleTestData, dir / "x.ted.stale");
      EXPECT_EQ(Read(dir / "x.ted.stale"), std::string(radioA.begin(), radioA.end()));
    }
  }
}

}  // namespace
}  // namespace tr716
