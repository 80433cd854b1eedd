#pragma once
// The DTMF, 2-tone and 5-tone records and the book entry as tables of rows
// (model/field_rows.h), in data-file order, which is also the order of their JSON keys. The
// data-file blocks, the JSON form and the change check are walks over these tables; the image
// codecs keep their own layouts.
#include <tuple>

#include "model/field_rows.h"
#include "signalling/signalling_records.h"

namespace tr716 {

inline constexpr const char* kDtmfDigitChars = "0123456789ABCDEF";
inline constexpr const char* kDtmfDigitWhy =
    "holds a character other than 0..9, A..F (E is *, F is #)";

// A DTMF code: the digits in stored form, then the 16-bit count of digits.
inline constexpr auto kDtmfCodeRows = std::tuple{
    rows::Txt("Code", &DtmfCode::Code, kDtmfCodeChars, kDtmfDigitChars, kDtmfDigitWhy),
    rows::I16("Length", &DtmfCode::Length, 0, kDtmfCodeChars),
};
// Kill and stun codes hold 14 digits.
inline constexpr auto kDtmfKillCodeRows = std::tuple{
    rows::Txt("Code", &DtmfCode::Code, kDtmfKillChars, kDtmfDigitChars, kDtmfDigitWhy),
    rows::I16("Length", &DtmfCode::Length, 0, kDtmfKillChars),
};

// 527 bytes. Byte-wide timings take what the radio's byte takes (an erased radio reads as
// 255); the values the encoder would otherwise replace are held to the radio's ranges.
inline constexpr auto kDtmfRows = std::tuple{
    rows::Arr("CodeMemory", &DTMFRecord::CodeMemory, kDtmfCodeRows, "there are 16 memories"),
    rows::Rec("PTTIDBeginCode", &DTMFRecord::PTTIDBeginCode, kDtmfCodeRows),
    rows::Rec("PTTIDEndCode", &DTMFRecord::PTTIDEndCode, kDtmfCodeRows),
    rows::Rec("KillCode", &DTMFRecord::KillCode, kDtmfKillCodeRows),
    rows::Rec("StunCode", &DTMFRecord::StunCode, kDtmfKillCodeRows),
    rows::I16("ANIEnable", &DTMFRecord::ANIEnable, 0, 1),
    rows::I16("SendTimeIndex", &DTMFRecord::SendTimeIndex, 0, 255),
    rows::I16("PTTIDMode", &DTMFRecord::PTTIDMode, 0, 3),
    rows::Txt("OwnID", &DTMFRecord::OwnID, kDtmfOwnIdChars, "0123456789",
              "holds a character other than 0..9"),
    rows::I16("SeparatorCode", &DTMFRecord::SeparatorCode, 10, 15),
    rows::I16("GroupCode", &DTMFRecord::GroupCode, 10, 15, 255),  // 255: no group code
    rows::I16("DecodeResponse", &DTMFRecord::DecodeResponse, 0, 2),
    rows::I16("FirstDigitDelay", &DTMFRecord::FirstDigitDelay, 0, 250),
    rows::I16("PreSendDelay", &DTMFRecord::PreSendDelay, 0, 255),
    rows::I16("ResetTime", &DTMFRecord::ResetTime, 0, 255),
    rows::I16("PostSendDelay", &DTMFRecord::PostSendDelay, 0, 255),
    rows::I16("PauseTime", &DTMFRecord::PauseTime, 0, 255),
    rows::I16("SideTone", &DTMFRecord::SideTone, 0, 255),
};
static_assert(rows::FileSize(kDtmfRows) == kDtmfFileSize);

// A 2-tone call list entry: 17 bytes, the counts and tones high byte first.
inline constexpr auto kTwoToneCallRows = std::tuple{
    rows::I16("Empty", &TwoToneCall::Empty, 0, 1),
    rows::HiLo("Count1", &TwoToneCall::Count1),
    rows::HiLo("Count2", &TwoToneCall::Count2),
    rows::HiLo("Tone1", &TwoToneCall::Tone1),
    rows::HiLo("Tone2", &TwoToneCall::Tone2),
    rows::Txt("Name", &TwoToneCall::Name, kTwoToneNameChars),
};

// 568 bytes: the pair high byte first, tones A..D low byte first, as the file always had them.
inline constexpr auto kTwoToneRows = std::tuple{
    rows::HiLo("FirstTone", &TwoToneRecord::FirstTone),
    rows::HiLo("SecondTone", &TwoToneRecord::SecondTone),
    rows::U8("PairIndex", &TwoToneRecord::PairIndex, 0, 14),  // the fifteen pairs
    rows::HiLo("FirstCount", &TwoToneRecord::FirstCount),
    rows::HiLo("SecondCount", &TwoToneRecord::SecondCount),
    rows::U8("ResetTime", &TwoToneRecord::ResetTime),
    rows::U8("DecodeResponse", &TwoToneRecord::DecodeResponse),
    rows::U8("SideTone", &TwoToneRecord::SideTone),
    rows::LoHi("ToneA", &TwoToneRecord::ToneA),
    rows::LoHi("ToneB", &TwoToneRecord::ToneB),
    rows::LoHi("ToneC", &TwoToneRecord::ToneC),
    rows::LoHi("ToneD", &TwoToneRecord::ToneD),
    rows::U8("Setting0", &TwoToneRecord::Setting0),
    rows::U8("Setting1", &TwoToneRecord::Setting1),
    rows::U8("Setting2", &TwoToneRecord::Setting2),
    rows::U8("Setting3", &TwoToneRecord::Setting3),
    rows::Arr("CallList", &TwoToneRecord::CallList, kTwoToneCallRows, "the call list has 32"),
};
static_assert(rows::FileSize(kTwoToneRows) == kTwoToneFileSize);

// A 5-tone decode code: 22 bytes.
inline constexpr auto kInfoCodeRows = std::tuple{
    rows::U8("Function", &InfoCode::Function),
    rows::U8("Response", &InfoCode::Response),
    rows::U8("Length", &InfoCode::Length),
    rows::Txt("Code", &InfoCode::Code, kInfoCodeChars),
    rows::Txt("Name", &InfoCode::Name, kFiveToneNameChars),
};

// A PTT-ID code or call list entry: 53 bytes.
inline constexpr auto kFiveToneCallRows = std::tuple{
    rows::I16("Empty", &FiveToneCall::Empty),
    rows::U8("Spare", &FiveToneCall::Spare),
    rows::U8("Standard", &FiveToneCall::Standard),
    rows::U8("Length", &FiveToneCall::Length),
    rows::U8("Duration", &FiveToneCall::Duration),
    rows::Txt("Code", &FiveToneCall::Code, kCallCodeChars),
    rows::Txt("Name", &FiveToneCall::Name, kFiveToneNameChars),
};

// 5607 bytes. Whatever a data file can hold is taken, so that show and apply agree for every
// file; a code too long for its slot is refused when it is encoded.
inline constexpr auto kFiveToneRows = std::tuple{
    rows::U8("KeptByte", &FiveToneRecord::KeptByte),
    rows::U8("DecodeResponse", &FiveToneRecord::DecodeResponse),
    rows::U8("Standard", &FiveToneRecord::Standard),
    rows::U8("OwnIDLength", &FiveToneRecord::OwnIDLength),
    rows::U8("ToneDuration", &FiveToneRecord::ToneDuration),
    rows::Txt("OwnID", &FiveToneRecord::OwnID, kOwnIdChars),
    rows::U8("ResetTime", &FiveToneRecord::ResetTime),
    rows::U8("PreSendDelay", &FiveToneRecord::PreSendDelay),
    rows::U8("PostSendDelay", &FiveToneRecord::PostSendDelay),
    rows::U8("PauseTime", &FiveToneRecord::PauseTime),
    rows::I16("FirstDigitDelay", &FiveToneRecord::FirstDigitDelay),
    rows::I16("PauseCodeTime", &FiveToneRecord::PauseCodeTime),
    rows::I16("PauseCode", &FiveToneRecord::PauseCode),
    rows::I16("SideTone", &FiveToneRecord::SideTone),
    rows::I16("ANISeparator", &FiveToneRecord::ANISeparator),
    rows::Arr("InfoCodes", &FiveToneRecord::InfoCodes, kInfoCodeRows, "not 8"),
    rows::Rec("PTTIDBegin", &FiveToneRecord::PTTIDBegin, kFiveToneCallRows),
    rows::Rec("PTTIDEnd", &FiveToneRecord::PTTIDEnd, kFiveToneCallRows),
    rows::Arr("CallList", &FiveToneRecord::CallList, kFiveToneCallRows, "not 100"),
};
static_assert(rows::FileSize(kFiveToneRows) == kFiveToneFileSize);

// A communication book entry: 14 bytes, index, 5-character call ID, 7-character name.
inline constexpr auto kCommBookRows = std::tuple{
    rows::Int16Field("index", &CommBookEntry::index),
    rows::Txt("code", &CommBookEntry::code, 5),
    rows::Txt("name", &CommBookEntry::name, 7),
};
static_assert(rows::FileSize(kCommBookRows) == 14);

}  // namespace tr716
