#include <windows.h>

#include "base/append_file.h"
#include "base/windows_error.h"

namespace tr716 {

namespace {

AppendFailure Failed(const char* what) { return {what, WindowsErrorText(::GetLastError())}; }

}  // namespace

std::optional<AppendFailure> AppendLineDurably(const std::filesystem::path& file,
                                               std::string_view line) {
  // Append-only access: every write lands at the end of the file, whoever else writes.
  const HANDLE h = ::CreateFileW(file.c_str(), FILE_APPEND_DATA | GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failed("cannot open");
  std::string text(line);
  // A line cut off by a crash would swallow this one; end it first.
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
    char last = '\n';
    DWORD got = 0;
    if (::ReadFile(h, &last, 1, &got, &at) && got == 1 && last != '\n') text.insert(0, "\n");
  }
  DWORD written = 0;
  if (!::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    const AppendFailure f = Failed("cannot write");
    ::CloseHandle(h);
    return f;
  }
  if (!::FlushFileBuffers(h)) {
    const AppendFailure f = Failed("cannot flush");
    ::CloseHandle(h);
    return f;
  }
  if (!::CloseHandle(h)) return Failed("cannot close");
  return std::nullopt;
}

}  // namespace tr716
