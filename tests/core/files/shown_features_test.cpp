/*
 * Checks ShownFeatures, which decides which signalling editors to offer from the flags a radio has
 * reported and from what a data set holds. The first test builds a fresh data set for each
 * installed model template and expects no editor to be raised. The second fills one in-use
 * channel, or one of the data set's tables, case by case and compares the resulting flags.
 */
#include "image/shown_features.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/new_data_set.h"
#include "image/workspace.h"
#include "model/channel_list.h"

namespace tr716 {
namespace {

// The data set of File > New and Settings > Initialise, for every model template installed:
// none of them brings a signalling editor with it.
TEST(ShownFeatures, NoTemplateBringsASignallingEditor) {
  int templates = 0;
  // Only .dat files whose stem holds an underscore are taken as templates; the number after the
  // first underscore is the band set before the data set is built.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TR716_DATA_DIR) / "Init")) {
    const std::string name = entry.path().stem().string();  // TR-716_<band>
    if (entry.path().extension() != ".dat" || name.find('_') == std::string::npos) continue;
    SCOPED_TRACE(name);
    Workspace ws;
    ws.Paths.DataDir = TR716_DATA_DIR;
    ws.Identity.SetBand(static_cast<std::int16_t>(std::stoi(name.substr(name.find('_') + 1))));
    NewDataSet(ws, /*initialising=*/true);
    EXPECT_EQ(ShownFeatures({}, ws.Data), FeatureFlags{});
    ++templates;
  }
  // Requiring at least one template keeps the test from passing when the folder holds none.
  EXPECT_GT(templates, 0);
}

TEST(ShownFeatures, WhatTheDataHoldsRaisesItsEditorAndFlagsStay) {
  struct Case {
    const char* what;
    void (*fill)(RadioDataSet&, ChannelRecord&);
    FeatureFlags shown;
  };
  const Case cases[] = {
      {"nothing", [](RadioDataSet&, ChannelRecord&) {}, {}},
      {"DTMF memory",
       [](RadioDataSet& d, ChannelRecord&) {
         d.Dtmf.CodeMemory[15] = {"1*", 2};
       },
       {0, 0, 1, 0}},
      {"DTMF kill code",
       [](RadioDataSet& d, ChannelRecord&) {
         d.Dtmf.KillCode = {"99", 2};
       },
       {0, 0, 1, 0}},
      {"DTMF code of length 0",
       [](RadioDataSet& d, ChannelRecord&) {
         // A code whose length field is 0 raises nothing, even though its text is not empty.
         d.Dtmf.StunCode = {"9", 0};
       },
       {}},
      {"channel sends DTMF",
       [](RadioDataSet&, ChannelRecord& c) { c.SignalType = 1; },
       {0, 0, 1, 0}},
      {"channel DTMF PTT-ID",
       [](RadioDataSet&, ChannelRecord& c) { c.DtmfPttId = 2; },
       {0, 0, 1, 0}},
      {"channel sends 2-tone",
       [](RadioDataSet&, ChannelRecord& c) { c.SignalType = 2; },
       {0, 1, 0, 0}},
      {"channel sends 5-tone",
       [](RadioDataSet&, ChannelRecord& c) { c.SignalType = 3; },
       {1, 0, 0, 0}},
      {"channel 5-tone PTT-ID",
       [](RadioDataSet&, ChannelRecord& c) { c.FiveTonePttId = 1; },
       {1, 0, 0, 0}},
      {"5-tone entry",
       [](RadioDataSet& d, ChannelRecord&) { d.FiveTone.CallList[99].Empty = 0; },
       {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioDataSet data;
    // The channel is marked in use and given a receive frequency, so that its signalling settings
    // are taken into account.
    ChannelRecord channel = BlankChannel(1);
    channel.InUse = 1;
    channel.RxFreq = FrequencyField::FromRecord("044000000");
    c.fill(data, channel);
    data.Channels = {channel};
    EXPECT_EQ(ShownFeatures({}, data), c.shown);
    // What a radio has shown is offered whatever the data holds.
    EXPECT_EQ(ShownFeatures({1, 1, 1, 1}, data), (FeatureFlags{1, 1, 1, 1}));
    // A channel not in use tells nothing.
    data.Channels[0].InUse = 0;
    // Only the channel cases are checked again with the channel out of use, since the data-set
    // cases do not depend on the channel.
    if (std::string(c.what).rfind("channel", 0) == 0)
      EXPECT_EQ(ShownFeatures({}, data), FeatureFlags{});
  }
}

}  // namespace
}  // namespace tr716
