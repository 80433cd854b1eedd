#include <windows.h>

#include "base/device_facts.h"

namespace tr716 {

std::optional<DeviceNode> StatDeviceNode(const std::filesystem::path& path) {
  // A serial port is a name the system's device table knows (COM3), not a file.
  const std::wstring name = path.filename().wstring();
  wchar_t target[512];
  if (!name.empty() && ::QueryDosDeviceW(name.c_str(), target, 512) != 0)
    return DeviceNode{0, 0, 0666, true, name.rfind(L"COM", 0) == 0};
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return DeviceNode{0, 0, 0666, false, false};
}

UserFacts CurrentUserFacts() {
  UserFacts user;
  wchar_t name[256];
  DWORD size = 256;
  if (::GetUserNameW(name, &size) && size > 0) {
    const std::wstring wide(name, size - 1);
    user.name = std::filesystem::path(wide).string();
  }
  return user;
}

}  // namespace tr716
