#include "files/data_file.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "files/record_fields.h"
#include "base/record_packing.h"
#include "model/value_encodings.h"
#include "model/workspace.h"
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
static_assert(Follows(kOption, kFiveTone) && kOption.size == PackedSize(kOptionFields));
static_assert(Follows(kScan, kOption) && kScan.size == PackedSize(kScanFields));
static_assert(Follows(kAlert, kScan) && kAlert.size == PackedSize(kAlertFields));
static_assert(Follows(kChannelCount, kAlert));
static_assert(Follows(kCommBook, kChannelCount) &&
              kCommBook.size == kCommBookEntries * PackedSize(kCommBookFields));
static_assert(Follows(kDecodeTime, kCommBook));
static_assert(Follows(kMonitorLock, kDecodeTime) && Follows(kBandSwitchUnlock, kMonitorLock));
static_assert(kBandSwitchUnlock.offset + kBandSwitchUnlock.size == kSettingsSize);
static_assert(kChannelRecordSize == PackedSize(kChannelFields));

constexpr std::size_t kTestDataSize = 16;

FileResult Error(const std::filesystem::path& file, const std::string& why) {
  return {false, file.string() + ": " + why};
}

// Reads at most `limit` bytes, so that a huge file named by mistake is not read whole.
FileResult ReadPrefix(const std::filesystem::path& file, std::size_t limit, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Error(file, "is a folder, not a file");
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error(file, std::string("cannot open: ") + std::strerror(errno ? errno : ENOENT));
  bytes.resize(limit);
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) return Error(file, "cannot read the file");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return {};
}

std::filesystem::path TestDataPath(const std::filesystem::path& settingsPath) {
  // radio.dat -> radio.ted: the name without its last four characters, then ".ted".
  std::string s = settingsPath.string();
  if (s.size() > 4) s.erase(s.size() - 4);
  return s + ".ted";
}

// The test data beside a data file: `out` stays empty when there is none; an error when it is
// there but cannot be read whole.
FileResult ReadTestData(const std::filesystem::path& settingsPath,
                        std::optional<std::array<std::uint8_t, kTestDataSize>>& out) {
  out.reset();
  const auto path = TestDataPath(settingsPath);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::string bytes;
  if (FileResult r = ReadPrefix(path, kTestDataSize, bytes); !r.ok) return r;
  if (bytes.size() < kTestDataSize) return Error(path, "test data shorter than 16 bytes");
  std::array<std::uint8_t, kTestDataSize> data{};
  std::copy_n(bytes.begin(), kTestDataSize, data.begin());
  out = data;
  return {};
}

void ShowFileError(Workspace& ws) { ws.Prompts->Tell(ws.Builtin(BuiltinText::FileError)); }

FileResult ReadPair(const std::filesystem::path& path, ShortChannelFile shortFile,
                    RadioDataSet& out) {
  const auto channelPath = ChannelFilePath(path);
  if (channelPath == path)
    return Error(path, "a data file name must not end in \"fre\" (it would be its own channel file)");
  std::string settings, channels;
  // One byte more than a record, to tell a longer file from a good one.
  if (FileResult r = ReadPrefix(path, kSettingsSize + 1, settings); !r.ok) return r;
  if (settings.size() != kSettingsSize)
    return UnpackDataFilePair(settings, channels, path, out, shortFile);
  filepack::Reader countField(std::string_view(settings).substr(kChannelCount.offset, 2));
  const int count = countField.Int16();
  FileResult channelRead;
  if (count > 0 && count <= static_cast<int>(kMaxChannels)) {
    channelRead = ReadPrefix(channelPath, static_cast<std::size_t>(count) * kChannelRecordSize, channels);
    if (!channelRead.ok) channels.clear();
  }
  FileResult r = UnpackDataFilePair(settings, channels, path, out, shortFile);
  // A missing channel file is the better reason than "holds 0 records".
  if (!r.ok && !channelRead.ok) return channelRead;
  return r;
}

template <class R>
bool FieldsEqual(const R& a, const R& b, std::span<const RecordField<R>> list,
                 bool (*skip)(const RecordField<R>&) = nullptr) {
  for (const auto& f : list) {
    if (skip && skip(f)) continue;
    if (f.int16 ? a.*f.int16 != b.*f.int16
        : f.byte ? a.*f.byte != b.*f.byte
                 : TrimFixed(a.*f.text) != TrimFixed(b.*f.text))
      return false;
  }
  return true;
}

// Bit 8 of the DCS codes is recomputed on every write; the PTT-ID box and the spare byte
// do not make a channel count as changed.
bool NotCompared(const RecordField<ChannelRecord>& f) {
  return f.int16 == &ChannelRecord::TxDcsHigh || f.int16 == &ChannelRecord::RxDcsHigh ||
         f.int16 == &ChannelRecord::PttId || f.int16 == &ChannelRecord::Spare6;
}

}  // namespace

std::filesystem::path ChannelFilePath(const std::filesystem::path& settingsPath) {
  std::string s = settingsPath.string();
  if (s.size() < 3) return s + ".fre";
  s.replace(s.size() - 3, 3, "fre");
  return s;
}

std::string PackSettingsRecord(const RadioDataSet& data) {
  std::string bytes;
  bytes.reserve(kSettingsSize);
  filepack::Writer out(bytes);
  out.Int16(data.BandCode);
  bytes += PackDtmfFileBlock(data.Dtmf);
  bytes += PackTwoToneFileBlock(data.TwoTone);
  out.Bytes(data.FiveTone.FileBytes);
  PackFields<OptionRecord>(out, data.Option, kOptionFields);
  PackFields<ScanRecord>(out, data.Scan, kScanFields);
  PackFields<AlertRecord>(out, data.Alert, kAlertFields);
  out.Int16(static_cast<std::int16_t>(data.Channels.size()));
  for (const auto& entry : data.CommBook) PackFields<CommBookEntry>(out, entry, kCommBookFields);
  out.Byte(data.DecodeTime);
  out.Byte(data.MonitorLock);
  out.Byte(data.BandSwitchUnlock);
  return bytes;
}

std::string PackChannelFile(const RadioDataSet& data) {
  std::string bytes;
  bytes.reserve(data.Channels.size() * kChannelRecordSize);
  filepack::Writer out(bytes);
  for (const auto& channel : data.Channels)
    PackFields<ChannelRecord>(out, channel, kChannelFields);
  return bytes;
}

FileResult UnpackDataFilePair(std::string_view settings, std::string_view channels,
                              const std::filesystem::path& settingsPath, RadioDataSet& out,
                              ShortChannelFile shortFile) {
  if (settings.size() != kSettingsSize)
    return Error(settingsPath, "not a data file (" + std::to_string(settings.size()) +
                                   " bytes; a data file has " + std::to_string(kSettingsSize) + ")");
  RadioDataSet data;
  filepack::Reader in(settings);
  data.BandCode = in.Int16();
  data.Dtmf = UnpackDtmfFileBlock(settings.substr(kDtmf.offset, kDtmf.size));
  data.TwoTone = UnpackTwoToneFileBlock(settings.substr(kTwoTone.offset, kTwoTone.size));
  in = filepack::Reader(settings.substr(kFiveTone.offset));  // on after the two blocks
  in.Bytes(data.FiveTone.FileBytes);
  UnpackFields<OptionRecord>(in, data.Option, kOptionFields);
  UnpackFields<ScanRecord>(in, data.Scan, kScanFields);
  UnpackFields<AlertRecord>(in, data.Alert, kAlertFields);
  const int count = in.Int16();
  for (auto& entry : data.CommBook) UnpackFields<CommBookEntry>(in, entry, kCommBookFields);
  data.DecodeTime = in.Byte();
  data.MonitorLock = in.Byte();
  data.BandSwitchUnlock = in.Byte();

  if (count < 0 || count > static_cast<int>(kMaxChannels))
    return Error(settingsPath, "channel count " + std::to_string(count) + " outside 0.." +
                                   std::to_string(kMaxChannels));
  const auto channelPath = ChannelFilePath(settingsPath);
  std::size_t records = static_cast<std::size_t>(count);
  const std::size_t present = channels.size() / kChannelRecordSize;
  if (present < records) {
    if (shortFile == ShortChannelFile::Error)
      return Error(channelPath, "holds " + std::to_string(present) + " channel records, the data file needs " +
                                    std::to_string(count));
    records = present;
  }
  std::bitset<kMaxChannels + 1> seen;
  data.Channels.resize(records);
  filepack::Reader ch(channels);
  for (std::size_t i = 0; i < records; ++i) {
    ChannelRecord& c = data.Channels[i];
    UnpackFields<ChannelRecord>(ch, c, kChannelFields);
    if (c.ChannelNo < 1 || c.ChannelNo > static_cast<int>(kMaxChannels))
      return Error(channelPath, "record " + std::to_string(i + 1) + " has channel number " +
                                    std::to_string(c.ChannelNo) + " outside 1.." +
                                    std::to_string(kMaxChannels));
    if (seen[static_cast<std::size_t>(c.ChannelNo)])
      return Error(channelPath, "channel number " + std::to_string(c.ChannelNo) +
                                    " appears more than once");
    seen.set(static_cast<std::size_t>(c.ChannelNo));
  }
  out = std::move(data);
  return {};
}

FileResult ReadDataFilePair(const std::filesystem::path& path, RadioDataSet& out,
                            ShortChannelFile shortFile) {
  return ReadPair(path, shortFile, out);
}

FileResult SaveDataFile(Workspace& ws) {
  const std::filesystem::path path = ws.DataFileName;
  const auto channelPath = ChannelFilePath(path);
  auto fail = [&ws](FileResult r) {
    ShowFileError(ws);
    return r;
  };
  if (channelPath == path)
    return fail(Error(path, "a data file name must not end in \"fre\" (it would be its own channel file)"));
  if (ws.FactoryMode && TestDataPath(path) == path)
    return fail(Error(path, "a data file name must not end in \".ted\" in factory mode (the test data "
                            "would overwrite it)"));
  if (ws.Data.Channels.size() > kMaxChannels)
    return fail(Error(path, "more than " + std::to_string(kMaxChannels) + " channels"));

  RadioDataSet record = ws.Data;
  record.BandCode = ws.Identity.BandCode;
  // The channel file first, so that a new settings file only lands once the channels it
  // counts are on the disk.
  if (FileResult r = WriteFileAtomically(channelPath, PackChannelFile(record)); !r.ok) return fail(r);
  if (FileResult r = WriteFileAtomically(path, PackSettingsRecord(record)); !r.ok) return fail(r);
  CommitSavedCopy(ws);
  if (ws.FactoryMode) {
    if (FileResult r = WriteFileAtomically(TestDataPath(path), std::span<const std::uint8_t>(ws.TestDataFileCopy));
        !r.ok)
      return fail(r);
  }
  ws.NeverSaved = false;
  return {};
}

FileResult OpenDataFile(Workspace& ws, const std::filesystem::path& path) {
  RadioDataSet data;
  std::optional<std::array<std::uint8_t, kTestDataSize>> testData;
  FileResult r = ReadPair(path, ShortChannelFile::Error, data);
  if (r.ok && ws.FactoryMode) r = ReadTestData(path, testData);
  if (!r.ok) {
    ShowFileError(ws);
    return r;
  }
  ws.Saved = std::move(data);
  if (testData) ws.TestDataFileCopy = *testData;
  InstallSavedCopy(ws);
  ws.DataFileName = path.string();
  ws.NeverSaved = false;
  return {};
}

FileResult LoadTestDataBeside(Workspace& ws, const std::filesystem::path& settingsPath) {
  std::optional<std::array<std::uint8_t, kTestDataSize>> testData;
  if (FileResult r = ReadTestData(settingsPath, testData); !r.ok) return r;
  if (testData) ws.TestDataFileCopy = *testData;
  return {};
}

void CommitSavedCopy(Workspace& ws) {
  ws.Data.BandCode = ws.Identity.BandCode;
  ws.Saved = ws.Data;
  if (ws.FactoryMode) ws.TestDataFileCopy = ws.TestData;
}

void InstallSavedCopy(Workspace& ws) {
  ws.Data = ws.Saved;
  ws.Identity.SetBand(ws.Saved.BandCode);
  if (ws.FactoryMode) ws.TestData = ws.TestDataFileCopy;
}

bool DataSetModified(const Workspace& ws) {
  const RadioDataSet& work = ws.Data;
  const RadioDataSet& saved = ws.Saved;
  if (saved.BandCode != ws.Identity.BandCode || saved.Channels.size() != work.Channels.size() ||
      saved.DecodeTime != work.DecodeTime)
    return true;
  for (std::size_t i = 0; i < saved.Channels.size(); ++i) {
    const ChannelRecord& s = saved.Channels[i];
    const ChannelRecord* w = &work.Channels[i];
    if (w->ChannelNo != s.ChannelNo) {
      const auto it = std::find_if(work.Channels.begin(), work.Channels.end(),
                                   [&](const ChannelRecord& c) { return c.ChannelNo == s.ChannelNo; });
      if (it == work.Channels.end()) return true;
      w = &*it;
    }
    if (!FieldsEqual<ChannelRecord>(*w, s, kChannelFields, NotCompared)) return true;
  }
  if (!SameValues(work.Dtmf, saved.Dtmf) || !SameValues(work.TwoTone, saved.TwoTone) ||
      work.FiveTone != saved.FiveTone)
    return true;
  if (!FieldsEqual<OptionRecord>(work.Option, saved.Option, kOptionFields) ||
      work.MonitorLock != saved.MonitorLock || work.BandSwitchUnlock != saved.BandSwitchUnlock)
    return true;
  if (work.Scan != saved.Scan || work.Alert != saved.Alert) return true;
  for (std::size_t i = 0; i < kCommBookEntries; ++i)
    if (!FieldsEqual<CommBookEntry>(work.CommBook[i], saved.CommBook[i], kCommBookFields))
      return true;
  return false;
}

}  // namespace tr716
