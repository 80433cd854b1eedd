/*
 * Tests NewDataSet, which resets a workspace to a fresh, unmodified and never-saved data set. It
 * starts from the defaults, or from a template data file pair in the Init folder chosen by
 * ModelTemplatePath, falling back to FallbackTemplatePath. The band always comes from the
 * identity, never from a template. Setup.FactoryFres and the init-command flag decide which
 * template channels are kept. An unreadable model template is passed over silently, without
 * falling back.
 */
#include "files/new_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/files/data_files_fixture.h"
#include "files/data_file.h"
#include "model/channel_list.h"
#include "model/model_identity.h"
#include "signalling/signalling_defaults.h"

namespace tr716 {
namespace {

using testing::DataFilesTest;

// Keeps the list order, so the expected vectors check both which channels are present and their
// order.
std::vector<int> NumbersOf(const std::vector<ChannelRecord>& list) {
  std::vector<int> numbers;
  for (const auto& c : list) numbers.push_back(c.ChannelNo);
  return numbers;
}

class NewDataSetTest : public DataFilesTest {
 protected:
  // A template pair in the Init folder: power-on text, band and channels of our choosing.
  void WriteTemplate(const std::string& name, std::int16_t band, const std::string& powerOnText,
                     std::initializer_list<int> channels) {
    Workspace t;
    t.Identity.SetBand(band);
    ResetDataSet(t);
    t.Data.Option.PowerOnText = powerOnText;
    for (int n : channels) {
      ChannelRecord c = BlankChannel(n);
      c.InUse = 1;
      // Channel 203 gets a frequency of its own, so a kept template VFO can be told apart from the
      // default one by value.
      c.RxFreq = FrequencyField::FromRecord(n == 203 ? "043312500" : "044000000");
      c.Name = "T" + std::to_string(n);
      t.Data.Channels.push_back(c);
    }
    t.DataFileName = (ws.Paths.InitDir() / name).string();
    ASSERT_TRUE(SaveDataFile(t).ok());
  }
};

// Everything from the filled workspace is reset: the records go back to their defaults, the file
// names become "new.dat" and "new.cb", NeverSaved is set, the kill, stun and clipboard flags are
// cleared, and the set counts as unmodified.
TEST_F(NewDataSetTest, WithoutTemplatesOnlyTheDefaultsAndTheVfoRemain) {
  ws.Data = testing::FilledDataSet();
  ws.RadioKilled = ws.RadioStunned = true;
  ws.ChannelClipboardFilled[0] = true;
  ws.DataFileName = "old.dat";
  ws.BookFileName = "old.cb";
  ws.NeverSaved = false;
  NewDataSet(ws);
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  EXPECT_EQ(ws.Data.Channels[0], DefaultChannel(ws.Identity));
  EXPECT_EQ(ws.Data.Channels[0].RxFreq.Record(), "044500000");
  EXPECT_EQ(ws.Data.Dtmf, DefaultDTMFRecord());
  EXPECT_EQ(ws.Data.TwoTone, DefaultTwoToneRecord());
  EXPECT_EQ(ws.Data.FiveTone, DefaultFiveToneRecord());
  EXPECT_EQ(ws.Data.Option, OptionRecord{});
  EXPECT_EQ(ws.Data.DecodeTime, 2);
  EXPECT_EQ(ws.Data.CommBook[9].index, 9);
  EXPECT_EQ(ws.DataFileName, "new.dat");
  EXPECT_EQ(ws.BookFileName, "new.cb");
  EXPECT_TRUE(ws.NeverSaved);
  EXPECT_FALSE(ws.RadioKilled || ws.RadioStunned || ws.ChannelClipboardFilled[0]);
  EXPECT_FALSE(DataSetModified(ws));
  EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(NewDataSetTest, ModelTemplateKeepsItsChannelsOnlyWhenAskedTo) {
  struct Case {
    std::int16_t factoryFres;
    bool initCommand;
    std::initializer_list<int> templateChannels;
    std::vector<int> expected;
  };
  // With FactoryFres 0 and no init command, only channel 203 survives, or none if the template
  // lacks it. Any nonzero FactoryFres, including -3, or the init command keeps every template
  // channel.
  const Case cases[] = {
      {0, false, {1, 5, 203}, {203}},       {0, false, {1, 5}, {}},
      {1, false, {1, 5, 203}, {1, 5, 203}}, {-3, false, {1, 5}, {1, 5}},
      {0, true, {1, 5, 203}, {1, 5, 203}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "FactoryFres " << c.factoryFres << ", initialise " << c.initCommand << ", "
                 << c.templateChannels.size() << " template channels");
    // The file is named for band 49 but holds band 3, showing that the identity's band wins over
    // the template's own.
    WriteTemplate("TR-716_49.dat", 3, "DEALER", c.templateChannels);
    ws.Setup.FactoryFres = c.factoryFres;
    NewDataSet(ws, c.initCommand);
    EXPECT_EQ(NumbersOf(ws.Data.Channels), c.expected);
    EXPECT_EQ(TrimFixed(ws.Data.Option.PowerOnText), "DEALER");
    EXPECT_EQ(ws.Identity.BandCode, 49);  // a template never changes the band
    EXPECT_EQ(ws.Data.BandCode, 49);
    if (!c.expected.empty() && c.expected.front() == 203)
      EXPECT_EQ(ws.Data.Channels[0].RxFreq.Record(), "043312500");
    EXPECT_FALSE(DataSetModified(ws));
    EXPECT_TRUE(ws.NeverSaved);
  }
}

TEST_F(NewDataSetTest, FallbackTemplateBringsItsSettingsButTheDefaultVfo) {
  WriteTemplate("TR-716_3.dat", 3, "FALLBK", {1, 2, 203});
  ws.Setup.FactoryFres = 1;
  NewDataSet(ws);
  EXPECT_EQ(TrimFixed(ws.Data.Option.PowerOnText), "FALLBK");
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  EXPECT_EQ(ws.Data.Channels[0], DefaultChannel(ws.Identity));
  EXPECT_EQ(ws.Identity.BandCode, 49);
  EXPECT_FALSE(DataSetModified(ws));
}

// Each broken settings file leaves the defaults ("Welcome", the default VFO) and asks nothing. The
// band-3 fallback written above is not used either.
TEST_F(NewDataSetTest, UnreadableTemplatesAreSilentAndLeaveTheDefaults) {
  WriteTemplate("TR-716_3.dat", 3, "FALLBK", {203});
  struct Case {
    const char* what;
    std::string settings;
  };
  const Case cases[] = {
      {"too short", std::string(100, 'x')}, {"too long", std::string(9000, 'x')}, {"empty", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(ws.Paths.InitDir() / "TR-716_49.dat", c.settings);
    NewDataSet(ws);
    // A broken model template does not send the program to the fallback either.
    EXPECT_EQ(TrimFixed(ws.Data.Option.PowerOnText), "Welcome");
    ASSERT_EQ(ws.Data.Channels.size(), 1u);
    EXPECT_EQ(ws.Data.Channels[0], DefaultChannel(ws.Identity));
    EXPECT_FALSE(DataSetModified(ws));
    EXPECT_TRUE(prompts.asked.empty());
  }
}

TEST_F(NewDataSetTest, TemplateChannelFileShorterThanItsCountEndsTheList) {
  WriteTemplate("TR-716_49.dat", 49, "DEALER", {1, 2, 203});
  const auto fre = ws.Paths.InitDir() / "TR-716_49.fre";
  // The cut drops the end of the channel file; the list ends at channels 1 and 2 instead of the
  // load failing or the set counting as modified.
  Write(fre, Read(fre).substr(0, 2 * 108 + 50));
  ws.Setup.FactoryFres = 1;
  NewDataSet(ws);
  EXPECT_EQ(NumbersOf(ws.Data.Channels), (std::vector<int>{1, 2}));
  EXPECT_FALSE(DataSetModified(ws));
}

// The templates the build installs: one per band code with a row of its own, each opening
// with its VFO and eight channels the radio may receive and transmit on.
TEST(InstalledTemplates, EveryListedBandHasAWorkingTemplate) {
  // Each listed band must have an installed template. Every channel must lie within both the
  // receive and the transmit limits, hence the larger low and the smaller high.
  for (std::int16_t band : ListedBandCodes()) {
    SCOPED_TRACE(band);
    Workspace ws;
    ws.Paths.DataDir = TR716_DATA_DIR;
    ws.Identity.SetBand(band);
    ASSERT_TRUE(std::filesystem::exists(ModelTemplatePath(ws))) << ModelTemplatePath(ws);
    ws.Setup.FactoryFres = 1;
    NewDataSet(ws);
    ASSERT_EQ(ws.Data.Channels.size(), 9u);
    for (const auto& c : ws.Data.Channels) {
      const double mhz = c.RxFreq.Value()->MHz();
      EXPECT_GE(mhz, std::max(ws.Identity.RxLow, ws.Identity.TxLow).MHz()) << c.ChannelNo;
      EXPECT_LE(mhz, std::min(ws.Identity.RxHigh, ws.Identity.TxHigh).MHz()) << c.ChannelNo;
      EXPECT_EQ(c.InUse, 1);
    }
    EXPECT_EQ(TrimFixed(ws.Data.Channels[0].Name), "CH 1");

    // With FactoryFres 0 the same template keeps only channel 203.
    ws.Setup.FactoryFres = 0;
    NewDataSet(ws);
    EXPECT_EQ(NumbersOf(ws.Data.Channels), (std::vector<int>{203}));
    EXPECT_FALSE(DataSetModified(ws));
  }
  Workspace ws;
  ws.Paths.DataDir = TR716_DATA_DIR;
  // The fallback template needs both its data file and the channel file beside it.
  EXPECT_TRUE(std::filesystem::exists(FallbackTemplatePath(ws)));
  EXPECT_TRUE(std::filesystem::exists(ChannelFilePath(FallbackTemplatePath(ws))));
}

}  // namespace
}  // namespace tr716
