/*
 * Encodes and decodes three radio-wide blocks of the RadioImage: options, scan and alert. Each
 * block is driven by a constant table of image offsets and member pointers, and the Set and Get
 * functions walk the same table in opposite directions. The option encoder checks every value
 * before writing any byte. The scan and alert encoders copy bytes as they stand and store channel
 * references one lower through ByteWrap, which the decoders undo. OptionFieldSent and
 * OptionFieldRange answer from kFields, so a row added there changes what is written, read and
 * accepted. The ModelIdentity parameter is not used by any of these functions.
 */
#include "model/option_codec.h"

#include <array>
#include <optional>
#include <string>

#include "model/option_records.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// Option block:
//   528..533  PowerOnPassword, one character per byte, 0x00 after the end
//   544 OptionList0    545 OptionList1    546 OptionChannel  547 OptionList3  (548 not written)
//   549 OptionList5    550 OptionList18   551 OptionList7    552 OptionList8
//   553 0x00           554 0x00           555 OptionList9    556 OptionList10  557 0x00
//   558 OptionList11   559 OptionList12
//   560 bit 7: BandSwitchUnlock | 6: MonitorLock | 2: ANIEnable | 1: TailElimination
//       | 0: OptionList14
//   561 OptionList15   562 SendTimeIndex
//   563 bit 3: InitKey | 1: InternalFunctionKeys | 0: FunctionKeys
//   564 OptionList16   565 OptionList17   (566, 567 not written)   568 PasswordOn
//   992..998  PowerOnText, one character per byte, 0x00 after the end
constexpr std::size_t kPassword = 528, kPasswordSize = 6;
constexpr std::size_t kPowerOnText = 992, kPowerOnTextSize = 7;
// Bytes that the option encoder always writes as 0; the decoder does not read them.
constexpr std::size_t kZeroBytes[] = {553, 554, 557};
// Byte 560 also carries OptionList14 (bit 0) and TailElimination (bit 1) from kFields.
constexpr std::size_t kFlags = 560, kSendTime = 562, kPasswordOn = 568;
constexpr int kMonitorLockBit = 6, kBandSwitchUnlockBit = 7, kAniEnableBit = 2;

// One option member packed into a byte: bit position shift, width in bits, and name, which appears
// in the range error.
struct Field {
  std::size_t offset;
  int shift, width;
  std::int16_t OptionRecord::*field;
  const char* name;
};
using O = OptionRecord;
// Rows share bytes 560 and 563, which is why the encoder clears every listed byte before it ORs
// values in. OptionList4, OptionList6 and OptionList13 have no row, so they are never written or
// read.
constexpr Field kFields[] = {
    {544, 0, 8, &O::OptionList0, "OptionList0"},
    {545, 0, 8, &O::OptionList1, "OptionList1"},
    {546, 0, 8, &O::OptionChannel, "OptionChannel"},
    {547, 0, 8, &O::OptionList3, "OptionList3"},
    {549, 0, 8, &O::OptionList5, "OptionList5"},
    {550, 0, 8, &O::OptionList18, "OptionList18"},
    {551, 0, 8, &O::OptionList7, "OptionList7"},
    {552, 0, 8, &O::OptionList8, "OptionList8"},
    {555, 0, 8, &O::OptionList9, "OptionList9"},
    {556, 0, 8, &O::OptionList10, "OptionList10"},
    {558, 0, 8, &O::OptionList11, "OptionList11"},
    {559, 0, 8, &O::OptionList12, "OptionList12"},
    {560, 0, 1, &O::OptionList14, "OptionList14"},
    {560, 1, 1, &O::TailElimination, "TailElimination"},
    {561, 0, 8, &O::OptionList15, "OptionList15"},
    {563, 0, 1, &O::FunctionKeys, "FunctionKeys"},
    {563, 1, 1, &O::InternalFunctionKeys, "InternalFunctionKeys"},
    {563, 3, 1, &O::InitKey, "InitKey"},
    {564, 0, 8, &O::OptionList16, "OptionList16"},
    {565, 0, 8, &O::OptionList17, "OptionList17"},
};

// Scan block 944..957: bytes 0..9 as they stand, 10..13 channel references.
constexpr std::size_t kScan = 944;
// Entry i is image byte 944 + i, stored unchanged.
constexpr std::uint8_t ScanRecord::*kScanBytes[] = {
    &ScanRecord::ScanMode,      &ScanRecord::PriorityMode,  &ScanRecord::RevertChannel,
    &ScanRecord::LookBackTimeA, &ScanRecord::LookBackTimeB, &ScanRecord::RxResumeDelay,
    &ScanRecord::TxResumeDelay, &ScanRecord::ScanType,      &ScanRecord::ScanEntryTone,
    &ScanRecord::ScanWaitTime};
constexpr std::size_t kScanRefs = 954;
// Bytes 954..957, each stored one lower than the record value.
constexpr std::uint8_t ScanRecord::*kScanRefBytes[] = {
    &ScanRecord::ScanByte10, &ScanRecord::PriorityChannel1, &ScanRecord::ScanByte12,
    &ScanRecord::PriorityChannel2};

// Alert block 928..940; 935 is not used; 936 is the emergency channel reference.
struct AlertByte {
  std::size_t offset;
  std::uint8_t AlertRecord::*field;
};
// Offsets are listed one by one because 935 is skipped and 936 is handled as a channel reference.
constexpr AlertByte kAlertBytes[] = {
    {928, &AlertRecord::AlarmMode},          {929, &AlertRecord::AlarmIdType},
    {930, &AlertRecord::AlarmIdCode},        {931, &AlertRecord::AlarmTime},
    {932, &AlertRecord::AlarmTxTime},        {933, &AlertRecord::AlarmRxTime},
    {934, &AlertRecord::AlarmChannelSelect}, {937, &AlertRecord::AlarmCycles},
    {938, &AlertRecord::LoneWorkAutoDetect}, {939, &AlertRecord::PreAlertTime},
    {940, &AlertRecord::LoneWorkTime}};
constexpr std::size_t kAlarmChannel = 936;

// Characters of TrimFixed(text), 0x00 after the end; a longer value is cut to the field.
void WriteText(RadioImage& image, std::size_t first, std::size_t size, const std::string& text) {
  // Every byte of the field is written, so "Hi" in a 7-byte field becomes 'H', 'i' and five 0x00
  // bytes.
  const std::string v = TrimFixed(text);
  for (std::size_t i = 0; i < size; ++i)
    image[first + i] = i < v.size() ? static_cast<std::uint8_t>(v[i]) : 0x00;
}

// Characters up to the first 0x00 or 0xFF, which marks the end with one NUL.
std::string ReadText(const RadioImage& image, std::size_t first, std::size_t size) {
  // Bytes 'A', 'B', 0xFF give "AB" plus one '\0' (three characters); a field full to its end gets
  // no NUL. An empty field therefore reads as a single '\0', the default PowerOnPassword.
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = image[first + i];
    if (b == 0x00 || b == 0xFF) {
      text += '\0';
      break;
    }
    text += static_cast<char>(b);
  }
  return text;
}

// Width 8 accepts 0..255, width 1 accepts 0..1; negative values always fail.
bool Fits(int value, int width) { return value >= 0 && value < (1 << width); }

// "OptionList7 300 is outside 0..255"
Status CheckFits(const char* name, int value, int width) {
  if (Fits(value, width)) return {};
  return MakeError("SetCommDataByOptionError", std::string(name) + " " + std::to_string(value) +
                                                   " is outside 0.." +
                                                   std::to_string((1 << width) - 1));
}

}  // namespace

// The extras are checked first, then the kFields rows in table order, so the error names the first
// value that fails. PasswordOn and the two texts are not checked.
Status SetCommDataByOption(const OptionRecord& o, const OptionBlockExtras& extras,
                           const ModelIdentity&, RadioImage& image) {
  // Check everything first, so that a failing record leaves the block untouched.
  if (Status s = CheckFits("MonitorLock", extras.MonitorLock, 1); !s.ok()) return s;
  if (Status s = CheckFits("BandSwitchUnlock", extras.BandSwitchUnlock, 1); !s.ok()) return s;
  if (Status s = CheckFits("DTMFRecord.ANIEnable", extras.AniEnable, 1); !s.ok()) return s;
  if (Status s = CheckFits("DTMFRecord.SendTimeIndex", extras.SendTimeIndex, 8); !s.ok()) return s;
  for (const Field& f : kFields)
    if (Status s = CheckFits(f.name, o.*f.field, f.width); !s.ok()) return s;

  // Clearing comes first so that old bits in the shared bytes 560 and 563 do not survive the ORs
  // below. Bytes 548, 566 and 567 are left as they were.
  for (std::size_t offset : kZeroBytes) image[offset] = 0;
  image[kFlags] = 0;
  image[kSendTime] = 0;
  for (const Field& f : kFields) image[f.offset] = 0;
  // Each value is ORed in at its shift, e.g. TailElimination = 1 sets 0x02 in byte 560.
  for (const Field& f : kFields)
    image[f.offset] = static_cast<std::uint8_t>(image[f.offset] | (o.*f.field) << f.shift);
  // With MonitorLock 1, BandSwitchUnlock 1, AniEnable 0 and OptionList14 1, byte 560 becomes 0x80
  // | 0x40 | 0x01 = 0xC1.
  image[kFlags] |= static_cast<std::uint8_t>(extras.MonitorLock << kMonitorLockBit |
                                             extras.BandSwitchUnlock << kBandSwitchUnlockBit |
                                             extras.AniEnable << kAniEnableBit);
  // The two DTMF settings that the option block carries.
  image[kSendTime] = static_cast<std::uint8_t>(extras.SendTimeIndex);
  // Only the low byte is kept, so 0x0102 is stored as 0x02.
  image[kPasswordOn] = static_cast<std::uint8_t>(o.PasswordOn & 0xFF);
  WriteText(image, kPowerOnText, kPowerOnTextSize, o.PowerOnText);
  WriteText(image, kPassword, kPasswordSize, o.PowerOnPassword);
  return {};
}

// Never fails: each field is masked to its width, so any byte pattern gives values in the
// encoder's range.
void GetCommDataByOption(const RadioImage& image, const ModelIdentity&, OptionRecord& o,
                         OptionBlockExtras& extras) {
  for (const Field& f : kFields)
    o.*f.field = static_cast<std::int16_t>((image[f.offset] >> f.shift) & ((1 << f.width) - 1));
  // OptionList18 occupies a full byte, but only 0 and 1 are kept; any other stored value reads
  // back as 0.
  if (o.OptionList18 > 1) o.OptionList18 = 0;
  extras.MonitorLock = (image[kFlags] >> kMonitorLockBit) & 1;
  extras.BandSwitchUnlock = (image[kFlags] >> kBandSwitchUnlockBit) & 1;
  extras.AniEnable = static_cast<std::int16_t>((image[kFlags] >> kAniEnableBit) & 1);
  extras.SendTimeIndex = image[kSendTime];
  o.PasswordOn = image[kPasswordOn];
  o.PowerOnPassword = ReadText(image, kPassword, kPasswordSize);
  o.PowerOnText = ReadText(image, kPowerOnText, kPowerOnTextSize);
}

Status SetCommDataByScan(const ScanRecord& s, const ModelIdentity&, RadioImage& image) {
  // The record bytes are uint8_t, so no range check is needed.
  for (std::size_t i = 0; i < std::size(kScanBytes); ++i) image[kScan + i] = s.*kScanBytes[i];
  for (std::size_t j = 0; j < std::size(kScanRefBytes); ++j)
    image[kScanRefs + j] = ByteWrap(s.*kScanRefBytes[j] - 1);
  return {};
}

void GetCommDataByScan(const RadioImage& image, const ModelIdentity&, ScanRecord& s) {
  for (std::size_t i = 0; i < std::size(kScanBytes); ++i) s.*kScanBytes[i] = image[kScan + i];
  for (std::size_t j = 0; j < std::size(kScanRefBytes); ++j)
    s.*kScanRefBytes[j] = ByteWrap(image[kScanRefs + j] + 1);
}

Status SetCommDataByAlert(const AlertRecord& a, const ModelIdentity&, RadioImage& image) {
  for (const AlertByte& b : kAlertBytes) image[b.offset] = a.*b.field;
  // AlarmChannel follows the same one-lower rule at byte 936.
  image[kAlarmChannel] = ByteWrap(a.AlarmChannel - 1);
  return {};
}

void GetCommDataByAlert(const RadioImage& image, const ModelIdentity&, AlertRecord& a) {
  for (const AlertByte& b : kAlertBytes) a.*b.field = image[b.offset];
  a.AlarmChannel = ByteWrap(image[kAlarmChannel] + 1);
}

// Only members with a kFields row count as sent; OptionList4, OptionList6 and OptionList13 give
// false.
bool OptionFieldSent(std::int16_t OptionRecord::*field) {
  for (const Field& f : kFields)
    if (f.field == field) return true;
  return false;
}

// A width-8 row gives {0, 255} and a width-1 row gives {0, 1}; any member without a row gives
// kAnyInt16.
FieldRange OptionFieldRange(std::int16_t OptionRecord::*field) {
  for (const Field& f : kFields)
    if (f.field == field) return {0, (1 << f.width) - 1};
  return kAnyInt16;
}

}  // namespace tr716
