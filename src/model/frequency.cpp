#include "model/frequency.h"

#include <cmath>
#include <cstdio>

#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

constexpr int kRecordDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lower limit of a direction in 10 Hz units; band limits are whole 10 Hz values.
Frequency Limit(double mhz) { return Frequency::FromMHz(mhz).value_or(Frequency{}); }

Frequency SnapToGrid(std::int16_t bandCode, double low, Frequency value) {
  const std::int64_t unit = (bandCode >= 2 && bandCode <= 7) ? 250 : 500;  // 2.5 or 5 kHz
  const std::int64_t f = value.Units();
  const std::int64_t g = f - Limit(low).Units();
  const std::int64_t a = g % unit;
  const std::int64_t b = g % 625;   // 6.25 kHz grid
  const std::int64_t c = g % 2500;  // position inside a 25 kHz block
  const std::int64_t k = std::llround(static_cast<double>(c) / 833.0);  // 8.33 kHz steps
  if (a != 0 && b != 0 && c % 833 != 0) return Frequency::FromUnits(f - a);
  // 10 Hz short of a 25 kHz point moves onto it. A value on the step grid stays: on the
  // 2.5 kHz bands 22.5 kHz into a block (136.0225, 173.9975) also gives K = 3.
  if (k == 3 && a != 0) return Frequency::FromUnits(f + 1);
  return value;
}

std::string LimitsText(double low, double high) {
  return NumberText(low) + "\u2013" + NumberText(high) + " MHz";
}

// Range and step rules of one direction.
CheckedFrequency CheckAgainst(const ModelIdentity& id, std::optional<double> value, double low,
                              double high, Frequency (*snap)(const ModelIdentity&, Frequency),
                              std::string_view what, std::string_view text) {
  if (!value)
    return {Limit(low), std::string(what) + " \"" + std::string(text) + "\" is not a number"};
  const auto outside = [&](Frequency limit) {
    return CheckedFrequency{limit, std::string(what) + " " + FormatFixed(*value, 3, 5) +
                                       " is outside " + LimitsText(low, high)};
  };
  if (*value < low) return outside(Limit(low));
  if (*value > high) return outside(Limit(high));
  return {snap(id, Frequency::FromMHz(*value).value_or(Limit(low))), std::nullopt};
}

}  // namespace

std::optional<Frequency> Frequency::FromMHz(double mhz) {
  if (!std::isfinite(mhz) || std::fabs(mhz) > 1e7) return std::nullopt;
  return Frequency(std::llround(mhz * kUnitsPerMHz));
}

std::optional<Frequency> Frequency::Parse(std::string_view text) {
  const auto mhz = NumberFromText(text);
  return mhz ? FromMHz(*mhz) : std::nullopt;
}

std::optional<Frequency> Frequency::FromRecord(std::string_view record) {
  const std::string v = TrimFixed(record);
  if (v.empty() || v.size() > kRecordDigits) return std::nullopt;
  std::int64_t units = 0;
  for (int i = 0; i < kRecordDigits; ++i) {
    const char c = i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : '0';
    if (!IsDigit(c)) return std::nullopt;
    units = units * 10 + (c - '0');
  }
  return Frequency(units);
}

std::optional<Frequency> Frequency::FromPacked(std::span<const std::uint8_t, 4> bytes) {
  std::int64_t hundreds = 0;  // 100 Hz units
  for (std::uint8_t b : bytes) {
    const int hi = b >> 4, lo = b & 0x0F;
    if (hi > 9 || lo > 9) return std::nullopt;
    hundreds = hundreds * 100 + hi * 10 + lo;
  }
  // The image keeps 100 Hz units; the 10 Hz digit of the 6.25 kHz and 8.33 kHz grids
  // follows from the last stored digit.
  int tens = 0;
  switch (hundreds % 10) {
    case 2: tens = 5; break;
    case 3: tens = 3; break;
    case 6: tens = 6; break;
    case 7: tens = 5; break;
    default: break;
  }
  return Frequency(hundreds * 10 + tens);
}

std::string Frequency::Record() const {
  if (!FitsRecord()) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%09lld", static_cast<long long>(units_));
  return buf;
}

std::array<std::uint8_t, 4> Frequency::Packed() const {
  std::array<std::uint8_t, 4> bytes{0xFF, 0xFF, 0xFF, 0xFF};
  if (!FitsRecord()) return bytes;
  const std::string digits = Record();
  for (std::size_t i = 0; i < 4; ++i)
    bytes[i] = static_cast<std::uint8_t>((digits[2 * i] - '0') << 4 | (digits[2 * i + 1] - '0'));
  return bytes;
}

std::string Frequency::Text(int minIntDigits) const {
  const bool negative = units_ < 0;
  const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(units_)
                                        : static_cast<unsigned long long>(units_);
  const unsigned long long whole = a / kUnitsPerMHz, frac = a % kUnitsPerMHz;
  std::string text = whole == 0 && minIntDigits <= 0 ? std::string() : std::to_string(whole);
  if (static_cast<int>(text.size()) < minIntDigits)
    text.insert(0, static_cast<std::size_t>(minIntDigits) - text.size(), '0');
  char decimals[8];
  std::snprintf(decimals, sizeof decimals, ".%05llu", frac);
  text += decimals;
  return negative ? "-" + text : text;
}

bool HoldsNoFrequency(std::string_view record) {
  const std::string v = TrimFixed(record);
  return v.empty() || v == kNoFrequency;
}

std::optional<std::string> FrequencyDisplay(std::string_view record, int minIntDigits) {
  if (HoldsNoFrequency(record)) return std::string();
  const auto f = Frequency::FromRecord(record);
  if (!f) return std::nullopt;
  return f->Text(minIntDigits);
}

Frequency SnapRx(const ModelIdentity& id, Frequency f) {
  return SnapToGrid(id.BandCode, id.RxLow, f);
}
Frequency SnapTx(const ModelIdentity& id, Frequency f) {
  return SnapToGrid(id.BandCode, id.TxLow, f);
}

CheckedFrequency CheckRxFreq(const ModelIdentity& id, std::string_view text) {
  return CheckAgainst(id, NumberFromText(text), id.RxLow, id.RxHigh, SnapRx, "receive frequency",
                      text);
}

CheckedFrequency CheckTxFreq(const ModelIdentity& id, std::string_view text) {
  return CheckAgainst(id, NumberFromText(text), id.TxLow, id.TxHigh, SnapTx, "transmit frequency",
                      text);
}

CheckedFrequency CheckOffset(const ModelIdentity& id, std::string_view offsetText, Frequency rx,
                             int direction) {
  const auto offset = Frequency::Parse(offsetText);
  if (!offset) return {Frequency{}, std::nullopt};
  const bool adds = direction == 0 || direction == 2;
  const Frequency wanted = adds ? rx + *offset : rx - *offset;
  CheckedFrequency tx =
      CheckAgainst(id, wanted.MHz(), id.TxLow, id.TxHigh, SnapTx, "transmit frequency", offsetText);
  return {(tx.value - rx).Magnitude(), std::move(tx.problem)};
}

}  // namespace tr716
