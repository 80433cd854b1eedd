#pragma once
// What the system says about a device file and about the user, for the port doctor: the
// owner, group and permission bits of a device, and who the user is and which groups this
// login session has. Windows keeps none of these: there a port is found by its name (COM3),
// and any user may open it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tr716 {

struct DeviceNode {
  unsigned uid = 0, gid = 0;
  unsigned mode = 0;  // permission bits
  bool characterDevice = true;
  bool terminal = true;  // a terminal device (serial port, USB serial adapter, pseudo-terminal)
};

// The facts of `path` after following links; nullopt when there is nothing there.
std::optional<DeviceNode> StatDeviceNode(const std::filesystem::path& path);

struct UserFacts {
  // 0 where the system keeps no per-device permissions, so that none are checked.
  unsigned uid = 0;
  std::string name;
  std::vector<unsigned> sessionGids;
};
UserFacts CurrentUserFacts();

}  // namespace tr716
