/*
 * Plain value records for the radio-wide option, scan and alert settings. The option codec reads
 * and writes them through member pointers, so renaming or retyping a member means changing its
 * tables too.
 */
#pragma once
// The radio-wide option, scan and alert records.
#include <array>
#include <cstdint>
#include <string>

namespace tr716 {

// Fields are int16_t, so an out-of-range choice can be held here and is then rejected by
// SetCommDataByOption.
struct OptionRecord {
  std::int16_t OptionList0 = 0;
  std::int16_t OptionList1 = 0;
  // Holds a numbered channel as shown in the list, or kOptionChannelPA or kOptionChannelPB.
  std::int16_t OptionChannel = 0;
  std::int16_t OptionList3 = 0;
  std::int16_t OptionList5 = 0;
  std::int16_t OptionList18 = 0;
  std::int16_t OptionList7 = 0;
  std::int16_t OptionList8 = 0;
  std::int16_t OptionList9 = 0;
  std::int16_t OptionList10 = 0;
  std::int16_t OptionList11 = 0;
  std::int16_t OptionList12 = 0;
  std::int16_t OptionList14 = 0;
  std::int16_t TailElimination = 0;
  std::int16_t OptionList15 = 0;
  std::int16_t FunctionKeys = 0;
  std::int16_t InternalFunctionKeys = 0;
  std::int16_t InitKey = 0;
  std::int16_t OptionList16 = 0;
  std::int16_t OptionList17 = 0;
  // These three have no image byte and stay in the record only.
  std::int16_t OptionList4 = 0;
  std::int16_t OptionList6 = 0;
  std::int16_t OptionList13 = 0;
  std::string PowerOnText = "Welcome";  // 7 chars
  // Only the low byte goes to image byte 568.
  std::int16_t PasswordOn = 0;
  // A single NUL is what ReadText returns for an empty field and what PowerOnPasswordField makes
  // from "".
  std::string PowerOnPassword = std::string(1, '\0');  // 6 chars, digits

  // Comparison includes the strings' trailing NULs, so "" and "\0" differ.
  bool operator==(const OptionRecord&) const = default;
};

// 14 unsigned bytes, in image order 944..957.
struct ScanRecord {
  std::uint8_t ScanMode = 0;
  std::uint8_t PriorityMode = 0;
  std::uint8_t RevertChannel = 0;
  std::uint8_t LookBackTimeA = 5;
  std::uint8_t LookBackTimeB = 5;
  std::uint8_t RxResumeDelay = 0;
  std::uint8_t TxResumeDelay = 0;
  std::uint8_t ScanType = 0;
  std::uint8_t ScanEntryTone = 0;
  std::uint8_t ScanWaitTime = 0;
  // ScanByte10 and ScanByte12 are stored one lower, like the priority channels.
  std::uint8_t ScanByte10 = 0;
  // One-based: PriorityChannelValue stores the label plus one, or 0 for an invalid label.
  std::uint8_t PriorityChannel1 = 0;
  std::uint8_t ScanByte12 = 0;
  std::uint8_t PriorityChannel2 = 0;

  bool operator==(const ScanRecord&) const = default;
};

// 12 unsigned bytes, image 928..934 and 936..940.
struct AlertRecord {
  std::uint8_t AlarmMode = 0;
  std::uint8_t AlarmIdType = 0;
  std::uint8_t AlarmIdCode = 0;
  std::uint8_t AlarmTime = 0;
  std::uint8_t AlarmTxTime = 0;
  std::uint8_t AlarmRxTime = 0;
  std::uint8_t AlarmChannelSelect = 0;
  // Stored one lower, at byte 936.
  std::uint8_t AlarmChannel = 0;
  std::uint8_t AlarmCycles = 0;
  std::uint8_t LoneWorkAutoDetect = 0;
  std::uint8_t PreAlertTime = 1;
  std::uint8_t LoneWorkTime = 5;

  bool operator==(const AlertRecord&) const = default;
};

}  // namespace tr716
