#pragma once
// An advisory lock on a folder, so that two programs (or two threads) that change the same
// files in it take turns. On POSIX systems the folder itself is locked (flock): that leaves no
// lock file behind and works on a read-only medium too, where a reader must still wait for
// nobody. Windows cannot lock a folder: there a hidden lock file in it is locked (LockFileEx).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tr716 {

// The hidden lock file that TakeFolderLock leaves in a folder where the folder itself cannot be
// locked (Windows); whoever lists a pair's folder passes it over.
inline constexpr std::string_view kFolderLockFileName = ".tr716.lock";

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  FileLock& operator=(FileLock&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  bool held() const { return handle_ != kNone; }

 private:
  friend struct FileLockAccess;
  // A file descriptor, or a Windows handle; -1 is neither.
  static constexpr std::intptr_t kNone = -1;
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}
  void Release();
  std::intptr_t handle_ = kNone;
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

// For the implementations: the failures, worded the same on every system, and the pause
// between two tries while someone else holds the lock.
LockError FolderLockUnavailable(const std::filesystem::path& folder, const std::string& reason);
LockError FolderLockBusy(const std::filesystem::path& folder);
inline constexpr std::chrono::milliseconds kFolderLockRetry{10};

}  // namespace tr716
