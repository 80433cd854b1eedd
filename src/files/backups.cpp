/*
 * Names, writes and prunes backup pairs. SaveBackup writes each file as a temporary beside its
 * final name and limits it to the owner. It then claims the final names with hard links in this
 * order: channel file, test block, settings file. When a name is taken it tries suffixes -2 to
 * -100, and it removes the temporaries in every case. BackupPath builds the name from a UTC stamp
 * and the cleaned model and port, and TimeOfName reads that stamp back, so PruneBackups touches
 * only files named this way. Errors come back as values that name the file and the system's
 * reason.
 */
#include "files/backups.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "base/atomic_file.h"
#include "base/calendar.h"
#include "files/data_file.h"

namespace tr716 {

namespace {

namespace fs = std::filesystem;

// Each byte outside letters, digits, '-', '_' and '.' becomes one '-', so a two-byte UTF-8
// character gives "--"; an empty text becomes "x" through the dots rule below.
std::string Safe(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    out.push_back(ok ? c : '-');
  }
  // A name made only of dots would mean a folder.
  if (out.find_first_not_of('.') == std::string::npos) out.insert(0, "x");
  return out;
}

// A name without '/', such as "COM3", is kept whole; one ending in '/' leaves nothing and becomes
// "port".
std::string PortPart(std::string_view port) {
  const std::size_t slash = port.find_last_of('/');
  if (slash != std::string_view::npos) port.remove_prefix(slash + 1);
  return Safe(port.empty() ? "port" : port);
}

// "2026-12-12_224748" at the start of a backup's name, as a time; nullopt for other names.
std::optional<std::chrono::system_clock::time_point> TimeOfName(const std::string& name) {
  // The %c must read '_' right after the seconds, so a name that stops there or goes on with
  // another character fails. The size 18 is the 17-character stamp plus that '_'. The range checks
  // below catch what %d lets through, such as a sign or hour 25.
  int y, mo, d, h, mi, s;
  char tail;
  if (name.size() < 18 ||
      std::sscanf(name.c_str(), "%4d-%2d-%2d_%2d%2d%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 7 ||
      tail != '_')
    return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(y),
                                        std::chrono::month(static_cast<unsigned>(mo)),
                                        std::chrono::day(static_cast<unsigned>(d))};
  // Second 60 is accepted, the range strftime's %S can write.
  if (!day.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  return std::chrono::sys_days(day) + std::chrono::hours(h) + std::chrono::minutes(mi) +
         std::chrono::seconds(s);
}

Error BackupError(const fs::path& file, const std::string& what, const std::error_code& err) {
  return MakeError("cannot keep a copy of the radio",
                   file.string() + ": " + what + ": " + err.message());
}

// Claims `link` for the file `existing`: fails when the name is taken, never replaces.
std::error_code HardLink(const fs::path& existing, const fs::path& link) {
  std::error_code ec;
  fs::create_hard_link(existing, link, ec);
  return ec;
}

void RemoveQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

}  // namespace

fs::path BackupsDir(const fs::path& userDataDir) { return userDataDir / kBackupsFolderName; }

fs::path BackupPath(const fs::path& backupsDir, std::chrono::system_clock::time_point when,
                    std::string_view model, std::int16_t band, std::string_view port) {
  // The stamp is UTC with fields from largest to smallest, so the names sort by time.
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  const std::tm utc = UtcCalendar(t);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &utc);
  return backupsDir / (std::string(stamp) + "_" + Safe(model.empty() ? "radio" : model) + "_band" +
                       std::to_string(band) + "_" + PortPart(port) + ".dat");
}

Result<fs::path> SaveBackup(const fs::path& backupsDir, const RadioDataSet& data,
                            std::chrono::system_clock::time_point when, std::string_view model,
                            std::string_view port,
                            const std::optional<std::array<std::uint8_t, 16>>& testBlock) {
  // The folder is made first; a failure stops before any file is written.
  if (const Status made = CreatePrivateFolders(backupsDir); !made) return made.error();

  const fs::path first = BackupPath(backupsDir, when, model, data.BandCode, port);
  // The temporaries sit beside the names derived from first, so they are in the backups folder
  // that the links below need.
  const auto dat = WriteTemporaryBeside(first, PackSettingsRecord(data));
  if (!dat) return dat.error();
  // When the channel file fails, the settings temporary already written is removed.
  const auto fre = WriteTemporaryBeside(ChannelFilePath(first), PackChannelFile(data));
  if (!fre) {
    (void)RemoveAndFlush(*dat);
    return fre.error();
  }
  std::optional<fs::path> ted;
  if (testBlock) {
    const auto temp = WriteTemporaryBeside(
        TestDataPath(first),
        std::string_view(reinterpret_cast<const char*>(testBlock->data()), testBlock->size()));
    if (!temp) {
      (void)RemoveAndFlush(*dat);
      (void)RemoveAndFlush(*fre);
      return temp.error();
    }
    ted = *temp;
  }
  // A customer's radio contents are the user's alone to read.
  const auto ownerOnly = [](const fs::path& file) {
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
  };
  for (const auto* temp : {&*dat, &*fre}) ownerOnly(*temp);
  if (ted) ownerOnly(*ted);
  // Removes only the temporary names; the linked names keep the same files.
  const auto cleanUp = [&] {
    (void)RemoveAndFlush(*dat);
    (void)RemoveAndFlush(*fre);
    if (ted) (void)RemoveAndFlush(*ted);
  };

  // link() claims a name or fails when it is taken, so two programs saving at once never
  // overwrite each other's backup; the channel file comes first, so a .dat that can be seen
  // has its .fre.
  const std::string stem = first.stem().string();
  // n == 1 tries first; n = 2..100 try stem-2.dat to stem-100.dat. After 100 taken names the save
  // fails with file_exists.
  for (int n = 1; n <= 100; ++n) {
    const fs::path target = n == 1 ? first : backupsDir / (stem + "-" + std::to_string(n) + ".dat");
    // The .fre is claimed first, so a taken .fre name skips that whole name.
    if (const std::error_code err = HardLink(*fre, ChannelFilePath(target))) {
      if (err == std::errc::file_exists) continue;
      cleanUp();
      return BackupError(ChannelFilePath(target), "cannot create", err);
    }
    if (ted)
      if (const std::error_code err = HardLink(*ted, TestDataPath(target))) {
        // Drops the .fre just linked before the next name is tried or the save fails, so no part
        // of a pair stays under this name.
        RemoveQuietly(ChannelFilePath(target));
        if (err == std::errc::file_exists) continue;
        cleanUp();
        return BackupError(TestDataPath(target), "cannot create", err);
      }
    // The .dat is linked last, and only then does the pair exist as a backup.
    if (const std::error_code err = HardLink(*dat, target)) {
      RemoveQuietly(ChannelFilePath(target));
      if (ted) RemoveQuietly(TestDataPath(target));
      if (err == std::errc::file_exists) continue;
      cleanUp();
      return BackupError(target, "cannot create", err);
    }
    cleanUp();  // the temporaries go; removing them flushes the folder with the new names
    return target;
  }
  cleanUp();
  return BackupError(first, "cannot create", std::make_error_code(std::errc::file_exists));
}

Result<std::vector<fs::path>> PruneBackups(const fs::path& backupsDir,
                                           std::chrono::system_clock::time_point now,
                                           std::chrono::system_clock::duration maxAge) {
  std::vector<fs::path> removed;
  std::optional<Error> firstError;
  std::error_code ec;
  std::vector<fs::path> old;
  // A listing error ends the loop; a missing folder is not an error, and the function returns an
  // empty list.
  for (fs::directory_iterator it(backupsDir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() != ".dat") continue;
    std::error_code typeError;
    // symlink_status: a symbolic link named like a backup is neither followed nor removed.
    if (!fs::is_regular_file(fs::symlink_status(p, typeError))) continue;
    const auto made = TimeOfName(p.filename().string());
    // Strictly older only: made at 00:00:00 with maxAge one day, it goes at 00:00:01 the next day
    // but is kept at exactly 00:00:00.
    if (made && *made + maxAge < now) old.push_back(p);
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    return BackupError(backupsDir, "cannot list", ec);
  for (const fs::path& p : old) {
    // The settings file goes first: a pair is a backup only while its .dat is there.
    const Status a = RemoveAndFlush(p);
    // When the .dat cannot be removed, its .fre and .ted stay and the .dat's error is kept. The
    // .ted is tried only after the .fre went.
    Status b = a ? RemoveAndFlush(ChannelFilePath(p)) : a;
    if (b) b = RemoveAndFlush(TestDataPath(p));
    // Counted as removed once its .dat is gone, even when a companion file then fails.
    if (a) removed.push_back(p);
    // Only the first failure is kept; the later pairs are still tried.
    if (!b && !firstError) firstError = b.error();
  }
  if (firstError) return *firstError;
  return removed;
}

}  // namespace tr716
