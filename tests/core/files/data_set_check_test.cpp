#include "files/data_set_check.h"

#include <gtest/gtest.h>

#include "image/data_set.h"
#include "image/workspace.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

// Texts that show which text was used and what went into it.
std::string Texts(int number) { return "<" + std::to_string(number) + ">%1|%2"; }

ChannelRecord Channel(const ModelIdentity& id, int no, const char* rx) {
  ChannelRecord c = DefaultChannel(id);
  c.ChannelNo = static_cast<std::int16_t>(no);
  c.RxFreq = FrequencyField::FromRecord(rx);
  return c;
}

// What only records can hold (the file and JSON paths refuse a channel shifted out of the
// band, a file from elsewhere may still carry one): the finding names the channel; the VFO
// may repeat a channel, as it is tuned, not chosen.
TEST(DataSetCheck, ShiftedOutOfBandAndTheVfoThatRepeatsAChannel) {
  ModelIdentity id;
  id.SetBand(49);
  RadioDataSet data;
  data.Channels = {Channel(id, 1, "044000000"), Channel(id, 2, "048900000"),
                   Channel(id, kChannelVFO, "044000000")};
  data.Channels[1].OffsetDir = 2;                                       // "+"
  data.Channels[1].TxOffset = FrequencyField::FromRecord("001000000");  // 10 MHz up: 499 MHz
  FeatureFlags all{1, 1, 1, 0};
  const std::vector<Finding> findings = CheckDataSet(data, id, all, Texts);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::TransmitOutsideBand);
  EXPECT_EQ(findings[0].channelNo, 2);
  EXPECT_EQ(findings[0].text.rfind("<7193><7191>1|", 0), 0u) << findings[0].text;
  EXPECT_EQ(FindingsQuestion(3, Texts), "<7190>3|");
}

}  // namespace
}  // namespace tr716
