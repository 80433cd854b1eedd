#pragma once
// A data set with every part in use: 203 channels, the whole book, every 2-tone and 5-tone
// call, decode codes and a filled-in identity record. The report's test and benchmark print
// it whole.
#include <string>

#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"

namespace tr716::testing {

// The receive frequency text of channel n (1..203), as the report prints it.
inline std::string FullDataSetFrequency(int n) {
  return FormatFixed(430.0 + 0.0125 * (n - 1), 3, 5);
}

inline void FillFullDataSet(Workspace& ws) {
  ResetDataSet(ws);
  RadioDataSet& d = ws.Data;
  d.Channels.clear();
  for (int n = 1; n <= 203; ++n) {
    const int i = n - 1;
    ChannelRecord c = BlankChannel(n);
    c.InUse = 1;
    c.RxFreq = FrequencyField::FromRecord(ToFreqDigits(FullDataSetFrequency(n)));
    c.TxOffset = FrequencyField::FromRecord("000500000");
    c.OffsetDir = static_cast<std::int16_t>(i % 3);
    c.Name = "CH" + std::to_string(n);
    c.TxToneMode = static_cast<std::int16_t>(i % 3);
    c.RxToneMode = static_cast<std::int16_t>((i + 1) % 3);
    c.TxCtcss = static_cast<std::int16_t>(i % 50);
    c.RxDcs = static_cast<std::int16_t>((i * 5) % 512);
    c.SignalType = static_cast<std::int16_t>(i % 4);
    d.Channels.push_back(c);
  }
  d.Option.OptionList0 = 1;
  d.Option.PowerOnText = "Bench";
  for (std::size_t i = 0; i < d.CommBook.size(); ++i) {
    d.CommBook[i].code = std::to_string(10000 + i);
    d.CommBook[i].name = "N" + std::to_string(i);
  }
  for (std::size_t k = 0; k < d.FiveTone.CallList.size(); ++k) {
    auto& call = d.FiveTone.CallList[k];
    call.Empty = 0;
    call.Code = std::to_string(20000 + k);
    call.Length = static_cast<std::uint8_t>(call.Code.size());
    call.Name = "F" + std::to_string(k);
  }
  for (std::size_t k = 0; k < d.TwoTone.CallList.size(); ++k) {
    auto& call = d.TwoTone.CallList[k];
    call.Empty = 0;
    call.Tone1 = static_cast<std::uint16_t>(3000 + 10 * k);
    call.Count1 = 1;
    call.Name = "T" + std::to_string(k);
  }
  ws.Embedded.SerialNumber = "SN-0042";
  ws.Embedded.MaintenanceNote = std::string(90, 'm') + "END";
}

}  // namespace tr716::testing
