#pragma once
// Adds a line to a log file durably: the file is made owner-only when new, a line that a
// crash cut off is ended first, the line goes to the end in one write that no other program's
// line can cut into (O_APPEND; on Windows under a lock), and the file is flushed to the disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tr716 {

struct AppendFailure {
  const char* what;    // the step: "cannot open", "cannot write", "cannot flush", "cannot close"
  std::string reason;  // the system's words
};

std::optional<AppendFailure> AppendLineDurably(const std::filesystem::path& file,
                                               std::string_view line);

}  // namespace tr716
