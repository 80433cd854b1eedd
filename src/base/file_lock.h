#pragma once
// An advisory lock on a folder (flock on the folder itself), so that two programs (or two
// threads) that change the same files in it take turns. Locking the folder leaves no lock file
// behind and works on a read-only medium too, where a reader must still wait for nobody.
#include <chrono>
#include <filesystem>
#include <optional>

#include "base/result.h"

namespace tr716 {

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }

 private:
  friend struct FileLockAccess;
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Why a lock could not be taken.
enum class LockFailure {
  Busy,         // another program held it for the whole wait
  Unavailable,  // the folder cannot be opened to lock it (no rights, or it is gone)
};

struct LockError {
  LockFailure why;
  Error error;  // names the folder and the reason
};

// Takes the lock of `folder`, waiting up to `wait` while someone else holds it.
struct LockResult {
  FileLock lock;
  std::optional<LockError> failure;
  bool ok() const { return lock.held(); }
};
LockResult TakeFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);

}  // namespace tr716
