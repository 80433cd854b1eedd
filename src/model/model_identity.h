#pragma once
// Model name, version, band code and the frequency limits parsed from the band text.
#include <cstdint>
#include <string>
#include <vector>

#include "model/frequency.h"

namespace tr716 {

inline constexpr const char* kDefaultModelName = "TR-716";
inline constexpr const char* kDefaultBrandName = "KESTRAVO";
inline constexpr const char* kDefaultVersionText = "V100";
inline constexpr std::int16_t kDefaultBandCode = 49;

// The band text of a band code; codes outside the table give the default row.
std::string BandTextForCode(std::int16_t code);

struct BandLimits {
  Frequency RxLow, RxHigh, TxLow, TxHigh;
};
// Parses "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"; numbers always use ".".
BandLimits ParseBandText(const std::string& bandText);

struct ModelIdentity {
  std::string ModelName = kDefaultModelName;
  std::string BrandName = kDefaultBrandName;
  std::string VersionText = kDefaultVersionText;
  std::int16_t BandCode = kDefaultBandCode;
  std::string BandText = BandTextForCode(kDefaultBandCode);
  Frequency RxLow = Frequency::FromUnits(40000000), RxHigh = Frequency::FromUnits(48999500);
  Frequency TxLow = RxLow, TxHigh = RxHigh;
  // What the radio reported at identification; adopted only after a complete read.
  std::int16_t RadioBandCode = kDefaultBandCode;
  std::string RadioBandText = BandTextForCode(kDefaultBandCode);

  // BandText := the table text of BandCode, then the limits are parsed from it.
  void SetBand(std::int16_t code);
  // Sets RxLow..TxHigh from BandText.
  void ParseBandText();
};

// BandText := RadioBandText, BandCode := RadioBandCode, then the limits.
void AdoptRadioBand(ModelIdentity& identity);

// The band codes that have a row of their own, in table order (0..7, 16..23, 32..39, 49..55).
std::vector<std::int16_t> ListedBandCodes();

}  // namespace tr716
