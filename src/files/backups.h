#pragma once
// Backups of radios: every read, and the read before a write, keeps what the radio held as a
// data-file pair in the backups folder of the user data folder, under a name that says when,
// which model and band and which port:
//
//   backups/2026-12-12_224748_TR-716_band49_ttyUSB0.dat   (+ .fre; the time is UTC)
//
// Restoring is opening a backup and writing it. Pairs older than a year are pruned; files
// that do not carry such a name are never touched.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "image/data_set.h"

namespace tr716 {

inline constexpr const char* kBackupsFolderName = "backups";

// userDataDir / "backups"
std::filesystem::path BackupsDir(const std::filesystem::path& userDataDir);

// The name a backup made at `when` gets. Characters that do not belong in a file name
// (anything but letters, digits, '-', '_' and '.') become '-'; of a port path only its last
// part is used ("/dev/ttyUSB0" -> "ttyUSB0").
std::filesystem::path BackupPath(const std::filesystem::path& backupsDir,
                                 std::chrono::system_clock::time_point when, std::string_view model,
                                 std::int16_t band, std::string_view port);

// Saves `data` as a new pair under BackupPath (with "-2", "-3", ... before ".dat" when that
// name is taken, as when one port is read twice in the same second). The channel file is written
// before the settings file, each whole or not at all, so a backup that shows up is complete. The
// folder is made when missing. Returns the .dat path; an error names the file and the reason, and
// then the caller must not go on to write the radio. A read in factory mode also fetched the
// radio's test block: it is kept as name.ted beside the pair (before the .dat shows up), since
// it is the only copy of that radio's adjustment values once a factory write replaces them.
Result<std::filesystem::path> SaveBackup(
    const std::filesystem::path& backupsDir, const RadioDataSet& data,
    std::chrono::system_clock::time_point when, std::string_view model, std::string_view port,
    const std::optional<std::array<std::uint8_t, 16>>& testBlock = std::nullopt);

// Removes the backup pairs whose name says they were made more than `maxAge` before `now`.
// Returns the .dat files removed; the first failure to remove one is returned as the error
// after trying the rest.
Result<std::vector<std::filesystem::path>> PruneBackups(
    const std::filesystem::path& backupsDir, std::chrono::system_clock::time_point now,
    std::chrono::system_clock::duration maxAge = std::chrono::days(365));

}  // namespace tr716
