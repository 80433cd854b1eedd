/*
 * Finds the per-user data folder on Windows from LOCALAPPDATA alone; an unset or empty value gives
 * nullopt.
 */
#include <string>

#include "base/user_data_home.h"

namespace tr716 {

std::optional<std::filesystem::path> UserDataHome(const EnvironmentLookup& getenv,
                                                  const char* appName) {
  const char* local = getenv("LOCALAPPDATA");
  // *local rejects an empty value, which would otherwise give a relative path.
  if (local && *local) return std::filesystem::path(local) / appName;
  return std::nullopt;
}

const char* UserDataHomeVariables() { return " nor LOCALAPPDATA"; }

}  // namespace tr716
