/*
 * Reads and rewrites line-based profile files of "[section]" headers and "key=value" entries.
 * Every path starts from ReadLines, which gives no lines for a file it cannot open, so a missing
 * file reads as having no sections. Reads take the first match from the top and ignore lines
 * before any header. A write edits the line list in memory and replaces the whole file at once.
 */
#include "i18n/profile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "base/atomic_file.h"

namespace tr716 {

namespace {
bool SameName(std::string_view a, std::string_view b) {
  // Names of different length never match; case is folded byte by byte, so "Lang" matches "LANG"
  // but non-ASCII bytes must be identical.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // A trailing CR is dropped, so "a=1\r" reads as "a=1" and files with either line ending parse
    // alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A three-byte marker at the very start of the file is removed, so a first line such as "[X]" is
  // still seen as a header.
  if (!lines.empty() && lines.front().rfind("\xEF\xBB\xBF", 0) == 0) lines.front().erase(0, 3);
  return lines;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string> SectionOf(const std::string& line) {
  const std::string t = TrimBlanks(line);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
    return TrimBlanks(t.substr(1, t.size() - 2));
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> KeyValueOf(const std::string& line) {
  // The split is at the first "=", so "name = a=b" gives key "name" and value "a=b"; a line
  // without "=" is no entry.
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::make_pair(TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1)));
}
}  // namespace

std::string TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string ReadProfileString(const std::filesystem::path& file, const std::string& section,
                              const std::string& key) {
  // Each header sets this anew, so a later header of the same name re-enters the section and the
  // search goes on through its repeats.
  bool inSection = false;
  for (const auto& line : ReadLines(file)) {
    if (auto name = SectionOf(line)) {
      inSection = SameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    if (auto kv = KeyValueOf(line); kv && SameName(kv->first, key)) return kv->second;
  }
  return {};
}

namespace {
std::string LowerName(const std::string& section, const std::string& key) {
  std::string name = section + "\n" + key;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) {
  std::string section;
  bool inSection = false;
  for (const auto& line : ReadLines(file)) {
    if (auto name = SectionOf(line)) {
      section = *name;
      inSection = true;
      continue;
    }
    if (!inSection) continue;
    // The first entry of a name wins, as a search from the top finds it.
    if (auto kv = KeyValueOf(line)) values_.try_emplace(LowerName(section, kv->first), kv->second);
  }
}

const std::string& ProfileSnapshot::Get(const std::string& section, const std::string& key) const {
  // Missing names return this shared empty string; other results refer into values_ and stay valid
  // only while the snapshot lives.
  static const std::string kMissing;
  const auto it = values_.find(LowerName(section, key));
  return it == values_.end() ? kMissing : it->second;
}

bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value) {
  std::vector<std::string> lines = ReadLines(file);
  const std::string entry = key + "=" + value;
  bool inSection = false, written = false;
  std::size_t sectionEnd = std::string::npos;  // where to add the key if the section lacks it
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    if (auto name = SectionOf(lines[i])) {
      // Only the first section of that name is searched; the next header ends it.
      if (inSection) break;
      inSection = SameName(*name, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // Points just past the last non-blank line, so a new key goes before the section's trailing
    // blank lines: for "[A]", "x=1", "", "[B]" it is 2, between "x=1" and the blank.
    if (!TrimBlanks(lines[i]).empty()) sectionEnd = i + 1;
    if (auto kv = KeyValueOf(lines[i]); kv && SameName(kv->first, key)) {
      // The whole line is replaced, so the key takes the caller's spelling and the old spacing is
      // lost.
      lines[i] = entry;
      written = true;
    }
  }
  if (!written) {
    if (sectionEnd == std::string::npos) {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
    }
  }
  std::string text;
  // Lines are rejoined with "\n" alone, so a CR-LF file is written back with LF endings and
  // without its leading marker.
  for (const auto& l : lines) text += l + "\n";
  return WriteFileAtomically(file, text).ok();
}

}  // namespace tr716
