#pragma once
// The per-user folder for what the program keeps for the dealer beyond the data files: the
// job log and the backups of radios read. $TR716_DATA_HOME when set (tests, portable
// installs), else $XDG_DATA_HOME/tr716 (an absolute path only), else ~/.local/share/tr716.
#include <filesystem>
#include <functional>

#include "base/result.h"

namespace tr716 {

// Looks a variable up; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

Result<std::filesystem::path> UserDataDir(const EnvironmentLookup& getenv);
// The same from this process's environment.
Result<std::filesystem::path> UserDataDir();

}  // namespace tr716
