/*
 * Writes, replaces, removes and reads files on POSIX. WriteTemporaryBeside puts the bytes into a
 * new, uniquely named file in the target's folder. It keeps an existing target's permission bits,
 * flushes the data to disk and returns the file's path. RenameAndFlush then moves that path over
 * the target in one step and flushes the folder, so the new name survives a crash. Before each
 * system call the faults callback is asked, and a nonzero error number from it fails the step as
 * the system call would. ReadWholeFile, CreatePrivateFolders and CheckReplaceable refuse anything
 * that is not the expected kind of file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "base/atomic_file.h"
#include "base/atomic_file_detail.h"

namespace tr716 {

namespace {

namespace fs = std::filesystem;
using namespace atomic_file_detail;

// What a non-regular file is, in the words of the message.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "is a character device, not a regular file";
  if (S_ISBLK(mode)) return "is a block device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

Error NotRegular(const fs::path& file, mode_t mode) {
  return MakeError(kFileErrorText, file.string() + ": " + KindOf(mode));
}

// fsync on the folder itself records a rename or unlink made in it; without it the old name may
// come back after a power loss.
Status FlushFolder(const fs::path& folder, const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::FlushFolder, folder))
    return Fail(folder, "cannot flush the folder", err);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(folder, "cannot flush the folder", errno);
  int err = 0;
  // EINVAL: the file system keeps no folder buffers to flush.
  if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
  ::close(fd);
  if (err != 0) return Fail(folder, "cannot flush the folder", err);
  return {};
}

}  // namespace

Result<fs::path> WriteTemporaryBeside(const fs::path& target, std::string_view bytes,
                                      const FileFaults& faults) {
  struct stat existing {};
  // Looked at before the temporary file exists; a missing or non-regular target leaves the new
  // file with the umask's permissions.
  const bool keepMode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

  if (const int err = Injected(faults, FileStep::Create, target))
    return Fail(target, "cannot create a temporary file beside it", err);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kNameAlphabet.size() - 1);
  const std::string prefix = "." + target.filename().string() + std::string(kTemporaryMark);
  fs::path temp;
  int fd = -1;
  // Up to 100 random names: a taken name (EEXIST) draws another, and any other error ends at once.
  // For example, target cfg/radio.dat tries cfg/.radio.dat.tmp- followed by six of the 62 alphabet
  // characters.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomPart; ++i) name += kNameAlphabet[pick(random)];
    temp = FolderOf(target) / name;
    // 0666 lets the umask decide for a new file, as for any file the user creates.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      return Fail(target, "cannot create a temporary file beside it", errno);
  }
  // All 100 names were taken; reported as EEXIST.
  if (fd < 0) return Fail(target, "cannot create a temporary file beside it", EEXIST);

  // Every failure after creation closes and deletes the temporary file, so none is left behind;
  // the message still names the target.
  auto abandon = [&](const char* what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(target, what, err);
  };
  // A replaced file keeps its permissions (a private 0600 pair stays private, a 0444 one
  // read-only). Some file systems refuse permissions altogether; the file is still good.
  if (keepMode) (void)::fchmod(fd, existing.st_mode & 07777);

  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from done; EINTR retries the same
  // piece.
  while (done < bytes.size()) {
    if (const int err = Injected(faults, FileStep::Write, target))
      return abandon("cannot write", err);
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // An empty payload never enters the loop, so the Write step is asked once here and the sequence
  // of steps stays the same.
  if (bytes.empty())
    if (const int err = Injected(faults, FileStep::Write, target))
      return abandon("cannot write", err);
  if (const int err = Injected(faults, FileStep::Flush, target))
    return abandon("cannot write", err);
  // The data must be on disk before the rename can expose the new name.
  if (::fsync(fd) != 0) return abandon("cannot write", errno);
  // close can report a delayed write error; fd is already closed here, so only the file is
  // removed.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(target, "cannot write", err);
  }
  return temp;
}

Status RenameAndFlush(const fs::path& from, const fs::path& to, const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::Rename, to))
    return Fail(to, "cannot replace", err);
  // rename replaces the target in one step only within one file system, which is why the temporary
  // file is made in the target's folder.
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail(to, "cannot replace", errno);
  return FlushFolder(FolderOf(to), faults);
}

Status RemoveAndFlush(const fs::path& file, const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::Remove, file))
    return Fail(file, "cannot remove", err);
  if (::unlink(file.c_str()) != 0) {
    // A file already gone counts as removed, and the folder is not flushed.
    if (errno == ENOENT) return {};
    return Fail(file, "cannot remove", errno);
  }
  return FlushFolder(FolderOf(file), faults);
}

Result<std::string> ReadWholeFile(const fs::path& file, std::size_t limit) {
  // Looked at before opening: opening a FIFO for reading waits for a writer.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return Fail(file, "cannot open", errno);
  if (!S_ISREG(info.st_mode)) return NotRegular(file, info.st_mode);
  // O_NONBLOCK in case the name was swapped for a FIFO since; checked again below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(file, "cannot open", errno);
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail(file, "cannot read", err);
  }
  // The name may point at something other than what stat saw; the descriptor's own type decides.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return NotRegular(file, info.st_mode);
  }
  std::string data;
  char chunk[65536];
  // Stops after limit bytes, so a longer file comes back cut at limit with no error; a limit of 0
  // reads nothing.
  while (data.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - data.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Fail(file, "cannot read", err);
    }
    data.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

Status CreatePrivateFolders(const fs::path& folder) {
  fs::path made;
  // Creates the path one part at a time, so a/b makes a, then a/b. Existing parts are taken as
  // they are, and the empty last part of a path ending in a slash is skipped. New folders get 0700
  // before the umask.
  for (const fs::path& part : folder.lexically_normal()) {
    made /= part;
    if (part.empty()) continue;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Fail(made, "cannot make the folder", errno);
  }
  struct stat info {};
  // EEXIST above does not tell a folder from a file, so the end result is checked.
  if (::stat(folder.c_str(), &info) != 0) return Fail(folder, "cannot make the folder", errno);
  if (!S_ISDIR(info.st_mode)) return NotRegular(folder, info.st_mode);
  return {};
}

Status CheckReplaceable(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    // No file yet is fine: it will be created.
    if (errno == ENOENT) return {};
    return Fail(file, "cannot write", errno);
  }
  if (!S_ISREG(info.st_mode)) return NotRegular(file, info.st_mode);
  return {};
}

}  // namespace tr716
