#pragma once
// The drop-down lists of a channel whose item index is the stored value: CTCSS tones, DCS
// codes, DTMF code items and the step list of a band. Shared by the grid, the channel dialog,
// the command-line tool and the report.
#include <optional>
#include <string>
#include <vector>

#include "model/channel_record.h"
#include "model/frequency.h"

namespace tr716 {

const std::vector<std::string>& CtcssTones();     // 51 tones, "62.5" .. "254.1"
const std::vector<std::string>& DcsCodes();       // 512 codes, "000N" .. "777N"
const std::vector<std::string>& DtmfCodeItems();  // "C0" .. "C6", "CP"
// The step list of a band: "2.5K" only for band codes 2..7, then "5K" .. "50K".
std::vector<std::string> StepList(int bandCode);

// A decode or encode tone as the grid and the report show it: the CTCSS tone ("88.5"), the DCS
// code with its inversion ("D023N", "D023I"), or "" for no tone. Indices out of their list
// show its first item.
std::string ToneText(int mode, int ctcss, int dcs, int inverted);

// The transmit frequency of a channel: the receive frequency minus ("-") or plus ("+") the
// offset, else the receive frequency (also when the offset field is not a frequency).
// nullopt when the channel has no receive frequency or its field is not one.
std::optional<Frequency> TransmitFrequency(const ChannelRecord& ch);

}  // namespace tr716
