/*
 * Chooses the per-user data folder through an injected environment lookup, so tests can supply
 * their own variables.
 */
#include "files/user_data_dir.h"

#include <cstdlib>
#include <string>

namespace tr716 {

Result<std::filesystem::path> UserDataDir(const EnvironmentLookup& getenv) {
  // A set but empty TR716_DATA_HOME counts as unset.
  if (const char* own = getenv("TR716_DATA_HOME"); own && *own) return std::filesystem::path(own);
  if (auto home = UserDataHome(getenv, "tr716")) return *home;
  return MakeError("no folder for the job log and backups",
                   std::string("neither TR716_DATA_HOME") + UserDataHomeVariables() + " is set");
}

Result<std::filesystem::path> UserDataDir() {
  return UserDataDir([](const char* name) { return std::getenv(name); });
}

}  // namespace tr716
