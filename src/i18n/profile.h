#pragma once
// Initialisation-file ("profile") reading and writing: "[section]" lines open a section,
// "key=value" lines follow. Section and key names compare without regard to ASCII case.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tr716 {

// The value of key in section, trimmed of blanks; the empty text when the file, the section
// or the key is missing. A value is read whole (no fixed buffer to overrun).
std::string ReadProfileString(const std::filesystem::path& file, const std::string& section,
                              const std::string& key);

// Sets key in section, adding the section or key when missing; other lines stay as they
// are. The file is replaced atomically. Returns false when it cannot be written.
bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value);

std::string TrimBlanks(std::string_view text);

// A profile file read once, for work that looks up hundreds of keys at a time (the report).
// Get gives what ReadProfileString would have given for the file as it was when read.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const std::filesystem::path& file);
  // The empty text when the file, the section or the key is missing.
  const std::string& Get(const std::string& section, const std::string& key) const;

 private:
  std::unordered_map<std::string, std::string> values_;  // "section\nkey", lower case
};

}  // namespace tr716
