/*
 * Locks a folder on POSIX by opening the folder and polling flock every kFolderLockRetry until it
 * succeeds or the wait runs out. The descriptor then moves into a FileLock, whose Release closes
 * it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "base/file_lock.h"

namespace tr716 {

struct FileLockAccess {
  static FileLock Make(int fd) { return FileLock(fd); }
};

void FileLock::Release() {
  // Closing the descriptor releases the lock.
  if (handle_ != kNone) ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

LockResult TakeFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  LockResult result;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    result.failure = FolderLockUnavailable(folder, std::strerror(errno));
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      result.lock = FileLockAccess::Make(fd);
      return result;
    }
    const int err = errno;
    if (err == EINTR) continue;
    // Only EWOULDBLOCK means someone else holds the lock; any other error gives up at once.
    if (err != EWOULDBLOCK) {
      ::close(fd);
      result.failure = FolderLockUnavailable(folder, std::strerror(err));
      return result;
    }
    // Checked after a try, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kFolderLockRetry);
  }
  ::close(fd);
  result.failure = FolderLockBusy(folder);
  return result;
}

}  // namespace tr716
