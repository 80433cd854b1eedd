#pragma once
// A frequency (or an offset) in whole units of 10 Hz, the resolution of a channel record.
//
// Its forms:
//   text     "400.12500" as typed or shown; always "." whatever the user's locale
//   record   "040012500": nine decimal digits, the text field a ChannelRecord keeps in files
//            and JSON; "FFFFFFFFF" (or an empty field) holds no frequency
//   packed   04 00 12 50: packed decimal of the first eight record digits (100 Hz units), as
//            the radio's memory holds it; FF FF FF FF holds no frequency
//
// Arithmetic stays in integers, so a value read, snapped and written back never drifts by a
// binary rounding.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tr716 {

struct ModelIdentity;

class Frequency {
 public:
  static constexpr std::int64_t kUnitsPerMHz = 100000;
  static constexpr std::int64_t kMaxRecordUnits = 999'999'999;  // nine record digits

  constexpr Frequency() = default;
  static constexpr Frequency FromUnits(std::int64_t units) { return Frequency(units); }
  // The nearest 10 Hz; nullopt for a value that is not finite or beyond ±10^7 MHz.
  static std::optional<Frequency> FromMHz(double mhz);
  // A decimal number of MHz as typed ("400.125", " 445 ", "4.5e2"), read digit by digit to the
  // nearest 10 Hz (halves away from zero); nullopt for anything else, including "400,125", and
  // for a value beyond ±10^7 MHz.
  static std::optional<Frequency> Parse(std::string_view text);
  // A record field: up to nine decimal digits, a shorter value counting as padded with "0" on
  // the right ("0400" is 400 MHz), trailing blanks and a NUL end ignored. nullopt for no
  // frequency and for a field that is not decimal.
  static std::optional<Frequency> FromRecord(std::string_view record);
  // Four packed-decimal bytes; the 10 Hz digit the bytes cannot hold is restored for the
  // 6.25 kHz and 8.33 kHz grids (…62 -> …625, …83 -> …833, …66 -> …666, …87 -> …875).
  // nullopt when a nibble is not a decimal digit (FF FF FF FF included).
  static std::optional<Frequency> FromPacked(std::span<const std::uint8_t, 4> bytes);

  constexpr std::int64_t Units() const { return units_; }
  double MHz() const { return static_cast<double>(units_) / kUnitsPerMHz; }
  // True when the record form can hold the value (0 .. 9999.99999 MHz).
  constexpr bool FitsRecord() const { return units_ >= 0 && units_ <= kMaxRecordUnits; }
  // Nine digits; "" (no frequency) for a value the record cannot hold.
  std::string Record() const;
  // The first eight record digits packed two to a byte; FF FF FF FF for a value the record
  // cannot hold.
  std::array<std::uint8_t, 4> Packed() const;
  // "400.12500": five decimals and at least minIntDigits integer digits ("005.00000" with 3,
  // "5.00000" with 1, ".00500" with 0). Decimals::Needed drops trailing zeros and a bare point,
  // as band limits are written ("400", "489.995").
  enum class Decimals { Five, Needed };
  std::string Text(int minIntDigits = 3, Decimals decimals = Decimals::Five) const;

  friend constexpr Frequency operator+(Frequency a, Frequency b) {
    return Frequency(a.units_ + b.units_);
  }
  friend constexpr Frequency operator-(Frequency a, Frequency b) {
    return Frequency(a.units_ - b.units_);
  }
  constexpr Frequency Magnitude() const { return Frequency(units_ < 0 ? -units_ : units_); }
  friend constexpr auto operator<=>(Frequency, Frequency) = default;

 private:
  constexpr explicit Frequency(std::int64_t units) : units_(units) {}
  std::int64_t units_ = 0;
};

inline constexpr std::string_view kNoFrequency = "FFFFFFFFF";
inline constexpr std::string_view kZeroFrequency = "000000000";

// A channel's frequency field (receive frequency, offset): a frequency, no frequency, or a field
// a file held in some other form (blank, short, not decimal). The record text of such a field is
// kept as it was read, so a file that loads saves byte for byte the same; a field that is already
// in the record form ("040012500", "FFFFFFFFF") keeps only its value.
class FrequencyField {
 public:
  // A blank field, as a channel record starts.
  FrequencyField() = default;
  // A frequency; it saves in the record form.
  FrequencyField(Frequency value) : value_(value), text_(std::nullopt) {}  // NOLINT: implicit
  // No frequency: saves as "FFFFFFFFF".
  static FrequencyField None() {
    FrequencyField f;
    f.text_.reset();
    return f;
  }
  // The field as a file or JSON holds it.
  static FrequencyField FromRecord(std::string_view record);

  // The frequency; nullopt for no frequency and for a field that is not a frequency.
  std::optional<Frequency> Value() const { return value_; }
  // Empty (after TrimFixed) or "FFFFFFFFF".
  bool HoldsNone() const;
  // Neither a frequency nor no frequency: a field no edit can have made.
  bool NotAFrequency() const { return !value_ && !HoldsNone(); }
  // The field as files and JSON write it.
  std::string Record() const;

  bool operator==(const FrequencyField& other) const {
    return value_ == other.value_ && Record() == other.Record();
  }

 private:
  std::optional<Frequency> value_;
  // The field as read when its record form is not the value's own; std::nullopt with no value
  // is "FFFFFFFFF".
  std::optional<std::string> text_ = std::string();
};

// True when a record field holds no frequency: empty (after TrimFixed) or "FFFFFFFFF".
bool HoldsNoFrequency(std::string_view record);

// A frequency field for display: "" when it holds no frequency, the value with at least
// minIntDigits integer digits, nullopt when the field is not a frequency at all.
std::optional<std::string> FrequencyDisplay(const FrequencyField& field, int minIntDigits);

// A band's limits as messages give them: "400–489.995 MHz".
std::string LimitsText(Frequency low, Frequency high);

// The step grid counted from the band's lower limit (RxLow for receive, TxLow for transmit):
// 2.5 kHz on band codes 2..7, else 5 kHz. Values on the 6.25 kHz or 8.33 kHz grids pass
// unchanged; a value 10 Hz short of a 25 kHz point moves up onto it.
Frequency SnapRx(const ModelIdentity& id, Frequency f);
Frequency SnapTx(const ModelIdentity& id, Frequency f);

// A frequency the user entered, with range and step applied. `problem` says why the value
// was corrected ("receive frequency 512.00000 is outside 400–489.995 MHz"); the editor shows
// it under message 2001.
struct CheckedFrequency {
  Frequency value;
  std::optional<std::string> problem;
};
// Not a number or below the lower limit: the lower limit; above the upper limit: the upper
// limit; otherwise the value moved onto the step grid.
CheckedFrequency CheckRxFreq(const ModelIdentity& id, std::string_view text);
CheckedFrequency CheckTxFreq(const ModelIdentity& id, std::string_view text);
// The same rules for a value already read.
CheckedFrequency CheckRxFreq(const ModelIdentity& id, Frequency value);
CheckedFrequency CheckTxFreq(const ModelIdentity& id, Frequency value);
// The offset that gives an acceptable transmit frequency: direction 0 or 2 adds the offset
// to rx, any other subtracts it; the transmit value goes through the CheckTxFreq rules; the
// result is |transmit - rx|. Zero when the offset text is not a number.
CheckedFrequency CheckOffset(const ModelIdentity& id, std::string_view offsetText, Frequency rx,
                             int direction);

}  // namespace tr716
