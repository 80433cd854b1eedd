#pragma once
// Whole-file reads and writes. A write never leaves a half-written file: the bytes go to a
// temporary file in the same folder, which is flushed, renamed over the target, and then the
// folder is flushed too, so that after a power cut the name points at the new bytes.
// A replaced file keeps its permission bits; a new one gets 0666 less the umask. On Windows
// the temporary is flushed (FlushFileBuffers) and moved over the target with write-through
// (MoveFileExW), which stands for the folder flush; there are no permission bits to keep.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tr716 {

// The message users know for every failure of a data file; the detail names file and reason.
inline constexpr const char* kFileErrorText = "file error.";

// The steps of a write that touch the disk.
enum class FileStep { Create, Write, Flush, Rename, FlushFolder, Remove };

// Lets a test make one step fail as a full disk or a dying device would: asked before each
// step with the file it acts on (for Rename the new name, for FlushFolder the folder); a
// non-zero answer is the errno the step fails with, and the step is not done.
using FileFaults = std::function<int(FileStep step, const std::filesystem::path& file)>;

// Writes and flushes `bytes` into a new temporary file beside `target` (".name.tmp-XXXXXX"),
// with the permission bits `target` has (0666 less the umask when there is none yet).
// Returns the temporary's path; on failure nothing is left behind.
Result<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& target,
                                                   std::string_view bytes,
                                                   const FileFaults& faults = {});
// True when `name` is a file name WriteTemporaryBeside gives for a target named `target`.
bool IsTemporaryNameOf(std::string_view name, std::string_view target);

// rename(from, to), then the folder of `to` flushed.
Status RenameAndFlush(const std::filesystem::path& from, const std::filesystem::path& to,
                      const FileFaults& faults = {});
// unlink(file), then its folder flushed; a file that is not there is no error.
Status RemoveAndFlush(const std::filesystem::path& file, const FileFaults& faults = {});

Status WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           const FileFaults& faults = {});
inline Status WriteFileAtomically(const std::filesystem::path& file,
                                  std::span<const std::uint8_t> bytes,
                                  const FileFaults& faults = {}) {
  return WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), faults);
}

// Reads a regular file, whole or its first `limit` bytes. A folder, a FIFO or a device is
// refused before anything is read from it, so that a FIFO cannot make the program wait for
// ever.
Result<std::string> ReadWholeFile(const std::filesystem::path& file,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max());

// Makes `folder` and whatever of its parents is missing, each new one 0700: the user data
// folder holds what came out of customers' radios and is nobody else's to read. Folders that
// are already there keep their permissions.
Status CreatePrivateFolders(const std::filesystem::path& folder);

// What stands at `file`, for a writer that must not replace a folder or a device: ok when
// there is nothing or a regular file there; otherwise an error naming the file and what it is.
Status CheckReplaceable(const std::filesystem::path& file);

}  // namespace tr716
