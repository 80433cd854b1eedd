#pragma once
// The DTMF, 2-tone and 5-tone records of a new data set. Until the 5-tone record has fields
// of its own it is held as its data-file bytes; its default is therefore built here, packed
// field by field the way the settings file lays the record out.
#include "signalling/signalling_records.h"

namespace tr716 {

// Empty codes and memories, send time 50 ms, PTT-ID mode 3, own ID "000", separator "*",
// group code "A", delays 20, pause 10, side tone off.
DTMFRecord DefaultDTMFRecord();
// Settings all 0; entries 1..31 empty; entry 0 in use with 321.7 Hz and 928.1 Hz.
TwoToneRecord DefaultTwoToneRecord();
// Tone length 7, delays 20, pause 10, ANI separator "D", info codes empty, call list empty
// with tone length 7.
FiveToneRecord DefaultFiveToneRecord();

}  // namespace tr716
