/*
 * Builds the two lock failures shared by the POSIX and Windows lock code. Each is an Error of
 * kFileErrorText naming the folder, marked Unavailable with the system's reason, or Busy.
 */
#include "base/file_lock.h"

#include "base/atomic_file.h"

namespace tr716 {

LockError FolderLockUnavailable(const std::filesystem::path& folder, const std::string& reason) {
  return {LockFailure::Unavailable,
          MakeError(kFileErrorText, folder.string() + ": cannot lock the folder: " + reason)};
}

LockError FolderLockBusy(const std::filesystem::path& folder) {
  return {LockFailure::Busy,
          MakeError(kFileErrorText, folder.string() + ": another program is saving or opening a "
                                                      "data file there; try again when it has "
                                                      "finished")};
}

}  // namespace tr716
