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

struct RadioDataSet;
struct ModelIdentity;

using CommBook = std::array<CommBookEntry, kCommBookEntries>;

namespace book {
inline constexpr std::size_t kCodeFirst = mem::kBookCodes, kCodeSize = 5;
inline constexpr std::size_t kNameFirst = mem::kBookNames, kNameStride = 8, kNameSize = 7;
}  // namespace book

// Orders the book by call ID and renumbers the entries 0..127. Longer IDs with the same
// leading digits come first (12000, 120, 12) and entries without an ID go last; entries
// that compare equal keep their order.
void SortBook(CommBook& book);

// The book sorted, into the image. A name character that does not fit one byte (or an ID
// that is not digits) is refused with "SetCommDataByDTMFCommuBookError".
Status SetCommDataByDTMFCommuBook(const RadioDataSet& data, const ModelIdentity& identity,
                                  RadioImage& image);
// Codes and names from the image; the index fields are left as they are.
void GetCommDataByDTMFCommuBook(const RadioImage& image, const ModelIdentity& identity,
                                RadioDataSet& data);

// How the book editor stores what the user typed: a call ID of fewer than 5 characters ends
// with a NUL, a name of fewer than 7 likewise; an empty cell is one NUL.
std::string StoredBookCode(std::string_view typed);
std::string StoredBookName(std::string_view typed);
// The character rules of the book editor's cells: digits only for the call ID; upper-case
// letters, digits and blanks for the name (lower case is turned to upper case). nullopt-like
// '\0' when the character is refused.
char BookCodeChar(char typed);
char BookNameChar(char typed);

}  // namespace tr716
