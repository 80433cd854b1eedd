/*
 * Holds the fourteen tone standards as one fixed table in list order and answers lookups on it by
 * position and by name. StandardInfoText builds the editor's text from an entry found through
 * ToneStandardIndex. That lookup is an exact, case-sensitive comparison of the whole name, so a
 * name that differs only in case or spacing finds nothing. A position that is out of range falls
 * back to the first entry.
 */
#include "signalling/tone_standards.h"

#include "base/hex.h"

namespace tr716 {

namespace {

// Frequencies by digit 0..9, A..F, as they are shown (never computed with).
constexpr std::array<ToneStandard, kToneStandardCount> kStandards = {{
    {"ZVEI1",
     70,
     true,
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810",
      "970", "885", "2600", "680"}},
    {"ZVEI2",
     70,
     false,
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810",
      "740", "680", "970", "2600"}},
    {"ZVEI3",
     70,
     true,
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "",
      "", "2400", ""}},
    {"PZVEI",
     70,
     false,
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810",
      "2800", "885", "2600", "680"}},
    {"DZVEI",
     70,
     false,
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885",
      "740", "2600", "885", "2400", "680"}},
    {"PDZVEI",
     70,
     false,
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886",
      "2600", "856", "2400", ""}},
    {"CCIR1",
     100,
     false,
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930",
      "2247", "991", "2110", "1055"}},
    {"CCIR2",
     70,
     false,
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930",
      "2247", "991", "2110", "1055"}},
    {"PCCIR",
     100,
     false,
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930",
      "2400", "991", "2110", ""}},
    {"EEA",
     40,
     false,
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930",
      "2400", "991", "2110", "2247"}},
    {"EURO SIGNAL",
     100,
     true,
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "",
      "", "", "", "1062.9", ""}},
    {"NATEL",
     70,
     true,
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571",
      "2205", "2437", "1805", "2694"}},
    {"MODAT",
     40,
     true,
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5",
      "1987.5", "", "", "", "", "487.5", ""}},
    {"CCITT",
     70,
     true,
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0",
      "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}},
}};

}  // namespace

const std::array<ToneStandard, kToneStandardCount>& ToneStandards() { return kStandards; }

// Linear scan that returns the first exact match. For example, "CCIR2" gives 7 and "ccir2" gives
// -1.
int ToneStandardIndex(std::string_view name) {
  for (std::size_t i = 0; i < kStandards.size(); ++i)
    if (kStandards[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view ToneStandardName(int index) {
  // Any position outside 0..13, such as -1, 14 or 255, reads as position 0, so the name given is
  // "ZVEI1".
  if (index < 0 || index >= static_cast<int>(kStandards.size())) index = 0;
  return kStandards[static_cast<std::size_t>(index)].name;
}

std::string StandardInfoText(std::string_view name, const StandardInfoLabels& labels) {
  constexpr const char* kEol = "\r\n";
  // The heading lines are built before the lookup, so an unknown name still returns them and
  // nothing more.
  std::string text = std::string(name) + kEol + labels.frequency + "(Hz)" + kEol;
  const int index = ToneStandardIndex(name);
  if (index < 0) return text;
  const ToneStandard& s = kStandards[static_cast<std::size_t>(index)];
  // There is one line for each of the sixteen digits. A digit with no frequency (an empty text)
  // gives a line that ends in the space after the digit, for example the A..D lines of EURO
  // SIGNAL.
  for (std::size_t d = 0; d < 16; ++d)
    text += std::string(1, HexDigit(d)) + " " + std::string(s.frequencies[d]) + kEol;
  // The default length is printed as an integer. For CCIR1 the line is "<length>(ms) 100", and for
  // EEA it ends in "40".
  text += labels.length + "(ms) " + std::to_string(s.defaultLengthMs) + kEol;
  text += labels.group + " A" + kEol;
  // Only the entries flagged true get the last line: ZVEI1, ZVEI3, EURO SIGNAL, NATEL, MODAT and
  // CCITT.
  if (s.showsRepeatTone) text += labels.repeat + " E" + kEol;
  return text;
}

}  // namespace tr716
