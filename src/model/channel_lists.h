#pragma once
// The drop-down lists of a channel whose item index is the stored value: CTCSS tones, DCS
// codes, DTMF code items and the step list of a band. Shared by the grid, the channel dialog,
// the command-line tool and the report.
#include <string>
#include <vector>

namespace tr716 {

const std::vector<std::string>& CtcssTones();     // 51 tones, "62.5" .. "254.1"
const std::vector<std::string>& DcsCodes();       // 512 codes, "000N" .. "777N"
const std::vector<std::string>& DtmfCodeItems();  // "C0" .. "C6", "CP"
// The step list of a band: "2.5K" only for band codes 2..7, then "5K" .. "50K".
std::vector<std::string> StepList(int bandCode);

}  // namespace tr716
