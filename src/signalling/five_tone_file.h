#pragma once
// The 5-tone record in the data file: 5607 bytes, field after field.
//   5 bytes (KeptByte .. ToneDuration), OwnID (6), ResetTime, PreSendDelay, PostSendDelay,
//   PauseTime, five 16-bit fields (FirstDigitDelay .. ANISeparator),
//   8 info codes of 22 bytes (3 bytes, code 12, name 7),
//   PTT-ID begin and end and 100 calls of 53 bytes (Empty 16-bit, 4 bytes, code 40, name 7).
// Reading and writing again gives the same bytes, whatever they were.
#include "base/record_packing.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

void PackFiveToneRecord(filepack::Writer& out, const FiveToneRecord& record);
void UnpackFiveToneRecord(filepack::Reader& in, FiveToneRecord& record);

}  // namespace tr716
