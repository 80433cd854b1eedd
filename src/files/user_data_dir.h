#pragma once
// The per-user folder for what the program keeps for the dealer beyond the data files: the
// job log and the backups of radios read. $TR716_DATA_HOME when set (tests, portable
// installs), else the system's per-user data folder: $XDG_DATA_HOME/tr716 (an absolute path
// only), else ~/.local/share/tr716; on Windows %LOCALAPPDATA%\tr716.
#include <filesystem>

#include "base/result.h"
#include "base/user_data_home.h"

namespace tr716 {

Result<std::filesystem::path> UserDataDir(const EnvironmentLookup& getenv);
// The same from this process's environment.
Result<std::filesystem::path> UserDataDir();

}  // namespace tr716
