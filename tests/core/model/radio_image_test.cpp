/*
 * Tests the radio image model: the default fill ranges, the band table and the frequency limits
 * parsed from it, the model identity's defaults, and the EncodeAll, EncodeImage and DecodeAll
 * drivers. The driver tests pass BlockCodecs built from small free functions that append their
 * names to the vector behind gTrace. Each case then compares the call order and the reported error
 * with its expectations. gTrace must point at a live vector before any codec runs, because every
 * recording function dereferences it.
 */
#include "model/radio_image.h"

#include <gtest/gtest.h>

#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/model_identity.h"

namespace tr716 {
namespace {

// The image is filled with 0x55 first so that bytes the defaults leave alone stay visible: only
// offsets 0..15 keep 0x55, and every other byte up to 16383 becomes 0x00 or 0xFF.
TEST(FillImageDefaults, FillsEachRangeAndLeavesFactoryBytes) {
  RadioImage image;
  image.bytes.fill(0x55);
  FillImageDefaults(image);
  struct Range {
    std::size_t first, last;
    std::uint8_t value;
  };
  // The ranges are inclusive and run contiguously from 0 to 16383, so together they cover 16384
  // bytes. A gap or an overlap here would leave offsets unchecked or check them twice.
  const Range expected[] = {{0, 15, 0x55},      {16, 255, 0x00},    {256, 511, 0xFF},
                            {512, 895, 0x00},   {896, 927, 0xFF},   {928, 1007, 0x00},
                            {1008, 1023, 0xFF}, {1024, 16383, 0x00}};
  // ASSERT stops at the first wrong byte, so a shifted range reports one offset instead of
  // thousands of failures.
  for (const auto& r : expected)
    for (std::size_t i = r.first; i <= r.last; ++i) ASSERT_EQ(image[i], r.value) << "offset " << i;
}

TEST(BandTable, UnlistedCodesGiveTheDefaultRow) {
  const std::string fallback = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";
  // Negative, very large and in-between codes must each give the same fallback text.
  for (std::int16_t code : {48, 8, -1, 56, 15, 24, 31, 40, 32767})
    EXPECT_EQ(BandTextForCode(code), fallback) << code;
  // Two different codes can share one row of the table.
  EXPECT_EQ(BandTextForCode(3), BandTextForCode(7));
  EXPECT_EQ(BandTextForCode(49), "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)");
  EXPECT_EQ(BandTextForCode(37), "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)");
}

TEST(ParseBandText, LimitsOfEveryListedBand) {
  struct Case {
    std::int16_t code;
    double rxLow, rxHigh, txLow, txHigh;
  };
  // Each case lists the four MHz limits that SetBand derives from the band text. Code 2, for
  // example, gives receive 136..173.9975 but transmit 144..145.9975, so receive and transmit
  // limits may differ.
  const Case cases[] = {{52, 350, 511.995, 400, 489.995},
                        {2, 136, 173.9975, 144, 145.9975},
                        {49, 400, 489.995, 400, 489.995},
                        {16, 245, 245.9875, 245, 245.9875},
                        {0, 26, 45.995, 26, 45.995}};
  for (const auto& c : cases) {
    ModelIdentity id;
    id.SetBand(c.code);
    EXPECT_DOUBLE_EQ(id.RxLow.MHz(), c.rxLow) << c.code;
    EXPECT_DOUBLE_EQ(id.RxHigh.MHz(), c.rxHigh) << c.code;
    EXPECT_DOUBLE_EQ(id.TxLow.MHz(), c.txLow) << c.code;
    EXPECT_DOUBLE_EQ(id.TxHigh.MHz(), c.txHigh) << c.code;
  }
  // Every row of the table parses to sensible limits.
  for (std::int16_t code : ListedBandCodes()) {
    // This goes through ParseBandText directly, for every code ListedBandCodes returns, not just
    // the five cases above.
    const BandLimits l = ParseBandText(BandTextForCode(code));
    EXPECT_LT(l.RxLow, l.RxHigh) << code;
    EXPECT_LT(l.TxLow, l.TxHigh) << code;
  }
}

TEST(ModelIdentity, DefaultsAndAdoptRadioBand) {
  ModelIdentity id;
  EXPECT_EQ(id.ModelName, "TR-716");
  EXPECT_EQ(id.BrandName, "KESTRAVO");
  EXPECT_EQ(id.VersionText, "V100");
  EXPECT_EQ(id.BandCode, 49);
  // Code and text are set together so they agree. AdoptRadioBand then moves BandCode from its
  // default 49 to 2, and the limits follow, as TxHigh 145.9975 shows.
  id.RadioBandCode = 2;
  id.RadioBandText = BandTextForCode(2);
  AdoptRadioBand(id);
  EXPECT_EQ(id.BandCode, 2);
  EXPECT_DOUBLE_EQ(id.TxHigh.MHz(), 145.9975);
}

// Stand-in codecs record their order and can fail the way a real encoder does.
std::vector<std::string>* gTrace = nullptr;
// Every recording encoder goes through here. It returns a default-constructed Status, which the
// all-well case treats as success.
Status Traced(const char* name) {
  gTrace->push_back(name);
  return {};
}
Status Scan(RadioDataSet&, const ModelIdentity&, RadioImage&) { return Traced("scan"); }
Status Alert(RadioDataSet&, const ModelIdentity&, RadioImage&) { return Traced("alert"); }
Status Freq(RadioDataSet&, const ModelIdentity&, RadioImage&) { return Traced("freq"); }
Status FiveTone(RadioDataSet&, const ModelIdentity&, RadioImage&) { return Traced("5tone"); }
Status Book(RadioDataSet&, const ModelIdentity&, RadioImage&) { return Traced("book"); }
// Writes offset 600 before failing, so BytesWrittenBeforeAFailureStay can see that EncodeAll does
// not roll the image back.
Status FailingOption(RadioDataSet&, const ModelIdentity&, RadioImage& image) {
  gTrace->push_back("option");
  image[600] = 0x42;  // bytes written before the failure stay
  return MakeError("SetCommDataByOptionError", "OptionList0 300 is outside 0..255");
}
Status FailingFreq(RadioDataSet&, const ModelIdentity&, RadioImage&) {
  gTrace->push_back("freq");
  return MakeError("SetCommDataByFrequencyError", "Channel 2: Bandwidth 4 is outside 0..3");
}
Status FailingScan(RadioDataSet&, const ModelIdentity&, RadioImage&) {
  gTrace->push_back("scan");
  return MakeError("scan", "first");
}
// Decoders return nothing, so they can only record their order.
void Decoded(const char* name) { gTrace->push_back(name); }
void DecodeFreq(const RadioImage&, const ModelIdentity&, RadioDataSet&) { Decoded("freq"); }
void DecodeScan(const RadioImage&, const ModelIdentity&, RadioDataSet&) { Decoded("scan"); }
void DecodeOption(const RadioImage&, const ModelIdentity&, RadioDataSet&) { Decoded("option"); }

// BlockCodecs holds three lists. Every encoder in the first list runs whatever fails. The second
// list runs only while no error has occurred and stops at its first failure. The third list holds
// decoders.
TEST(EncodeAll, UnconditionalEncodersAllRunThenTheFirstErrorStops) {
  struct Case {
    const char* what;
    BlockCodecs codecs;
    std::vector<std::string> trace;
    std::optional<std::string> errorText;
  };
  // In the second case FailingFreq is last in the first list, so "freq" is traced but no encoder
  // of the second list runs.
  const Case cases[] = {
      {"a guarded encoder fails",
       {{Scan, Alert, Freq}, {FailingOption, FiveTone, Book}, {}},
       {"scan", "alert", "freq", "option"},
       "SetCommDataByOptionError"},
      {"the channels fail",
       {{Scan, Alert, FailingFreq}, {FiveTone, Book}, {}},
       {"scan", "alert", "freq"},
       "SetCommDataByFrequencyError"},
      // Every unconditional encoder runs; the first error is the one reported.
      {"two unconditional ones fail",
       {{FailingScan, Alert, FailingFreq}, {FiveTone}, {}},
       {"scan", "alert", "freq"},
       "scan"},
      {"all well", {{Scan}, {FiveTone, Book}, {}}, {"scan", "5tone", "book"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> trace;
    gTrace = &trace;
    RadioDataSet data;
    ModelIdentity identity;
    RadioImage image;
    const Status status = EncodeAll(data, identity, image, c.codecs);
    EXPECT_EQ(trace, c.trace);
    // Only error().text, the first MakeError argument, is compared here; the detail is checked in
    // the next test.
    EXPECT_EQ(status.ok() ? std::nullopt : std::optional(status.error().text), c.errorText);

    // gTrace still points at trace, so it is emptied before the second run.
    trace.clear();
    // EncodeImage must call the same codecs in the same order and fail in the same cases. On
    // success, its image equals a fresh FillImageDefaults, because the codecs write nothing.
    const Result<RadioImage> encoded = EncodeImage(data, identity, c.codecs);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(encoded.ok(), !c.errorText.has_value());
    if (encoded.ok()) {
      RadioImage filled;
      FillImageDefaults(filled);
      EXPECT_EQ(encoded->bytes, filled.bytes);  // the stand-ins wrote nothing on the fill
    }
  }
}

TEST(EncodeAll, BytesWrittenBeforeAFailureStay) {
  std::vector<std::string> trace;
  gTrace = &trace;
  RadioDataSet data;
  ModelIdentity identity;
  RadioImage image;
  // FailingOption is the only guarded encoder; its status carries the second MakeError argument as
  // detail.
  const Status status = EncodeAll(data, identity, image, BlockCodecs{{Scan}, {FailingOption}, {}});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().detail, "OptionList0 300 is outside 0..255");
  EXPECT_EQ(image[600], 0x42);
}

// Only the third list is given, so DecodeAll's order comes from the decoders alone.
TEST(DecodeAll, RunsEveryDecoderInOrder) {
  std::vector<std::string> trace;
  gTrace = &trace;
  Workspace ws;
  DecodeAll(ws, BlockCodecs{{}, {}, {DecodeFreq, DecodeScan, DecodeOption}});
  EXPECT_EQ(trace, (std::vector<std::string>{"freq", "scan", "option"}));
}

// Non-default values are set first so the reset visibly changes them. The book check shows each
// entry's index is set to its position, and the four-entry channel vector survives.
TEST(ResetDataSet, ScanAlertAndBookDefaults) {
  Workspace ws;
  ws.Data.Scan.ScanMode = 3;
  ws.Data.Alert.AlarmTime = 9;
  ws.Data.DecodeTime = 7;
  ws.Data.Channels.resize(4);
  ResetDataSet(ws);
  EXPECT_EQ(ws.Data.Scan.LookBackTimeA, 5);
  EXPECT_EQ(ws.Data.Scan.LookBackTimeB, 5);
  EXPECT_EQ(ws.Data.Scan.ScanMode, 0);
  EXPECT_EQ(ws.Data.Alert.PreAlertTime, 1);
  EXPECT_EQ(ws.Data.Alert.LoneWorkTime, 5);
  EXPECT_EQ(ws.Data.DecodeTime, 2);
  EXPECT_EQ(ws.Data.CommBook[127].index, 127);
  EXPECT_EQ(ws.Data.Channels.size(), 4u);  // the channel list is not touched
}

}  // namespace
}  // namespace tr716
