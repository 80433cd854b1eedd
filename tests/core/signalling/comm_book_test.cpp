#include "signalling/comm_book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/data_set.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {
namespace {

CommBook BookOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  CommBook book{};
  for (std::size_t i = 0; i < book.size(); ++i)
    book[i] =
        CommBookEntry{static_cast<std::int16_t>(i), std::string(1, '\0'), std::string(1, '\0')};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    book[i].code = entries[i].first;
    book[i].name = entries[i].second;
  }
  return book;
}

TEST(SortBook, LongerIdsFirstEmptyLastEqualKeysKeepTheirOrder) {
  // As the editor stores them: "12" and "120" end with a NUL, "12000" fills the field.
  CommBook book = BookOf({{std::string("12\0", 3), "A"},
                          {std::string(1, '\0'), "EMPTY1"},
                          {std::string("120\0", 4), "B"},
                          {"12000", "C"},
                          {std::string(1, '\0'), "EMPTY2"}});
  SortBook(book);
  std::vector<std::string> names, codes;
  for (std::size_t i = 0; i < 5; ++i) {
    names.push_back(TrimFixed(book[i].name));
    codes.push_back(TrimFixed(book[i].code));
    EXPECT_EQ(book[i].index, static_cast<std::int16_t>(i));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"12000", "120", "12", "", ""}));
  // The two empty entries with names keep their relative order.
  EXPECT_EQ(names[3], "EMPTY1");
  EXPECT_EQ(names[4], "EMPTY2");
  EXPECT_EQ(book[127].index, 127);
}

// The key comes from the five characters the field stores: a value without a NUL is padded
// with blanks (which count as 'A'), one ended by a NUL is padded with 'B' after the NUL. So
// a never-touched empty ID (blanks, a new data set's) sorts before an emptied one (two NULs
// from the editor, one NUL from a radio), and "12" typed into a file with blanks before "12"
// typed in the editor.
TEST(SortBook, KeysKeepTheDifferenceBetweenBlankPaddedAndNulEndedIds) {
  const std::string untouched, emptied("\0\0", 2), fromRadio(1, '\0');
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;   // code, name; the rest untouched
    std::vector<std::pair<std::size_t, std::string>> expected;  // position, name
  };
  const Case cases[] = {
      {"a contact whose call-ID cell was clicked through goes after every untouched entry",
       {{emptied, "BOB"}, {std::string("55\0", 3), "ANN"}},
       {{0, "ANN"}, {127, "BOB"}}},
      {"a contact read from a radio without a call ID likewise",
       {{fromRadio, "BOB"}, {"12000", "ANN"}},
       {{0, "ANN"}, {127, "BOB"}}},
      {"digits padded with blanks before the same digits ended by a NUL",
       {{std::string("12\0", 3), "NUL12"},
        {"12", "BLANK12"},
        {std::string("120\0", 4), "NUL120"},
        {"120", "BLANK120"}},
       {{0, "BLANK120"}, {1, "NUL120"}, {2, "BLANK12"}, {3, "NUL12"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommBook book{};
    for (std::size_t i = 0; i < book.size(); ++i)
      book[i] = CommBookEntry{static_cast<std::int16_t>(i), untouched, untouched};
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      book[i] = {static_cast<std::int16_t>(i), c.entries[i].first, c.entries[i].second};
    SortBook(book);
    for (const auto& [at, name] : c.expected) EXPECT_EQ(book[at].name, name) << at;
  }
}

TEST(SortBook, AnIdThatIsNotANumberGoesLastWithoutThrowing) {
  CommBook book = BookOf({{"1Z", "BAD"}, {"7", "SEVEN"}});
  SortBook(book);
  EXPECT_EQ(TrimFixed(book[0].name), "SEVEN");
  EXPECT_EQ(TrimFixed(book[127].name), "BAD");
}

struct BookImage : ::testing::Test {
  RadioDataSet data;
  ModelIdentity identity;
  RadioImage image;
  void SetUp() override {
    data.CommBook = BookOf({});
    image.bytes.fill(0xFF);
  }
};

TEST_F(BookImage, EncodesIdsAndNamesAndLeavesTheRadiosNameByte) {
  data.CommBook[0] = {0, std::string("7\0", 2), "ALICE"};
  data.CommBook[1] = {1, "12345", "SEVENCH"};
  ASSERT_TRUE(SetCommDataByDTMFCommuBook(data.CommBook, identity, image).ok());
  const auto at = [&](std::size_t first, std::size_t n) {
    return std::vector<int>(image.bytes.begin() + first, image.bytes.begin() + first + n);
  };
  EXPECT_EQ(at(0x1980, 5), (std::vector<int>{0x31, 0x32, 0x33, 0x34, 0x35}));  // sorted first
  EXPECT_EQ(at(0x1985, 5), (std::vector<int>{0x37, 0, 0, 0, 0}));
  // 7 characters: no 0x00 in bytes 0..6; byte 7 keeps the fill.
  EXPECT_EQ(at(0x1C00, 8), (std::vector<int>{'S', 'E', 'V', 'E', 'N', 'C', 'H', 0xFF}));
  EXPECT_EQ(at(0x1C08, 8), (std::vector<int>{'A', 'L', 'I', 'C', 'E', 0, 0, 0xFF}));
  EXPECT_EQ(at(0x1C10, 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0xFF}));
  // The data set's own book is sorted, as the radio now holds it.
  EXPECT_EQ(data.CommBook[0].name, "SEVENCH");
  EXPECT_EQ(data.CommBook[1].name, "ALICE");
  EXPECT_EQ(data.CommBook[1].index, 1);
}

TEST_F(BookImage, DecodeStopsAtTheFirstNonDigitAndKeepsSevenNameCharacters) {
  const std::uint8_t ids[] = {0x31, 0x32, 0xFF, 0x33, 0x34};
  std::copy(std::begin(ids), std::end(ids), image.bytes.begin() + 0x1980);
  const char* name = "ABCDEFGH";  // 8 bytes, none 0x00 or 0xFF
  std::copy(name, name + 8, image.bytes.begin() + 0x1C00);
  data.CommBook[0].index = 42;
  GetCommDataByDTMFCommuBook(image, identity, data.CommBook);
  EXPECT_EQ(TrimFixed(data.CommBook[0].code), "12");
  EXPECT_EQ(data.CommBook[0].name, "ABCDEFG");
  EXPECT_EQ(data.CommBook[0].index, 42);
  // An erased radio (all 0xFF) gives empty entries.
  EXPECT_EQ(TrimFixed(data.CommBook[1].code), "");
  EXPECT_EQ(TrimFixed(data.CommBook[1].name), "");
}

TEST_F(BookImage, EncodeThenDecodeGivesTheSortedBookBack) {
  data.CommBook[3] = {3, std::string("555\0", 4), std::string("BOB\0", 4)};
  data.CommBook[9] = {9, "10000", "CAROLIN"};
  ASSERT_TRUE(SetCommDataByDTMFCommuBook(data.CommBook, identity, image).ok());
  RadioDataSet back;
  back.CommBook = BookOf({});
  GetCommDataByDTMFCommuBook(image, identity, back.CommBook);
  const CommBook& expected = data.CommBook;  // sorted by the encoder
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(TrimFixed(back.CommBook[i].code), TrimFixed(expected[i].code)) << i;
    EXPECT_EQ(TrimFixed(back.CommBook[i].name), TrimFixed(expected[i].name)) << i;
  }
}

TEST(BookCells, StoredFormsAndCharacterRules) {
  // An emptied cell: one NUL for the empty text, and the NUL that ends every short text.
  EXPECT_EQ(StoredBookCode(""), std::string(2, '\0'));
  EXPECT_EQ(StoredBookCode("  "), std::string(2, '\0'));
  EXPECT_EQ(StoredBookName(""), std::string(2, '\0'));
  EXPECT_EQ(StoredBookCode("12"), std::string("12\0", 3));
  EXPECT_EQ(StoredBookCode("12345"), "12345");
  EXPECT_EQ(StoredBookName("AB"), std::string("AB\0", 3));
  EXPECT_EQ(StoredBookName("ABCDEFG"), "ABCDEFG");
  EXPECT_EQ(BookCodeChar('5'), '5');
  EXPECT_EQ(BookCodeChar('a'), '\0');
  EXPECT_EQ(BookNameChar('a'), 'A');
  EXPECT_EQ(BookNameChar(' '), ' ');
  EXPECT_EQ(BookNameChar('~'), '\0');
  EXPECT_EQ(BookNameChar('\\'), '\0');
  EXPECT_EQ(BookNameChar('-'), '\0');
}

}  // namespace
}  // namespace tr716
