/*
 * Writes and reads the 5-tone record in the data file's layout; both directions walk the same
 * kFiveToneRows table.
 */
#include "signalling/five_tone_file.h"

#include "signalling/signalling_fields.h"

namespace tr716 {

void PackFiveToneRecord(filepack::Writer& out, const FiveToneRecord& r) {
  rows::Pack(out, r, kFiveToneRows);
}

void UnpackFiveToneRecord(filepack::Reader& in, FiveToneRecord& r) {
  rows::Unpack(in, r, kFiveToneRows);
}

}  // namespace tr716
