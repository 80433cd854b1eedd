#include "files/data_file.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "base/record_packing.h"
#include "image/workspace.h"
#include "model/record_rows.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_file.h"
#include "signalling/signalling_fields.h"
#include "signalling/signalling_file_blocks.h"

namespace tr716 {

namespace {

using namespace datafile;

// The blocks follow one another without gaps, each as long as its record.
constexpr bool Follows(Block next, Block previous) {
  return next.offset == previous.offset + previous.size;
}
static_assert(kBandCode.offset == 0);
static_assert(Follows(kDtmf, kBandCode) && kDtmf.size == kDtmfFileSize);
static_assert(Follows(kTwoTone, kDtmf) && kTwoTone.size == kTwoToneFileSize);
static_assert(Follows(kFiveTone, kTwoTone) && kFiveTone.size == kFiveToneFileSize);
static_assert(Follows(kOption, kFiveTone) && kOption.size == rows::FileSize(kOptionRows));
static_assert(Follows(kScan, kOption) && kScan.size == rows::FileSize(kScanRows));
static_assert(Follows(kAlert, kScan) && kAlert.size == rows::FileSize(kAlertRows));
static_assert(Follows(kChannelCount, kAlert));
static_assert(Follows(kCommBook, kChannelCount) &&
              kCommBook.size == kCommBookEntries * rows::FileSize(kCommBookRows));
static_assert(Follows(kDecodeTime, kCommBook));
static_assert(Follows(kMonitorLock, kDecodeTime) && Follows(kBandSwitchUnlock, kMonitorLock));
static_assert(kBandSwitchUnlock.offset + kBandSwitchUnlock.size == kSettingsSize);
static_assert(kChannelRecordSize == rows::FileSize(kChannelRows));

constexpr std::size_t kTestDataSize = 16;

Error Bad(const std::filesystem::path& file, const std::string& why) {
  return MakeError(kFileErrorText, file.empty() ? why : file.string() + ": " + why);
}

// The same error in the words of the workspace's language.
Error InLanguage(const Workspace& ws, Error error) {
  error.text = ws.Builtin(BuiltinText::FileError);
  return error;
}

bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

bool EndsWithDat(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".dat";
}

// The test data beside a data file: `out` stays empty when there is none; an error when it is
// there but is not a whole test data file.
Status ReadTestDataBeside(const std::filesystem::path& settingsPath,
                          std::optional<TestDataBytes>& out) {
  out.reset();
  const auto path = TestDataPath(settingsPath);
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return {};
  Result<TestDataBytes> bytes = ReadTestDataFile(path);
  if (!bytes) return bytes.error();
  out = *bytes;
  return {};
}

// Removes what saves of this pair that never finished left: our temporaries of both files.
void RemoveStrayTemporaries(const std::filesystem::path& settingsPath) {
  const std::string dat = settingsPath.filename().string();
  const std::string fre = ChannelFilePath(settingsPath).filename().string();
  const std::filesystem::path folder =
      settingsPath.has_parent_path() ? settingsPath.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::vector<std::filesystem::path> strays;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if ((IsTemporaryNameOf(name, dat) || IsTemporaryNameOf(name, fre)) && it->is_regular_file(ec))
      strays.push_back(it->path());
  }
  for (const auto& stray : strays) std::filesystem::remove(stray, ec);
}

// The second half of a save: the pending files take their real names, channel file first.
// A recovery may find the channel file already in its place (cut off between the two
// renames); a save that staged both files must find its own channel file still pending, or
// its settings would stand beside someone else's channels.
enum class ChannelStaged { Required, MayBeInPlace };
Status CompletePendingPair(const std::filesystem::path& settingsPath, const FileFaults& faults,
                           ChannelStaged staged) {
  const auto pendingChannels = PendingChannelPath(settingsPath);
  const auto pendingSettings = PendingSettingsPath(settingsPath);
  if (IsRegularFile(pendingChannels)) {
    if (Status s = RenameAndFlush(pendingChannels, ChannelFilePath(settingsPath), faults); !s)
      return s;
  } else if (staged == ChannelStaged::Required) {
    std::error_code ec;
    std::filesystem::remove(pendingSettings, ec);
    return Bad(pendingChannels,
               "the new channel file vanished before it took its place (another program "
               "removed it); the data file was not replaced, save again");
  }
  return RenameAndFlush(pendingSettings, settingsPath, faults);
}

// What FinishInterruptedSave does, for a caller that holds the pair's lock.
Status FinishInterruptedSaveLocked(const std::filesystem::path& settingsPath,
                                   const FileFaults& faults) {
  Status status;
  if (IsRegularFile(PendingSettingsPath(settingsPath))) {
    // The save had written both files whole: it counts as done.
    status = CompletePendingPair(settingsPath, faults, ChannelStaged::MayBeInPlace);
  } else if (IsRegularFile(PendingChannelPath(settingsPath))) {
    // Cut off before the settings file was ready: the old pair stands.
    status = RemoveAndFlush(PendingChannelPath(settingsPath), faults);
  }
  RemoveStrayTemporaries(settingsPath);
  return status;
}

// The lock of a pair (its folder), for whoever reads or changes its files.
LockResult LockPair(const std::filesystem::path& settingsPath) {
  const std::filesystem::path folder =
      settingsPath.has_parent_path() ? settingsPath.parent_path() : std::filesystem::path(".");
  LockResult lock = TakeFolderLock(folder, kPairLockWait);
  if (lock.failure && lock.failure->why == LockFailure::Busy)
    lock.failure->error.detail = settingsPath.string() +
                                 ": another program is saving or opening a data file in the "
                                 "same folder; try again when it has finished";
  return lock;
}

Status ReadPair(const std::filesystem::path& path, ShortChannelFile shortFile, RadioDataSet& out) {
  if (Status s = CheckDataFileName(path); !s) return s;
  // A reader must never see half of a save: it holds the pair's lock while it reads, and
  // finishes (or undoes) a save that was cut off. When that fails (a read-only medium), the
  // pending files are read in place of the pair they replace.
  LockResult lock = LockPair(path);
  if (lock.failure && lock.failure->why == LockFailure::Busy) return lock.failure->error;
  if (lock.ok()) (void)FinishInterruptedSaveLocked(path, {});
  std::filesystem::path settingsFile = path, channelFile = ChannelFilePath(path);
  if (IsRegularFile(PendingSettingsPath(path))) {
    settingsFile = PendingSettingsPath(path);
    if (IsRegularFile(PendingChannelPath(path))) channelFile = PendingChannelPath(path);
  }
  // One byte more than a record, to tell a longer file from a good one.
  Result<std::string> settings = ReadWholeFile(settingsFile, kSettingsSize + 1);
  if (!settings) return settings.error();
  std::string channels;
  if (settings->size() != kSettingsSize)
    return UnpackDataFilePair(*settings, channels, path, out, shortFile);
  filepack::Reader countField(std::string_view(*settings).substr(kChannelCount.offset, 2));
  const int count = countField.Int16();
  Status channelRead;
  if (count > 0 && count <= static_cast<int>(kMaxChannels)) {
    std::error_code ec;
    if (std::filesystem::symlink_status(channelFile, ec).type() ==
        std::filesystem::file_type::not_found) {
      channelRead =
          Bad(channelFile, "the channel file is missing (the data file counts " +
                               std::to_string(count) + (count == 1 ? " channel)" : " channels)"));
    } else if (Result<std::string> read = ReadWholeFile(
                   channelFile, static_cast<std::size_t>(count) * kChannelRecordSize)) {
      channels = std::move(*read);
    } else {
      channelRead = read.error();
    }
  }
  Status r = UnpackDataFilePair(*settings, channels, path, out, shortFile);
  // A missing or unreadable channel file is the better reason than "holds 0 records".
  if (!r && !channelRead) return channelRead;
  return r;
}

// The test data beside `path` were saved with (or opened beside) the working data set.
bool TestDataBelongsTo(const Workspace& ws, const std::filesystem::path& path) {
  if (ws.NeverSaved || ws.UnsavedRead || ws.PairFile.empty()) return false;
  return ws.PairFile == std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

Status CheckDataFileName(const std::filesystem::path& settingsPath) {
  if (settingsPath.empty()) return Bad(settingsPath, "no file name given");
  if (!EndsWithDat(settingsPath.filename().string()))
    return Bad(settingsPath,
               "not a data file name (a data file is named NAME.dat, its channel "
               "file NAME.fre)");
  return {};
}

std::filesystem::path ChannelFilePath(const std::filesystem::path& settingsPath) {
  std::string s = settingsPath.string();
  if (!EndsWithDat(settingsPath.filename().string())) return s + ".fre";
  s.replace(s.size() - 4, 4, ".fre");
  return s;
}

std::filesystem::path TestDataPath(const std::filesystem::path& settingsPath) {
  std::string s = settingsPath.string();
  if (!EndsWithDat(settingsPath.filename().string())) return s + ".ted";
  s.replace(s.size() - 4, 4, ".ted");
  return s;
}

Result<TestDataBytes> ReadTestDataFile(const std::filesystem::path& tedPath) {
  // One byte more than the record, to tell a longer file from a good one.
  Result<std::string> bytes = ReadWholeFile(tedPath, kTestDataSize + 1);
  if (!bytes) return bytes.error();
  if (bytes->size() != kTestDataSize)
    return Bad(tedPath, "not a test data file (" + std::to_string(bytes->size()) +
                            " bytes; a test data file has 16)");
  TestDataBytes data{};
  std::copy_n(bytes->begin(), kTestDataSize, data.begin());
  return data;
}

Status WriteTestDataFile(const std::filesystem::path& tedPath, const TestDataBytes& bytes,
                         const FileFaults& faults) {
  if (Status s = CheckReplaceable(tedPath); !s) return s;
  return WriteFileAtomically(tedPath, std::span<const std::uint8_t>(bytes), faults);
}

std::filesystem::path PendingSettingsPath(const std::filesystem::path& settingsPath) {
  return settingsPath.string() + ".pending";
}

std::filesystem::path PendingChannelPath(const std::filesystem::path& settingsPath) {
  return ChannelFilePath(settingsPath).string() + ".pending";
}

Status FinishInterruptedSave(const std::filesystem::path& settingsPath, const FileFaults& faults) {
  LockResult lock = LockPair(settingsPath);
  if (!lock.ok()) return lock.failure->error;
  return FinishInterruptedSaveLocked(settingsPath, faults);
}

std::string PackSettingsRecord(const RadioDataSet& data) {
  std::string bytes;
  bytes.reserve(kSettingsSize);
  filepack::Writer out(bytes);
  out.Int16(data.BandCode);
  bytes += PackDtmfFileBlock(data.Dtmf);
  bytes += PackTwoToneFileBlock(data.TwoTone);
  PackFiveToneRecord(out, data.FiveTone);
  rows::Pack(out, data.Option, kOptionRows);
  rows::Pack(out, data.Scan, kScanRows);
  rows::Pack(out, data.Alert, kAlertRows);
  out.Int16(static_cast<std::int16_t>(data.Channels.size()));
  for (const auto& entry : data.CommBook) rows::Pack(out, entry, kCommBookRows);
  out.Byte(data.DecodeTime);
  out.Byte(data.MonitorLock);
  out.Byte(data.BandSwitchUnlock);
  return bytes;
}

std::string PackChannelFile(const RadioDataSet& data) {
  std::string bytes;
  bytes.reserve(data.Channels.size() * kChannelRecordSize);
  filepack::Writer out(bytes);
  for (const auto& channel : data.Channels) rows::Pack(out, channel, kChannelRows);
  return bytes;
}

Status UnpackDataFilePair(std::string_view settings, std::string_view channels,
                          const std::filesystem::path& settingsPath, RadioDataSet& out,
                          ShortChannelFile shortFile) {
  if (settings.size() != kSettingsSize)
    return Bad(settingsPath, "not a data file (" + std::to_string(settings.size()) +
                                 " bytes; a data file has " + std::to_string(kSettingsSize) + ")");
  RadioDataSet data;
  filepack::Reader in(settings);
  data.BandCode = in.Int16();
  data.Dtmf = UnpackDtmfFileBlock(settings.substr(kDtmf.offset, kDtmf.size));
  data.TwoTone = UnpackTwoToneFileBlock(settings.substr(kTwoTone.offset, kTwoTone.size));
  in = filepack::Reader(settings.substr(kFiveTone.offset));  // on after the two blocks
  UnpackFiveToneRecord(in, data.FiveTone);
  rows::Unpack(in, data.Option, kOptionRows);
  rows::Unpack(in, data.Scan, kScanRows);
  rows::Unpack(in, data.Alert, kAlertRows);
  const int count = in.Int16();
  for (auto& entry : data.CommBook) rows::Unpack(in, entry, kCommBookRows);
  data.DecodeTime = in.Byte();
  data.MonitorLock = in.Byte();
  data.BandSwitchUnlock = in.Byte();

  if (count < 0 || count > static_cast<int>(kMaxChannels))
    return Bad(settingsPath, "channel count " + std::to_string(count) + " outside 0.." +
                                 std::to_string(kMaxChannels));
  const auto channelPath = ChannelFilePath(settingsPath);
  std::size_t records = static_cast<std::size_t>(count);
  const std::size_t present = channels.size() / kChannelRecordSize;
  if (present < records) {
    if (shortFile == ShortChannelFile::Error)
      return Bad(channelPath, "holds " + std::to_string(present) +
                                  " channel records, the data file needs " + std::to_string(count));
    records = present;
  }
  std::bitset<kMaxChannels + 1> seen;
  data.Channels.resize(records);
  filepack::Reader ch(channels);
  for (std::size_t i = 0; i < records; ++i) {
    ChannelRecord& c = data.Channels[i];
    rows::Unpack(ch, c, kChannelRows);
    if (c.ChannelNo < 1 || c.ChannelNo > static_cast<int>(kMaxChannels))
      return Bad(channelPath, "record " + std::to_string(i + 1) + " has channel number " +
                                  std::to_string(c.ChannelNo) + " outside 1.." +
                                  std::to_string(kMaxChannels));
    if (seen[static_cast<std::size_t>(c.ChannelNo)])
      return Bad(channelPath,
                 "channel number " + std::to_string(c.ChannelNo) + " appears more than once");
    seen.set(static_cast<std::size_t>(c.ChannelNo));
  }
  out = std::move(data);
  return {};
}

Status ReadDataFilePair(const std::filesystem::path& path, RadioDataSet& out,
                        ShortChannelFile shortFile) {
  return ReadPair(path, shortFile, out);
}

std::filesystem::path StaleTestDataPath(const std::filesystem::path& settingsPath) {
  return TestDataPath(settingsPath).string() + ".stale";
}

std::string SaveNotesText(const Workspace& ws, const SaveNotes& notes) {
  if (!notes.staleTestData) return {};
  std::string text = ws.LangText(8025);
  if (text.empty())
    text =
        "The test data file beside this data file held the adjustment values of the radio the "
        "old data came from; it was set aside as";
  return text + " " + notes.staleTestData->string();
}

Status SaveDataFile(Workspace& ws, const FileFaults& faults, SaveNotes* notes) {
  if (notes) notes->staleTestData.reset();
  const std::filesystem::path path = ws.DataFileName;
  const auto channelPath = ChannelFilePath(path);
  auto fail = [&ws](Error e) -> Status { return InLanguage(ws, std::move(e)); };
  // Everything that can be known before writing is checked first, so that a refused save
  // leaves no new file behind.
  if (Status s = CheckDataFileName(path); !s) return fail(s.error());
  if (ws.Data.Channels.size() > kMaxChannels)
    return fail(Bad(path, "more than " + std::to_string(kMaxChannels) + " channels"));
  for (const auto& target :
       {path, channelPath, PendingSettingsPath(path), PendingChannelPath(path)})
    if (Status s = CheckReplaceable(target); !s) return fail(s.error());
  // Test data that came from no radio, no test data file and no edit (the start value, or a
  // file opened without its test data) are nobody's calibration: no test data file is made
  // of them, so that opening the pair again never takes them for a radio's.
  const bool saveTestData =
      ws.FactoryMode && (ws.TestDataKnown || ws.TestData != ws.TestDataFileCopy);
  if (saveTestData)
    if (Status s = CheckReplaceable(TestDataPath(path)); !s) return fail(s.error());
  // Held until the last rename, so that no other save or open of this pair runs meanwhile.
  LockResult lock = LockPair(path);
  if (!lock.ok()) return fail(lock.failure->error);
  // A pending pair of an earlier save must land (or go) before this save names its own.
  if (Status s = FinishInterruptedSaveLocked(path, faults); !s) return fail(s.error());
  const bool staleTestData =
      !saveTestData && !TestDataBelongsTo(ws, path) && IsRegularFile(TestDataPath(path));

  RadioDataSet record = ws.Data;
  record.BandCode = ws.Identity.BandCode;
  Result<std::filesystem::path> channelTemp =
      WriteTemporaryBeside(channelPath, PackChannelFile(record), faults);
  if (!channelTemp) return fail(channelTemp.error());
  Result<std::filesystem::path> settingsTemp =
      WriteTemporaryBeside(path, PackSettingsRecord(record), faults);
  if (!settingsTemp) {
    std::filesystem::remove(*channelTemp);
    return fail(settingsTemp.error());
  }
  // The test data go first: should they fail, the old pair stands beside its old test data.
  if (saveTestData) {
    if (Status s = WriteTestDataFile(TestDataPath(path), ws.TestData, faults); !s) {
      std::error_code ec;
      std::filesystem::remove(*channelTemp, ec);
      std::filesystem::remove(*settingsTemp, ec);
      return fail(s.error());
    }
  }
  // Another radio's adjustment must not stay beside this data: set aside before the pair
  // takes its place, so that a cut-off save never leaves the new pair beside it.
  if (staleTestData) {
    if (Status s = RenameAndFlush(TestDataPath(path), StaleTestDataPath(path), faults); !s) {
      std::error_code ec;
      std::filesystem::remove(*channelTemp, ec);
      std::filesystem::remove(*settingsTemp, ec);
      return fail(s.error());
    }
    if (notes) notes->staleTestData = StaleTestDataPath(path);
  }
  // Until name.dat.pending stands, the old pair is the pair: a failure removes what is new.
  const auto pendingSettings = PendingSettingsPath(path),
             pendingChannels = PendingChannelPath(path);
  Status staged = RenameAndFlush(*channelTemp, pendingChannels, faults);
  if (staged) staged = RenameAndFlush(*settingsTemp, pendingSettings, faults);
  if (!staged) {
    std::error_code ec;
    for (const auto& file : {*channelTemp, *settingsTemp, pendingSettings, pendingChannels})
      std::filesystem::remove(file, ec);
    return fail(staged.error());
  }
  if (Status s = CompletePendingPair(path, faults, ChannelStaged::Required); !s) {
    if (!IsRegularFile(pendingSettings)) return fail(s.error());
    Error e = s.error();
    e.detail += " (the new data waits in " + pendingSettings.filename().string() +
                " and is taken over when the file is next opened)";
    return fail(std::move(e));
  }
  CommitSavedCopy(ws);
  ws.NeverSaved = false;
  ws.PairFile = std::filesystem::absolute(path).lexically_normal().string();
  return {};
}

Status OpenDataFile(Workspace& ws, const std::filesystem::path& path, OpenNotes* notes) {
  RadioDataSet data;
  if (Status r = ReadPair(path, ShortChannelFile::Error, data); !r)
    return InLanguage(ws, r.error());
  if (notes) notes->testData.reset();
  if (ws.FactoryMode) {
    // The data set opens whatever its test data file says; without a good one the test data
    // keep their value but are no longer taken for this radio's.
    std::optional<TestDataBytes> testData;
    Status r = ReadTestDataBeside(path, testData);
    if (r && !testData)
      r = Bad(TestDataPath(path), "there is no test data file beside the data file");
    if (testData) {
      ws.TestDataFileCopy = *testData;
      ws.TestDataFileCopyKnown = true;
    } else {
      ws.TestDataFileCopyKnown = false;
      if (notes) notes->testData = InLanguage(ws, r.error());
    }
  }
  ws.Saved = std::move(data);
  InstallSavedCopy(ws);
  ws.DataFileName = path.string();
  ws.NeverSaved = false;
  ws.PairFile = std::filesystem::absolute(path).lexically_normal().string();
  return {};
}

Status LoadTestDataBeside(Workspace& ws, const std::filesystem::path& settingsPath) {
  std::optional<TestDataBytes> testData;
  if (Status r = ReadTestDataBeside(settingsPath, testData); !r) return r;
  if (testData) {
    ws.TestDataFileCopy = *testData;
    ws.TestDataFileCopyKnown = true;
  }
  return {};
}

void CommitSavedCopy(Workspace& ws) {
  ws.Data.BandCode = ws.Identity.BandCode;
  ws.Saved = ws.Data;
  ws.UnsavedRead = false;
  if (ws.FactoryMode) {
    ws.TestDataFileCopy = ws.TestData;
    ws.TestDataFileCopyKnown = ws.TestDataKnown;
  }
}

void InstallSavedCopy(Workspace& ws) {
  ws.Data = ws.Saved;
  ws.UnsavedRead = false;
  ws.Identity.SetBand(ws.Saved.BandCode);
  if (ws.FactoryMode) {
    ws.TestData = ws.TestDataFileCopy;
    ws.TestDataKnown = ws.TestDataFileCopyKnown;
  }
}

bool DataSetModified(const Workspace& ws) {
  if (ws.UnsavedRead) return true;
  // The adjustment bytes are kept in the .ted beside the data file: a change is one to save.
  if (ws.FactoryMode && ws.TestData != ws.TestDataFileCopy) return true;
  const RadioDataSet& work = ws.Data;
  const RadioDataSet& saved = ws.Saved;
  if (saved.BandCode != ws.Identity.BandCode || saved.Channels.size() != work.Channels.size() ||
      saved.DecodeTime != work.DecodeTime)
    return true;
  for (std::size_t i = 0; i < saved.Channels.size(); ++i) {
    const ChannelRecord& s = saved.Channels[i];
    const ChannelRecord* w = &work.Channels[i];
    if (w->ChannelNo != s.ChannelNo) {
      const auto it =
          std::find_if(work.Channels.begin(), work.Channels.end(),
                       [&](const ChannelRecord& c) { return c.ChannelNo == s.ChannelNo; });
      if (it == work.Channels.end()) return true;
      w = &*it;
    }
    if (!rows::Same(*w, s, kChannelRows)) return true;
  }
  if (!SameValues(work.Dtmf, saved.Dtmf) || !SameValues(work.TwoTone, saved.TwoTone) ||
      !SameFiveToneRecord(work.FiveTone, saved.FiveTone))
    return true;
  if (!rows::Same(work.Option, saved.Option, kOptionRows) ||
      work.MonitorLock != saved.MonitorLock || work.BandSwitchUnlock != saved.BandSwitchUnlock)
    return true;
  if (!rows::Same(work.Scan, saved.Scan, kScanRows) ||
      !rows::Same(work.Alert, saved.Alert, kAlertRows))
    return true;
  for (std::size_t i = 0; i < kCommBookEntries; ++i)
    if (!rows::Same(work.CommBook[i], saved.CommBook[i], kCommBookRows)) return true;
  return false;
}

}  // namespace tr716
