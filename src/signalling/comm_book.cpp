#include "signalling/comm_book.h"

#include <algorithm>
#include <cstdint>

#include "model/value_encodings.h"

namespace tr716 {

namespace {

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order key of a call ID, made from the five characters the field stores: the value
// with its blank padding, blanks counting as 'A', cut at the first NUL and padded with 'B',
// read as a hexadecimal number. A prefix therefore sorts after the longer IDs that start
// with it, and an empty ID after every real one: a never-touched field (five blanks) keys
// 0xAAAAA, one emptied in the editor or read from a radio (NUL) 0xBBBBB. Characters that
// cannot be part of a call ID sort the entry last of all.
std::uint32_t SortKey(const std::string& code) {
  std::string field = code.substr(0, book::kCodeSize);
  field.resize(book::kCodeSize, ' ');
  std::replace(field.begin(), field.end(), ' ', 'A');
  std::string text = TrimFixed(field);
  while (text.size() < book::kCodeSize) text += 'B';
  std::uint32_t key = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return 0x100000;
    key = key * 16 + static_cast<std::uint32_t>(digit);
  }
  return key;
}

}  // namespace

void SortBook(CommBook& book) {
  std::array<std::uint32_t, kCommBookEntries> keys{};
  for (std::size_t i = 0; i < book.size(); ++i) keys[i] = SortKey(book[i].code);
  // The radio's own exchange sort: the same order the radio and older files expect,
  // including where entries with equal keys end up.
  for (std::size_t i = 0; i + 1 < book.size(); ++i)
    for (std::size_t j = i + 1; j < book.size(); ++j)
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(book[i], book[j]);
      }
  for (std::size_t k = 0; k < book.size(); ++k) book[k].index = static_cast<std::int16_t>(k);
}

Status SetCommDataByDTMFCommuBook(CommBook& book, const ModelIdentity& /*identity*/,
                                  RadioImage& image) {
  // The radio keeps the book in call-ID order, and so does the data set once it is written.
  SortBook(book);
  const CommBook& sorted = book;
  // Check everything first, so that a refused book leaves the image untouched.
  for (std::size_t n = 0; n < sorted.size(); ++n) {
    const std::string code = TrimFixed(sorted[n].code);
    if (code.size() > book::kCodeSize)
      return MakeError(
          "SetCommDataByDTMFCommuBookError",
          "Book entry " + std::to_string(n) + ": call ID \"" + code + "\" is longer than 5 digits");
  }
  for (std::size_t n = 0; n < sorted.size(); ++n) {
    const std::string code = TrimFixed(sorted[n].code);
    const bool number = !code.empty() && AllDigits(code);
    for (std::size_t i = 0; i < book::kCodeSize; ++i)
      image[book::kCodeFirst + book::kCodeSize * n + i] =
          number && i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0x00;

    std::string name = TrimFixed(sorted[n].name);
    if (name.size() > book::kNameSize) name.resize(book::kNameSize);
    for (std::size_t c = 0; c < book::kNameSize; ++c)
      image[book::kNameFirst + book::kNameStride * n + c] =
          c < name.size() ? static_cast<std::uint8_t>(name[c]) : 0x00;
  }
  return {};
}

void GetCommDataByDTMFCommuBook(const RadioImage& image, const ModelIdentity& /*identity*/,
                                CommBook& book) {
  for (std::size_t n = 0; n < book.size(); ++n) {
    std::string code;
    for (std::size_t i = 0; i < book::kCodeSize; ++i) {
      const std::uint8_t b = image[book::kCodeFirst + book::kCodeSize * n + i];
      if (b < '0' || b > '9') break;
      code += static_cast<char>(b);
    }
    if (code.size() < book::kCodeSize) code += '\0';
    book[n].code = code;

    std::string raw;
    for (std::size_t i = 0; i < book::kNameStride; ++i) {
      const std::uint8_t b = image[book::kNameFirst + book::kNameStride * n + i];
      if (b == 0xFF) break;
      raw += static_cast<char>(b);
    }
    std::string name = TrimFixed(raw);
    if (name.size() > book::kNameSize)
      name.resize(book::kNameSize);
    else
      name += '\0';
    book[n].name = name;
  }
}

namespace {

// An emptied cell first becomes one NUL, which then counts as a short text and gets the
// closing NUL of every short text: two NULs in all.
std::string StoredBookText(std::string_view typed, std::size_t width) {
  std::string s = TrimFixed(typed);
  if (s.empty()) s = std::string(1, '\0');
  if (s.size() < width) s += '\0';
  return s;
}

}  // namespace

std::string StoredBookCode(std::string_view typed) {
  return StoredBookText(typed, book::kCodeSize);
}

std::string StoredBookName(std::string_view typed) {
  return StoredBookText(typed, book::kNameSize);
}

char BookCodeChar(char typed) { return typed >= '0' && typed <= '9' ? typed : '\0'; }

char BookNameChar(char typed) {
  if (typed >= 'a' && typed <= 'z') return static_cast<char>(typed - 'a' + 'A');
  if ((typed >= 'A' && typed <= 'Z') || (typed >= '0' && typed <= '9') || typed == ' ')
    return typed;
  return '\0';
}

}  // namespace tr716
