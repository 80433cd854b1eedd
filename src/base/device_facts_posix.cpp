#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "base/device_facts.h"

namespace tr716 {

namespace {

namespace fs = std::filesystem;

// Whether a character device is a terminal, told by the system's device classes without
// opening it (opening a serial port would toggle its control lines).
bool IsTerminalDevice(dev_t rdev) {
  const unsigned major = ::major(rdev), minor = ::minor(rdev);
  if (major >= 136 && major <= 143) return true;  // pseudo-terminals live outside the classes
  const fs::path classes = "/sys/dev/char";
  std::error_code ec;
  if (!fs::is_directory(classes, ec)) return true;  // no way to tell: let the open decide
  const fs::path subsystem = fs::canonical(
      classes / (std::to_string(major) + ":" + std::to_string(minor)) / "subsystem", ec);
  return !ec && subsystem.filename() == "tty";
}

}  // namespace

std::optional<DeviceNode> StatDeviceNode(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  DeviceNode facts{info.st_uid, info.st_gid, static_cast<unsigned>(info.st_mode & 07777),
                   S_ISCHR(info.st_mode)};
  if (facts.characterDevice) facts.terminal = IsTerminalDevice(info.st_rdev);
  return facts;
}

UserFacts CurrentUserFacts() {
  UserFacts user;
  user.uid = ::getuid();
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(user.uid, &pw, buffer.data(), buffer.size(), &found) == 0 && found)
    user.name = found->pw_name;
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> gids(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, gids.data());
    for (int i = 0; i < got; ++i) user.sessionGids.push_back(gids[static_cast<std::size_t>(i)]);
  }
  user.sessionGids.push_back(::getegid());
  return user;
}

}  // namespace tr716
