/*
 * Compares 5-tone records through kFiveToneRows and chooses the call list entry that a reference
 * should use.
 */
#include "signalling/five_tone_record.h"

#include "signalling/signalling_fields.h"

namespace tr716 {

bool SameFiveToneRecord(const FiveToneRecord& a, const FiveToneRecord& b) {
  return rows::Same(a, b, kFiveToneRows);
}

int ValidFiveToneEntry(const FiveToneRecord& record, int n) {
  if (n >= 0 && n < static_cast<int>(kFiveToneCalls) &&
      record.CallList[static_cast<std::size_t>(n)].Empty == 0)
    return n;
  // Any n out of range, such as -1 or 100, also ends up in this scan.
  for (std::size_t k = 0; k < kFiveToneCalls; ++k)
    if (record.CallList[k].Empty == 0) return static_cast<int>(k);
  return 0;
}

}  // namespace tr716
