#pragma once
// Where the system keeps per-user application data, from the environment: on POSIX systems
// $XDG_DATA_HOME (an absolute path only) or ~/.local/share, on Windows %LOCALAPPDATA%.
#include <filesystem>
#include <functional>
#include <optional>

namespace tr716 {

// Looks a variable up; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The folder for the program's own folder `appName`; nullopt when the environment names none.
std::optional<std::filesystem::path> UserDataHome(const EnvironmentLookup& getenv,
                                                  const char* appName);
// The variables UserDataHome looks at, as the end of "neither TR716_DATA_HOME ... is set".
const char* UserDataHomeVariables();

}  // namespace tr716
