#pragma once
// The option block (image 528..533, 544..568, 992..998), the scan block (944..957) and the
// alert block (928..934, 936..940).
#include <cstdint>

#include "base/result.h"
#include "model/field_range.h"

namespace tr716 {

struct ModelIdentity;
struct AlertRecord;
struct OptionRecord;
struct RadioImage;
struct ScanRecord;

// What the option block carries besides the option record: two bits of the data set and
// the two DTMF settings that live in the option bytes (560 bit 2, 562).
struct OptionBlockExtras {
  std::uint8_t MonitorLock = 0;
  std::uint8_t BandSwitchUnlock = 0;
  std::int16_t AniEnable = 0;      // DTMFRecord.ANIEnable
  std::int16_t SendTimeIndex = 0;  // DTMFRecord.SendTimeIndex
};

// A value that does not fit its byte or bits stops the option encoder with
// "SetCommDataByOptionError" naming the field; nothing of the block is written then.
Status SetCommDataByOption(const OptionRecord& option, const OptionBlockExtras& extras,
                           const ModelIdentity& identity, RadioImage& image);
void GetCommDataByOption(const RadioImage& image, const ModelIdentity& identity,
                         OptionRecord& option, OptionBlockExtras& extras);

// Scan and alert bytes are stored as they stand; channel references as ByteWrap(n - 1).
// These encoders cannot fail.
Status SetCommDataByScan(const ScanRecord& scan, const ModelIdentity& identity, RadioImage& image);
void GetCommDataByScan(const RadioImage& image, const ModelIdentity& identity, ScanRecord& scan);
Status SetCommDataByAlert(const AlertRecord& alert, const ModelIdentity& identity,
                          RadioImage& image);
void GetCommDataByAlert(const RadioImage& image, const ModelIdentity& identity, AlertRecord& alert);

// The values SetCommDataByOption accepts in a numeric field of the option record (a field
// of n bits: 0..2^n-1; one it does not store or masks itself: any 16-bit value), and in the
// one-bit MonitorLock and BandSwitchUnlock.
FieldRange OptionFieldRange(std::int16_t OptionRecord::*field);
// Whether SetCommDataByOption writes the field into the radio's memory. The time-out timer,
// voice prompt and key beep are not: they are kept in the data file only, which the editor
// and the report say beside them.
bool OptionFieldSent(std::int16_t OptionRecord::*field);
inline constexpr FieldRange kOptionFlagRange{0, 1};

}  // namespace tr716
