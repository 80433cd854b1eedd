/*
 * Collects, in ascending order, the call list indices whose Empty field is 0, scanning every entry
 * once.
 */
#include "signalling/entries_in_use.h"

#include <cstddef>

namespace tr716 {

std::vector<int> FiveToneEntriesInUse(const FiveToneRecord& record) {
  std::vector<int> numbers;
  for (std::size_t k = 0; k < record.CallList.size(); ++k)
    if (record.CallList[k].Empty == 0) numbers.push_back(static_cast<int>(k));
  return numbers;
}

}  // namespace tr716
