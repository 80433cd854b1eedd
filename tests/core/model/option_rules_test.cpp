/*
 * Checks the rules behind the option, scan and model-selection lists: which items each list shows,
 * which record field a list edits, how a list position maps to the value stored in the image and
 * back, and which lists follow others. Language texts come from Stub, so an item such as "T1750"
 * names the text number the code asked for. InUse builds channel records marked in use, from which
 * the power-on and priority channel lists are drawn. Two tests encode through SetCommDataByOption
 * to show that list positions and a short password fit their image bytes.
 */
#include "model/option_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/model_identity.h"
#include "model/option_codec.h"

namespace tr716 {
namespace {

using namespace std::string_literals;
using Items = std::vector<std::string>;

// Language texts as "T<number>", so that a wrong text number shows in the item.
std::string Stub(int n) { return "T" + std::to_string(n); }

// One BlankChannel per number, in the order given and with InUse set; repeated numbers give
// repeated entries.
std::vector<ChannelRecord> InUse(std::initializer_list<int> numbers) {
  std::vector<ChannelRecord> list;
  for (int n : numbers) {
    ChannelRecord c = BlankChannel(n);
    c.InUse = 1;
    list.push_back(c);
  }
  return list;
}

// ---- options ------------------------------------------------------------------------------

TEST(OptionRules, EveryListHasItsItemsAndItsField) {
  struct Case {
    int list;
    std::size_t count;
    std::string first, last;
    std::int16_t OptionRecord::*field;
  };
  using O = OptionRecord;
  const Case cases[] = {
      {0, 3, "T1750", "T1752", &O::OptionList0},   {1, 2, "T1753", "T1754", &O::OptionList1},
      {3, 21, "0", "20", &O::OptionList3},         {4, 26, "0", "25", &O::OptionList4},
      {5, 3, "T1747", "T1749", &O::OptionList5},   {6, 3, "T1790", "T1792", &O::OptionList6},
      {7, 5, "0s", "Always", &O::OptionList7},     {8, 32, "1", "32", &O::OptionList8},
      {9, 4, "1750Hz", "1450Hz", &O::OptionList9}, {10, 31, "T1755", "T178230", &O::OptionList10},
      {11, 4, "T1755", "T1770", &O::OptionList11}, {12, 2, "T1761", "T1762", &O::OptionList12},
      {13, 2, "T1755", "T1756", &O::OptionList13}, {14, 2, "T1794", "T1795", &O::OptionList14},
      {15, 3, "T1755", "Busy", &O::OptionList15},  {16, 3, "T1755", "T3011", &O::OptionList16},
      {17, 2, "T1798", "T1799", &O::OptionList17}, {18, 2, "T1796", "T1797", &O::OptionList18},
  };
  // For each list the test checks its item count, its first and last item, and the OptionRecord
  // member that holds its position; the member pointer lets the next test write every list the
  // same way.
  for (const Case& c : cases) {
    SCOPED_TRACE("list " + std::to_string(c.list));
    const Items items = OptionListItems(c.list, Stub);
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items.back(), c.last);
    EXPECT_EQ(OptionListField(c.list), c.field);
  }
  EXPECT_EQ(OptionListItems(10, Stub)[1], "T17821");
  EXPECT_EQ(OptionListItems(15, Stub)[1], "Repeater");
  EXPECT_EQ(OptionListItems(16, Stub)[1], "T3010");
  // List 2 lives on the channel list; lists past 18 are not filled.
  for (int list : {2, 19, -1}) {
    EXPECT_TRUE(OptionListItems(list, Stub).empty()) << list;
    EXPECT_EQ(OptionListField(list), nullptr) << list;
  }
}

TEST(OptionRules, EveryPositionOfEveryListEncodes) {
  // What the dialog stores is a list position: the last position of each list must fit the
  // image byte or bit it goes to.
  Workspace ws;
  for (int list = 0; list < kOptionLists; ++list) {
    // The power-on channel list gets its items from the channels and has no fixed last position,
    // so it is set separately below.
    if (list == kOptionChannelList) continue;
    // size() - 1 is the last position: list 8 has 32 items, so OptionList8 becomes 31, the value
    // the codec test reads from byte 552.
    ws.Data.Option.*OptionListField(list) =
        static_cast<std::int16_t>(OptionListItems(list, Stub).size() - 1);
  }
  // kOptionChannelPB appears in byte 546 as 201, the value OptionChannelValue gives for "PB".
  ws.Data.Option.OptionChannel = kOptionChannelPB;
  const Status encoded =
      SetCommDataByOption(ws.Data.Option, OptionExtrasOf(ws.Data), ws.Identity, ws.Image);
  EXPECT_TRUE(encoded.ok()) << encoded.error().OneLine();
  EXPECT_EQ(ws.Image[546], 201);
}

// Only channels in use give items. Channel number n shows as n - 1, 201 as "PA" and 202 as "PB",
// listed in slot order with PA and PB last. 203 never appears, and with no channel at all, or only
// 203, the list is a single "0".
TEST(OptionRules, PowerOnChannelItems) {
  struct Case {
    const char* what;
    std::vector<ChannelRecord> channels;
    Items items;
  };
  std::vector<ChannelRecord> unused = InUse({1, 5, 202});
  unused[1].InUse = 0;
  const Case cases[] = {
      {"no channels: a single 0", {}, {"0"}},
      {"only the VFO: a single 0", InUse({203}), {"0"}},
      {"channel number 1 is the item 0", InUse({1}), {"0"}},
      {"slot order, PA and PB last",
       InUse({202, 200, 3, 201, 1, 203}),
       {"0", "2", "199", "PA", "PB"}},
      {"PA without PB", InUse({201, 7}), {"6", "PA"}},
      {"an entry not in use is not offered", unused, {"0", "PB"}},
  };
  for (const Case& c : cases) EXPECT_EQ(OptionChannelItems(c.channels), c.items) << c.what;
}

TEST(OptionRules, PowerOnChannelTextAndValue) {
  struct Case {
    std::int16_t value;
    std::string text;
  };
  // Values run one below the channel number: 0..199 print as numbers, 200 as "PA" and 201 as "PB",
  // and parsing the text gives the value back.
  for (const Case& c : {Case{0, "0"}, Case{199, "199"}, Case{200, "PA"}, Case{201, "PB"}}) {
    EXPECT_EQ(OptionChannelText(c.value), c.text);
    EXPECT_EQ(OptionChannelValue(c.text), c.value);
  }
  // Values without an item: their text matches nothing, so the list shows its first item.
  EXPECT_EQ(OptionChannelText(202), "202");
  EXPECT_EQ(OptionChannelText(-1), "-1");
  // "200" is refused because 200 is written "PA"; anything else that is not a listed item,
  // including a trailing blank or a sign, parses as 0.
  for (const char* odd : {"", "x", "200", "-1", "1 "}) EXPECT_EQ(OptionChannelValue(odd), 0) << odd;
}

TEST(OptionRules, DisplayModeDrivesWorkModeAndChannelDisplay) {
  struct Case {
    int list0;
    DisplayModeRule rule;
  };
  // Each list-0 value other than 1 and 2, such as 7, gets the same rule as 0.
  const Case cases[] = {
      {0, {0, true, 0, false}},
      {1, {1, false, -1, true}},  // channel display: channel mode only, number or name
      {2, {1, true, 0, false}},
      {7, {0, true, 0, false}},
  };
  for (const Case& c : cases) {
    const DisplayModeRule r = DisplayModeFollows(c.list0);
    EXPECT_EQ(r.list1Position, c.rule.list1Position) << c.list0;
    EXPECT_EQ(r.list1Enabled, c.rule.list1Enabled) << c.list0;
    EXPECT_EQ(r.list18Position, c.rule.list18Position) << c.list0;
    EXPECT_EQ(r.list18Shown, c.rule.list18Shown) << c.list0;
  }
}

TEST(OptionRules, PowerOnTextBoxes) {
  using Boxes = std::array<std::string, kPowerOnTextChars>;
  struct Case {
    const char* what;
    std::string field;
    Boxes boxes;
    std::string stored;
  };
  // Each character gets its own box, up to kPowerOnTextChars, and a blank or NUL gives an empty
  // box. PowerOnTextFromBoxes joins the boxes and writes an empty box as a blank, so each case
  // comes back seven characters long and characters past the seventh are lost.
  const Case cases[] = {
      {"inner blank", "AB C   ", {"A", "B", "", "C", "", "", ""}, "AB C   "},
      {"full", "Welcome", {"W", "e", "l", "c", "o", "m", "e"}, "Welcome"},
      {"short with NUL", "Hi\0"s, {"H", "i", "", "", "", "", ""}, "Hi     "},
      {"leading blank", " X", {"", "X", "", "", "", "", ""}, " X     "},
      {"empty", "\0"s, {}, "       "},
      {"longer than the field", "ABCDEFGHI", {"A", "B", "C", "D", "E", "F", "G"}, "ABCDEFG"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PowerOnTextBoxes(c.field), c.boxes) << c.what;
    EXPECT_EQ(PowerOnTextFromBoxes(c.boxes), c.stored) << c.what;
  }
}

TEST(OptionRules, PowerOnPasswordField) {
  struct Case {
    std::string digits, field;
  };
  // Up to six digits become the field, with a NUL appended when it is shorter than six; "" gives
  // just the NUL.
  for (const Case& c : {Case{"1234", "1234\0"s}, Case{"123456", "123456"}, Case{"", "\0"s},
                        Case{"12345", "12345\0"s}}) {
    const auto r = PowerOnPasswordField(c.digits);
    ASSERT_TRUE(r.ok()) << c.digits;
    EXPECT_EQ(*r, c.field) << c.digits;
  }
  const auto tooLong = PowerOnPasswordField("1234567");
  ASSERT_FALSE(tooLong.ok());
  // Seven digits fail, and the error detail quotes the input.
  EXPECT_NE(tooLong.error().detail.find("1234567"), std::string::npos);

  // Stored and read back through the image: the NUL ends a shorter password there.
  Workspace ws;
  ws.Data.Option.PowerOnPassword = *PowerOnPasswordField("1234");
  ASSERT_TRUE(
      SetCommDataByOption(ws.Data.Option, OptionExtrasOf(ws.Data), ws.Identity, ws.Image).ok());
  // "1234" fills 528..531 and its NUL lands at 532, so byte 531 holds '4'.
  EXPECT_EQ(ws.Image[531], 0x34);
  EXPECT_EQ(ws.Image[532], 0x00);
  // Clearing first proves the decoded value comes from the image.
  ws.Data.Option.PowerOnPassword.clear();
  {
    OptionBlockExtras extras;
    GetCommDataByOption(ws.Image, ws.Identity, ws.Data.Option, extras);
    StoreOptionExtras(extras, ws.Data);
  }
  EXPECT_EQ(ws.Data.Option.PowerOnPassword, "1234\0"s);
}

// ---- scan ---------------------------------------------------------------------------------

TEST(ScanRules, TimeListsAndTheirStoredValues) {
  // Look-back runs from 0.5 to 5.0 in steps of 0.1 (46 items) and resume from 0.1 to 5.0 (50
  // items). Each wait item shows 25 times the stored value, from 2 to 255, so 254 items run from
  // 50 to 6375.
  const Items lookBack = LookBackItems(), resume = ResumeDelayItems(), wait = WaitTimeItems();
  ASSERT_EQ(lookBack.size(), 46u);
  EXPECT_EQ(lookBack.front(), "0.5");
  EXPECT_EQ(lookBack[5], "1.0");  // the look-back value of a new data set
  EXPECT_EQ(lookBack.back(), "5.0");
  ASSERT_EQ(resume.size(), 50u);
  EXPECT_EQ(resume.front(), "0.1");
  EXPECT_EQ(resume[9], "1.0");
  EXPECT_EQ(resume.back(), "5.0");
  ASSERT_EQ(wait.size(), 254u);
  EXPECT_EQ(wait.front(), "50");
  EXPECT_EQ(wait[1], "75");
  EXPECT_EQ(wait.back(), "6375");

  struct WaitCase {
    int value, index;
  };
  // A stored wait value v sits at index v - 2: 100 is at 98 and shows "2500".
  for (const WaitCase& c : {WaitCase{2, 0}, WaitCase{255, 253}, WaitCase{100, 98}}) {
    EXPECT_EQ(WaitTimeIndex(static_cast<std::uint8_t>(c.value)), c.index);
    EXPECT_EQ(WaitTimeValue(c.index), c.value);
    EXPECT_EQ(wait[static_cast<std::size_t>(c.index)], std::to_string(25 * c.value));
  }
  // 0 and 1 (0 in a new data set) have no item: the first item, stored as 2.
  EXPECT_EQ(WaitTimeIndex(0), 0);
  EXPECT_EQ(WaitTimeIndex(1), 0);

  struct IndexCase {
    int value, count, index;
  };
  // ItemIndexOf returns the value when it is a valid index below count, otherwise 0: 46 of 46
  // look-back items, 255 and -1 all fall back to the first item.
  for (const IndexCase& c : {IndexCase{5, kLookBackItems, 5}, IndexCase{45, kLookBackItems, 45},
                             IndexCase{46, kLookBackItems, 0}, IndexCase{255, kLookBackItems, 0},
                             IndexCase{49, kResumeDelayItems, 49},
                             IndexCase{50, kResumeDelayItems, 0}, IndexCase{-1, 4, 0}}) {
    EXPECT_EQ(ItemIndexOf(c.value, c.count), c.index) << c.value << " of " << c.count;
  }
}

TEST(ScanRules, RevertListFollowsThePriorityMode) {
  const Items full = RevertListItems(Stub);
  EXPECT_EQ(full, (Items{"T2432", "T2432 + T2433", "T24031", "T24032", "T2434", "T2435",
                         "T24031 + T2433", "T24032 + T2433"}));
  EXPECT_EQ(PriorityModeItems(Stub), (Items{"T2430", "T24031", "T24032", "T24031 + T24032"}));

  struct Case {
    int mode;
    std::vector<int> entries;
  };
  // Mode 0 allows entries 0, 1, 4 and 5; mode 1 adds 2 and 6, mode 2 adds 3 and 7, mode 3 allows
  // all eight, and an unknown mode such as 9 acts as 0.
  const Case cases[] = {{0, {0, 1, 4, 5}},
                        {1, {0, 1, 2, 4, 5, 6}},
                        {2, {0, 1, 3, 4, 5, 7}},
                        {3, {0, 1, 2, 3, 4, 5, 6, 7}},
                        {9, {0, 1, 4, 5}}};
  for (const Case& c : cases) EXPECT_EQ(RevertEntriesFor(c.mode), c.entries) << c.mode;

  struct Choice {
    int mode, stored, shown;
  };
  const Choice choices[] = {
      {0, 2, 0},  // a priority-channel entry without priority channels
      {0, 5, 5}, {1, 2, 2}, {1, 3, 0}, {2, 7, 7}, {2, 6, 0}, {3, 7, 7}, {3, 8, 0},  // no such entry
  };
  // RevertChoice keeps the stored entry when the mode offers it and shows 0 otherwise: mode 1 with
  // entry 3 gives 0, since entry 3 needs mode 2 or 3.
  for (const Choice& c : choices)
    EXPECT_EQ(RevertChoice(c.mode, c.stored), c.shown) << c.mode << "/" << c.stored;
}

TEST(ScanRules, WhichListsAreEnabled) {
  struct Case {
    int scanMode, priorityMode;
    const char* enabled;  // Combo1(0) .. Combo1(12)
  };
  // Thirteen flags. Scan modes 0 and 2, with priority mode 3, enable only the first. Scan mode 1
  // enables all but 2..5, where 2 and 3 need priority mode 1 or 3 and 4 and 5 need 2 or 3.
  const Case cases[] = {
      {0, 3, "1000000000000"}, {1, 0, "1100001111111"}, {1, 1, "1111001111111"},
      {1, 2, "1100111111111"}, {1, 3, "1111111111111"}, {2, 3, "1000000000000"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (bool e : ScanListsEnabled(c.scanMode, c.priorityMode)) got += e ? '1' : '0';
    EXPECT_EQ(got, c.enabled) << c.scanMode << "/" << c.priorityMode;
  }
}

TEST(ScanRules, PriorityChannels) {
  std::vector<ChannelRecord> channels = InUse({12, 1, 203, 201, 200, 12});
  channels[0].InUse = 0;  // an entry is a channel, as in the grid
  // Only channel numbers 1..200 in use become items, shown one lower and sorted by number; the
  // in-use 12 after the unused one still gives "11", while 201..203 never appear.
  EXPECT_EQ(PriorityChannelItems(channels), (Items{"0", "11", "199"}));
  EXPECT_TRUE(PriorityChannelItems(InUse({201, 202, 203})).empty());

  struct Case {
    int channelNo;
    std::string label;
  };
  for (const Case& c : {Case{1, "0"}, Case{12, "11"}, Case{200, "199"}}) {
    EXPECT_EQ(PriorityChannelLabel(static_cast<std::uint8_t>(c.channelNo)), c.label);
    // The value is the channel number, one above the label.
    EXPECT_EQ(PriorityChannelValue(c.label), c.channelNo);
  }
  EXPECT_EQ(PriorityChannelLabel(0), "-1");  // none: matches no item
  // Any label that is not a listed item, including "200", parses as 0, the value that means no
  // channel.
  for (const char* odd : {"", "abc", "200", "-1", "5x"})
    EXPECT_EQ(PriorityChannelValue(odd), 0) << odd;
}

// ---- model selection ----------------------------------------------------------------------

TEST(ModelRules, PositionAndBandCode) {
  struct Case {
    int position;
    std::int16_t code;
  };
  // Each block of eight positions maps to a block of 16 codes: position p gives 16 * (p / 8) + p %
  // 8, so 15 gives 16 + 7 = 23 and 24 gives 48.
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{7, 7}, Case{8, 16}, Case{15, 23}, Case{16, 32},
                        Case{23, 39}, Case{24, 48}, Case{25, 49}, Case{31, 55}}) {
    EXPECT_EQ(BandCodeAtPosition(c.position), c.code) << c.position;
    EXPECT_EQ(BandPositionOfCode(c.code), c.position) << c.code;
  }
  // Codes with no place in the list open on the default text's position.
  for (std::int16_t code : {8, 15, 24, 40, 47, 56, 64, 100, -1, -16, 32767})
    EXPECT_EQ(BandPositionOfCode(code), kDefaultBandPosition) << code;
  // Positions outside 0..31 give 48, the code of position 24.
  EXPECT_EQ(BandCodeAtPosition(-1), 48);
  EXPECT_EQ(BandCodeAtPosition(32), 48);
}

TEST(ModelRules, BandListShowsTheTableTexts) {
  const Items items = BandListItems();
  ASSERT_EQ(items.size(), 32u);
  EXPECT_EQ(items[2], "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)");
  EXPECT_EQ(items[25], "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)");
  // Position 24 (code 48) and every code without a row show the default text.
  EXPECT_EQ(items[24], "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)");
  EXPECT_EQ(items[24], BandTextForCode(8));
  // ParseBandText reads the limits back out of a list text: the Tx range of position 2 runs from
  // 144 to 145.9975 MHz.
  const BandLimits limits = ParseBandText(items[2]);
  EXPECT_DOUBLE_EQ(limits.TxLow.MHz(), 144);
  EXPECT_DOUBLE_EQ(limits.TxHigh.MHz(), 145.9975);
}

}  // namespace
}  // namespace tr716
