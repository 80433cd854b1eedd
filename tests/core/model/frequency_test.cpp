#include "model/frequency.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "common/decimal_comma.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

std::optional<std::int64_t> UnitsOf(std::optional<Frequency> f) {
  return f ? std::optional(f->Units()) : std::nullopt;
}

// Every form of one frequency: typed text, record, packed bytes, and the texts shown.
TEST(Frequency, FormsOfOneValue) {
  struct Case {
    const char* typed;
    std::int64_t units;
    const char* record;
    Bytes packed;
    const char* text3;  // receive display
    const char* text1;  // offset display
  };
  const Case cases[] = {
      {"400.125", 40012500, "040012500", {0x04, 0x00, 0x12, 0x50}, "400.12500", "400.12500"},
      {"400.12500", 40012500, "040012500", {0x04, 0x00, 0x12, 0x50}, "400.12500", "400.12500"},
      {"144.00625", 14400625, "014400625", {0x01, 0x44, 0x00, 0x62}, "144.00625", "144.00625"},
      {"400.00833", 40000833, "040000833", {0x04, 0x00, 0x00, 0x83}, "400.00833", "400.00833"},
      {"400.00875", 40000875, "040000875", {0x04, 0x00, 0x00, 0x87}, "400.00875", "400.00875"},
      {"400.00666", 40000666, "040000666", {0x04, 0x00, 0x00, 0x66}, "400.00666", "400.00666"},
      {"400", 40000000, "040000000", {0x04, 0x00, 0x00, 0x00}, "400.00000", "400.00000"},
      {"5", 500000, "000500000", {0x00, 0x05, 0x00, 0x00}, "005.00000", "5.00000"},
      {"000.0000", 0, "000000000", {0x00, 0x00, 0x00, 0x00}, "000.00000", "0.00000"},
      {" 445.5 ", 44550000, "044550000", {0x04, 0x45, 0x50, 0x00}, "445.50000", "445.50000"},
      {"4.5e2", 45000000, "045000000", {0x04, 0x50, 0x00, 0x00}, "450.00000", "450.00000"},
      {"9999.99999", 999999999, "999999999", {0x99, 0x99, 0x99, 0x99}, "9999.99999", "9999.99999"},
      // Rounded to the nearest 10 Hz.
      {"400.123456", 40012346, "040012346", {0x04, 0x00, 0x12, 0x34}, "400.12346", "400.12346"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto f = Frequency::Parse(c.typed);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->Units(), c.units);
    EXPECT_EQ(f->Record(), c.record);
    EXPECT_EQ(f->Packed(), c.packed);
    EXPECT_EQ(f->Text(3), c.text3);
    EXPECT_EQ(f->Text(1), c.text1);
    EXPECT_EQ(UnitsOf(Frequency::FromRecord(c.record)), c.units);
    EXPECT_EQ(ToFreqDigits(c.typed), c.record);
    EXPECT_EQ(FrequencyDisplay(FrequencyField::FromRecord(c.record), 3), c.text3);
  }
}

// Typed text is read digit by digit: no binary rounding on the way to 10 Hz units.
TEST(Frequency, ParseReadsTheDigits) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"400.123455", 40012346},  // a half rounds away from zero
      {"400.123449999", 40012345}, {"0.00625", 625},      {".5", 50000},    {"+445", 44500000},
      {"00000445.0", 44500000},    {"4500e-1", 45000000}, {"-0.5", -50000}, {"0.000004", 0},
      {"1e7", 1'000'000'000'000},
  };
  for (const auto& [text, units] : cases) EXPECT_EQ(UnitsOf(Frequency::Parse(text)), units) << text;
}

TEST(Frequency, ParseRefusesWhatIsNoNumber) {
  for (const char* text :
       {"", " ", "abc", "400,125", "4e2x", "4.0.0", "inf", "nan", "1e400", "1e8"})
    EXPECT_EQ(UnitsOf(Frequency::Parse(text)), std::nullopt) << text;
  // A number the record cannot hold parses, but has no record form.
  for (const char* text : {"-5", "10000", "12345.6"}) {
    SCOPED_TRACE(text);
    const auto f = Frequency::Parse(text);
    ASSERT_TRUE(f.has_value());
    EXPECT_FALSE(f->FitsRecord());
    EXPECT_EQ(f->Record(), "");
    EXPECT_EQ(f->Packed(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ToFreqDigits(text), "");
  }
  EXPECT_EQ(Frequency::FromUnits(-500000).Text(3), "-005.00000");
  EXPECT_EQ(Frequency::FromUnits(500).Text(0), ".00500");
}

TEST(Frequency, RecordFields) {
  using namespace std::string_literals;
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"040012500", 40012500},      {"0400", 40000000},  // a shorter value is padded on the right
      {"0400\0"s, 40000000},                             // the NUL that ends a shorter field
      {"040012500  ", 40012500},                         // trailing blanks of the file field
      {"", std::nullopt},                                // no frequency
      {"FFFFFFFFF", std::nullopt},                       // no frequency
      {"04001A500", std::nullopt},                       // not decimal
      {"0400-2500", std::nullopt},  {" 40012500", std::nullopt},  // a leading blank is no digit
      {"0400125000", std::nullopt},                               // more than the field holds
  };
  for (const auto& [record, units] : cases)
    EXPECT_EQ(UnitsOf(Frequency::FromRecord(record)), units) << record;

  EXPECT_TRUE(HoldsNoFrequency(""));
  EXPECT_TRUE(HoldsNoFrequency("FFFFFFFFF"));
  EXPECT_TRUE(HoldsNoFrequency("\0"s));
  EXPECT_FALSE(HoldsNoFrequency("04001A500"));
}

// A field as a file holds it: its value, what it shows, and the same text written back, the
// odd forms included (a file that loads saves byte for byte the same).
TEST(Frequency, FieldKeepsWhatTheFileHeld) {
  using namespace std::string_literals;
  struct Case {
    std::string record;
    std::optional<std::int64_t> units;
    bool none;
    std::optional<std::string> shown;  // FrequencyDisplay with one integer digit
  };
  const Case cases[] = {
      {"040012500", 40012500, false, "400.12500"},
      {"FFFFFFFFF", std::nullopt, true, ""},
      {"", std::nullopt, true, ""},
      {"         ", std::nullopt, true, ""},
      {"\0"s, std::nullopt, true, ""},
      {"0400", 40000000, false, "400.00000"},            // short: padded on the right
      {"040012500 ", 40012500, false, "400.12500"},      // a file's padding
      {"04001A500", std::nullopt, false, std::nullopt},  // not decimal
      {"ffffffffff", std::nullopt, false, std::nullopt},
      {"-00500000", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.record + "\"");
    const FrequencyField field = FrequencyField::FromRecord(c.record);
    EXPECT_EQ(UnitsOf(field.Value()), c.units);
    EXPECT_EQ(field.HoldsNone(), c.none);
    EXPECT_EQ(field.NotAFrequency(), !c.units && !c.none);
    EXPECT_EQ(FrequencyDisplay(field, 1), c.shown);
    EXPECT_EQ(field.Record(), c.record);
    EXPECT_EQ(FrequencyField::FromRecord(field.Record()), field);
  }
  // Made rather than read: the record form, and equal to the same field read from a file.
  const FrequencyField made = Frequency::FromUnits(40012500);
  EXPECT_EQ(made.Record(), "040012500");
  EXPECT_EQ(made, FrequencyField::FromRecord("040012500"));
  EXPECT_NE(made, FrequencyField::FromRecord("040012500 "));  // another field on the disk
  EXPECT_EQ(FrequencyField::None().Record(), "FFFFFFFFF");
  EXPECT_EQ(FrequencyField().Record(), "");
  EXPECT_TRUE(FrequencyField().HoldsNone());
}

TEST(Frequency, PackedBytes) {
  const std::pair<Bytes, std::optional<std::int64_t>> cases[] = {
      {{0x04, 0x00, 0x12, 0x50}, 40012500},     {{0x01, 0x44, 0x00, 0x62}, 14400625},  // …2 -> …25
      {{0x04, 0x00, 0x00, 0x83}, 40000833},  // …3 -> …33
      {{0x04, 0x00, 0x00, 0x66}, 40000666},  // …6 -> …66
      {{0x04, 0x00, 0x00, 0x87}, 40000875},  // …7 -> …75
      {{0x04, 0x00, 0x00, 0x01}, 40000010},     {{0x00, 0x00, 0x00, 0x00}, 0},
      {{0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt}, {{0x04, 0x0A, 0x12, 0x50}, std::nullopt},
      {{0x04, 0x00, 0x12, 0x5F}, std::nullopt},
  };
  for (const auto& [bytes, units] : cases) {
    SCOPED_TRACE(::testing::Message() << int(bytes[1]) << " " << int(bytes[3]));
    const auto f = Frequency::FromPacked(bytes);
    EXPECT_EQ(UnitsOf(f), units);
    if (f) EXPECT_EQ(f->Packed(), bytes);  // back to the same bytes
  }
}

// The step grid counted from the band's lower limit.
TEST(Frequency, StepGridOfTheBands) {
  struct Case {
    std::int16_t band;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {49, "400.0030", "400.00000"},
      {49, "400.00625", "400.00625"},
      {49, "400.00833", "400.00833"},
      {49, "400.02499", "400.02500"},
      {49, "400.0125", "400.01250"},
      {49, "400.0130", "400.01000"},
      {49, "445.0000", "445.00000"},
      {49, "445.0049", "445.00000"},
      {49, "489.995", "489.99500"},
      {3, "136.0030", "136.00250"},
      {3, "136.0025", "136.00250"},
      {3, "144.0010", "144.00000"},
      {52, "350.0030", "350.00000"},
      // On the 2.5 kHz bands the point 22.5 kHz into a 25 kHz block is on the step grid and
      // stays; only a value 10 Hz short of the block's end moves up.
      {3, "136.0225", "136.02250"},
      {3, "173.9975", "173.99750"},
      {7, "150.0475", "150.04750"},
      {3, "136.02499", "136.02500"},
      {3, "136.0224", "136.02000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.band << " " << c.in);
    ModelIdentity id;
    id.SetBand(c.band);
    EXPECT_EQ(SnapRx(id, *Frequency::Parse(c.in)).Text(3), c.out);
  }
  // Transmit values snap against TxLow: band 52 receives from 350, transmits from 400.
  ModelIdentity id;
  id.SetBand(52);
  EXPECT_EQ(SnapTx(id, *Frequency::Parse("400.0030")).Text(3), "400.00000");
  EXPECT_EQ(SnapRx(id, *Frequency::Parse("400.0030")).Text(3), "400.00000");
}

TEST(Frequency, ChecksKeepValuesInsideTheBandAndSayWhy) {
  struct Case {
    std::int16_t band;
    bool transmit;
    const char* text;
    const char* result;
    const char* problem;  // nullptr: accepted as it is (on the step grid)
  };
  const Case cases[] = {
      {49, false, "390", "400.00000",
       "receive frequency 390.00000 is outside 400\u2013489.995 MHz"},
      {49, false, "512", "489.99500",
       "receive frequency 512.00000 is outside 400\u2013489.995 MHz"},
      {49, false, "abc", "400.00000", "receive frequency \"abc\" is not a number"},
      {49, false, "", "400.00000", "receive frequency \"\" is not a number"},
      {49, false, "400,5", "400.00000", "receive frequency \"400,5\" is not a number"},
      {49, false, "400.0030", "400.00000", nullptr},
      {49, false, "489.995", "489.99500", nullptr},
      {49, false, "445.02499", "445.02500", nullptr},
      {49, false, "400", "400.00000", nullptr},
      {3, false, "136.0030", "136.00250", nullptr},
      {2, true, "150", "145.99750",
       "transmit frequency 150.00000 is outside 144\u2013145.9975 MHz"},
      {2, true, "140", "144.00000",
       "transmit frequency 140.00000 is outside 144\u2013145.9975 MHz"},
      {2, true, "145.0030", "145.00250", nullptr},
      {52, true, "350", "400.00000",
       "transmit frequency 350.00000 is outside 400\u2013489.995 MHz"},
      {2, true, "145.9975", "145.99750", nullptr},
      {3, false, "173.99750", "173.99750", nullptr},
      {52, false, "350", "350.00000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ModelIdentity id;
    id.SetBand(c.band);
    const CheckedFrequency checked = c.transmit ? CheckTxFreq(id, c.text) : CheckRxFreq(id, c.text);
    EXPECT_EQ(checked.value.Text(3), c.result);
    EXPECT_EQ(checked.problem, c.problem ? std::optional<std::string>(c.problem) : std::nullopt);
  }
}

TEST(Frequency, CheckOffsetKeepsTheTransmitFrequencyInsideTheBand) {
  struct Case {
    const char* offset;
    const char* rx;
    int direction;
    const char* result;
    bool corrected;
  };
  const Case cases[] = {
      {"5", "400.00000", 2, "005.00000", false},  {"5", "445.00000", 1, "005.00000", false},
      {"5", "445.00000", 0, "005.00000", false},  {"10.0030", "445.00000", 2, "010.00000", false},
      {"100", "445.00000", 2, "044.99500", true}, {"100", "445.00000", 1, "045.00000", true},
      {"x", "445.00000", 2, "000.00000", false},  {"", "445.00000", 1, "000.00000", false},
      {"0", "445.00000", 2, "000.00000", false},
  };
  const ModelIdentity id;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offset) + " " + std::to_string(c.direction));
    const CheckedFrequency checked =
        CheckOffset(id, c.offset, *Frequency::Parse(c.rx), c.direction);
    EXPECT_EQ(checked.value.Text(3), c.result);
    EXPECT_EQ(checked.problem.has_value(), c.corrected);
  }
}

// A decimal comma in the C++ global locale or the C library's numeric locale must not leak
// into the frequency texts.
TEST(Frequency, FormsIgnoreTheUserLocale) {
  const auto check = [](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(ToFreqDigits("400.125"), "040012500");
    EXPECT_EQ(ToFreqDigits("400,125"), "");
    EXPECT_EQ(FrequencyDisplay(FrequencyField::FromRecord("040012500"), 3), "400.12500");
    EXPECT_EQ(FrequencyDisplay(FrequencyField::FromRecord("000500000"), 1), "5.00000");
    const ModelIdentity id;
    EXPECT_EQ(CheckRxFreq(id, "445.0030").value.Text(3), "445.00000");
    EXPECT_EQ(CheckOffset(id, "5.5", *Frequency::Parse("445"), 2).value.Text(3), "005.50000");
    EXPECT_EQ(*CheckRxFreq(id, "512").problem,
              "receive frequency 512.00000 is outside 400\u2013489.995 MHz");
  };
  testing::UnderDecimalComma(check);
}

}  // namespace
}  // namespace tr716
