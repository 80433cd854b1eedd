/*
 * Checks the conversion between Latin-1 and UTF-8 in both directions. A text holding bytes 1 to
 * 255 must survive the round trip unchanged. UTF-8 that a one-byte record cannot hold is reported
 * rather than changed: either a code point too wide for one byte, or bytes that are not valid
 * UTF-8. In both cases the text taken up to the problem is kept.
 */
#include "base/latin1.h"

#include <gtest/gtest.h>

namespace tr716 {
namespace {

TEST(Latin1, EveryByteTravelsToUtf8AndBack) {
  std::string all;
  // Byte zero is left out, so the round trip covers every other byte value once.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Latin1ToUtf8(all);
  EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
  const Latin1Text back = Utf8ToLatin1(utf8);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.text, all);
}

TEST(Latin1, TextARecordCannotHoldIsToldNotTakenApart) {
  const struct {
    const char* what;
    std::string utf8;
    std::optional<std::uint32_t> badCodePoint;
    bool badUtf8;
    std::string before;  // what was taken up to the problem
  } cases[] = {
      {"a Chinese character", "AB\xE4\xB8\xAD", 0x4E2D, false, "AB"},
      {"U+0100", "\xC4\x80", 0x100, false, ""},
      {"an emoji", "x\xF0\x9F\x93\xBB", 0x1F4FB, false, "x"},
      {"a lone continuation byte", "a\x80", std::nullopt, true, "a"},
      {"a cut-off sequence", "a\xC3", std::nullopt, true, "a"},
      {"a lead byte without continuation", "\xC3(", std::nullopt, true, ""},
      {"an overlong NUL", std::string("\xC0\x80", 2), std::nullopt, true, ""},
      {"a byte that is never UTF-8", "\xFF", std::nullopt, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case fails for one reason only: a code point above one byte sets badCodePoint, and
    // malformed bytes set badUtf8 with no code point.
    const Latin1Text r = Utf8ToLatin1(c.utf8);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.Value());
    EXPECT_EQ(r.badCodePoint, c.badCodePoint);
    EXPECT_EQ(r.badUtf8, c.badUtf8);
    // The text stops before the offending sequence, so a caller can show where the problem starts.
    EXPECT_EQ(r.text, c.before);
  }
}

}  // namespace
}  // namespace tr716
