// The channel and option tables take in JSON exactly what the encoders take: every 16-bit
// row's low..high is the encoder's own answer for that field, so `tr716 apply` refuses what
// `encode` and a write would refuse.
#include "model/record_rows.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "model/channel_codec.h"
#include "model/option_codec.h"

namespace tr716 {
namespace {

template <class R, class Rows, class RangeOf>
int ExpectEncoderRanges(const Rows& rows, RangeOf rangeOf) {
  int numbers = 0;
  rows::ForEachRow(rows, [&](const auto& row) {
    if constexpr (std::is_same_v<std::decay_t<decltype(row)>, rows::Number<R, std::int16_t>>) {
      const FieldRange range = rangeOf(row.member);
      EXPECT_EQ(row.low, range.low) << row.name;
      EXPECT_EQ(row.high, range.high) << row.name;
      ++numbers;
    }
  });
  return numbers;
}

TEST(RecordRows, NumberRangesAreWhatTheEncodersTake) {
  EXPECT_EQ(ExpectEncoderRanges<ChannelRecord>(kChannelRows, ChannelFieldRange), 39);
  EXPECT_EQ(ExpectEncoderRanges<OptionRecord>(kOptionRows, OptionFieldRange), 24);
}

}  // namespace
}  // namespace tr716
