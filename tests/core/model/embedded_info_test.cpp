// The radio's embedded identity data: decoding from the identity area, start values.
#include "model/embedded_info.h"

#include <gtest/gtest.h>

#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/option_rules.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"

namespace tr716 {
namespace {

// Writes the bytes to successive offsets starting at at.
void Put(RadioImage& image, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  for (auto b : bytes) image[at++] = b;
}
// Copies up to but not including the terminating NUL, so the byte after the text keeps its default
// value.
void Put(RadioImage& image, std::size_t at, const char* text) {
  for (std::size_t i = 0; text[i]; ++i) image[at + i] = static_cast<std::uint8_t>(text[i]);
}

TEST(EmbeddedInfo, FieldsDecodeFromTheirBytes) {
  RadioImage image;
  // Unwritten bytes keep the defaults; the default bytes after each text supply the 00 that its
  // decoded string ends with.
  FillImageDefaults(image);
  image[23] = 0x31;
  Put(image, 25, {0x31, 0x32, 0xFF, 0x33});  // area code ends at FF
  Put(image, 32, "2024031800000716");        // all 16 characters, no 00
  Put(image, 48, "2024-03-18  ");            // trailing blanks go
  Put(image, 64, "03-1-E-1");
  Put(image, 72, "001A");
  for (std::size_t i = 80; i < 96; ++i) image[i] = 0xFF;  // FF bytes are characters here
  Put(image, 144, "Shop");
  Put(image, 160, "note");
  image[76] = 'X';  // bytes 76..79 belong to no field

  const EmbeddedInfo e = DecodeEmbeddedInfo(image);
  EXPECT_EQ(e.BandByte, 0x31);
  EXPECT_EQ(e.AreaCode, "12");
  EXPECT_EQ(e.SerialNumber, "2024031800000716");
  // A decoded text runs to and keeps its first 00 byte, and the blanks before that byte are
  // dropped.
  EXPECT_EQ(e.ProductionDate, std::string("2024-03-18\0", 11));
  EXPECT_EQ(e.ManufactureCode, "03-1-E-1");
  EXPECT_EQ(e.UserCode, "001A");
  EXPECT_EQ(e.MaintenanceDate, std::string(16, '\xFF'));
  EXPECT_EQ(e.DealerCode, std::string(1, '\0'));
  EXPECT_EQ(e.Seller, std::string("Shop\0", 5));
  EXPECT_EQ(e.MaintenanceNote, std::string("note\0", 5));
  // No byte written here sets the version text; the decoder supplies "V1.01".
  EXPECT_EQ(e.VersionText, "V1.01");

  // What a radio holds decodes to itself.
  RadioImage again;
  // Encoding into a fresh image and decoding again gives back an equal record.
  StoreEmbeddedInfo(e, again);
  EXPECT_EQ(DecodeEmbeddedInfo(again), e);
}

TEST(EmbeddedInfo, ViewerBandText) {
  // The byte 0x31 selects list item 25, and 0x07 selects item 7.
  EXPECT_EQ(EmbeddedBandIndex(0x31), 25);
  EXPECT_EQ(BandListItems()[25], "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)");
  EXPECT_EQ(EmbeddedBandIndex(0x48), 0);  // index 40 lies outside the list
  EXPECT_EQ(EmbeddedBandIndex(0x07), 7);
  // For each listed code, the viewer's band text agrees with BandTextForCode.
  for (std::int16_t code : {0, 3, 16, 23, 32, 49, 55})
    EXPECT_EQ(EmbeddedBandText(code), BandTextForCode(code)) << code;
}

TEST(EmbeddedInfo, StartValuesForTheDay) {
  // The serial is the year, month and day followed by 00000001. Each date field takes the given
  // text, and without that text the date comes in year-month-day form.
  const EmbeddedInfo e = StartEmbeddedInfo(2024, 2, 9, "09/02/2024");
  EXPECT_EQ(TrimFixed(e.SerialNumber), "2024020900000001");
  EXPECT_EQ(e.SerialNumber.size(), 16u);
  for (const std::string* date : {&e.ProductionDate, &e.MaintenanceDate, &e.StockDate, &e.SellDate})
    EXPECT_EQ(TrimFixed(*date), "09/02/2024");
  EXPECT_EQ(TrimFixed(e.ManufactureCode), "02-1-E-1");
  EXPECT_EQ(TrimFixed(e.UserCode), "001A");
  EXPECT_EQ(TrimFixed(e.DealerCode), "");
  EXPECT_EQ(TrimFixed(e.Seller), "");
  EXPECT_EQ(TrimFixed(e.MaintenanceNote), "");
  EXPECT_EQ(e.BandByte, 0);
  EXPECT_EQ(e.AreaCode, "");
  EXPECT_EQ(e.VersionText, "V1.01");
  EXPECT_EQ(TrimFixed(StartEmbeddedInfo(2024, 2, 9).ProductionDate), "2024-02-09");
}

TEST(EmbeddedInfo, DecodeAllRunsTheDecoderAndKeepsTheVersionText) {
  Workspace ws;
  ws.Embedded.VersionText = "V9";
  FillImageDefaults(ws.Image);
  Put(ws.Image, 32, "SN1");
  // The image is decoded into ws.Embedded, but the version text set beforehand survives.
  DecodeAll(ws);
  EXPECT_EQ(TrimFixed(ws.Embedded.SerialNumber), "SN1");
  EXPECT_EQ(ws.Embedded.VersionText, "V9");
}

}  // namespace
}  // namespace tr716
