#pragma once
// Field by field comparison of two data sets: what a dealer checks before writing a radio, or
// after, against a backup. Every field of every record is compared, through the JSON form of
// the data set, so a field added to a record is compared without a change here. Records the
// JSON form does not name yet are compared byte by byte as the data file stores them.
//
//   CH 11 RxFreq 400.12500 → 400.13750        channel row label as in the grid (0..199, PA, PB,
//   VFO) OptionRecord.OptionList3 2 → 1 CommBook[5].name "" → "ALICE" FiveToneRecord byte 17 0x00 →
//   0x31
//
// Channels are matched by their number, not their place in the list; a channel only one side
// has lists each of its fields with "(none)" on the other side. A different band is one more
// change; the fields are still compared one by one.
#include <string>
#include <vector>

#include "image/data_set.h"

namespace tr716 {

struct FieldChange {
  std::string path;    // "CH 11 RxFreq", "OptionRecord.OptionList3", "CommBook[5].name"
  std::string before;  // the value as shown: a number, a frequency in MHz, a quoted text
  std::string after;

  // "path before → after"
  std::string Line() const;
  bool operator==(const FieldChange&) const = default;
};

inline constexpr const char* kAbsentValue = "(none)";

// The differences from `a` to `b` in the order of the JSON form (band, channels by number,
// records, communication book), then the records compared as bytes. Empty when the two are
// equal in every field.
std::vector<FieldChange> DiffDataSets(const RadioDataSet& a, const RadioDataSet& b);

}  // namespace tr716
