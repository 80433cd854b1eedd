#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a temporary file
// in the same folder, which is flushed and then renamed over the target.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tr716 {

struct FileResult {
  bool ok = true;
  std::string error;  // what failed and why, for the message the caller shows
};

FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
inline FileResult WriteFileAtomically(const std::filesystem::path& file,
                                      std::span<const std::uint8_t> bytes) {
  return WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Reads a whole file; ok false with a reason when it cannot be opened or read.
FileResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace tr716
