#include <windows.h>

#include "base/append_file.h"
#include "base/windows_error.h"

namespace tr716 {

namespace {

AppendFailure Failed(const char* what) { return {what, WindowsErrorText(::GetLastError())}; }

}  // namespace

std::optional<AppendFailure> AppendLineDurably(const std::filesystem::path& file,
                                               std::string_view line) {
  const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed("cannot open");
  const auto fail = [h](const char* what) {
    const AppendFailure f = Failed(what);
    ::CloseHandle(h);
    return f;
  };
  // Appends from several programs take turns: a lock on a byte far beyond any log's end,
  // held from looking at the last byte to the end of the write, so that a line is never cut
  // into or written over.
  OVERLAPPED turn{};
  turn.Offset = 0xFFFFFFFE;
  turn.OffsetHigh = 0x7FFFFFFF;
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn)) return fail("cannot open");
  std::string text(line);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(h, &size)) return fail("cannot write");
  // A line cut off by a crash would swallow this one; end it first.
  if (size.QuadPart > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
    char last = '\n';
    DWORD got = 0;
    if (::ReadFile(h, &last, 1, &got, &at) && got == 1 && last != '\n') text.insert(0, "\n");
  }
  OVERLAPPED end{};
  end.Offset = static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
  end.OffsetHigh = static_cast<DWORD>(size.QuadPart >> 32);
  DWORD written = 0;
  if (!::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, &end) ||
      written != text.size())
    return fail("cannot write");
  if (!::FlushFileBuffers(h)) return fail("cannot flush");
  ::UnlockFileEx(h, 0, 1, 0, &turn);
  if (!::CloseHandle(h)) return Failed("cannot close");
  return std::nullopt;
}

}  // namespace tr716
