#pragma once
// One channel slot of the radio, in the order and widths of the channel file (108 bytes).
#include <cstdint>
#include <string>
#include <vector>

#include "model/frequency.h"

namespace tr716 {

// Text fields hold the stored value: at most their width in single-byte characters, possibly
// followed by one NUL; files pad them with blanks, TrimFixed gives the value back.
struct ChannelRecord {
  std::int16_t ChannelNo = 0;  // slot index + 1 (1..203)
  std::int16_t InUse = 0;
  std::int16_t ScanSkip = 0;
  FrequencyField RxFreq;    // 9 chars in files and JSON
  FrequencyField TxOffset;  // 9 chars in files and JSON
  std::string Name;         // 7 chars
  std::int16_t StepIndex = 0;
  std::int16_t TxInhibit = 0;
  std::int16_t Bandwidth = 0;
  std::int16_t TxDcsInvert = 0;
  std::int16_t TxDcsHigh = 0;
  std::int16_t Spare1 = 0;
  std::int16_t Spare2 = 0;
  std::int16_t Spare3 = 0;
  std::int16_t OffsetDir = 0;
  std::int16_t TxPower = 0;
  std::int16_t Talkaround = 0;
  std::int16_t RxDcsInvert = 0;
  std::int16_t RxDcsHigh = 0;
  std::int16_t Compander = 0;
  std::int16_t Spare4 = 0;
  std::int16_t TxToneMode = 0;
  std::int16_t RxToneMode = 0;
  std::int16_t TxCtcss = 0;
  std::int16_t RxCtcss = 0;
  std::int16_t TxDcs = 0;
  std::int16_t RxDcs = 0;
  std::int16_t SignalType = 0;
  std::int16_t Spare5 = 0;
  std::int16_t TwoToneEntry = 0;
  std::int16_t FiveToneEntry = 0;
  std::int16_t PttId = 0;
  std::int16_t Reverse = 0;
  std::int16_t Scrambler = 0;
  std::int16_t DtmfPttId = 0;
  std::int16_t FiveTonePttId = 0;
  std::int16_t SquelchMode = 0;
  std::int16_t DtmfCode = 0;
  std::int16_t ExtraDisplay = 0;
  std::int16_t BusyLock = 0;
  std::int16_t Spare6 = 0;
  std::int16_t PttIdDecode = 0;
  std::string ChannelCode;  // 5 chars

  bool operator==(const ChannelRecord&) const = default;
};

inline constexpr int kChannelSlots = 203;
inline constexpr int kNumberedChannels = 200;
inline constexpr std::int16_t kChannelPA = 201, kChannelPB = 202, kChannelVFO = 203;

// A channel as the grid and every message label it: "0".."199", "PA", "PB", "VFO".
inline std::string ChannelRowLabel(int channelNo) {
  switch (channelNo) {
    case kChannelPA: return "PA";
    case kChannelPB: return "PB";
    case kChannelVFO: return "VFO";
    default: return std::to_string(channelNo - 1);
  }
}

// The bandwidth items by the record's value (0 25 kHz, 1 20 kHz, 2 12.5 kHz), as the grid, the
// channel sheet and the CSV column name them.
inline std::vector<std::string> BandwidthItems() { return {"25K", "20K", "12.5K"}; }
// The same with the unit, as the channel dialogs and the report list them.
inline std::vector<std::string> BandwidthItemsWithUnit() { return {"25KHz", "20KHz", "12.5KHz"}; }

// The busy-channel lock-out items by value: off, repeater, busy. Only "off" is in the
// program's language (the caller passes it); the other two are the radio's own words.
inline std::vector<std::string> BusyLockItems(std::string off) {
  return {std::move(off), "Repeater", "Busy"};
}

// The signalling entry a channel sends, as the grid, the report and the check name it
// ("DTMF M3", "2tone 5", "5tone 12"); "" for none.
inline std::string ChannelSignallingText(const ChannelRecord& ch) {
  switch (ch.SignalType) {
    case 1: return "DTMF M" + std::to_string(ch.DtmfCode + 1);
    case 2: return "2tone " + std::to_string(ch.TwoToneEntry);
    case 3: return "5tone " + std::to_string(ch.FiveToneEntry);
    default: return {};
  }
}

}  // namespace tr716
