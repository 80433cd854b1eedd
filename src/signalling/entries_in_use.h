#pragma once
// Which entries of the 2-tone and 5-tone call lists are in use: the numbers a channel may
// name as its TwoToneEntry / FiveToneEntry.
#include <vector>

#include "signalling/signalling_records.h"
#include "signalling/two_tone.h"  // TwoToneEntriesInUse

namespace tr716 {

// Entry numbers 0..99 whose Empty field is 0, in ascending order.
std::vector<int> FiveToneEntriesInUse(const FiveToneRecord& record);

}  // namespace tr716
