#pragma once
// The 5-tone record in the data file: 5607 bytes, field after field as kFiveToneRows
// (signalling/signalling_fields.h) lists them.
// Reading and writing again gives the same bytes, whatever they were.
#include "base/record_packing.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

void PackFiveToneRecord(filepack::Writer& out, const FiveToneRecord& record);
void UnpackFiveToneRecord(filepack::Reader& in, FiveToneRecord& record);

}  // namespace tr716
