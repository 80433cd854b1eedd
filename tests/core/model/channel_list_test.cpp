/*
 * Tests the channel-list helpers: blank and default records, lookup by number, delete, cut, copy
 * and paste under a read-only flag, and the repair of alarm and priority channel references after
 * channels vanish. The helpers Used and Numbers build in-use records and reduce a list to its
 * channel numbers, so each step's effect on order and size can be compared. Each test builds its
 * own list. Within a test the calls run in sequence, and each assertion depends on the list the
 * previous call left.
 */
#include "model/channel_list.h"

#include <gtest/gtest.h>

#include "image/workspace.h"
#include "model/model_identity.h"

namespace tr716 {
namespace {

// Gives the record a real receive frequency and InUse set, so ChannelInUse and the clipboard treat
// it as a live channel; the name lets duplicates of one number be told apart.
ChannelRecord Used(int number, const char* name = "") {
  ChannelRecord c = BlankChannel(number);
  c.InUse = 1;
  c.RxFreq = FrequencyField::FromRecord("040012500");
  c.Name = name;
  return c;
}

// Keeps list order, so an assertion checks where an entry sits as well as whether it exists.
std::vector<int> Numbers(const std::vector<ChannelRecord>& list) {
  std::vector<int> numbers;
  for (const auto& c : list) numbers.push_back(c.ChannelNo);
  return numbers;
}

TEST(ChannelList, BlankAndDefaultChannels) {
  const ChannelRecord blank = BlankChannel(17);
  EXPECT_EQ(blank.ChannelNo, 17);
  EXPECT_EQ(blank.InUse, 0);
  EXPECT_EQ(blank.RxFreq.Record(), "FFFFFFFFF");
  EXPECT_EQ(blank.TxOffset.Record(), "000000000");
  EXPECT_EQ(blank.Name, "");
  EXPECT_EQ(blank.ChannelCode, "00000");
  ChannelRecord zeroed = blank;  // every other field is 0
  zeroed.ChannelNo = 0;
  // Clearing the two frequency fields and the code makes the copy equal to a value-initialised
  // record. BlankChannel therefore differs from it only in its number, its frequency records and
  // its code.
  zeroed.RxFreq = zeroed.TxOffset = FrequencyField::FromRecord("");
  zeroed.ChannelCode = "";
  EXPECT_EQ(zeroed, ChannelRecord{});

  struct Case {
    std::int16_t band;
    const char* rx;
  };
  // Middle between RxLow and RxHigh rounded to whole MHz.
  for (const Case& c : {Case{49, "044500000"}, Case{2, "015500000"}, Case{16, "024550000"},
                        Case{0, "003600000"}, Case{99, "043500000"}}) {
    ModelIdentity id;
    id.SetBand(c.band);
    // For band 49 (400 to 489.995 MHz) the middle is 444.9975, which rounds to 445 MHz and gives
    // "044500000".
    const ChannelRecord vfo = DefaultChannel(id);
    EXPECT_EQ(vfo.RxFreq.Record(), c.rx) << c.band;
    EXPECT_EQ(vfo.ChannelNo, 203);
    EXPECT_EQ(vfo.InUse, 1);
    EXPECT_EQ(vfo.ScanSkip, 1);
    EXPECT_EQ(vfo.TxOffset.Record(), "000000000");
    EXPECT_EQ(vfo.Name, std::string(1, '\0'));
    EXPECT_EQ(vfo.ChannelCode, "00000");
    EXPECT_EQ(vfo.TxCtcss, 20);
    EXPECT_EQ(vfo.RxCtcss, 20);
    EXPECT_EQ(vfo.OffsetDir, 0);
  }
  // Checks the first, fourth and tenth step labels.
  EXPECT_EQ(kStepNames[0], "2.5K");
  EXPECT_EQ(kStepNames[3], "8.33K");
  EXPECT_EQ(kStepNames[9], "50K");
}

TEST(ChannelList, ExistsInUseAndDelete) {
  ChannelRecord blank3 = BlankChannel(3);
  // The blank entry 3 and the doubled number 5 let existence be told apart from use, and the first
  // match from the second.
  std::vector<ChannelRecord> list{Used(1), blank3, Used(5), Used(5, "second")};
  // ChannelExists finds an entry whatever its InUse; ChannelInUse needs InUse set.
  EXPECT_TRUE(ChannelExists(list, 3));
  EXPECT_FALSE(ChannelInUse(list, 3));
  EXPECT_TRUE(ChannelInUse(list, 5));
  EXPECT_FALSE(ChannelExists(list, 4));

  DeleteChannel(list, 5, true);  // read-only: nothing happens
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 3, 5, 5}));
  DeleteChannel(list, 5, false);  // the first entry only
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 3, 5}));
  // The survivor is the later entry, so deletion removed the first match.
  EXPECT_EQ(list[2].Name, "second");
  // An unknown number leaves the list untouched.
  DeleteChannel(list, 99, false);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 3, 5}));
}

TEST(ChannelList, ClipboardOperations) {
  std::vector<ChannelRecord> list{Used(1, "one"), BlankChannel(2), Used(7, "seven"), Used(203)};
  ChannelRecord clip;

  CopyChannel(list, clip, 1, true);  // read-only
  EXPECT_EQ(clip.InUse, 0);
  CopyChannel(list, clip, 1, false);
  EXPECT_EQ(clip.InUse, 1);
  EXPECT_EQ(clip.Name, "one");
  CopyChannel(list, clip, 2, false);  // not in use: the clipboard empties
  EXPECT_EQ(clip.InUse, 0);

  // Read-only: the list keeps entry 7.
  CutChannel(list, clip, 7, true);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 7, 203}));
  CutChannel(list, clip, 7, false);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203}));
  EXPECT_EQ(clip.Name, "seven");
  CutChannel(list, clip, 2, false);  // nothing to cut: the blank entry stays
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203}));
  EXPECT_EQ(clip.InUse, 0);

  CopyChannel(list, clip, 1, false);
  // Read-only: no entry is added.
  PasteChannel(list, clip, 9, true);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203}));
  PasteChannel(list, clip, 9, false);  // no entry 9: appended at the end, out of order
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203, 9}));
  EXPECT_EQ(list[3].Name, "one");
  PasteChannel(list, clip, 2, false);  // replaces the entry in place
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203, 9}));
  EXPECT_EQ(list[1].InUse, 1);
  EXPECT_EQ(list[1].Name, "one");
  PasteChannel(list, clip, 0, false);  // no slot 0 or 204: nothing to place
  PasteChannel(list, clip, 204, false);
  EXPECT_EQ(list.size(), 4u);

  clip.InUse = 0;  // an empty clipboard deletes the target
  PasteChannel(list, clip, 9, false);
  EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 203}));
}

// With 203 entries and one number doubled, number 11 has no entry, so a paste there would append.
// The size staying at 203 shows that paste does not grow a list of that length.
TEST(ChannelList, PasteNeverGrowsAFullList) {
  std::vector<ChannelRecord> list;
  for (int n = 1; n <= 203; ++n) list.push_back(Used(n));
  list[10].ChannelNo = 1;  // a duplicate leaves number 11 without an entry
  ChannelRecord clip = Used(50);
  PasteChannel(list, clip, 11, false);
  EXPECT_EQ(list.size(), 203u);
}

TEST(FixChannelRefs, FollowTheLastNumberedChannel) {
  Workspace ws;
  ws.Data.Channels = {Used(1), Used(2), Used(5), Used(203)};
  ws.Data.Alert.AlarmChannel = 5;
  ws.Data.Scan.PriorityChannel1 = 0;
  ws.Data.Scan.PriorityChannel2 = 1;
  ws.Data.Scan.ScanByte10 = 77;  // not a reference

  FixChannelRefs(ws.Data.Channels, ws.Data.Scan, ws.Data.Alert);  // every reference still exists
  EXPECT_EQ(ws.Data.Alert.AlarmChannel, 5);

  DeleteChannel(ws.Data.Channels, 5, false);
  FixChannelRefs(ws.Data.Channels, ws.Data.Scan, ws.Data.Alert);
  // Channel 5 is gone, so the alarm moves to 2, the last numbered channel in the list {1, 2, 203}.
  // Zero, the existing channel 1 and the non-reference byte are left as they were.
  EXPECT_EQ(ws.Data.Alert.AlarmChannel, 2);
  EXPECT_EQ(ws.Data.Scan.PriorityChannel1, 0);
  EXPECT_EQ(ws.Data.Scan.PriorityChannel2, 1);
  EXPECT_EQ(ws.Data.Scan.ScanByte10, 77);

  // PA counts as missing, so this reference moves to 2 as well.
  ws.Data.Scan.PriorityChannel1 = 201;  // PA is not a numbered channel
  FixChannelRefs(ws.Data.Channels, ws.Data.Scan, ws.Data.Alert);
  EXPECT_EQ(ws.Data.Scan.PriorityChannel1, 2);

  // Only VFO and PA remain, so no numbered channel is left and every reference falls to 0.
  ws.Data.Channels = {Used(203), Used(201)};
  FixChannelRefs(ws.Data.Channels, ws.Data.Scan, ws.Data.Alert);
  EXPECT_EQ(ws.Data.Alert.AlarmChannel, 0);
  EXPECT_EQ(ws.Data.Scan.PriorityChannel1, 0);
  EXPECT_EQ(ws.Data.Scan.PriorityChannel2, 0);

  EXPECT_EQ(NearestChannelRef({Used(3), Used(1), Used(202)}, 7),
            1);  // list order, not number order
  // A reference whose channel exists comes back unchanged.
  EXPECT_EQ(NearestChannelRef({Used(3), Used(1)}, 3), 3);
  // An empty list gives 0.
  EXPECT_EQ(NearestChannelRef({}, 3), 0);
}

}  // namespace
}  // namespace tr716
