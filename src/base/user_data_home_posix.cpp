#include <string>

#include "base/user_data_home.h"

namespace tr716 {

std::optional<std::filesystem::path> UserDataHome(const EnvironmentLookup& getenv,
                                                  const char* appName) {
  const auto value = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? v : "";
  };
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (const std::string xdg = value("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return std::filesystem::path(xdg) / appName;
  if (const std::string home = value("HOME"); !home.empty())
    return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::nullopt;
}

const char* UserDataHomeVariables() { return ", XDG_DATA_HOME nor HOME"; }

}  // namespace tr716
