#pragma once
// The option block (image 528..533, 544..568, 992..998), the scan block (944..957) and the
// alert block (928..934, 936..940).
#include <cstdint>

#include "model/field_range.h"

namespace tr716 {

struct Workspace;
struct OptionRecord;

// A value that does not fit its byte or bits stops the option encoder: EncodeOk := false and
// "SetCommDataByOptionError"; nothing of the block is written then.
void SetCommDataByOption(Workspace& ws);
void GetCommDataByOption(Workspace& ws);

// Scan and alert bytes are stored as they stand; channel references as ByteWrap(n - 1).
// These encoders cannot fail.
void SetCommDataByScan(Workspace& ws);
void GetCommDataByScan(Workspace& ws);
void SetCommDataByAlert(Workspace& ws);
void GetCommDataByAlert(Workspace& ws);

// The values SetCommDataByOption accepts in a numeric field of the option record (a field
// of n bits: 0..2^n-1; one it does not store or masks itself: any 16-bit value), and in the
// one-bit MonitorLock and BandSwitchUnlock.
FieldRange OptionFieldRange(std::int16_t OptionRecord::*field);
inline constexpr FieldRange kOptionFlagRange{0, 1};

}  // namespace tr716
