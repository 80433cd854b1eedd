#pragma once
// Where tr716 finds its read-only data and keeps its per-user files.
#include <filesystem>

namespace tr716 {
struct Workspace;
namespace platform {

// TR716_DATA_DIR if set; else <program folder>/../share/tr716 (the build tree and the
// installed tree have the same layout).
std::filesystem::path DataDir();
// The per-user configuration folder (XDG, e.g. ~/.config/tr716); created when missing.
// TR716_CONFIG_DIR overrides it (tests, portable use).
std::filesystem::path ConfigDir();
// Fills ws.Paths and the language folder from the two above.
void InitWorkspacePaths(Workspace& ws);

}  // namespace platform
}  // namespace tr716
