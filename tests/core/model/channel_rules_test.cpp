/*
 * Tests the channel dialog's rules. It covers how display values map to items, how transmit
 * frequency, offset and direction convert both ways, and which squelch modes are offered. It also
 * covers PTT ID code padding, the checking and correcting of channel values against a model's
 * band, and what OK does to the list. ChannelValuesProblem reports a single offending field.
 * ApplyChannelRules returns the corrected channel together with one correction per changed field,
 * each carrying a kind and a reason. Reasons can be worded through a TextLookup. The last test
 * covers which two-tone and five-tone call-list entries count as in use.
 */
#include "model/channel_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/channel_list.h"
#include "model/model_identity.h"
#include "signalling/entries_in_use.h"

namespace tr716 {
namespace {

// Dereferences unchecked, so every text passed here must parse.
Frequency F(const char* text) { return *Frequency::Parse(text); }

TEST(ChannelRules, DisplayItemsSkipValueThree) {
  // Value 3 has no item; each value above it maps to the item one lower, e.g. 10 to 9.
  const std::pair<int, std::optional<int>> values[] = {{0, 0}, {1, 1}, {2, 2}, {3, std::nullopt},
                                                       {4, 3}, {10, 9}};
  for (const auto& [value, item] : values) EXPECT_EQ(DisplayItemOfValue(value), item) << value;
  // Going the other way, items from 3 upward map one higher, so value 3 is never produced.
  const std::pair<int, int> items[] = {{0, 0}, {2, 2}, {3, 4}, {9, 10}};
  for (const auto& [item, value] : items) {
    EXPECT_EQ(DisplayValueOfItem(item), value) << item;
    EXPECT_EQ(DisplayItemOfValue(DisplayValueOfItem(item)), item) << item;  // the round trip
  }
}

TEST(ChannelRules, TransmitFrequencyDirectionAndOffsetFollowOneAnother) {
  struct Case {
    const char* rx;
    std::optional<const char*> offset;  // nullopt: the offset box is empty
    int direction;
    const char* tx;
  };
  // Direction 2 adds the offset and 1 subtracts it; 0, an empty box or a zero offset leaves the
  // receive frequency. For example, 400.00625 + 0.00625 = 400.01250.
  const Case cases[] = {
      {"400.125", "5", 2, "405.12500"}, {"400.125", "5", 1, "395.12500"},
      {"400.125", "5", 0, "400.12500"}, {"400.125", std::nullopt, 2, "400.12500"},
      {"400.125", "0", 1, "400.12500"}, {"400.00625", "0.00625", 2, "400.01250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.rx << " " << c.offset.value_or("-") << " " << c.direction);
    const std::optional<Frequency> offset = c.offset ? std::optional(F(*c.offset)) : std::nullopt;
    EXPECT_EQ(TransmitFromOffset(F(c.rx), offset, c.direction).Text(3), c.tx);
  }

  // OffsetFromTransmit takes the direction from the sign of tx minus rx and the offset from its
  // size. Equal frequencies give direction 0 with offset 0.
  const struct {
    const char* rx;
    const char* tx;
    OffsetAndDirection expected;
  } back[] = {
      {"400.125", "405.125", {2, F("5")}},
      {"400.125", "395.125", {1, F("5")}},
      {"400.125", "400.125", {0, F("0")}},
      {"400.00625", "400.00626", {2, F("0.00001")}},  // 10 Hz apart is apart
  };
  for (const auto& b : back) {
    SCOPED_TRACE(b.tx);
    const OffsetAndDirection got = OffsetFromTransmit(F(b.rx), F(b.tx));
    EXPECT_EQ(got, b.expected);
    // And forward again to the same transmit frequency.
    EXPECT_EQ(TransmitFromOffset(F(b.rx), got.offset, got.direction), F(b.tx));
  }
}

// DecodingToneMode picks rxMode, or txMode when reversed. Tone mode 0 alone offers {0}, and modes
// 1 and 2 offer {0, 1}. With signalling, no tone offers {0, 2} and a tone offers all five.
TEST(ChannelRules, SquelchModesFollowTheDecodingToneAndTheSignalling) {
  struct Case {
    int rxMode, txMode;
    bool reverse, signalling;
    std::vector<int> offered;
  };
  const Case cases[] = {
      {0, 0, false, false, {0}},
      {1, 0, false, false, {0, 1}},
      {2, 0, false, true, {0, 1, 2, 3, 4}},
      {0, 0, false, true, {0, 2}},
      // Reversed, the transmit tone set decodes.
      {1, 0, true, false, {0}},
      {0, 2, true, false, {0, 1}},
      {0, 1, true, true, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rxMode << c.txMode << c.reverse << c.signalling);
    EXPECT_EQ(OfferedSquelchModes(DecodingToneMode(c.rxMode, c.txMode, c.reverse), c.signalling),
              c.offered);
  }
}

// Shorter codes are padded on the right with zeros to five digits, e.g. "7" to "70000"; a longer
// code stays as typed.
TEST(ChannelRules, PttIdCodeOfTheNumberedChannelsOnly) {
  const std::pair<const char*, const char*> codes[] = {
      {"", "00000"}, {"7", "70000"}, {"12", "12000"}, {"12345", "12345"}, {"123456", "123456"}};
  for (const auto& [typed, stored] : codes) EXPECT_EQ(PadPttIdCode(typed), stored) << typed;
  // Only the numbered channels carry a code; 0, PA, PB, VFO and 204 do not.
  for (int no : {1, 100, 200}) EXPECT_TRUE(HasPttIdCode(no)) << no;
  for (int no : {0, int{kChannelPA}, int{kChannelPB}, int{kChannelVFO}, 204})
    EXPECT_FALSE(HasPttIdCode(no)) << no;
}

// What a read of a radio never gives, decided once for every way in.
TEST(ChannelRules, ValuesNoReadGives) {
  const ModelIdentity band49;  // 400 .. 489.995 MHz both ways
  // Each case changes one thing on a baseline in-use channel at 445 MHz and names the field
  // expected to be reported, or none. DCS 0400 needs its high flag, and CTCSS 50 is the last valid
  // tone. 445 minus 45 MHz lands exactly on 400, while 45.00001 MHz lands below it. Plus 45 MHz
  // reaches 490, above 489.995.
  const struct {
    const char* what;
    std::function<void(ChannelRecord&)> change;
    std::optional<std::string> field;
  } cases[] = {
      {"a plain channel", [](auto&) {}, std::nullopt},
      {"DCS 0o400 with its high flag", [](auto& c) { c.TxDcs = 0400, c.TxDcsHigh = 1; },
       std::nullopt},
      {"DCS 0o400 without it", [](auto& c) { c.TxDcs = 0400; }, "TxDcsHigh"},
      {"the flag without a high code", [](auto& c) { c.RxDcsHigh = 1; }, "RxDcsHigh"},
      {"the last tone", [](auto& c) { c.TxCtcss = 50; }, std::nullopt},
      {"beyond the tone table", [](auto& c) { c.RxCtcss = 51; }, "RxCtcss"},
      {"minus down to the band's floor",
       [](auto& c) { c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("004500000"); },
       std::nullopt},
      {"minus past it",
       [](auto& c) { c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("004500001"); },
       "TxOffset"},
      {"plus past the top",
       [](auto& c) { c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("004500000"); },
       "TxOffset"},
      {"past the top but inhibited",
       [](auto& c) {
         // With transmit inhibited the shifted frequency is not checked.
         c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("004500000"), c.TxInhibit = 1;
       },
       std::nullopt},
      {"an offset without a direction",
       [](auto& c) { c.TxOffset = FrequencyField::FromRecord("999999999"); }, std::nullopt},
      {"a receive frequency above the band",
       [](auto& c) { c.RxFreq = FrequencyField::FromRecord("049000000"); }, "RxFreq"},
      {"one off the step grid: taken as it is",
       [](auto& c) { c.RxFreq = FrequencyField::FromRecord("044500300"); }, std::nullopt},
  };
  for (const auto& c : cases) {
    ChannelRecord ch = BlankChannel(1);
    ch.InUse = 1;
    ch.RxFreq = FrequencyField::FromRecord("044500000");
    c.change(ch);
    const auto problem = ChannelValuesProblem(ch, band49);
    EXPECT_EQ(problem ? std::optional(problem->field) : std::nullopt, c.field) << c.what;
    // What a radio's memory holds: any receive frequency, the rest as above.
    const auto held = ChannelValuesProblem(ch, band49, ReceiveBand::AsTheRadioHoldsIt);
    // Held as the radio holds it, only a receive frequency problem disappears; every other finding
    // stays.
    EXPECT_EQ(held ? std::optional(held->field) : std::nullopt,
              c.field == "RxFreq" ? std::nullopt : c.field)
        << c.what;
  }
  // 10 Hz short of a 25 kHz point (which the grid moves onto it), shifted up to the top exactly:
  // the transmit frequency is checked as given, not as the grid would move the receive frequency.
  ChannelRecord edge = BlankChannel(1);
  // 489.97499 + 0.02001 = 489.99500, the top of the band, so this passes. Snapping the receive
  // frequency to 489.975 first would give 489.99501 and fail.
  edge.RxFreq = FrequencyField::FromRecord("048997499");
  edge.OffsetDir = 2;
  edge.TxOffset = FrequencyField::FromRecord("000002001");
  EXPECT_EQ(ChannelValuesProblem(edge, band49), std::nullopt);
}

// The rules correct what they find and say so: each correction names its field and kind,
// the channel comes back with the corrected values.
TEST(ChannelRules, CorrectionsAndTheCorrectedChannel) {
  const ModelIdentity band49;  // 400 .. 489.995 MHz both ways, 5 kHz grid
  using K = CorrectionKind;
  const auto rx = [](const char* record) { return FrequencyField::FromRecord(record); };
  // Corrections are expected in the listed order. Tones clamp to the table ends: -1 becomes 0 and
  // 51 becomes 50. Receive frequencies clamp into the band or snap to the 5 kHz grid. A plus shift
  // of 45 MHz is cut to 44.995 so transmit ends at 489.995. Once receive moves from 500 to
  // 489.995, the minus 5 MHz shift gives 484.995, which needs no offset correction.
  const struct {
    const char* what;
    std::function<void(ChannelRecord&)> change;
    std::vector<std::pair<std::string, K>> corrections;
    std::function<void(ChannelRecord&)> corrected;  // the input channel, corrected
  } cases[] = {
      {"nothing to correct", [](auto&) {}, {}, [](auto&) {}},
      {"both DCS flags",
       [](auto& c) { c.TxDcs = 0400, c.RxDcsHigh = 1; },
       {{"TxDcsHigh", K::Derived}, {"RxDcsHigh", K::Derived}},
       [](auto& c) { c.TxDcs = 0400, c.TxDcsHigh = 1, c.RxDcsHigh = 0; }},
      {"tones on both sides of the table",
       [](auto& c) { c.TxCtcss = -1, c.RxCtcss = 51; },
       {{"TxCtcss", K::OutOfTable}, {"RxCtcss", K::OutOfTable}},
       [](auto& c) { c.TxCtcss = 0, c.RxCtcss = 50; }},
      {"below the receive band",
       [&](auto& c) { c.RxFreq = rx("039000000"); },
       {{"RxFreq", K::OutOfBand}},
       [&](auto& c) { c.RxFreq = rx("040000000"); }},
      {"off the grid",
       [&](auto& c) { c.RxFreq = rx("044500300"); },
       {{"RxFreq", K::OffGrid}},
       [&](auto& c) { c.RxFreq = rx("044500000"); }},
      {"a shift past the top: the offset reaches the edge",
       [&](auto& c) { c.OffsetDir = 2, c.TxOffset = rx("004500000"); },
       {{"TxOffset", K::OutOfBand}},
       [&](auto& c) { c.OffsetDir = 2, c.TxOffset = rx("004499500"); }},
      {"the shift follows the receive frequency put into the band",
       [&](auto& c) { c.RxFreq = rx("050000000"), c.OffsetDir = 1, c.TxOffset = rx("000500000"); },
       {{"RxFreq", K::OutOfBand}},
       [&](auto& c) { c.RxFreq = rx("048999500"), c.OffsetDir = 1, c.TxOffset = rx("000500000"); }},
      {"no receive frequency: nothing to rule on",
       [&](auto& c) { c.RxFreq = FrequencyField::None(), c.OffsetDir = 2; },
       {},
       [&](auto& c) { c.RxFreq = FrequencyField::None(), c.OffsetDir = 2; }},
      {"a field that is no frequency is the encoder's to refuse",
       [&](auto& c) { c.RxFreq = rx("04A000000"); },
       {},
       [&](auto& c) { c.RxFreq = rx("04A000000"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelRecord ch = BlankChannel(1);
    ch.InUse = 1;
    ch.RxFreq = FrequencyField::FromRecord("044500000");
    ChannelRecord expected = ch;
    c.change(ch);
    c.corrected(expected);
    // The lookup is left at its default, so reasons come in the English shown below.
    const RuledChannel ruled = ApplyChannelRules(ch, band49);
    std::vector<std::pair<std::string, K>> got;
    for (const ChannelCorrection& k : ruled.corrections) {
      got.emplace_back(k.field, k.kind);
      // Every correction carries a reason, whatever its kind.
      EXPECT_FALSE(k.reason.empty());
    }
    EXPECT_EQ(got, c.corrections);
    EXPECT_EQ(ruled.channel, expected);
    // Running the rules on the corrected channel finds nothing more to change.
    EXPECT_TRUE(ApplyChannelRules(ruled.channel, band49).corrections.empty());
  }
  // The reason of a receive frequency out of band is the one the channel dialog shows.
  ChannelRecord high = BlankChannel(1);
  // Units are 10 Hz, so 51200000 is 512 MHz.
  high.RxFreq = Frequency::FromUnits(51200000);
  EXPECT_EQ(ApplyChannelRules(high, band49).corrections.at(0).reason,
            "receive frequency 512.00000 is outside 400\u2013489.995 MHz");
}

// Each reason comes in the words of the lookup, with its values in their places.
TEST(ChannelRules, ReasonsInTheLanguageOfTheLookup) {
  const ModelIdentity band49;
  // Each reason then shows the message number chosen and the two values filled into %1 and %2. For
  // example, DCS 0400 gives 7304 with flag 0 and code 256, and the out-of-table tone gives 7305
  // with 51 and limit 50.
  const TextLookup marked = [](int number) { return "<" + std::to_string(number) + " %1 %2>"; };
  const struct {
    std::function<void(ChannelRecord&)> change;
    std::string reason;
  } cases[] = {
      {[](auto& c) { c.TxDcs = 0400; }, "<7304 0 256>"},
      {[](auto& c) { c.RxCtcss = 51; }, "<7305 51 50>"},
      {[](auto& c) { c.RxFreq = Frequency::FromUnits(51200000); },
       "<7306 512.00000 400\u2013489.995 MHz>"},
      {[](auto& c) { c.RxFreq = FrequencyField::FromRecord("044500300"); },
       "<7307 445.00300 445.00000>"},
      {[](auto& c) { c.OffsetDir = 2, c.TxOffset = FrequencyField::FromRecord("004500000"); },
       "<7308 490.00000 " + band49.BandText + ">"},
  };
  for (const auto& c : cases) {
    ChannelRecord ch = BlankChannel(1);
    ch.RxFreq = FrequencyField::FromRecord("044500000");
    c.change(ch);
    const auto corrections = ApplyChannelRules(ch, band49, marked).corrections;
    // Each change produces exactly one correction.
    ASSERT_EQ(corrections.size(), 1u) << c.reason;
    EXPECT_EQ(corrections[0].reason, c.reason);
  }
  ChannelRecord shifted = BlankChannel(1);
  shifted.RxFreq = FrequencyField::FromRecord("044500000");
  shifted.OffsetDir = 2, shifted.TxOffset = FrequencyField::FromRecord("004500000");
  // The check in its default receive band words the transmit problem with the same message number
  // and values as the correction.
  EXPECT_EQ(ChannelValuesProblem(shifted, band49, ReceiveBand::Holds, marked)->reason,
            "<7308 490.00000 " + band49.BandText + ">");
}

// An existing entry of that number is modified and a new number is added. Empty or unparsable
// receive text deletes, or is refused for the VFO.
TEST(ChannelRules, WhatOkDoesWithTheChannelList) {
  ChannelRecord five = BlankChannel(6);
  five.InUse = 0;  // an entry counts whatever its InUse
  const std::vector<ChannelRecord> channels = {five, BlankChannel(kChannelVFO)};
  struct Case {
    int channelNo;
    const char* rx;
    ChannelOkAction action;
  };
  const Case cases[] = {
      {6, "400.125", ChannelOkAction::Modify},
      {7, "400.125", ChannelOkAction::Add},
      {6, "", ChannelOkAction::Delete},
      {7, "abc", ChannelOkAction::Delete},  // nothing to delete: nothing happens
      {kChannelVFO, "", ChannelOkAction::RefuseEmptyVfo},
      {kChannelVFO, "x", ChannelOkAction::RefuseEmptyVfo},
      {kChannelVFO, "445", ChannelOkAction::Modify},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActionOnOk(channels, c.channelNo, c.rx), c.action) << c.channelNo << " " << c.rx;
}

// The call-list entries a channel may name, read from the records as the data file holds them.
TEST(EntriesInUse, EmptyFieldOfEachEntry) {
  TwoToneRecord two;
  for (auto& call : two.CallList) call.Empty = 1;  // every entry empty
  two.CallList[0].Empty = 0;
  two.CallList[31].Empty = 0;
  two.CallList[5].Empty = 256;  // not 0: still empty
  EXPECT_EQ(TwoToneEntriesInUse(two), (std::vector<int>{0, 31}));

  // Results come back in index order, 7 before 99, whatever order they were set in.
  FiveToneRecord five;
  for (auto& call : five.CallList) call.Empty = 1;
  five.CallList[99].Empty = 0;
  five.CallList[7].Empty = 0;
  five.CallList[8].Empty = 255;  // an erased radio's value: not in use
  EXPECT_EQ(FiveToneEntriesInUse(five), (std::vector<int>{7, 99}));
}

}  // namespace
}  // namespace tr716
