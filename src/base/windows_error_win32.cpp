#include <windows.h>

#include "base/windows_error.h"

namespace tr716 {

std::string WindowsErrorText(unsigned long code) {
  char* buffer = nullptr;
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&buffer), 0,
      nullptr);
  std::string text = n > 0 && buffer ? std::string(buffer, n) : "error " + std::to_string(code);
  if (buffer) ::LocalFree(buffer);
  // The system's texts end in ".\r\n"; a message goes on after them.
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

}  // namespace tr716
