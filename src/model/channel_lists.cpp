/*
 * Builds the shared item lists once as function-local statics and turns a channel's stored indexes
 * and frequencies into display text through them, with TransmitFromOffset supplying the shifted
 * frequency.
 */
#include "model/channel_lists.h"

#include <cstdio>

#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/value_encodings.h"

namespace tr716 {

const std::vector<std::string>& CtcssTones() {
  static const std::vector<std::string> tones = {
      "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
      "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
      "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
      "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
      "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
      "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
  return tones;
}

const std::vector<std::string>& DcsCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> list;
    for (int i = 0; i < 512; ++i) {
      char buf[8];
      // Three octal digits and "N": 19 gives "023N", 511 gives "777N"; the eight-byte buffer holds
      // these five characters with the NUL.
      std::snprintf(buf, sizeof buf, "%03oN", static_cast<unsigned>(i));
      list.emplace_back(buf);
    }
    return list;
  }();
  return codes;
}

const std::vector<std::string>& DtmfCodeItems() {
  static const std::vector<std::string> items = {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "CP"};
  return items;
}

std::vector<std::string> StepList(int bandCode) {
  std::vector<std::string> list;
  for (std::size_t i = 0; i < kStepNames.size(); ++i) {
    // Without 2.5 kHz the list starts at "5K", so each item sits one position before its place in
    // kStepNames.
    if (i == 0 && !(bandCode >= 2 && bandCode <= 7)) continue;  // 2.5 kHz only on those bands
    list.emplace_back(kStepNames[i]);
  }
  return list;
}

std::string ToneText(int mode, int ctcss, int dcs, int inverted) {
  switch (mode) {
    case 1: return ItemTextAt(CtcssTones(), ctcss > 50 ? 0 : ctcss);
    case 2: {
      std::string code = ItemTextAt(DcsCodes(), dcs > 511 ? 0 : dcs);
      // Only the trailing N is swapped: DCS index 19 with inverted 1 gives "D023I".
      if (inverted >= 1 && !code.empty() && code.back() == 'N') code.back() = 'I';
      return "D" + code;
    }
    default: return {};
  }
}

std::optional<Frequency> TransmitFrequency(const ChannelRecord& ch) {
  const auto rx = ch.RxFreq.Value();
  if (!rx) return std::nullopt;
  // An offset that is not a frequency reaches TransmitFromOffset as nullopt, which gives back rx.
  return TransmitFromOffset(*rx, ch.TxOffset.Value(), ch.OffsetDir);
}

}  // namespace tr716
