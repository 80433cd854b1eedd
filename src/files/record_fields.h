/*
 * Describes each record stored field by field as a constant list of RecordField entries in file
 * order, each naming a member of the record by pointer, with its size. PackFields and UnpackFields
 * walk a list front to back, writing or reading each entry with the call its kind selects.
 * FieldText gives a text or frequency field's stored text. PackedSize sums the sizes so that the
 * static_asserts fix each record's byte count at compile time. A list's order is the file order:
 * moving, adding or removing an entry changes every file written and read.
 */
#pragma once
// The field lists of the records that the data file stores field by field, in file order
// with their widths and names. The data file packs and reads them, the JSON form of a data
// set names its keys after them and the change check walks them, so the three cannot
// drift apart.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "base/record_packing.h"
#include "model/channel_record.h"
#include "model/option_records.h"
#include "signalling/signalling_records.h"

namespace tr716 {

// One field of Record. The helpers in fields set exactly one of the four member pointers, and that
// pointer decides how the field is packed, read and sized.
template <class Record>
struct RecordField {
  const char* name;
  std::int16_t Record::*int16 = nullptr;  // 2 bytes
  std::uint8_t Record::*byte = nullptr;   // 1 byte
  std::string Record::*text = nullptr;    // `width` characters
  // Used by text and frequency fields only; integer fields leave it at 0 and take their size from
  // their type.
  std::size_t width = 0;
  FrequencyField Record::*frequency = nullptr;  // `width` characters, the record form

  // The checks run in the same order as in PackFields: int16 first, then byte, otherwise width, so
  // text and frequency fields both take width bytes.
  constexpr std::size_t FileSize() const { return int16 ? 2 : byte ? 1 : width; }
};

namespace fields {
// Positional initialisation fills the members in declaration order, so each helper sets one
// pointer and leaves the rest at nullptr.
template <class R>
constexpr RecordField<R> I16(const char* name, std::int16_t R::*m) {
  return {name, m, nullptr, nullptr, 0};
}
template <class R>
constexpr RecordField<R> U8(const char* name, std::uint8_t R::*m) {
  return {name, nullptr, m, nullptr, 0};
}
template <class R>
constexpr RecordField<R> Txt(const char* name, std::string R::*m, std::size_t width) {
  return {name, nullptr, nullptr, m, width};
}
// frequency is the sixth member, after width, so Freq spells out the three null pointers before
// it.
template <class R>
constexpr RecordField<R> Freq(const char* name, FrequencyField R::*m, std::size_t width) {
  return {name, nullptr, nullptr, nullptr, width, m};
}
}  // namespace fields

// 108 bytes: three integers, the 9-, 9- and 7-character texts, 36 integers, the code.
inline constexpr RecordField<ChannelRecord> kChannelFields[] = {
    fields::I16("ChannelNo", &ChannelRecord::ChannelNo),
    fields::I16("InUse", &ChannelRecord::InUse),
    fields::I16("ScanSkip", &ChannelRecord::ScanSkip),
    fields::Freq("RxFreq", &ChannelRecord::RxFreq, 9),
    fields::Freq("TxOffset", &ChannelRecord::TxOffset, 9),
    fields::Txt("Name", &ChannelRecord::Name, 7),
    fields::I16("StepIndex", &ChannelRecord::StepIndex),
    fields::I16("TxInhibit", &ChannelRecord::TxInhibit),
    fields::I16("Bandwidth", &ChannelRecord::Bandwidth),
    fields::I16("TxDcsInvert", &ChannelRecord::TxDcsInvert),
    fields::I16("TxDcsHigh", &ChannelRecord::TxDcsHigh),
    fields::I16("Spare1", &ChannelRecord::Spare1),
    fields::I16("Spare2", &ChannelRecord::Spare2),
    fields::I16("Spare3", &ChannelRecord::Spare3),
    fields::I16("OffsetDir", &ChannelRecord::OffsetDir),
    fields::I16("TxPower", &ChannelRecord::TxPower),
    fields::I16("Talkaround", &ChannelRecord::Talkaround),
    fields::I16("RxDcsInvert", &ChannelRecord::RxDcsInvert),
    fields::I16("RxDcsHigh", &ChannelRecord::RxDcsHigh),
    fields::I16("Compander", &ChannelRecord::Compander),
    fields::I16("Spare4", &ChannelRecord::Spare4),
    fields::I16("TxToneMode", &ChannelRecord::TxToneMode),
    fields::I16("RxToneMode", &ChannelRecord::RxToneMode),
    fields::I16("TxCtcss", &ChannelRecord::TxCtcss),
    fields::I16("RxCtcss", &ChannelRecord::RxCtcss),
    fields::I16("TxDcs", &ChannelRecord::TxDcs),
    fields::I16("RxDcs", &ChannelRecord::RxDcs),
    fields::I16("SignalType", &ChannelRecord::SignalType),
    fields::I16("Spare5", &ChannelRecord::Spare5),
    fields::I16("TwoToneEntry", &ChannelRecord::TwoToneEntry),
    fields::I16("FiveToneEntry", &ChannelRecord::FiveToneEntry),
    fields::I16("PttId", &ChannelRecord::PttId),
    fields::I16("Reverse", &ChannelRecord::Reverse),
    fields::I16("Scrambler", &ChannelRecord::Scrambler),
    fields::I16("DtmfPttId", &ChannelRecord::DtmfPttId),
    fields::I16("FiveTonePttId", &ChannelRecord::FiveTonePttId),
    fields::I16("SquelchMode", &ChannelRecord::SquelchMode),
    fields::I16("DtmfCode", &ChannelRecord::DtmfCode),
    fields::I16("ExtraDisplay", &ChannelRecord::ExtraDisplay),
    fields::I16("BusyLock", &ChannelRecord::BusyLock),
    fields::I16("Spare6", &ChannelRecord::Spare6),
    fields::I16("PttIdDecode", &ChannelRecord::PttIdDecode),
    fields::Txt("ChannelCode", &ChannelRecord::ChannelCode, 5),
};

// 61 bytes: 23 integers, the power-on text (7), the password switch, the password (6).
inline constexpr RecordField<OptionRecord> kOptionFields[] = {
    fields::I16("OptionList0", &OptionRecord::OptionList0),
    fields::I16("OptionList1", &OptionRecord::OptionList1),
    fields::I16("OptionChannel", &OptionRecord::OptionChannel),
    fields::I16("OptionList3", &OptionRecord::OptionList3),
    fields::I16("OptionList5", &OptionRecord::OptionList5),
    fields::I16("OptionList18", &OptionRecord::OptionList18),
    fields::I16("OptionList7", &OptionRecord::OptionList7),
    fields::I16("OptionList8", &OptionRecord::OptionList8),
    fields::I16("OptionList9", &OptionRecord::OptionList9),
    fields::I16("OptionList10", &OptionRecord::OptionList10),
    fields::I16("OptionList11", &OptionRecord::OptionList11),
    fields::I16("OptionList12", &OptionRecord::OptionList12),
    fields::I16("OptionList14", &OptionRecord::OptionList14),
    fields::I16("TailElimination", &OptionRecord::TailElimination),
    fields::I16("OptionList15", &OptionRecord::OptionList15),
    fields::I16("FunctionKeys", &OptionRecord::FunctionKeys),
    fields::I16("InternalFunctionKeys", &OptionRecord::InternalFunctionKeys),
    fields::I16("InitKey", &OptionRecord::InitKey),
    fields::I16("OptionList16", &OptionRecord::OptionList16),
    fields::I16("OptionList17", &OptionRecord::OptionList17),
    fields::I16("OptionList4", &OptionRecord::OptionList4),
    fields::I16("OptionList6", &OptionRecord::OptionList6),
    fields::I16("OptionList13", &OptionRecord::OptionList13),
    fields::Txt("PowerOnText", &OptionRecord::PowerOnText, 7),
    fields::I16("PasswordOn", &OptionRecord::PasswordOn),
    fields::Txt("PowerOnPassword", &OptionRecord::PowerOnPassword, 6),
};

// 14 bytes, in image order.
inline constexpr RecordField<ScanRecord> kScanFields[] = {
    fields::U8("ScanMode", &ScanRecord::ScanMode),
    fields::U8("PriorityMode", &ScanRecord::PriorityMode),
    fields::U8("RevertChannel", &ScanRecord::RevertChannel),
    fields::U8("LookBackTimeA", &ScanRecord::LookBackTimeA),
    fields::U8("LookBackTimeB", &ScanRecord::LookBackTimeB),
    fields::U8("RxResumeDelay", &ScanRecord::RxResumeDelay),
    fields::U8("TxResumeDelay", &ScanRecord::TxResumeDelay),
    fields::U8("ScanType", &ScanRecord::ScanType),
    fields::U8("ScanEntryTone", &ScanRecord::ScanEntryTone),
    fields::U8("ScanWaitTime", &ScanRecord::ScanWaitTime),
    fields::U8("ScanByte10", &ScanRecord::ScanByte10),
    fields::U8("PriorityChannel1", &ScanRecord::PriorityChannel1),
    fields::U8("ScanByte12", &ScanRecord::ScanByte12),
    fields::U8("PriorityChannel2", &ScanRecord::PriorityChannel2),
};

// 12 bytes.
inline constexpr RecordField<AlertRecord> kAlertFields[] = {
    fields::U8("AlarmMode", &AlertRecord::AlarmMode),
    fields::U8("AlarmIdType", &AlertRecord::AlarmIdType),
    fields::U8("AlarmIdCode", &AlertRecord::AlarmIdCode),
    fields::U8("AlarmTime", &AlertRecord::AlarmTime),
    fields::U8("AlarmTxTime", &AlertRecord::AlarmTxTime),
    fields::U8("AlarmRxTime", &AlertRecord::AlarmRxTime),
    fields::U8("AlarmChannelSelect", &AlertRecord::AlarmChannelSelect),
    fields::U8("AlarmChannel", &AlertRecord::AlarmChannel),
    fields::U8("AlarmCycles", &AlertRecord::AlarmCycles),
    fields::U8("LoneWorkAutoDetect", &AlertRecord::LoneWorkAutoDetect),
    fields::U8("PreAlertTime", &AlertRecord::PreAlertTime),
    fields::U8("LoneWorkTime", &AlertRecord::LoneWorkTime),
};

// 14 bytes: index, 5-character call ID, 7-character name.
inline constexpr RecordField<CommBookEntry> kCommBookFields[] = {
    fields::I16("index", &CommBookEntry::index),
    fields::Txt("code", &CommBookEntry::code, 5),
    fields::Txt("name", &CommBookEntry::name, 7),
};

// The text of a text or frequency field, as files and JSON hold it.
template <class R>
std::string FieldText(const R& record, const RecordField<R>& f) {
  // Call it only for text or frequency fields; for an integer field the text pointer is null. A
  // frequency field gives its Record() form, the same text PackFields writes.
  return f.frequency ? (record.*f.frequency).Record() : record.*f.text;
}

// Sums FileSize over a list at compile time; for kCommBookFields that is 2 + 5 + 7 = 14.
template <class R, std::size_t N>
constexpr std::size_t PackedSize(const RecordField<R> (&list)[N]) {
  std::size_t size = 0;
  for (const auto& f : list) size += f.FileSize();
  return size;
}

// If a list gains, loses or resizes a field, its sum no longer matches and the build stops. The
// channel list adds up to 3 × 2 + 9 + 9 + 7 + 36 × 2 + 5 = 108 bytes, and the option list to 23 ×
// 2 + 7 + 2 + 6 = 61.
static_assert(PackedSize(kChannelFields) == 108);
static_assert(PackedSize(kOptionFields) == 61);
// The scan and alert lists hold one-byte fields only, so their sizes equal their entry counts.
static_assert(PackedSize(kScanFields) == 14);
static_assert(PackedSize(kAlertFields) == 12);
static_assert(PackedSize(kCommBookFields) == 14);

// `list` is a non-deduced span, so R comes from `record` alone, and a constant array such as
// kChannelFields converts to the span without naming R.
template <class R>
void PackFields(filepack::Writer& out, const R& record,
                std::type_identity_t<std::span<const RecordField<R>>> list) {
  for (const auto& f : list) {
    // Branches in FileSize's order, so a field's kind is decided here the same way as when its
    // size is counted. A frequency field is written in its record form at its width.
    if (f.int16)
      out.Int16(record.*f.int16);
    else if (f.byte)
      out.Byte(record.*f.byte);
    else if (f.frequency)
      out.Text((record.*f.frequency).Record(), f.width);
    else
      out.Text(record.*f.text, f.width);
  }
}

// Must get the same list as the PackFields call that wrote the data, since fields are read back
// purely by position in list order.
template <class R>
void UnpackFields(filepack::Reader& in, R& record,
                  std::type_identity_t<std::span<const RecordField<R>>> list) {
  for (const auto& f : list) {
    if (f.int16)
      record.*f.int16 = in.Int16();
    else if (f.byte)
      record.*f.byte = in.Byte();
    else if (f.frequency)
      record.*f.frequency = FrequencyField::FromRecord(in.Text(f.width));
    else
      record.*f.text = in.Text(f.width);
  }
}

}  // namespace tr716
