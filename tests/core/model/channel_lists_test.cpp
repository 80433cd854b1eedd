#include "model/channel_lists.h"

#include <gtest/gtest.h>

#include "model/channel_list.h"

namespace tr716 {
namespace {

TEST(ChannelLists, ToneTextOfEveryMode) {
  const struct {
    int mode, ctcss, dcs, inverted;
    const char* text;
  } cases[] = {{0, 12, 19, 0, ""},     {1, 9, 0, 0, "88.5"},   {1, 99, 0, 0, "62.5"},
               {2, 0, 19, 0, "D023N"}, {2, 0, 19, 1, "D023I"}, {2, 0, 600, 0, "D000N"},
               {3, 9, 19, 0, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ToneText(c.mode, c.ctcss, c.dcs, c.inverted), c.text) << c.mode << " " << c.ctcss;
}

TEST(ChannelLists, TransmitFrequencyFollowsTheOffsetDirection) {
  struct Case {
    const char* rx;
    const char* offset;
    int direction;
    std::optional<std::int64_t> units;
  };
  const Case cases[] = {
      {"040012500", "000500000", 0, 40012500},
      {"040012500", "000500000", 1, 39512500},
      {"040012500", "000500000", 2, 40512500},
      {"040012500", "000500000", 3, 40012500},
      // An offset field that is no frequency leaves the receive frequency.
      {"040012500", "FFFFFFFFF", 2, 40012500},
      {"040012500", "00050A000", 1, 40012500},
      // Without a receive frequency (or with a field that is none) there is no transmit one.
      {"FFFFFFFFF", "000500000", 2, std::nullopt},
      {"", "000500000", 1, std::nullopt},
      {"04001A500", "000500000", 0, std::nullopt},
      // Below zero the value is still told, for the grid to show.
      {"000100000", "000500000", 1, -400000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rx << " " << c.offset << " " << c.direction);
    ChannelRecord ch = BlankChannel(1);
    ch.RxFreq = FrequencyField::FromRecord(c.rx);
    ch.TxOffset = FrequencyField::FromRecord(c.offset);
    ch.OffsetDir = static_cast<std::int16_t>(c.direction);
    const auto tx = TransmitFrequency(ch);
    EXPECT_EQ(tx ? std::optional(tx->Units()) : std::nullopt, c.units);
  }
}

}  // namespace
}  // namespace tr716
