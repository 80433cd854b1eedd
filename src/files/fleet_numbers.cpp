/*
 * Turns --number options into a FleetNumbering and gives each radio of a fleet its values: the
 * start plus the radio's index for the two own IDs, and the pattern with {n} replaced by index
 * plus one for the power-on text. AddNumberOption fills the numbering one option at a time.
 * CheckNumbering must pass for the fleet's size before ApplyNumbers runs for any radio. All three
 * go through NumbersFor, so the values checked, applied and logged are the same strings.
 */
#include "files/fleet_numbers.h"

#include <charconv>
#include <cstdio>

#include "image/data_set.h"
#include "model/option_rules.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone_codes.h"

namespace tr716 {

namespace {

constexpr int kDtmfIdDigits = 3, kFiveToneIdDigits = 5;

// The text must be 1 to maxDigits characters long and from_chars must use all of it: with 3
// digits, "12a" stops at the 'a' and "0101" is too long, so both are refused.
std::optional<int> Digits(std::string_view text, int maxDigits) {
  if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Zero-pads to `digits` places, so 7 with 3 digits gives "007". A value that needs more places is
// not cut: 1000 comes out as "1000", and that extra length is how CheckNumbering spots a start
// that runs past its field.
std::string Padded(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, value);
  return text;
}

// Each search resumes behind the inserted number, so those digits are not searched again. "UNIT
// {n}" for index 0 gives "UNIT 1", and a pattern without {n} gives every radio the same text.
std::string PowerOnText(std::string_view pattern, std::size_t index) {
  std::string text(pattern);
  const std::string n = std::to_string(index + 1);
  for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
    text.replace(at, 3, n), at += n.size();
  return text;
}

}  // namespace

Status AddNumberOption(FleetNumbering& numbering, std::string_view option) {
  const std::size_t eq = option.find('=');
  const std::string field(option.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? "" : option.substr(eq + 1);
  const auto twice = [&field] {
    return MakeError("--number " + field, "the field is numbered twice");
  };
  const auto digits = [&](std::optional<int>& into, int count) -> Status {
    // A field given twice is refused even when the start is the same. A failed parse leaves the
    // field empty, so a later correct option for that field is taken.
    if (into) return twice();
    into = Digits(value, count);
    if (!into)
      return MakeError("--number " + field, "\"" + std::string(value) + "\" is not a number of " +
                                                std::to_string(count) + " digits at most");
    return {};
  };
  if (eq == std::string_view::npos)
    return MakeError("--number", "\"" + std::string(option) + "\" is not FIELD=START");
  if (field == kNumberDtmfId) return digits(numbering.dtmfStart, kDtmfIdDigits);
  if (field == kNumberFiveToneId) return digits(numbering.fiveToneStart, kFiveToneIdDigits);
  // The pattern is not checked here: its texts depend on the number of radios, so CheckNumbering
  // tests them.
  if (field == kNumberPowerOnText) {
    if (numbering.powerOnPattern) return twice();
    numbering.powerOnPattern = std::string(value);
    return {};
  }
  return MakeError("--number", "unknown field \"" + field + "\" (" + std::string(kNumberDtmfId) +
                                   ", " + std::string(kNumberFiveToneId) + ", " +
                                   std::string(kNumberPowerOnText) + ")");
}

RadioNumbers NumbersFor(const FleetNumbering& numbering, std::size_t index) {
  RadioNumbers values;
  const int step = static_cast<int>(index);
  if (numbering.dtmfStart)
    values.emplace_back(kNumberDtmfId, Padded(*numbering.dtmfStart + step, kDtmfIdDigits));
  if (numbering.fiveToneStart)
    values.emplace_back(kNumberFiveToneId,
                        Padded(*numbering.fiveToneStart + step, kFiveToneIdDigits));
  if (numbering.powerOnPattern)
    values.emplace_back(kNumberPowerOnText, PowerOnText(*numbering.powerOnPattern, index));
  return values;
}

Status CheckNumbering(const FleetNumbering& numbering, std::size_t radios) {
  if (radios == 0) return {};
  // The last radio has the largest number and the longest text.
  const std::size_t last = radios - 1;
  const auto radio = [](std::size_t i) { return "radio " + std::to_string(i + 1); };
  // Only the last radio's IDs are checked: each start grows by the index, so if the last one fits,
  // all fit. With dtmf-id=998 and three radios, the last radio gets "1000", which is four
  // characters, and is refused.
  for (const auto& [field, value] : NumbersFor(numbering, last)) {
    if (field == kNumberDtmfId && value.size() > kDtmfIdDigits)
      return MakeError("--number " + field,
                       radio(last) + " would get " + value + ": a DTMF own ID has 3 digits");
    if (field == kNumberFiveToneId && value.size() > kFiveToneIdDigits)
      return MakeError("--number " + field,
                       radio(last) + " would get " + value + ": a 5-tone own ID has 5 digits");
  }
  if (numbering.powerOnPattern)
    for (std::size_t i = 0; i < radios; ++i) {
      const std::string text = PowerOnText(*numbering.powerOnPattern, i);
      if (text.size() > kPowerOnTextChars)
        return MakeError("--number power-on-text",
                         radio(i) + " would get \"" + text + "\": the power-on text has " +
                             std::to_string(kPowerOnTextChars) + " characters at most");
      for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
          return MakeError("--number power-on-text",
                           radio(i) + " would get \"" + text +
                               "\": the radio shows letters, digits, blanks and punctuation only");
    }
  return {};
}

// Sets the values without checking them, so CheckNumbering must have passed for the whole fleet
// first.
void ApplyNumbers(RadioDataSet& data, const FleetNumbering& numbering, std::size_t index) {
  for (const auto& [field, value] : NumbersFor(numbering, index)) {
    if (field == kNumberDtmfId) SetDtmfOwnId(data.Dtmf, value);
    if (field == kNumberFiveToneId) SetFiveToneOwnId(data.FiveTone, value);
    if (field == kNumberPowerOnText) data.Option.PowerOnText = value;
  }
}

}  // namespace tr716
