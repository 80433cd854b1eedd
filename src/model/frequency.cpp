/*
 * Converts frequencies between typed text, the nine-digit record text and four packed-decimal
 * bytes, all as integer 10 Hz units, and formats them for display. FrequencyField keeps a file's
 * record text verbatim unless it is exactly the value's own record form, so a loaded file saves
 * byte for byte the same. CheckRxFreq, CheckTxFreq and CheckOffset parse or take a value, clamp it
 * to the band limits from ModelIdentity and, only when it lies inside them, move it onto the
 * band's step grid through SnapToGrid.
 */
#include "model/frequency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// A record field shorter than this is padded with '0' on the right before it is read.
constexpr int kRecordDigits = 9;
// 10^7 MHz in 10 Hz units; Parse refuses anything larger in magnitude.
constexpr std::int64_t kMaxUnitDigitsValue = 1'000'000'000'000;  // 10^7 MHz

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grid is counted from the band's lower limit, so g is the offset above it; through
// CheckAgainst the value is never below that limit, so g is never negative there.
Frequency SnapToGrid(std::int16_t bandCode, Frequency low, Frequency value) {
  const std::int64_t unit = (bandCode >= 2 && bandCode <= 7) ? 250 : 500;  // 2.5 or 5 kHz
  const std::int64_t f = value.Units();
  const std::int64_t g = f - low.Units();
  const std::int64_t a = g % unit;
  const std::int64_t b = g % 625;   // 6.25 kHz grid
  const std::int64_t c = g % 2500;  // position inside a 25 kHz block
  const std::int64_t k = std::llround(static_cast<double>(c) / 833.0);  // 8.33 kHz steps
  // Off the step grid, off the 6.25 kHz grid and off the 8.33 kHz grid rounds down onto the step
  // grid: low 400.00000, value 400.00730 gives g 730, a 230, b 105, c 730, so 400.00500.
  if (a != 0 && b != 0 && c % 833 != 0) return Frequency::FromUnits(f - a);
  // 10 Hz short of a 25 kHz point moves onto it. A value on the step grid stays: on the
  // 2.5 kHz bands 22.5 kHz into a block (136.0225, 173.9975) also gives K = 3.
  if (k == 3 && a != 0) return Frequency::FromUnits(f + 1);
  return value;
}

// Range and step rules of one direction.
CheckedFrequency CheckAgainst(const ModelIdentity& id, std::optional<Frequency> value,
                              Frequency low, Frequency high,
                              Frequency (*snap)(const ModelIdentity&, Frequency),
                              std::string_view what, std::string_view text) {
  // An unparsable text falls back to the lower limit, with a message quoting the text.
  if (!value) return {low, std::string(what) + " \"" + std::string(text) + "\" is not a number"};
  const auto outside = [&](Frequency limit) {
    return CheckedFrequency{
        limit, std::string(what) + " " + value->Text(3) + " is outside " + LimitsText(low, high)};
  };
  // Out-of-range values are clamped to the limit they cross and are not snapped.
  if (*value < low) return outside(low);
  if (*value > high) return outside(high);
  return {snap(id, *value), std::nullopt};
}

}  // namespace

std::optional<Frequency> Frequency::FromMHz(double mhz) {
  // llround rounds halves away from zero to the nearest 10 Hz.
  if (!std::isfinite(mhz) || std::fabs(mhz) > 1e7) return std::nullopt;
  return Frequency(std::llround(mhz * kUnitsPerMHz));
}

std::optional<Frequency> Frequency::Parse(std::string_view text) {
  text = TrimBlanksView(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;  // the mantissa's digits from the first that is not 0
  int pointAt = 0;     // where the point stands relative to the first digit kept
  bool point = false;
  int seen = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++seen;
      // Leading zeros are dropped from digits, so pointAt counts only significant places:
      // "400.125" gives digits "400125" and pointAt 3.
      if (!digits.empty() || c != '0') {
        digits += c;
        if (!point) ++pointAt;
      } else if (point) {
        // "0.0125" gives digits "125" with pointAt -1, so whole is 4 and units 1250.
        --pointAt;  // a zero between the point and the first digit: one place smaller
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Text such as "." or "-" with no digit at all is no number.
  if (seen == 0) return std::nullopt;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    int expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 10000);
    if (expDigits == 0) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  // Anything left after the number, such as ",125" in "400,125", refuses the whole text.
  if (i != text.size()) return std::nullopt;
  // The value is 0.<digits> x 10^(pointAt + exponent) MHz; 10 Hz units take five places more.
  constexpr int kUnitPlaces = 5, kMaxUnitDigits = 13;  // 10^7 MHz is 10^12 units
  const int whole = pointAt + exponent + kUnitPlaces;  // digits before the unit point
  if (whole > kMaxUnitDigits) return std::nullopt;
  std::int64_t units = 0;
  for (int d = 0; d < whole; ++d)
    units = units * 10 + (d < static_cast<int>(digits.size()) ? digits[d] - '0' : 0);
  // Rounds on the first dropped digit: "400.123456" gives 40012345, then 40012346 because the next
  // digit is 6.
  if (whole >= 0 && whole < static_cast<int>(digits.size()) && digits[whole] >= '5') ++units;
  if (units > kMaxUnitDigitsValue) return std::nullopt;
  return Frequency(negative ? -units : units);
}

std::optional<Frequency> Frequency::FromRecord(std::string_view record) {
  const std::string v = TrimFixed(record);
  // "FFFFFFFFF" passes this test but fails the digit check below.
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
  // Bytes 04 00 00 62 give hundreds 4000062; last digit 2 restores tens 5, so 40000625 units,
  // 400.00625 MHz.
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
  // Values the nine digits cannot hold have no record form.
  if (!FitsRecord()) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%09lld", static_cast<long long>(units_));
  return buf;
}

std::array<std::uint8_t, 4> Frequency::Packed() const {
  std::array<std::uint8_t, 4> bytes{0xFF, 0xFF, 0xFF, 0xFF};
  if (!FitsRecord()) return bytes;
  // FitsRecord guarantees nine digits; the ninth, the 10 Hz digit, is dropped from the bytes:
  // 40012500 gives "040012500", packed 04 00 12 50.
  const std::string digits = Record();
  for (std::size_t i = 0; i < 4; ++i)
    bytes[i] = static_cast<std::uint8_t>((digits[2 * i] - '0') << 4 | (digits[2 * i + 1] - '0'));
  return bytes;
}

std::string Frequency::Text(int minIntDigits, Decimals decimals) const {
  const bool negative = units_ < 0;
  // Negating through unsigned keeps the most negative value from overflowing.
  const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(units_)
                                        : static_cast<unsigned long long>(units_);
  const unsigned long long whole = a / kUnitsPerMHz, frac = a % kUnitsPerMHz;
  // With minIntDigits 0 a value below 1 MHz has no integer part, as ".00500".
  std::string text = whole == 0 && minIntDigits <= 0 ? std::string() : std::to_string(whole);
  if (static_cast<int>(text.size()) < minIntDigits)
    text.insert(0, static_cast<std::size_t>(minIntDigits) - text.size(), '0');
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%05llu", frac);
  text += fraction;
  // "400.00000" loses its zeros and point to "400"; zero with no integer digits shrinks to "" and
  // becomes "0".
  if (decimals == Decimals::Needed) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text.empty()) text = "0";
  }
  return negative ? "-" + text : text;
}

bool HoldsNoFrequency(std::string_view record) {
  const std::string v = TrimFixed(record);
  return v.empty() || v == kNoFrequency;
}

std::optional<std::string> FrequencyDisplay(const FrequencyField& field, int minIntDigits) {
  if (field.HoldsNone()) return std::string();
  const auto f = field.Value();
  if (!f) return std::nullopt;
  return f->Text(minIntDigits);
}

FrequencyField FrequencyField::FromRecord(std::string_view record) {
  FrequencyField field;
  field.value_ = Frequency::FromRecord(record);
  // "0400" reads as 400 MHz but its own form is "040000000", so "0400" is kept as text; a blank
  // field is kept as "" the same way.
  const bool ownForm = field.value_ ? field.value_->Record() == record : record == kNoFrequency;
  if (ownForm)
    field.text_.reset();
  else
    field.text_ = std::string(record);
  return field;
}

bool FrequencyField::HoldsNone() const {
  // A kept text decides on its own; without one, a missing value means "FFFFFFFFF".
  if (text_) return HoldsNoFrequency(*text_);
  return !value_;
}

std::string FrequencyField::Record() const {
  if (text_) return *text_;
  return value_ ? value_->Record() : std::string(kNoFrequency);
}

Frequency SnapRx(const ModelIdentity& id, Frequency f) {
  // Receive values are counted from RxLow, transmit values from TxLow, so the two grids can
  // differ.
  return SnapToGrid(id.BandCode, id.RxLow, f);
}
Frequency SnapTx(const ModelIdentity& id, Frequency f) {
  return SnapToGrid(id.BandCode, id.TxLow, f);
}

std::string LimitsText(Frequency low, Frequency high) {
  // The limits are joined by an en dash.
  return low.Text(1, Frequency::Decimals::Needed) + "\u2013" +
         high.Text(1, Frequency::Decimals::Needed) + " MHz";
}

CheckedFrequency CheckRxFreq(const ModelIdentity& id, std::string_view text) {
  return CheckAgainst(id, Frequency::Parse(text), id.RxLow, id.RxHigh, SnapRx, "receive frequency",
                      text);
}

CheckedFrequency CheckTxFreq(const ModelIdentity& id, std::string_view text) {
  return CheckAgainst(id, Frequency::Parse(text), id.TxLow, id.TxHigh, SnapTx, "transmit frequency",
                      text);
}

CheckedFrequency CheckRxFreq(const ModelIdentity& id, Frequency value) {
  return CheckAgainst(id, value, id.RxLow, id.RxHigh, SnapRx, "receive frequency", {});
}

CheckedFrequency CheckTxFreq(const ModelIdentity& id, Frequency value) {
  return CheckAgainst(id, value, id.TxLow, id.TxHigh, SnapTx, "transmit frequency", {});
}

CheckedFrequency CheckOffset(const ModelIdentity& id, std::string_view offsetText, Frequency rx,
                             int direction) {
  const auto offset = Frequency::Parse(offsetText);
  // An unreadable offset gives zero with no problem and is not checked.
  if (!offset) return {Frequency{}, std::nullopt};
  const bool adds = direction == 0 || direction == 2;
  const Frequency wanted = adds ? rx + *offset : rx - *offset;
  CheckedFrequency tx =
      CheckAgainst(id, wanted, id.TxLow, id.TxHigh, SnapTx, "transmit frequency", offsetText);
  // The offset returned is the distance from rx to the checked transmit value: rx 400, offset "10"
  // subtracted and TxLow 400 clamp 390 to 400, so the offset becomes 0 and the problem is
  // reported.
  return {(tx.value - rx).Magnitude(), std::move(tx.problem)};
}

}  // namespace tr716
