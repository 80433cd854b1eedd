/*
 * Tests the text, byte, list and number helpers with table-driven cases, and checks that number
 * parsing, formatting and band limits keep a decimal point under a decimal-comma locale.
 */
#include "model/value_encodings.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "common/decimal_comma.h"
#include "model/model_identity.h"

namespace tr716 {
namespace {

// The frequency forms, the step grid and the frequency checks are tested with the type that
// holds them (frequency_test.cpp).

TEST(TextAndByteRoutines, Table) {
  using namespace std::string_literals;
  // TrimFixed drops everything from the first NUL on, then trailing blanks. So "\0AB" gives "",
  // while leading blanks and high bytes stay. The s suffix keeps the embedded NULs in the strings.
  const std::pair<std::string, std::string> trims[] = {
      {"AB\0    "s, "AB"}, {"       ", ""}, {"AB  ", "AB"},    {"\0AB"s, ""},
      {"  AB", "  AB"},    {"", ""},        {"A\xE9", "A\xE9"}};
  for (const auto& [in, out] : trims) EXPECT_EQ(TrimFixed(in), out) << in;

  EXPECT_EQ(ByteToHex2(0x05), "05");
  EXPECT_EQ(ByteToHex2(0x4F), "4F");
  EXPECT_EQ(ByteToHex2(0xFF), "FF");
  const std::pair<char, int> hex[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'f', 15},
                                      {'G', -1}, {' ', -1}, {'\0', -1}};
  for (const auto& [c, v] : hex) EXPECT_EQ(HexDigitValue(c), v) << c;

  // ByteWrap maps anything below 0 to 255 and anything above 255 to 0, so -300 gives 255 and 1000
  // gives 0. Values 0..255 pass through.
  const std::pair<int, int> wraps[] = {{-1, 255}, {-300, 255}, {256, 0},  {1000, 0},
                                       {37, 37},  {0, 0},      {255, 255}};
  for (const auto& [in, out] : wraps) EXPECT_EQ(ByteWrap(in), out) << in;

  // Stored 'E' and 'F' display as '*' and '#'. The round trip shows the other fourteen characters
  // pass unchanged both ways.
  EXPECT_EQ(DtmfToDisplay("12E4F"), "12*4#");
  EXPECT_EQ(DtmfToStored("*#0"), "EF0");
  EXPECT_EQ(DtmfToStored(DtmfToDisplay("0123456789ABCDEF")), "0123456789ABCDEF");

  EXPECT_EQ(FileNameOfPath("C:\\radio\\data\\new.dat"), "new.dat");
  EXPECT_EQ(FileNameOfPath("/home/u/data/new.dat"), "new.dat");
  EXPECT_EQ(FileNameOfPath("mixed/dir\\x.dat"), "x.dat");
  EXPECT_EQ(FileNameOfPath("new.dat"), "new.dat");
  // A path ending in a separator has an empty file name.
  EXPECT_EQ(FileNameOfPath("dir/"), "");

  // NumberOrDefault accepts blanks around the number and an exponent. It rounds halves to even
  // (2.5 gives 2, 3.5 gives 4). It returns the default for trailing text, for empty input and for
  // a value beyond int range.
  const std::pair<const char*, int> numbers[] = {
      {"", -7},   {"abc", -7}, {"12", 12},   {" 12 ", 12},        {"-3", -3},
      {"2.5", 2}, {"3.5", 4},  {"1e2", 100}, {"99999999999", -7}, {"12a", -7}};
  for (const auto& [in, out] : numbers) EXPECT_EQ(NumberOrDefault(in, -7), out) << in;
}

// An out-of-range index gives the first item, and an empty list gives "".
TEST(ListRoutines, ItemsByIndexAndText) {
  const std::vector<std::string> list{"Off", "On", "Auto"};
  const std::vector<std::string> none;
  EXPECT_EQ(ItemTextAt(list, 1), "On");
  EXPECT_EQ(ItemTextAt(list, 9), "Off");
  EXPECT_EQ(ItemTextAt(list, -1), "Off");
  EXPECT_EQ(ItemTextAt(none, 0), "");

  EXPECT_EQ(ItemTextOrFirst(list, "Auto"), "Auto");
  EXPECT_EQ(ItemTextOrFirst(list, "auto"), "Off");  // exact text only
  EXPECT_EQ(ItemTextOrFirst(none, "Auto"), "");

  EXPECT_EQ(IndexOfItem(list, "Auto", 5), 2);
  // A missing non-empty text gives index 0; only empty text or an empty list gives the default 5.
  EXPECT_EQ(IndexOfItem(list, "Missing", 5), 0);
  EXPECT_EQ(IndexOfItem(list, "", 5), 5);
  EXPECT_EQ(IndexOfItem(none, "Auto", 5), 5);

  std::vector<std::string> growing{"A"};
  // Adding an item already present changes nothing, so the order of first insertion is kept.
  AddItemIfMissing(growing, "B");
  AddItemIfMissing(growing, "A");
  AddItemIfMissing(growing, "B");
  EXPECT_EQ(growing, (std::vector<std::string>{"A", "B"}));
}

// A decimal comma in the C++ global locale or the C library's numeric locale must not leak
// into the frequency texts.
TEST(ValueEncodings, ConversionsIgnoreTheUserLocale) {
  // The same checks run under UnderDecimalComma, where "400,125" must still be rejected and the
  // output must keep a point.
  const auto check = [](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(NumberFromText("400.125"), 400.125);
    EXPECT_EQ(NumberFromText("400,125"), std::nullopt);
    EXPECT_EQ(FormatFixed(1234.5, 3, 2), "1234.50");
    EXPECT_EQ(NumberOrDefault("2.5", 0), 2);
    ModelIdentity id;
    id.SetBand(52);
    EXPECT_DOUBLE_EQ(id.RxHigh.MHz(), 511.995);
  };
  testing::UnderDecimalComma(check);
}

}  // namespace
}  // namespace tr716
