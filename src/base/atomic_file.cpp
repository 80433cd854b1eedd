/*
 * Recognises the temporary names of atomic writes and writes a whole file through a temporary
 * beside it that is renamed over the target.
 */
#include "base/atomic_file.h"

#include "base/atomic_file_detail.h"

namespace tr716 {

namespace fs = std::filesystem;
using namespace atomic_file_detail;

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
  // "." + target + ".tmp-" + six characters of the alphabet.
  const std::size_t head = 1 + target.size() + kTemporaryMark.size();
  // The length is checked first, so the substr calls below stay within name; any other length, or
  // a missing leading dot, is not a temporary of target.
  if (name.size() != head + kRandomPart || name.front() != '.') return false;
  if (name.substr(1, target.size()) != target ||
      name.substr(1 + target.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (char c : name.substr(head))
    if (kNameAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

Status WriteFileAtomically(const fs::path& file, std::string_view bytes, const FileFaults& faults) {
  // Checked before any temporary is made, so a folder or device at the target leaves nothing
  // behind.
  if (Status s = CheckReplaceable(file); !s) return s;
  Result<fs::path> temp = WriteTemporaryBeside(file, bytes, faults);
  if (!temp) return temp.error();
  Status renamed = RenameAndFlush(*temp, file, faults);
  if (!renamed) {
    std::error_code ignored;
    fs::remove(*temp, ignored);  // nothing there once the rename has happened
  }
  return renamed;
}

}  // namespace tr716
