#pragma once
// The data-file pair: name.dat holds one 8588-byte record with every record of the data set,
// name.fre beside it one 108-byte record per channel, in list order. Beside the working data
// set the workspace keeps the saved copy (the state of the last load or save); comparing the
// two tells whether there are unsaved changes.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/file_lock.h"
#include "base/result.h"
#include "image/data_set.h"

namespace tr716 {

struct Workspace;

namespace datafile {
struct Block {
  std::size_t offset, size;
};
// Where each block of the settings record lies (bytes from the start of name.dat).
inline constexpr Block kBandCode{0, 2};
inline constexpr Block kDtmf{2, 527};
inline constexpr Block kTwoTone{529, 568};
inline constexpr Block kFiveTone{1097, 5607};
inline constexpr Block kOption{6704, 61};
inline constexpr Block kScan{6765, 14};
inline constexpr Block kAlert{6779, 12};
inline constexpr Block kChannelCount{6791, 2};
inline constexpr Block kCommBook{6793, 1792};  // 128 entries of 14 bytes
inline constexpr Block kDecodeTime{8585, 1};
inline constexpr Block kMonitorLock{8586, 1};       // image 560 bit 6
inline constexpr Block kBandSwitchUnlock{8587, 1};  // image 560 bit 7
inline constexpr std::size_t kSettingsSize = 8588;
inline constexpr std::size_t kChannelRecordSize = 108;
inline constexpr std::size_t kMaxChannels = 203;
}  // namespace datafile

// The record of name.dat, exactly 8588 bytes; its channel count is data.Channels.size().
std::string PackSettingsRecord(const RadioDataSet& data);
// The records of name.fre: one 108-byte record per list entry, in list order.
std::string PackChannelFile(const RadioDataSet& data);

// What a channel file shorter than the channel count means: a damaged data file, or (for
// the model templates) simply the end of the channels the template brings.
enum class ShortChannelFile { Error, StopSilently };

// A data set from the bytes of the two files, checked as untrusted input: the settings
// record must be exactly 8588 bytes, its channel count 0..203, the channel file must hold at
// least that many records (more are ignored; with StopSilently the list ends with the last
// whole record) and their channel numbers must be 1..203, each once. The band code is taken
// as it is (a band the table does not know shows the default band text). `out` is only
// written on success; the error ("file error.") names the file and what is wrong.
Status UnpackDataFilePair(std::string_view settings, std::string_view channels,
                          const std::filesystem::path& settingsPath, RadioDataSet& out,
                          ShortChannelFile shortFile = ShortChannelFile::Error);
// The same from the files on disk, after finishing or undoing a save of the pair that was
// cut off (see FinishInterruptedSave); touches no workspace. Only names ending in ".dat" are
// data files; a folder, a FIFO or a device in the place of either file is refused unread.
Status ReadDataFilePair(const std::filesystem::path& settingsPath, RadioDataSet& out,
                        ShortChannelFile shortFile = ShortChannelFile::Error);

// A data file's name ends in ".dat" (any case) after at least one character; anything else
// is refused with a message that says so.
Status CheckDataFileName(const std::filesystem::path& settingsPath);
// name.dat -> name.fre: the same path with ".fre" in place of ".dat" (a name that is not a
// data file name just gets ".fre" appended, so that it never names a file elsewhere).
std::filesystem::path ChannelFilePath(const std::filesystem::path& settingsPath);

// A save of the pair is all or nothing for a reader. Both files are first written whole
// under temporary names, then the new channel file becomes name.fre.pending and the new
// settings file name.dat.pending: from that moment the save counts as done. Then both take
// their real names. A reader that finds name.dat.pending finishes those renames (or, when
// it cannot, reads the pending files); name.fre.pending alone is what a save cut off before
// that moment left, and is removed, as are the temporaries of our own beside the pair.
// Every save and every recovery of a pair holds an advisory lock on the pair's folder, from
// its first temporary file to its last rename, and every read holds it too: two saves never
// mix their files, and an open never takes the files of a save in progress for the leftovers
// of one that was cut off. Whoever finds the lock taken waits up to kPairLockWait, then gives
// up with a message that says so.
inline constexpr std::chrono::milliseconds kPairLockWait{3000};
std::filesystem::path PendingSettingsPath(const std::filesystem::path& settingsPath);
std::filesystem::path PendingChannelPath(const std::filesystem::path& settingsPath);
Status FinishInterruptedSave(const std::filesystem::path& settingsPath,
                             const FileFaults& faults = {});

// Writes the working data set to ws.DataFileName and its channel file as one pair (above),
// in factory mode also the test data beside them (written before the pair takes its place,
// so that a failure leaves the old pair with its old test data). Nothing is written when a target
// is a folder or a device or the name is not a data file name. On success the saved copy becomes
// the working data set and NeverSaved becomes false. On failure the error ("file error.",
// detail naming the file and the reason) is returned for the caller to show; the saved copy
// and NeverSaved keep their values, so the changes still count as unsaved. `faults` lets a
// test make one step of the write fail.
//
// Test data beside the target that this save does not write (outside factory mode, or test
// data of no radio) belong to the data being replaced unless the working data set was opened
// from, or last saved to, this very pair and not read from a radio since. Otherwise they are
// another radio's adjustment: the .ted is renamed to name.ted.stale, so that no later factory
// write picks it up as this data's, and `notes` says so.
struct SaveNotes {
  std::optional<std::filesystem::path> staleTestData;  // where the old .ted now is
};
Status SaveDataFile(Workspace& ws, const FileFaults& faults = {}, SaveNotes* notes = nullptr);
// What the notes have to tell the user, in the workspace's language ("" when nothing).
std::string SaveNotesText(const Workspace& ws, const SaveNotes& notes);
// The .ted that a save set aside: name.ted -> name.ted.stale.
std::filesystem::path StaleTestDataPath(const std::filesystem::path& settingsPath);

// What an open has to say beside success: in factory mode a test data file (.ted) that is
// missing, short or unreadable does not stop the open; the data set is opened, the test
// data keep their value, count as not known, and the reason is given here.
struct OpenNotes {
  std::optional<Error> testData;
};

// Reads path and its channel file into the saved copy and installs it as the working data
// set (the file's band code becomes the band); DataFileName := path, NeverSaved := false.
// A missing, unreadable or malformed pair returns the error for the caller to show; the
// workspace is then left exactly as it was.
Status OpenDataFile(Workspace& ws, const std::filesystem::path& path, OpenNotes* notes = nullptr);

// ---- factory test data --------------------------------------------------------------------

using TestDataBytes = std::array<std::uint8_t, 16>;

// The test data file beside a data file: radio.dat -> radio.ted (any case of ".dat"); a name
// that is not a data file name gets ".ted" appended, so that it never replaces another file.
std::filesystem::path TestDataPath(const std::filesystem::path& settingsPath);
// A .ted file: exactly 16 bytes. Anything else (missing, shorter, longer, a folder) is an
// error naming the file and the reason.
Result<TestDataBytes> ReadTestDataFile(const std::filesystem::path& tedPath);
// Writes the 16 bytes atomically.
Status WriteTestDataFile(const std::filesystem::path& tedPath, const TestDataBytes& bytes,
                         const FileFaults& faults = {});

// Factory mode: the test data file beside a data file (radio.dat -> radio.ted), when there
// is one, becomes the file copy of the test data. An unreadable or malformed one is an error.
Status LoadTestDataBeside(Workspace& ws, const std::filesystem::path& settingsPath);

// The data set's band code takes the current band; then the saved copy becomes a copy of the
// working data set (in factory mode the test data's file copy too).
void CommitSavedCopy(Workspace& ws);
// The working data set becomes a copy of the saved copy, the band follows its band code
// (in factory mode the test data comes back from the file copy).
void InstallSavedCopy(Workspace& ws);

// True when the working data set differs from the saved copy in anything the user would
// lose: band, channel count, the 5-tone decode time, in factory mode the test data, any channel
// (matched by number; texts compared as TrimFixed gives them; TxDcsHigh, RxDcsHigh, PttId and
// Spare6 do not count), the signalling, option, scan and alert records and the communication book.
// A data set read from a radio and not saved since (ws.UnsavedRead) always counts as modified.
bool DataSetModified(const Workspace& ws);

}  // namespace tr716
