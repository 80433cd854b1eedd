/*
 * Gives Windows the same file operations as the POSIX side, with the same messages and the same
 * order of faults steps. WriteTemporaryBeside creates a randomly named file beside the target with
 * CREATE_NEW, writes it and flushes it. RenameAndFlush moves it over the target with
 * write-through, which takes the place of flushing the folder. Handle closes its file on every
 * return, and the abandon helpers delete a half-written temporary file. ReadWholeFile,
 * CreatePrivateFolders and CheckReplaceable look at the file attributes before acting.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "base/atomic_file.h"
#include "base/atomic_file_detail.h"
#include "base/windows_error.h"

namespace tr716 {

namespace {

namespace fs = std::filesystem;
using namespace atomic_file_detail;

// The same message form as Fail, with the system's text for a GetLastError code.
Error FailWin(const fs::path& file, const char* what, DWORD code) {
  return Fail(file, what, WindowsErrorText(code));
}

// A missing file and a missing folder on the way to it both count as absent.
bool Missing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Closes the handle on every way out.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  // Returns true when nothing was open. h is reset either way, so the destructor never closes
  // twice, and the result lets a failing close be reported.
  bool Close() {
    const bool ok = h == INVALID_HANDLE_VALUE || ::CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    return ok;
  }
};

}  // namespace

Result<fs::path> WriteTemporaryBeside(const fs::path& target, std::string_view bytes,
                                      const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::Create, target))
    return Fail(target, "cannot create a temporary file beside it", err);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kNameAlphabet.size() - 1);
  const std::string prefix = "." + target.filename().string() + std::string(kTemporaryMark);
  fs::path temp;
  Handle file;
  for (int attempt = 0; attempt < 100 && file.h == INVALID_HANDLE_VALUE; ++attempt) {
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomPart; ++i) name += kNameAlphabet[pick(random)];
    temp = FolderOf(target) / name;
    // On a taken name CREATE_NEW fails with ERROR_FILE_EXISTS, which draws another name; share
    // mode 0 keeps everyone else out while the file is written.
    file.h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
      return FailWin(target, "cannot create a temporary file beside it", ::GetLastError());
  }
  if (file.h == INVALID_HANDLE_VALUE)
    return Fail(target, "cannot create a temporary file beside it", EEXIST);

  // Closes before deleting, because a file open with share mode 0 cannot be deleted.
  auto abandon = [&](const char* what, const std::string& reason) {
    file.Close();
    ::DeleteFileW(temp.c_str());
    return Fail(target, what, reason);
  };
  auto abandonErrno = [&](const char* what, int err) { return abandon(what, std::strerror(err)); };
  auto abandonLast = [&](const char* what) {
    return abandon(what, WindowsErrorText(::GetLastError()));
  };

  std::size_t done = 0;
  while (done < bytes.size()) {
    if (const int err = Injected(faults, FileStep::Write, target))
      return abandonErrno("cannot write", err);
    // WriteFile takes a DWORD count, so at most 1 GiB (1 << 30) goes in one call; a 3 GiB payload
    // takes three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    // A call that succeeds but writes nothing also fails, so the loop cannot spin without
    // progress.
    if (!::WriteFile(file.h, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return abandonLast("cannot write");
    done += written;
  }
  // An empty payload skips the loop, so the Write step is asked once here, as on POSIX.
  if (bytes.empty())
    if (const int err = Injected(faults, FileStep::Write, target))
      return abandonErrno("cannot write", err);
  if (const int err = Injected(faults, FileStep::Flush, target))
    return abandonErrno("cannot write", err);
  // The data must be on disk before the move can expose the new name.
  if (!::FlushFileBuffers(file.h)) return abandonLast("cannot write");
  if (!file.Close()) {
    const DWORD code = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    return FailWin(target, "cannot write", code);
  }
  return temp;
}

Status RenameAndFlush(const fs::path& from, const fs::path& to, const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::Rename, to))
    return Fail(to, "cannot replace", err);
  // Write-through: the call returns once the new name is on the disk, which is what
  // flushing the folder does elsewhere.
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FailWin(to, "cannot replace", ::GetLastError());
  // There is no folder to flush, yet the FlushFolder step is still asked, so a fault set for it
  // fails here as on POSIX, after the move has happened.
  if (const int err = Injected(faults, FileStep::FlushFolder, FolderOf(to)))
    return Fail(FolderOf(to), "cannot flush the folder", err);
  return {};
}

Status RemoveAndFlush(const fs::path& file, const FileFaults& faults) {
  if (const int err = Injected(faults, FileStep::Remove, file))
    return Fail(file, "cannot remove", err);
  if (!::DeleteFileW(file.c_str())) {
    // A file already gone counts as removed, and the FlushFolder step is not asked.
    if (Missing(::GetLastError())) return {};
    return FailWin(file, "cannot remove", ::GetLastError());
  }
  if (const int err = Injected(faults, FileStep::FlushFolder, FolderOf(file)))
    return Fail(FolderOf(file), "cannot flush the folder", err);
  return {};
}

Result<std::string> ReadWholeFile(const fs::path& file, std::size_t limit) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailWin(file, "cannot open", ::GetLastError());
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return MakeError(kFileErrorText, file.string() + ": is a folder, not a file");
  // Shares read, write and delete, so other programs can still replace or remove the file while it
  // is read.
  Handle f(::CreateFileW(file.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.h == INVALID_HANDLE_VALUE) return FailWin(file, "cannot open", ::GetLastError());
  // A device or a pipe behind the name is refused before anything is read from it.
  if (::GetFileType(f.h) != FILE_TYPE_DISK)
    return MakeError(kFileErrorText, file.string() + ": is not a regular file");
  std::string data;
  char chunk[65536];
  // Reads until end of file or limit bytes; a longer file is cut at limit with no error.
  while (data.size() < limit) {
    const DWORD want = static_cast<DWORD>(std::min(sizeof chunk, limit - data.size()));
    DWORD got = 0;
    if (!::ReadFile(f.h, chunk, want, &got, nullptr))
      return FailWin(file, "cannot read", ::GetLastError());
    if (got == 0) break;
    data.append(chunk, got);
  }
  return data;
}

Status CreatePrivateFolders(const fs::path& folder) {
  // A new folder inherits the access rules of its parent; under the user's profile they let
  // nobody else in.
  fs::path made;
  for (const fs::path& part : folder.lexically_normal()) {
    made /= part;
    // Skips the drive (C:) and the root separator, which cannot be created, so C:\a\b creates C:\a
    // and then C:\a\b.
    if (part.empty() || !part.has_filename() || part == part.root_name()) continue;
    // Access denied is passed over like an existing part; the attribute check below decides
    // whether the folder is there in the end.
    if (::CreateDirectoryW(made.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS ||
        ::GetLastError() == ERROR_ACCESS_DENIED)
      continue;
    return FailWin(made, "cannot make the folder", ::GetLastError());
  }
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return FailWin(folder, "cannot make the folder", ::GetLastError());
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return MakeError(kFileErrorText, folder.string() + ": is not a regular file");
  return {};
}

Status CheckReplaceable(const fs::path& file) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (Missing(::GetLastError())) return {};
    return FailWin(file, "cannot write", ::GetLastError());
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return MakeError(kFileErrorText, file.string() + ": is a folder, not a file");
  return {};
}

}  // namespace tr716
