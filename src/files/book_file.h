#pragma once
// Book files ("new.cb" by default): the 128 contacts of the communication book as one
// 1792-byte record, 14 bytes an entry in book order:
//
//   0  2  index, 16-bit little-endian
//   2  5  call ID, one byte a character, blank-padded (a NUL may end a shorter ID)
//   7  7  name, the same way
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "signalling/comm_book.h"

namespace tr716 {

inline constexpr std::size_t kBookFileSize = 1792;

std::string PackBookFile(const CommBook& book);
// A book from a file's bytes, as untrusted input: the size must be 1792. Entries are placed
// in file order (the stored index fields are not trusted) and numbered 0..127; a call ID
// holding anything but digits is emptied.
Result<CommBook> UnpackBookFile(std::string_view bytes, const std::filesystem::path& file);

Result<CommBook> LoadBookFile(const std::filesystem::path& file);
// Written whole or not at all.
Status SaveBookFile(const std::filesystem::path& file, const CommBook& book);

}  // namespace tr716
