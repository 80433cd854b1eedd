/*
 * Locks a folder on Windows through a hidden lock file in it, created when absent, polling
 * LockFileEx every kFolderLockRetry until it succeeds or the wait runs out. The handle then moves
 * into a FileLock, whose Release closes it.
 */
#include <windows.h>

#include <thread>

#include "base/file_lock.h"
#include "base/windows_error.h"

namespace tr716 {

struct FileLockAccess {
  static FileLock Make(HANDLE h) { return FileLock(reinterpret_cast<std::intptr_t>(h)); }
};

void FileLock::Release() {
  // Closing the handle releases the lock.
  if (handle_ != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

LockResult TakeFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  LockResult result;
  const std::filesystem::path lockFile = folder / kFolderLockFileName;
  // The file is shared for read, write and delete, so others can open it too; exclusion comes from
  // the byte-range lock alone.
  const HANDLE h = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    result.failure = FolderLockUnavailable(folder, WindowsErrorText(::GetLastError()));
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED whole{};
    // Offset 0 with a length of MAXDWORD in both halves covers the whole file.
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &whole)) {
      result.lock = FileLockAccess::Make(h);
      return result;
    }
    const DWORD err = ::GetLastError();
    // These two errors mean another handle holds the range; any other error gives up at once.
    if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING) {
      ::CloseHandle(h);
      result.failure = FolderLockUnavailable(folder, WindowsErrorText(err));
      return result;
    }
    // A wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kFolderLockRetry);
  }
  ::CloseHandle(h);
  result.failure = FolderLockBusy(folder);
  return result;
}

}  // namespace tr716
