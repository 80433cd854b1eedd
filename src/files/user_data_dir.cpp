#include "files/user_data_dir.h"

#include <cstdlib>
#include <string>

namespace tr716 {

Result<std::filesystem::path> UserDataDir(const EnvironmentLookup& getenv) {
  const auto value = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? v : "";
  };
  if (const std::string own = value("TR716_DATA_HOME"); !own.empty())
    return std::filesystem::path(own);
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (const std::string xdg = value("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return std::filesystem::path(xdg) / "tr716";
  if (const std::string home = value("HOME"); !home.empty())
    return std::filesystem::path(home) / ".local" / "share" / "tr716";
  return MakeError("no folder for the job log and backups",
                   "neither TR716_DATA_HOME, XDG_DATA_HOME nor HOME is set");
}

Result<std::filesystem::path> UserDataDir() {
  return UserDataDir([](const char* name) { return std::getenv(name); });
}

}  // namespace tr716
