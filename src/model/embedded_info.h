#pragma once
// The radio's embedded identity data (image bytes 23..255): serial number, dates of
// production, stock, sale and maintenance, dealer and customer codes. A radio carries it in
// its identity area, which the program reads but never writes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tr716 {

struct RadioImage;

// Fixed fields hold their value followed by one NUL when it is shorter than the field (the
// same convention as every record text; TrimFixed gives the value back).
struct EmbeddedInfo {
  std::int16_t BandByte = 0;          // byte 23
  std::string AreaCode;               // bytes 25..28, up to 4 characters, no NUL
  std::string SerialNumber;           // bytes 32..47
  std::string ProductionDate;         // bytes 48..63
  std::string ManufactureCode;        // bytes 64..71
  std::string UserCode;               // bytes 72..75
  std::string MaintenanceDate;        // bytes 80..95
  std::string DealerCode;             // bytes 96..111
  std::string StockDate;              // bytes 112..127
  std::string SellDate;               // bytes 128..143
  std::string Seller;                 // bytes 144..159
  std::string MaintenanceNote;        // bytes 160..255
  std::string VersionText = "V1.01";  // not in the image; only ever this value

  bool operator==(const EmbeddedInfo&) const = default;
};

// A text as a fixed field of `width` single-byte characters stores it: cut before a NUL,
// trailing blanks removed, one NUL appended, cut to the width.
std::string EmbeddedFixedField(std::string_view text, std::size_t width);

// The values at program start for the day given; shortDate is that day in the user's short
// date format (the window program passes its locale's form; "" gives YYYY-MM-DD).
EmbeddedInfo StartEmbeddedInfo(int year, int month, int day, std::string_view shortDate = {});
// The same for today's local date.
EmbeddedInfo StartEmbeddedInfoToday(std::string_view shortDate = {});

// Decodes the identity area of an image. VersionText keeps the value of `previous`.
EmbeddedInfo DecodeEmbeddedInfo(const RadioImage& image, const EmbeddedInfo& previous = {});

// Writes the record into an image's identity area the way a radio holds it (fields padded
// with 0x00). Only a radio's own memory is built this way (the simulated radio); the program
// never sends these bytes.
void StoreEmbeddedInfo(const EmbeddedInfo& info, RadioImage& image);

// The index of a band byte among the viewer's 32 band texts (the band list, `BandListItems`):
// (b div 16) * 8 + (b mod 16), 0 when that lies outside 0..31. For a band byte whose bit 3 is
// clear this is the band text of the same code (0x31 gives index 25).
int EmbeddedBandIndex(std::int16_t bandByte);
// The band text the viewer shows for a band byte.
std::string EmbeddedBandText(std::int16_t bandByte);

}  // namespace tr716
