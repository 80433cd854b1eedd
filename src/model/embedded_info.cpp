/*
 * Moves the identity area of the radio image to and from EmbeddedInfo. The kFixedFields table ties
 * each text field to its offset and width through a pointer to member, so DecodeEmbeddedInfo and
 * StoreEmbeddedInfo walk the same layout; reading passes each field through EmbeddedFixedField and
 * writing pads it with 0x00. StartEmbeddedInfo fills a new data set from a date, and the band
 * helpers turn the band byte into a list index and text.
 */
#include "model/embedded_info.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/calendar.h"
#include "model/option_rules.h"
#include "model/radio_image.h"

namespace tr716 {

namespace {

// Identity area of the radio's memory (decimal image offsets):
//
//   16..22  not decoded          23  band byte     24  -     25..28  area code   29..31  -
//   32  serial number (16)       48  production date (16)   64  manufacture code (8)
//   72  user code (4)            76..79  -                  80  maintenance date (16)
//   96  dealer code (16)        112  stock date (16)       128  sell date (16)
//  144  seller (16)             160..255  maintenance note (96)
constexpr std::size_t kBandByte = 23;
constexpr std::size_t kAreaCode = 25, kAreaCodeWidth = 4;

struct FixedField {
  std::size_t offset, width;
  std::string EmbeddedInfo::*member;
};
constexpr FixedField kFixedFields[] = {
    {32, 16, &EmbeddedInfo::SerialNumber},    {48, 16, &EmbeddedInfo::ProductionDate},
    {64, 8, &EmbeddedInfo::ManufactureCode},  {72, 4, &EmbeddedInfo::UserCode},
    {80, 16, &EmbeddedInfo::MaintenanceDate}, {96, 16, &EmbeddedInfo::DealerCode},
    {112, 16, &EmbeddedInfo::StockDate},      {128, 16, &EmbeddedInfo::SellDate},
    {144, 16, &EmbeddedInfo::Seller},         {160, 96, &EmbeddedInfo::MaintenanceNote},
};

std::string TwoDigits(int n) {
  char buf[8];
  // n % 100 keeps the result at two digits.
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

}  // namespace

std::string EmbeddedFixedField(std::string_view text, std::size_t width) {
  // Text after the first NUL is dropped, trailing blanks are trimmed, one NUL is appended and the
  // result is cut to width, so a value filling the width loses its NUL: "03-1-E-1" with width 8
  // stays eight characters.
  std::string v(text.substr(0, text.find('\0')));
  while (!v.empty() && v.back() == ' ') v.pop_back();
  v.push_back('\0');
  if (v.size() > width) v.resize(width);
  return v;
}

EmbeddedInfo StartEmbeddedInfo(int year, int month, int day, std::string_view shortDate) {
  char iso[32];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
  const std::string date = shortDate.empty() ? std::string(iso) : std::string(shortDate);
  char serial[32];
  // Year, month and day digits followed by "00000001": sixteen characters for a four-digit year,
  // which EmbeddedFixedField then cuts to the width.
  std::snprintf(serial, sizeof serial, "%04d%02d%02d00000001", year, month, day);

  EmbeddedInfo e;
  e.BandByte = 0;
  e.AreaCode.clear();
  e.SerialNumber = EmbeddedFixedField(serial, 16);
  e.ProductionDate = EmbeddedFixedField(date, 16);
  e.MaintenanceDate = EmbeddedFixedField(date, 16);
  e.StockDate = EmbeddedFixedField(date, 16);
  e.SellDate = EmbeddedFixedField(date, 16);
  e.ManufactureCode = EmbeddedFixedField(TwoDigits(month) + "-1-E-1", 8);
  e.UserCode = EmbeddedFixedField("001A", 4);
  e.DealerCode = EmbeddedFixedField("", 16);
  e.Seller = EmbeddedFixedField("", 16);
  e.MaintenanceNote = EmbeddedFixedField("", 96);
  e.VersionText = "V1.01";
  return e;
}

EmbeddedInfo StartEmbeddedInfoToday(std::string_view shortDate) {
  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalCalendar(now);
  return StartEmbeddedInfo(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, shortDate);
}

EmbeddedInfo DecodeEmbeddedInfo(const RadioImage& image, const EmbeddedInfo& previous) {
  EmbeddedInfo e;
  // VersionText is not read from the image, so it is carried over from the previous data set.
  e.VersionText = previous.VersionText;
  e.BandByte = image[kBandByte];
  for (std::size_t i = 0; i < kAreaCodeWidth; ++i) {
    const std::uint8_t b = image[kAreaCode + i];
    // The area code ends at 0x00 or 0xFF, unlike the fixed fields below.
    if (b == 0x00 || b == 0xFF) break;
    e.AreaCode.push_back(static_cast<char>(b));
  }
  for (const auto& f : kFixedFields) {
    // Up to the first 0x00; a 0xFF byte is a character like any other.
    std::string raw;
    for (std::size_t i = 0; i < f.width; ++i) {
      const std::uint8_t b = image[f.offset + i];
      if (b == 0x00) break;
      raw.push_back(static_cast<char>(b));
    }
    e.*f.member = EmbeddedFixedField(raw, f.width);
  }
  return e;
}

void StoreEmbeddedInfo(const EmbeddedInfo& info, RadioImage& image) {
  image[kBandByte] = static_cast<std::uint8_t>(info.BandByte);
  for (std::size_t i = 0; i < kAreaCodeWidth; ++i)
    image[kAreaCode + i] =
        i < info.AreaCode.size() ? static_cast<std::uint8_t>(info.AreaCode[i]) : 0x00;
  for (const auto& f : kFixedFields) {
    const std::string& v = info.*f.member;
    // Bytes past the value are written as 0x00, so a shorter value clears what the field held
    // before.
    for (std::size_t i = 0; i < f.width; ++i)
      image[f.offset + i] = i < v.size() ? static_cast<std::uint8_t>(v[i]) : 0x00;
  }
}

int EmbeddedBandIndex(std::int16_t bandByte) {
  // The upper four bits count in eights and the lower four add directly: band byte 0x12 gives 1 *
  // 8 + 2 = 10; an index outside 0..kBandPositions-1 falls back to 0.
  const int index = (bandByte / 16) * 8 + (bandByte % 16);
  return index >= 0 && index < kBandPositions ? index : 0;
}

std::string EmbeddedBandText(std::int16_t bandByte) {
  // Uses the checked index, so an unknown band byte shows the first item.
  return BandListItems()[static_cast<std::size_t>(EmbeddedBandIndex(bandByte))];
}

}  // namespace tr716
