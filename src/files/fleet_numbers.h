#pragma once
// Numbering a fleet: when several radios are written with one data set, each can get its own
// DTMF own ID, 5-tone own ID and power-on text, counted up from a start value in the order
// the radios are listed. The whole range is checked before any radio is touched, so that a
// fleet is never left half numbered by a value that does not fit.
//
//   dtmf-id=101          radios get 101, 102, 103 ...      (3 digits)
//   5tone-id=10001       radios get 10001, 10002 ...       (5 digits)
//   power-on-text=UNIT {n}  radios get "UNIT 1", "UNIT 2"  ({n} counts from 1; 7 characters)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace tr716 {

struct RadioDataSet;

struct FleetNumbering {
  std::optional<int> dtmfStart;
  std::optional<int> fiveToneStart;
  std::optional<std::string> powerOnPattern;
  bool Empty() const { return !dtmfStart && !fiveToneStart && !powerOnPattern; }
};

inline constexpr std::string_view kNumberDtmfId = "dtmf-id";
inline constexpr std::string_view kNumberFiveToneId = "5tone-id";
inline constexpr std::string_view kNumberPowerOnText = "power-on-text";

// Adds one "FIELD=START" (the command line's --number) to the numbering. An unknown field, a
// field named twice or a start that is not a number of the field's digits is refused.
Status AddNumberOption(FleetNumbering& numbering, std::string_view option);

// The values radio `index` (from 0) gets, as (field, value) in the order dtmf-id, 5tone-id,
// power-on-text: what its job-log line and the fleet dialog's column show.
using RadioNumbers = std::vector<std::pair<std::string, std::string>>;
RadioNumbers NumbersFor(const FleetNumbering& numbering, std::size_t index);

// Every value of `radios` radios fits its field: a DTMF ID up to 999, a 5-tone ID up to
// 99999, a power-on text of at most 7 characters the radio can show. The error names the
// field, the radio and the value.
Status CheckNumbering(const FleetNumbering& numbering, std::size_t radios);

// Gives the data set radio `index`'s values; the codes carrying an own ID follow it.
void ApplyNumbers(RadioDataSet& data, const FleetNumbering& numbering, std::size_t index);

}  // namespace tr716
