#include <gtest/gtest.h>

#include "model/channel_list.h"
#include "model/channel_lists.h"
#include "model/workspace.h"

namespace tr716 {
namespace {

TEST(ChannelLists, ToneTextOfEveryMode) {
  const struct {
    int mode, ctcss, dcs, inverted;
    const char* text;
  } cases[] = {{0, 12, 19, 0, ""},       {1, 9, 0, 0, "88.5"},      {1, 99, 0, 0, "62.5"},
               {2, 0, 19, 0, "D023N"},   {2, 0, 19, 1, "D023I"},    {2, 0, 600, 0, "D000N"},
               {3, 9, 19, 0, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ToneText(c.mode, c.ctcss, c.dcs, c.inverted), c.text) << c.mode << " " << c.ctcss;
}

TEST(ChannelLists, TransmitFrequencyFollowsTheOffsetDirection) {
  Workspace ws;
  ChannelRecord ch = BlankChannel(1);
  ch.RxFreq = "040012500";
  ch.TxOffset = "000500000";
  const struct {
    int direction;
    long long units;
  } cases[] = {{0, 40012500}, {1, 39512500}, {2, 40512500}, {3, 40012500}};
  for (const auto& c : cases) {
    ch.OffsetDir = static_cast<std::int16_t>(c.direction);
    EXPECT_EQ(TxFrequencyUnits(ws, ch), c.units) << c.direction;
  }
  ch.RxFreq = "FFFFFFFFF";  // no receive frequency: no transmit frequency either
  EXPECT_EQ(TxFrequencyUnits(ws, ch), std::nullopt);
}

}  // namespace
}  // namespace tr716
