#pragma once
// The channel, option, scan and alert records as tables of rows (model/field_rows.h), in
// data-file order, which is also the order of their JSON keys. The data file, the JSON form
// and the change check are walks over these tables; the image codecs keep their own layouts.
//
// A number's low..high is what the record's encoder accepts (ChannelFieldRange,
// OptionFieldRange): a field of n bits 0..2^n-1, the DCS codes 0..511, OffsetDir up to 2;
// a field the encoder does not store, or derives itself, takes any 16-bit value.
#include <tuple>

#include "model/channel_record.h"
#include "model/field_rows.h"
#include "model/option_records.h"

namespace tr716 {

// 108 bytes: three integers, the 9-, 9- and 7-character texts, 36 integers, the code. The
// DCS high bits are recomputed on every write, and the PTT-ID box and the spare byte do not
// make a channel count as changed.
inline constexpr auto kChannelRows = std::tuple{
    rows::Int16Field("ChannelNo", &ChannelRecord::ChannelNo),
    rows::Int16Field("InUse", &ChannelRecord::InUse),
    rows::Int16Field("ScanSkip", &ChannelRecord::ScanSkip),
    rows::Freq("RxFreq", &ChannelRecord::RxFreq, 9),
    rows::Freq("TxOffset", &ChannelRecord::TxOffset, 9),
    rows::Txt("Name", &ChannelRecord::Name, 7),
    rows::Int16Field("StepIndex", &ChannelRecord::StepIndex, 0, 255),
    rows::Int16Field("TxInhibit", &ChannelRecord::TxInhibit, 0, 1),
    rows::Int16Field("Bandwidth", &ChannelRecord::Bandwidth, 0, 3),
    rows::Int16Field("TxDcsInvert", &ChannelRecord::TxDcsInvert, 0, 1),
    rows::NotCounted(rows::Int16Field("TxDcsHigh", &ChannelRecord::TxDcsHigh)),
    rows::Int16Field("Spare1", &ChannelRecord::Spare1),
    rows::Int16Field("Spare2", &ChannelRecord::Spare2),
    rows::Int16Field("Spare3", &ChannelRecord::Spare3),
    rows::Int16Field("OffsetDir", &ChannelRecord::OffsetDir, -32768, 2),  // 0 or less is off
    rows::Int16Field("TxPower", &ChannelRecord::TxPower, 0, 3),
    rows::Int16Field("Talkaround", &ChannelRecord::Talkaround, 0, 1),
    rows::Int16Field("RxDcsInvert", &ChannelRecord::RxDcsInvert, 0, 1),
    rows::NotCounted(rows::Int16Field("RxDcsHigh", &ChannelRecord::RxDcsHigh)),
    rows::Int16Field("Compander", &ChannelRecord::Compander, 0, 1),
    rows::Int16Field("Spare4", &ChannelRecord::Spare4),
    rows::Int16Field("TxToneMode", &ChannelRecord::TxToneMode, 0, 3),
    rows::Int16Field("RxToneMode", &ChannelRecord::RxToneMode, 0, 3),
    rows::Int16Field("TxCtcss", &ChannelRecord::TxCtcss, 0, 255),
    rows::Int16Field("RxCtcss", &ChannelRecord::RxCtcss, 0, 255),
    rows::Int16Field("TxDcs", &ChannelRecord::TxDcs, 0, 511),
    rows::Int16Field("RxDcs", &ChannelRecord::RxDcs, 0, 511),
    rows::Int16Field("SignalType", &ChannelRecord::SignalType, 0, 255),
    rows::Int16Field("Spare5", &ChannelRecord::Spare5),
    rows::Int16Field("TwoToneEntry", &ChannelRecord::TwoToneEntry, 0, 255),
    rows::Int16Field("FiveToneEntry", &ChannelRecord::FiveToneEntry, 0, 255),
    rows::NotCounted(rows::Int16Field("PttId", &ChannelRecord::PttId)),
    rows::Int16Field("Reverse", &ChannelRecord::Reverse, 0, 1),
    rows::Int16Field("Scrambler", &ChannelRecord::Scrambler, 0, 255),
    rows::Int16Field("DtmfPttId", &ChannelRecord::DtmfPttId, 0, 15),
    rows::Int16Field("FiveTonePttId", &ChannelRecord::FiveTonePttId, 0, 15),
    rows::Int16Field("SquelchMode", &ChannelRecord::SquelchMode, 0, 255),
    rows::Int16Field("DtmfCode", &ChannelRecord::DtmfCode, 0, 15),
    rows::Int16Field("ExtraDisplay", &ChannelRecord::ExtraDisplay),
    rows::Int16Field("BusyLock", &ChannelRecord::BusyLock, 0, 255),
    rows::NotCounted(rows::Int16Field("Spare6", &ChannelRecord::Spare6, 0, 255)),
    rows::Int16Field("PttIdDecode", &ChannelRecord::PttIdDecode, 0, 1),
    rows::Txt("ChannelCode", &ChannelRecord::ChannelCode, 5),
};
static_assert(rows::FileSize(kChannelRows) == 108);

// 61 bytes: 23 integers, the power-on text (7), the password switch, the password (6).
inline constexpr auto kOptionRows = std::tuple{
    rows::Int16Field("OptionList0", &OptionRecord::OptionList0, 0, 255),
    rows::Int16Field("OptionList1", &OptionRecord::OptionList1, 0, 255),
    rows::Int16Field("OptionChannel", &OptionRecord::OptionChannel, 0, 255),
    rows::Int16Field("OptionList3", &OptionRecord::OptionList3, 0, 255),
    rows::Int16Field("OptionList5", &OptionRecord::OptionList5, 0, 255),
    rows::Int16Field("OptionList18", &OptionRecord::OptionList18, 0, 255),
    rows::Int16Field("OptionList7", &OptionRecord::OptionList7, 0, 255),
    rows::Int16Field("OptionList8", &OptionRecord::OptionList8, 0, 255),
    rows::Int16Field("OptionList9", &OptionRecord::OptionList9, 0, 255),
    rows::Int16Field("OptionList10", &OptionRecord::OptionList10, 0, 255),
    rows::Int16Field("OptionList11", &OptionRecord::OptionList11, 0, 255),
    rows::Int16Field("OptionList12", &OptionRecord::OptionList12, 0, 255),
    rows::Int16Field("OptionList14", &OptionRecord::OptionList14, 0, 1),
    rows::Int16Field("TailElimination", &OptionRecord::TailElimination, 0, 1),
    rows::Int16Field("OptionList15", &OptionRecord::OptionList15, 0, 255),
    rows::Int16Field("FunctionKeys", &OptionRecord::FunctionKeys, 0, 1),
    rows::Int16Field("InternalFunctionKeys", &OptionRecord::InternalFunctionKeys, 0, 1),
    rows::Int16Field("InitKey", &OptionRecord::InitKey, 0, 1),
    rows::Int16Field("OptionList16", &OptionRecord::OptionList16, 0, 255),
    rows::Int16Field("OptionList17", &OptionRecord::OptionList17, 0, 255),
    rows::Int16Field("OptionList4", &OptionRecord::OptionList4),
    rows::Int16Field("OptionList6", &OptionRecord::OptionList6),
    rows::Int16Field("OptionList13", &OptionRecord::OptionList13),
    rows::Txt("PowerOnText", &OptionRecord::PowerOnText, 7),
    rows::Int16Field("PasswordOn", &OptionRecord::PasswordOn),
    rows::Txt("PowerOnPassword", &OptionRecord::PowerOnPassword, 6),
};
static_assert(rows::FileSize(kOptionRows) == 61);

// 14 bytes, in image order.
inline constexpr auto kScanRows = std::tuple{
    rows::ByteField("ScanMode", &ScanRecord::ScanMode),
    rows::ByteField("PriorityMode", &ScanRecord::PriorityMode),
    rows::ByteField("RevertChannel", &ScanRecord::RevertChannel),
    rows::ByteField("LookBackTimeA", &ScanRecord::LookBackTimeA),
    rows::ByteField("LookBackTimeB", &ScanRecord::LookBackTimeB),
    rows::ByteField("RxResumeDelay", &ScanRecord::RxResumeDelay),
    rows::ByteField("TxResumeDelay", &ScanRecord::TxResumeDelay),
    rows::ByteField("ScanType", &ScanRecord::ScanType),
    rows::ByteField("ScanEntryTone", &ScanRecord::ScanEntryTone),
    rows::ByteField("ScanWaitTime", &ScanRecord::ScanWaitTime),
    rows::ByteField("ScanByte10", &ScanRecord::ScanByte10),
    rows::ByteField("PriorityChannel1", &ScanRecord::PriorityChannel1),
    rows::ByteField("ScanByte12", &ScanRecord::ScanByte12),
    rows::ByteField("PriorityChannel2", &ScanRecord::PriorityChannel2),
};
static_assert(rows::FileSize(kScanRows) == 14);

// 12 bytes.
inline constexpr auto kAlertRows = std::tuple{
    rows::ByteField("AlarmMode", &AlertRecord::AlarmMode),
    rows::ByteField("AlarmIdType", &AlertRecord::AlarmIdType),
    rows::ByteField("AlarmIdCode", &AlertRecord::AlarmIdCode),
    rows::ByteField("AlarmTime", &AlertRecord::AlarmTime),
    rows::ByteField("AlarmTxTime", &AlertRecord::AlarmTxTime),
    rows::ByteField("AlarmRxTime", &AlertRecord::AlarmRxTime),
    rows::ByteField("AlarmChannelSelect", &AlertRecord::AlarmChannelSelect),
    rows::ByteField("AlarmChannel", &AlertRecord::AlarmChannel),
    rows::ByteField("AlarmCycles", &AlertRecord::AlarmCycles),
    rows::ByteField("LoneWorkAutoDetect", &AlertRecord::LoneWorkAutoDetect),
    rows::ByteField("PreAlertTime", &AlertRecord::PreAlertTime),
    rows::ByteField("LoneWorkTime", &AlertRecord::LoneWorkTime),
};
static_assert(rows::FileSize(kAlertRows) == 12);

}  // namespace tr716
