#include "model/value_encodings.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <locale>
#include <optional>
#include <sstream>

#include "model/model_identity.h"
#include "prompt_recorder.h"

namespace tr716 {
namespace {

using Bytes = std::array<std::uint8_t, 4>;
using testing::ModelFixture;

class ValueEncodings : public ModelFixture {};

TEST_F(ValueEncodings, FrequencyFormsRoundTrip) {
  struct Case {
    const char* typed;
    const char* digits;   // ToFreqDigits
    Bytes image;          // FreqToImage
    const char* decoded;  // FreqFromImage
    const char* rx;       // RxFreqDisplay of the decoded form
    const char* tx;       // TxFreqDisplay of the decoded form
  };
  const Case cases[] = {
      {"400.125", "040012500", {0x04, 0x00, 0x12, 0x50}, "040012500", "400.12500", "400.12500"},
      {"400.12500", "040012500", {0x04, 0x00, 0x12, 0x50}, "040012500", "400.12500", "400.12500"},
      {"144.00625", "014400625", {0x01, 0x44, 0x00, 0x62}, "014400625", "144.00625", "144.00625"},
      {"400.00833", "040000833", {0x04, 0x00, 0x00, 0x83}, "040000833", "400.00833", "400.00833"},
      {"400.00875", "040000875", {0x04, 0x00, 0x00, 0x87}, "040000875", "400.00875", "400.00875"},
      {"400.00666", "040000666", {0x04, 0x00, 0x00, 0x66}, "040000666", "400.00666", "400.00666"},
      {"400", "040000000", {0x04, 0x00, 0x00, 0x00}, "040000000", "400.00000", "400.00000"},
      {"5", "000500000", {0x00, 0x05, 0x00, 0x00}, "000500000", "005.00000", "5.00000"},
      {"4001", "0400", {0x04, 0x00, 0x00, 0x00}, "040000000", "400.00000", "400.00000"},
      {"000.0000", "000000000", {0x00, 0x00, 0x00, 0x00}, "000000000", "000.00000", "0.00000"},
      {" 445.5 ", "044550000", {0x04, 0x45, 0x50, 0x00}, "044550000", "445.50000", "445.50000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ToFreqDigits(c.typed), c.digits);
    EXPECT_EQ(FreqToImage(c.digits), std::optional<Bytes>(c.image));
    EXPECT_EQ(FreqFromImage(c.image), c.decoded);
    EXPECT_EQ(RxFreqDisplay(ws, c.decoded), c.rx);
    EXPECT_EQ(TxFreqDisplay(ws, c.decoded), c.tx);
  }
  // An empty receive field is stored as "no frequency" and shown empty.
  EXPECT_EQ(ToFreqDigits(""), "");
  EXPECT_EQ(FreqToImage(""), std::optional<Bytes>({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(FreqFromImage(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), "FFFFFFFF");
  EXPECT_EQ(RxFreqDisplay(ws, ""), "");
  EXPECT_EQ(TxFreqDisplay(ws, ""), "0.00000");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ValueEncodings, FrequencyFormsRejectWhatIsNoFrequency) {
  // Texts that are no frequency give an empty record form (no frequency) instead of digits.
  for (const char* text : {"abc", "-5", "-400.125", "400,125", "12345.6", "4e2x", "4.0.0", "inf", "nan"})
    EXPECT_EQ(ToFreqDigits(text), "") << text;
  EXPECT_EQ(FreqToImage("04001X500"), std::nullopt);
  EXPECT_EQ(FreqToImage(std::string("0400\0", 5)), std::optional<Bytes>({0x04, 0x00, 0x00, 0x00}));
  EXPECT_EQ(FreqToImage("FFFFFFFFF"), std::optional<Bytes>({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(FreqFromImage(Bytes{0x04, 0x0A, 0x12, 0x50}), "040A1250");

  EXPECT_EQ(RxFreqDisplay(ws, "FFFFFFFFF"), "");
  EXPECT_EQ(TxFreqDisplay(ws, "FFFFFFFFF"), "0.00000");
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(RxFreqDisplay(ws, "04001A500"), "400");  // RxLow as a number
  EXPECT_EQ(TxFreqDisplay(ws, "04001A500"), "0.00000");
  ASSERT_EQ(prompts.Texts(), (std::vector<std::string>{"Not IsNumeric", "Not IsNumeric"}));
  EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::Ok);
  EXPECT_EQ(prompts.shown[0].icon, PromptIcon::None);
}

TEST(SnapRx, StepGridOfBand49AndBand3) {
  struct Case {
    std::int16_t band;
    double in, out;
  };
  const Case cases[] = {
      {49, 400.0030, 400.0000},  {49, 400.00625, 400.00625}, {49, 400.00833, 400.00833},
      {49, 400.02499, 400.02500}, {49, 400.0125, 400.0125},   {49, 400.0130, 400.0100},
      {49, 445.0000, 445.0000},  {49, 445.0049, 445.0000},   {49, 489.995, 489.995},
      {3, 136.0030, 136.0025},   {3, 136.0025, 136.0025},    {3, 144.0010, 144.0000},
      {52, 350.0030, 350.0000},
      // On the 2.5 kHz bands the point 22.5 kHz into a 25 kHz block is on the step grid and
      // stays; only a value 10 Hz short of the block's end moves up.
      {3, 136.0225, 136.0225},   {3, 173.9975, 173.9975},    {7, 150.0475, 150.0475},
      {3, 136.02499, 136.0250},  {3, 136.0224, 136.0200},
  };
  for (const Case& c : cases) {
    ModelIdentity id;
    id.SetBand(c.band);
    EXPECT_NEAR(SnapRx(id, c.in), c.out, 1e-9) << c.band << " " << c.in;
  }
  // Transmit values snap against TxLow: band 52 receives from 350, transmits from 400.
  ModelIdentity id;
  id.SetBand(52);
  EXPECT_NEAR(SnapTx(id, 400.0030), 400.0000, 1e-9);
  EXPECT_NEAR(SnapRx(id, 400.0030), 400.0000, 1e-9);
  EXPECT_NEAR(SnapRx(id, 1e300), 1e300, 1.0);  // no overflow far outside any band
}

TEST_F(ValueEncodings, CheckFrequencyKeepsValuesInsideTheBand) {
  struct Case {
    std::int16_t band;
    bool transmit;
    const char* text;
    const char* result;
    bool warned;
  };
  const Case cases[] = {
      {49, false, "390", "400.00000", true},        {49, false, "495", "489.99500", true},
      {49, false, "abc", "400.00000", true},        {49, false, "", "400.00000", true},
      {49, false, "400,5", "400.00000", true},      {49, false, "400.0030", "400.00000", false},
      {49, false, "489.995", "489.99500", false},   {49, false, "445.02499", "445.02500", false},
      {49, false, "400", "400.00000", false},       {3, false, "136.0030", "136.00250", false},
      {2, true, "150", "145.99750", true},          {2, true, "140", "144.00000", true},
      {2, true, "145.0030", "145.00250", false},    {52, true, "350", "400.00000", true},
      {2, true, "145.9975", "145.99750", false},    {3, false, "173.99750", "173.99750", false},
      {52, false, "350", "350.00000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    prompts.shown.clear();
    ws.Identity.SetBand(c.band);
    EXPECT_EQ(c.transmit ? CheckTxFreq(ws, c.text) : CheckRxFreq(ws, c.text), c.result);
    if (c.warned) {
      ASSERT_EQ(prompts.shown.size(), 1u);
      EXPECT_EQ(prompts.shown[0].text, testing::kRangeText);
      EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Warning);
      EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::Ok);
    } else {
      EXPECT_TRUE(prompts.shown.empty());
    }
  }
}

TEST_F(ValueEncodings, CheckOffsetKeepsTheTransmitFrequencyInsideTheBand) {
  struct Case {
    const char* offset;
    const char* rx;
    int direction;
    const char* result;
    bool warned;
  };
  const Case cases[] = {
      {"5", "400.00000", 2, "005.00000", false},   {"5", "445.00000", 1, "005.00000", false},
      {"5", "445.00000", 0, "005.00000", false},   {"10.0030", "445.00000", 2, "010.00000", false},
      {"100", "445.00000", 2, "044.99500", true},  {"100", "445.00000", 1, "045.00000", true},
      {"x", "445.00000", 2, "000.00000", false},   {"", "445.00000", 1, "000.00000", false},
      {"0", "445.00000", 2, "000.00000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offset) + " " + std::to_string(c.direction));
    prompts.shown.clear();
    EXPECT_EQ(CheckOffset(ws, c.offset, c.rx, c.direction), c.result);
    EXPECT_EQ(prompts.shown.size(), c.warned ? 1u : 0u);
  }
}

TEST(TextAndByteRoutines, Table) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> trims[] = {
      {"AB\0    "s, "AB"}, {"       ", ""}, {"AB  ", "AB"}, {"\0AB"s, ""},
      {"  AB", "  AB"},    {"", ""},        {"A\xE9", "A\xE9"}};
  for (const auto& [in, out] : trims) EXPECT_EQ(TrimFixed(in), out) << in;

  EXPECT_EQ(ByteToHex2(0x05), "05");
  EXPECT_EQ(ByteToHex2(0x4F), "4F");
  EXPECT_EQ(ByteToHex2(0xFF), "FF");

  const std::pair<int, int> wraps[] = {{-1, 255}, {-300, 255}, {256, 0}, {1000, 0}, {37, 37}, {0, 0}, {255, 255}};
  for (const auto& [in, out] : wraps) EXPECT_EQ(ByteWrap(in), out) << in;

  EXPECT_EQ(DtmfToDisplay("12E4F"), "12*4#");
  EXPECT_EQ(DtmfToStored("*#0"), "EF0");
  EXPECT_EQ(DtmfToStored(DtmfToDisplay("0123456789ABCDEF")), "0123456789ABCDEF");

  EXPECT_EQ(FileNameOfPath("C:\\radio\\data\\new.dat"), "new.dat");
  EXPECT_EQ(FileNameOfPath("/home/u/data/new.dat"), "new.dat");
  EXPECT_EQ(FileNameOfPath("mixed/dir\\x.dat"), "x.dat");
  EXPECT_EQ(FileNameOfPath("new.dat"), "new.dat");
  EXPECT_EQ(FileNameOfPath("dir/"), "");

  const std::pair<const char*, int> numbers[] = {{"", -7},   {"abc", -7}, {"12", 12},   {" 12 ", 12},
                                                 {"-3", -3}, {"2.5", 2},  {"3.5", 4},    {"1e2", 100},
                                                 {"99999999999", -7},    {"12a", -7}};
  for (const auto& [in, out] : numbers) EXPECT_EQ(NumberOrDefault(in, -7), out) << in;
}

TEST(ListRoutines, ItemsByIndexAndText) {
  const std::vector<std::string> list{"Off", "On", "Auto"};
  const std::vector<std::string> none;
  EXPECT_EQ(ItemTextAt(list, 1), "On");
  EXPECT_EQ(ItemTextAt(list, 9), "Off");
  EXPECT_EQ(ItemTextAt(list, -1), "Off");
  EXPECT_EQ(ItemTextAt(none, 0), "");

  EXPECT_EQ(ItemTextOrFirst(list, "Auto"), "Auto");
  EXPECT_EQ(ItemTextOrFirst(list, "auto"), "Off");  // exact text only
  EXPECT_EQ(ItemTextOrFirst(none, "Auto"), "");

  EXPECT_EQ(IndexOfItem(list, "Auto", 5), 2);
  EXPECT_EQ(IndexOfItem(list, "Missing", 5), 0);
  EXPECT_EQ(IndexOfItem(list, "", 5), 5);
  EXPECT_EQ(IndexOfItem(none, "Auto", 5), 5);

  std::vector<std::string> growing{"A"};
  AddItemIfMissing(growing, "B");
  AddItemIfMissing(growing, "A");
  AddItemIfMissing(growing, "B");
  EXPECT_EQ(growing, (std::vector<std::string>{"A", "B"}));
}

// A decimal comma in the C++ global locale or the C library's numeric locale must not leak
// into the frequency texts.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(ValueEncodings, ConversionsIgnoreTheUserLocale) {
  const auto check = [this](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(ToFreqDigits("400.125"), "040012500");
    EXPECT_EQ(ToFreqDigits("400,125"), "");
    EXPECT_EQ(RxFreqDisplay(ws, "040012500"), "400.12500");
    EXPECT_EQ(TxFreqDisplay(ws, "000500000"), "5.00000");
    EXPECT_EQ(CheckRxFreq(ws, "445.0030"), "445.00000");
    EXPECT_EQ(CheckOffset(ws, "5.5", "445.00000", 2), "005.50000");
    EXPECT_EQ(FormatFixed(1234.5, 3, 2), "1234.50");
    EXPECT_EQ(NumberOrDefault("2.5", 0), 2);
    ModelIdentity id;
    id.SetBand(52);
    EXPECT_DOUBLE_EQ(id.RxHigh, 511.995);
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  std::ostringstream probe;
  probe << 1.5;
  ASSERT_EQ(probe.str(), "1,5");  // the comma is really in force
  check("global C++ locale with a decimal comma");
  std::locale::global(previous);

  const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    check("C numeric locale de_DE.UTF-8");
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());
  }
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
}  // namespace tr716
