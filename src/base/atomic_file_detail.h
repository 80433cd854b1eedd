#pragma once
// What the POSIX and the Windows implementation of atomic_file.h share.
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/atomic_file.h"

namespace tr716::atomic_file_detail {

inline Error Fail(const std::filesystem::path& file, const char* what, const std::string& reason) {
  return MakeError(kFileErrorText, file.string() + ": " + what + ": " + reason);
}
inline Error Fail(const std::filesystem::path& file, const char* what, int err) {
  return Fail(file, what, std::string(std::strerror(err)));
}

inline int Injected(const FileFaults& faults, FileStep step, const std::filesystem::path& file) {
  return faults ? faults(step, file) : 0;
}

inline std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

inline constexpr std::string_view kNameAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kRandomPart = 6;
inline constexpr std::string_view kTemporaryMark = ".tmp-";

}  // namespace tr716::atomic_file_detail
