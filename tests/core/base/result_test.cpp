/*
 * Checks that a Result holds either a value or an error. An error with text and detail joins them
 * with ": " on one line or with a line break on two. An error with text only prints the same both
 * ways, and a default Status is a success.
 */
#include "base/result.h"

#include <gtest/gtest.h>

namespace tr716 {
namespace {

TEST(Result, CarriesValueOrErrorAndFormatsBothWays) {
  Result<int> good = 7;
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 7);

  Result<int> bad = MakeError("file error.", "a.fre: missing");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().OneLine(), "file error.: a.fre: missing");
  EXPECT_EQ(bad.error().TwoLines(), "file error.\na.fre: missing");

  Status text_only = MakeError("SetCommDataByFrequencyError");
  EXPECT_EQ(text_only.error().OneLine(), "SetCommDataByFrequencyError");
  EXPECT_EQ(text_only.error().TwoLines(), "SetCommDataByFrequencyError");
  EXPECT_TRUE(Status{}.ok());
}

}  // namespace
}  // namespace tr716
