#pragma once
// The decoded configuration of a radio: what a data file stores.
#include <array>
#include <cstdint>
#include <vector>

#include "model/channel_record.h"
#include "model/option_records.h"
#include "signalling/signalling_records.h"

namespace tr716 {

struct RadioDataSet {
  std::int16_t BandCode = 49;
  DTMFRecord Dtmf;
  TwoToneRecord TwoTone;
  FiveToneRecord FiveTone;
  OptionRecord Option;
  ScanRecord Scan;
  AlertRecord Alert;
  std::array<CommBookEntry, kCommBookEntries> CommBook{};
  std::uint8_t DecodeTime = 2;        // the 5-tone byte written to image offset 820
  std::uint8_t MonitorLock = 0;       // image 560 bit 6
  std::uint8_t BandSwitchUnlock = 0;  // image 560 bit 7
  // The channel list; its size is the channel count (0..203).
  std::vector<ChannelRecord> Channels;
};

}  // namespace tr716
