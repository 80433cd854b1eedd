#include "signalling/signalling_defaults.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/record_packing.h"

namespace tr716 {

DTMFRecord DefaultDTMFRecord() { return DTMFRecord{}; }

TwoToneRecord DefaultTwoToneRecord() {
  TwoToneRecord record;
  // Entry 0 in use: 321.7 Hz and 928.1 Hz with the counts the radio has always shipped with.
  TwoToneCall& first = record.CallList[0];
  first.Empty = 0;
  first.Count1 = 14920;
  first.Count2 = 5172;
  first.Tone1 = 3217;
  first.Tone2 = 9281;
  return record;
}

FiveToneRecord DefaultFiveToneRecord() {
  // The record's own defaults are those of a new data set.
  return FiveToneRecord{};
}

}  // namespace tr716
