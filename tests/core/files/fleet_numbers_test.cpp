#include "files/fleet_numbers.h"

#include <gtest/gtest.h>

#include "image/data_set.h"
#include "signalling/five_tone_codes.h"

namespace tr716 {
namespace {

FleetNumbering Numbering(std::initializer_list<const char*> options) {
  FleetNumbering n;
  for (const char* option : options) EXPECT_TRUE(AddNumberOption(n, option).ok()) << option;
  return n;
}

// Values count up from the start, padded to the field's digits; the last radio decides
// whether the range fits.
TEST(FleetNumbers, ValuesCountUpAndTheRangeMustFit) {
  const FleetNumbering n = Numbering({"power-on-text=U{n}-{n}", "dtmf-id=098", "5tone-id=9"});
  EXPECT_EQ(NumbersFor(n, 2),
            (RadioNumbers{{"dtmf-id", "100"}, {"5tone-id", "00011"}, {"power-on-text", "U3-3"}}));
  const struct {
    std::initializer_list<const char*> options;
    std::size_t radios;
    bool fits;
  } cases[] = {
      {{"dtmf-id=999"}, 1, true},
      {{"dtmf-id=998"}, 2, true},
      {{"dtmf-id=998"}, 3, false},
      {{"5tone-id=99999"}, 2, false},
      {{"power-on-text=UNIT{n}"}, 99, true},     // "UNIT99": six characters
      {{"power-on-text=UNIT {n}"}, 10, true},    // "UNIT 10": seven
      {{"power-on-text=UNITS {n}"}, 10, false},  // "UNITS 10": eight
      {{"power-on-text=a\tb"}, 1, false},
  };
  for (const auto& c : cases) {
    const Status s = CheckNumbering(Numbering(c.options), c.radios);
    EXPECT_EQ(s.ok(), c.fits) << *c.options.begin() << " x" << c.radios;
  }
}

// The 5-tone codes that carry the own ID follow it: the PTT-ID code and an ANI code of the
// call list; a code that only looks like a number stays.
TEST(FleetNumbers, FiveToneCodesCarryingTheOwnIdFollowIt) {
  RadioDataSet data;
  FiveToneRecord& r = data.FiveTone;
  r.OwnID = "12345";
  r.OwnIDLength = 5;
  r.PTTIDBegin.Code = "E612345";
  r.PTTIDBegin.Length = 7;
  r.CallList[0].Empty = 0;
  r.CallList[0].Code = "67890D12345";
  r.CallList[0].Length = 11;
  r.CallList[1].Empty = 0;
  r.CallList[1].Code = "54321";
  r.CallList[1].Length = 5;
  ApplyNumbers(data, Numbering({"5tone-id=10001"}), 1);

  EXPECT_EQ(r.OwnID, "10002");
  EXPECT_EQ(Mid5ToneNoE(r.PTTIDBegin.Code, 3, 5), "10002") << r.PTTIDBegin.Code;
  EXPECT_EQ(r.PTTIDBegin.Length, r.PTTIDBegin.Code.size());
  const std::string ani = r.CallList[0].Code;
  EXPECT_EQ(Mid5ToneNoE(ani, 1, 5), "67890") << ani;
  EXPECT_EQ(ani[5], 'D');
  EXPECT_EQ(Mid5ToneNoE(ani, 7, 5), "10002") << ani;
  EXPECT_EQ(r.CallList[1].Code, "54321");
}

}  // namespace
}  // namespace tr716
