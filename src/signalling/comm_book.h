#pragma once
// The communication book: 128 contacts (a call ID of up to 5 digits and a name of up to 7
// characters), its sort by call ID and its blocks in the radio's memory.
//
//   0x1980  128 x 5 bytes   call IDs: ASCII digits, left-aligned, 0x00 after the last digit
//   0x1C00  128 x 8 bytes   names: bytes 0..6 the characters, 0x00 after the last; byte 7 is
//                           the radio's and is never written
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "model/radio_image.h"
#include "signalling/signalling_records.h"

namespace tr716 {

struct ModelIdentity;

using CommBook = std::array<CommBookEntry, kCommBookEntries>;

namespace book {
inline constexpr std::size_t kCodeFirst = mem::kBookCodes, kCodeSize = 5;
inline constexpr std::size_t kNameFirst = mem::kBookNames, kNameStride = 8, kNameSize = 7;
}  // namespace book

// Orders the book by call ID and renumbers the entries 0..127. Longer IDs with the same
// leading digits come first (12000, 120, 12) and entries without an ID go last: first the
// never-touched ones (blanks), then those emptied in the editor or read from a radio (NUL).
// An ID ended by a NUL sorts after the same digits padded with blanks. The order among
// entries with equal keys is the radio's exchange sort's.
void SortBook(CommBook& book);

// Sorts the book, then writes it into the image. A call ID longer than five
// characters is refused with "SetCommDataByDTMFCommuBookError".
Status SetCommDataByDTMFCommuBook(CommBook& book, const ModelIdentity& identity, RadioImage& image);
// Codes and names from the image; the index fields are left as they are.
void GetCommDataByDTMFCommuBook(const RadioImage& image, const ModelIdentity& identity,
                                CommBook& book);

// How the book editor stores what the user typed: a call ID of fewer than 5 characters ends
// with a NUL, a name of fewer than 7 likewise; an emptied cell holds two NULs.
std::string StoredBookCode(std::string_view typed);
std::string StoredBookName(std::string_view typed);
// The character rules of the book editor's cells: digits only for the call ID; upper-case
// letters, digits and blanks for the name (lower case is turned to upper case). nullopt-like
// '\0' when the character is refused.
char BookCodeChar(char typed);
char BookNameChar(char typed);

}  // namespace tr716
