/*
 * Converts the communication book to and from its fixed-size file, and reads or writes that file
 * on disk. Packing writes each entry's fields through the row table kCommBookRows, in book order.
 * Unpacking checks the exact size first, then numbers the entries by position and empties call IDs
 * that hold non-digits. Load reads the whole file, then unpacks; Save packs, then writes the file
 * atomically.
 */
#include "files/book_file.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/record_packing.h"
#include "model/value_encodings.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

Error BookFileError(const std::filesystem::path& file, const std::string& why) {
  return MakeError("file error.", file.string() + ": " + why);
}

}  // namespace

std::string PackBookFile(const CommBook& book) {
  std::string out;
  out.reserve(kBookFileSize);
  filepack::Writer writer(out);
  // At 14 bytes an entry, the 128 entries fill the reserved 1792 bytes exactly.
  for (const CommBookEntry& entry : book) rows::Pack(writer, entry, kCommBookRows);
  return out;
}

Result<CommBook> UnpackBookFile(std::string_view bytes, const std::filesystem::path& file) {
  // Only the exact size passes; with it every read below stays inside the bytes, so the reader's
  // Ok() is not checked.
  if (bytes.size() != kBookFileSize)
    return BookFileError(file, "not a book file (" + std::to_string(bytes.size()) +
                                   " bytes; a book file holds " + std::to_string(kBookFileSize) +
                                   ")");
  CommBook book{};
  filepack::Reader reader(bytes);
  for (std::size_t i = 0; i < book.size(); ++i) {
    CommBookEntry entry;
    rows::Unpack(reader, entry, kCommBookRows);
    // The index comes from the position, whatever the file stored there.
    entry.index = static_cast<std::int16_t>(i);
    const std::string code = TrimFixed(entry.code);
    // The test runs on TrimFixed's result. An empty result passes all_of, and the ID is kept as
    // read.
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
      entry.code = std::string(1, '\0');
    book[i] = entry;
  }
  return book;
}

Result<CommBook> LoadBookFile(const std::filesystem::path& file) {
  const Result<std::string> read = ReadWholeFile(file);
  if (!read) return read.error();
  return UnpackBookFile(*read, file);
}

Status SaveBookFile(const std::filesystem::path& file, const CommBook& book) {
  return WriteFileAtomically(file, PackBookFile(book));
}

}  // namespace tr716
