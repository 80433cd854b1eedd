/*
 * Exports the channel list as CSV and imports such a file back into channel records. Export writes
 * a header of the common columns followed by this radio's own, then one row per channel record in
 * number order. Import strips a byte-order mark and converts or checks the encoding. The first
 * line that is neither blank nor a comment is the header. Each later row goes through ReadRow,
 * whose steps fill a copy of the existing channel and stop at the first bad value. Failed rows are
 * skipped with a reason, losses are summed once per kind and column, and ApplyChannelCsv is the
 * separate step that stores the accepted records.
 */
#include "files/channel_csv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "base/latin1.h"
#include "i18n/texts.h"
#include "model/channel_list.h"
#include "model/channel_lists.h"
#include "model/channel_rules.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// ---- the columns ---------------------------------------------------------------------------

constexpr std::array<std::string_view, 21> kCommonColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// This radio's own fields. Names are shown where the channel dialog shows names; values out of
// a list are written as their number so that nothing is lost.
const std::vector<std::string> kOffOn = {"Off", "On"};
const std::vector<std::string> kBandwidths = BandwidthItems();
const std::vector<std::string> kBusyLocks = BusyLockItems("Off");
const std::vector<std::string> kSignalling = {"Off", "DTMF", "2Tone", "5Tone"};
const std::vector<std::string> kPttIdTimes = {"Off", "BOT", "EOT", "Both"};
const std::vector<std::string> kPowers = {"High", "Middle", "Low"};
constexpr std::array<std::string_view, 4> kDigitalVoiceColumns = {"URCALL", "RPT1CALL", "RPT2CALL",
                                                                  "DVCODE"};
// The index is OffsetDir: 0 no shift, 1 minus, 2 plus, the same order the export writes.
const std::vector<std::string> kShifts = {"", "-", "+"};
// DtmfCode values 0..15 are named M1..M16; ListText writes a value past a list as its number.
const std::vector<std::string> kDtmfMemories = {"M1",  "M2",  "M3",  "M4",  "M5",  "M6",
                                                "M7",  "M8",  "M9",  "M10", "M11", "M12",
                                                "M13", "M14", "M15", "M16"};

// One of this radio's fields as a column: the member read and written, the names of its values
// when it has them, and the largest value import accepts.
struct ExtraColumn {
  std::string_view name;
  std::int16_t ChannelRecord::*field;
  const std::vector<std::string>* names;  // null: a plain number
  int max;                                // the largest value the radio's byte, nibble or bit holds
};
// The order here is the order export writes after the common columns. Bandwidth is read by
// ReadModeAndStep, so ReadOwnColumns skips it.
const std::array<ExtraColumn, 16> kExtraColumns = {{
    {"Bandwidth", &ChannelRecord::Bandwidth, &kBandwidths, 2},
    {"BusyLock", &ChannelRecord::BusyLock, &kBusyLocks, 255},
    {"Scrambler", &ChannelRecord::Scrambler, &kOffOn, 255},
    {"Signalling", &ChannelRecord::SignalType, &kSignalling, 255},
    {"DtmfCode", &ChannelRecord::DtmfCode, &kDtmfMemories, 15},
    {"TwoToneEntry", &ChannelRecord::TwoToneEntry, nullptr, 255},
    {"FiveToneEntry", &ChannelRecord::FiveToneEntry, nullptr, 255},
    {"DtmfPttId", &ChannelRecord::DtmfPttId, &kPttIdTimes, 15},
    {"FiveTonePttId", &ChannelRecord::FiveTonePttId, &kPttIdTimes, 15},
    {"PttIdDecode", &ChannelRecord::PttIdDecode, &kOffOn, 1},
    {"PttId", &ChannelRecord::PttId, &kOffOn, 1},
    {"SquelchMode", &ChannelRecord::SquelchMode, nullptr, 255},
    {"Compander", &ChannelRecord::Compander, &kOffOn, 1},
    {"Talkaround", &ChannelRecord::Talkaround, &kOffOn, 1},
    {"Reverse", &ChannelRecord::Reverse, &kOffOn, 1},
    {"Display", &ChannelRecord::ExtraDisplay, nullptr, 255},
}};
// The shift a transmit-inhibited channel keeps ("off" in Duplex hides it from other programs).
constexpr std::string_view kInhibitShiftColumn = "InhibitShift";
// A header holding this column marks a file in this program's own layout (ownLayout).
constexpr std::string_view kChannelCodeColumn = "ChannelCode";

// ASCII letters only: the bytes of UTF-8 characters pass unchanged, so case is ignored only for
// ASCII.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// ---- decimal text --------------------------------------------------------------------------

// "446.00625" with decimals 5 -> 44600625. Plain digits with at most one "."; digits past
// `decimals` round half up when `round`, else they must be zero. No sign, no exponent.
std::optional<long long> ParseDecimal(std::string_view text, int decimals, bool round) {
  // Worked examples. ("446.00625", 5) gives 44600625. ("446.1", 5) gives 4461, padded to 44610000.
  // ("446.006256", 5, round) gives 44600626. ("0.125", 2, round) gives 13. ("0.125", 2, no round)
  // gives nullopt.
  if (text.empty()) return std::nullopt;
  long long value = 0;
  int integerDigits = 0, fractionDigits = 0;
  bool point = false, any = false, roundUp = false, nonZeroPast = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any = true;
    const int d = c - '0';
    if (!point) {
      // Leading zeros are skipped, so "007" reads as 7 and zeros do not count against the digit
      // limit.
      if (value == 0 && d == 0) continue;  // leading zeros
      // 12 integer digits plus at most five decimals, the most asked for in this file, stay far
      // below the long long range.
      if (++integerDigits > 12) return std::nullopt;
      value = value * 10 + d;
    } else if (fractionDigits < decimals) {
      value = value * 10 + d;
      ++fractionDigits;
    } else {
      // Only the first digit past `decimals` decides the rounding, since fractionDigits equals
      // decimals just once; "0.1249" with 2 stays 12.
      if (fractionDigits == decimals && !nonZeroPast && !roundUp) roundUp = d >= 5;
      if (d != 0) nonZeroPast = true;
      ++fractionDigits;
    }
  }
  // "." alone has no digit and fails.
  if (!any) return std::nullopt;
  if (nonZeroPast && !round) return std::nullopt;
  // Pads missing decimals with zeros: "446" with 5 becomes 44600000.
  for (int i = std::min(fractionDigits, decimals); i < decimals; ++i) value *= 10;
  if (!point && integerDigits == 0) value = 0;
  // Adding one unit may carry: "0.995" with 2 gives 99 + 1 = 100, that is 1.00.
  if (round && roundUp) ++value;
  return value;
}

// n with `decimals` digits after the point: (44600625, 5) -> "446.00625".
std::string DecimalText(long long n, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string fraction = std::to_string(n % scale);
  // Pads the fraction on the left: (44600005, 5) gives "00005", so the result reads "446.00005".
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return std::to_string(n / scale) + "." + fraction;
}

// MHz with the six decimals the exchanged layout uses; the sixth (1 Hz) is always 0.
std::string MhzText(Frequency f) { return f.Text(1) + "0"; }

// A cell in MHz, to the nearest 10 Hz.
std::optional<Frequency> MhzCell(std::string_view text) {
  // Five decimals of MHz are 10 Hz units, rounded: "446.006254" gives 44600625.
  const auto units = ParseDecimal(text, 5, true);
  return units ? std::optional(Frequency::FromUnits(*units)) : std::nullopt;
}

// Tone texts in tenths of a hertz, "162.2" -> 1622.
std::optional<int> CtcssIndex(std::string_view text) {
  // No rounding, so "162.25" fails rather than matching a tone.
  const auto tenths = ParseDecimal(text, 1, false);
  if (!tenths) return std::nullopt;
  const auto& tones = CtcssTones();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    // Each table entry is parsed the same way, so "88.5" and "88.50" both match a tone compared in
    // tenths.
    if (ParseDecimal(tones[i], 1, false) == tenths) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string CtcssText(int index) {
  // An index outside 0..50 exports as the table's first entry.
  return ItemTextAt(CtcssTones(), index > 50 || index < 0 ? 0 : index);
}

// One to three octal digits: "023" gives 2*8+3 = 19, "8" fails, "777" gives the largest, 511.
std::optional<int> DcsValue(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '7') return std::nullopt;
    v = v * 8 + (c - '0');
  }
  return v;
}

// Always three octal digits: 19 gives "023"; a value outside 0..511 writes "000".
std::string DcsText(int code) {
  if (code < 0 || code > 511) code = 0;
  std::string s;
  for (int i = 0; i < 3; ++i, code /= 8) s.insert(s.begin(), static_cast<char>('0' + code % 8));
  return s;
}

// Step names ("12.5K") in hundredths of a kilohertz.
std::optional<long long> StepHundredths(std::string_view stepName) {
  // "12.5K" gives 1250; a name without a trailing K gives nullopt and counts as no step.
  if (stepName.empty() || stepName.back() != 'K') return std::nullopt;
  return ParseDecimal(stepName.substr(0, stepName.size() - 1), 2, false);
}

// A value outside the list is written as its number, so an unnamed 7 exports as "7" and reads back
// through ListValue.
std::string ListText(const std::vector<std::string>& names, int value) {
  if (value >= 0 && value < static_cast<int>(names.size()))
    return names[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

// A name of the list (any case), or a number 0..255.
std::optional<std::int16_t> ListValue(const std::vector<std::string>* names,
                                      std::string_view text) {
  if (names) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      if (Lower((*names)[i]) == Lower(text)) return static_cast<std::int16_t>(i);
    }
  }
  // A number must be whole and at most 255 with no point; "3.0" is refused even though
  // ParseDecimal would give 3.
  const auto n = ParseDecimal(text, 0, false);
  if (!n || text.find('.') != std::string_view::npos || *n > 255) return std::nullopt;
  return static_cast<std::int16_t>(*n);
}

// ---- power ---------------------------------------------------------------------------------

// "5.0W" from hundredths of a watt.
std::string WattText(int hundredths) { return DecimalText(hundredths / 10, 1) + "W"; }

struct PowerCell {
  std::int16_t level = 0;
  bool aboveTop = false;  // more watts than the top level gives
};

// A level name (High, Middle, Mid, Low, any case) or watts ("5.0W", "50W", "0.5 w", "2"),
// watts going to the nearest level.
std::optional<PowerCell> ReadPower(std::string_view text) {
  // "mid" is an extra spelling of Middle; names are tried before watts.
  const std::string l = Lower(text);
  if (l == "mid") return PowerCell{1};
  for (std::size_t i = 0; i < kPowers.size(); ++i)
    if (Lower(kPowers[i]) == l) return PowerCell{static_cast<std::int16_t>(i)};
  std::string_view number = text;
  // A trailing W or w and the blanks before it are dropped: "0.5 w" becomes "0.5", which gives 50
  // hundredths.
  if (!number.empty() && (number.back() == 'W' || number.back() == 'w')) number.remove_suffix(1);
  while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  const auto watts = ParseDecimal(number, 2, true);
  if (!watts) return std::nullopt;
  const int high = kPowerHundredthsOfWatt[0], middle = kPowerHundredthsOfWatt[1],
            low = kPowerHundredthsOfWatt[2];
  // Halfway between neighbouring levels, on the watt scale the file uses.
  if (*watts >= (high + middle) / 2) return PowerCell{0, *watts > high};
  if (*watts >= (middle + low) / 2) return PowerCell{1};
  return PowerCell{2};
}

// ---- free text and formulas ----------------------------------------------------------------

// What a spreadsheet takes for the start of a formula.
bool StartsFormula(std::string_view cell) {
  // A first character of '=', '+', '-', '@', a tab or a carriage return.
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

// A free-text cell with a "'" in front when a spreadsheet would evaluate it, or when it already
// starts with quotes before such a character, so that UnguardFormula gives it back exactly.
std::string GuardFormula(std::string cell) {
  // "=SUM" becomes "'=SUM", "'=x" becomes "''=x", and "'abc" is unchanged, because what follows
  // its quotes does not start a formula.
  const std::size_t text = cell.find_first_not_of('\'');
  if (text != std::string::npos && StartsFormula(std::string_view(cell).substr(text)))
    cell.insert(0, 1, '\'');
  return cell;
}

std::string_view UnguardFormula(std::string_view cell) {
  const std::size_t text = cell.find_first_not_of('\'');
  // text != 0 means at least one leading quote; exactly one is removed, undoing GuardFormula:
  // "''=x" gives "'=x".
  if (text != 0 && text != std::string_view::npos && StartsFormula(cell.substr(text)))
    cell.remove_prefix(1);
  return cell;
}

// ---- CSV cells -----------------------------------------------------------------------------

std::string Quoted(std::string_view cell, char sep) {
  // Quoted when the cell holds the separator, a quote, CR or LF, or starts or ends with a blank,
  // since SplitCells trims unquoted cells; inner quotes are doubled, so a"b becomes "a""b".
  if (cell.find_first_of(std::string{sep, '"', '\r', '\n'}) == std::string_view::npos &&
      (cell.empty() || (cell.front() != ' ' && cell.back() != ' ')))
    return std::string(cell);
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The cells of one line; nullopt when a quoted cell does not close on the line.
std::optional<std::vector<std::string>> SplitCells(std::string_view line, char sep) {
  // Works on one line, as import splits the text at '\n' first, so a quoted cell cannot hold a
  // line break.
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (true) {
    std::string cell;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        cell += line[i++];
      }
      if (!closed) return std::nullopt;
      // Only blanks may follow the closing quote before the separator; `"a"b` fails the line.
      while (i < line.size() && line[i] != sep) {
        if (line[i] != ' ' && line[i] != '\t') return std::nullopt;
        ++i;
      }
      cells.push_back(std::move(cell));
    } else {
      // An unquoted cell runs to the next separator and is trimmed; any quotes inside it stay as
      // characters.
      const std::size_t end = std::min(line.find(sep, i), line.size());
      cells.emplace_back(TrimBlanks(line.substr(i, end - i)));
      i = end;
    }
    // A line ending in a separator gives an empty last cell ("a," gives "a" and ""), and an empty
    // line gives one empty cell.
    if (i >= line.size()) break;
    ++i;  // the separator
  }
  return cells;
}

// ---- one row -------------------------------------------------------------------------------

// A reason in the program's language, its places filled; the English without a lookup.
std::string Words(const TextLookup& text, const CatalogText& words, const std::string& one = {},
                  const std::string& two = {}) {
  return FillText(LangText(text, words), one, two);
}

// A data row seen through the header map. Rows are built only when cells has at least as many
// cells as the header, so every mapped index lies inside cells.
struct Row {
  const std::map<std::string, std::size_t>& columns;
  const std::vector<std::string>& cells;
  const TextLookup& text;
  std::string Words(const CatalogText& words, const std::string& one = {},
                    const std::string& two = {}) const {
    return tr716::Words(text, words, one, two);
  }
  // The trimmed cell, or nullopt when the file has no such column.
  std::optional<std::string_view> operator[](std::string_view name) const {
    // Looked up lower-cased, the form in which the header map stores names.
    const auto it = columns.find(Lower(name));
    if (it == columns.end()) return std::nullopt;
    return std::string_view(cells[it->second]);
  }
};

// What the radio cannot hold, said once per kind in the summary.
enum class Loss { Comment, Priority, DigitalVoice, PowerAboveTop };

// When error is set the row is skipped and record is unused; warnings and losses count only for
// rows that are kept.
struct RowResult {
  ChannelRecord record;
  std::optional<std::string> error;
  std::vector<std::string> warnings;
  std::vector<std::pair<Loss, std::string>> losses;  // the kind, and the column
};

// A cell as a message quotes it: at most a few dozen characters, cut on a character boundary.
std::string Excerpt(std::string_view cell) {
  // Cut at 40 bytes, moved back while the cut lands on a UTF-8 continuation byte (10xxxxxx), so no
  // character is split; an ellipsis marks the cut.
  constexpr std::size_t kQuoted = 40;
  if (cell.size() <= kQuoted) return std::string(cell);
  std::size_t cut = kQuoted;
  while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) --cut;
  return std::string(cell.substr(0, cut)) + "\u2026";
}

// Gives, for example, Power "9W": followed by the reason.
std::string Say(std::string_view column, std::string_view value, std::string_view what) {
  return std::string(column) + " \"" + Excerpt(value) + "\": " + std::string(what);
}

struct Location {
  int channelNo = 0;   // 1..203, or beyond for a number past the radio's slots
  bool named = false;  // "PA", "PB" or "VFO" rather than a number
};

// Location counts from 0 and channelNo from 1, so "0" is channel 1.
std::optional<Location> LocationOf(std::string_view text) {
  const std::string l = Lower(text);
  if (l == "pa") return Location{kChannelPA, true};
  if (l == "pb") return Location{kChannelPB, true};
  if (l == "vfo") return Location{kChannelVFO, true};
  // A point is refused here because ParseDecimal would accept "3.0".
  if (text.find('.') != std::string_view::npos) return std::nullopt;
  const auto n = ParseDecimal(text, 0, false);
  // Numbers above 99999 fail as not a location; smaller ones past the slots are caught by the
  // caller as beyond the channels.
  if (!n || *n > 99999) return std::nullopt;
  return Location{static_cast<int>(*n) + 1, false};
}

// Tones of both sides from the Tone column and the columns it uses. The sides a mode does not
// use keep the values the file gives for them, so that a channel switched back keeps its tones.
std::optional<std::string> ReadTones(const Row& row, ChannelRecord& r) {
  // Every tone column is checked before Tone is read, so a bad value fails the row even when the
  // mode does not use it.
  std::optional<int> rTone, cTone, txCode, rxCode;
  std::optional<std::pair<int, int>> polarity;
  if (const auto v = row["rToneFreq"]; v && !v->empty()) {
    if (!(rTone = CtcssIndex(*v))) return Say("rToneFreq", *v, row.Words(texts::kCsvNotATone));
  }
  if (const auto v = row["cToneFreq"]; v && !v->empty()) {
    if (!(cTone = CtcssIndex(*v))) return Say("cToneFreq", *v, row.Words(texts::kCsvNotATone));
  }
  if (const auto v = row["DtcsCode"]; v && !v->empty()) {
    if (!(txCode = DcsValue(*v))) return Say("DtcsCode", *v, row.Words(texts::kCsvNotADcsCode));
  }
  if (const auto v = row["RxDtcsCode"]; v && !v->empty()) {
    if (!(rxCode = DcsValue(*v))) return Say("RxDtcsCode", *v, row.Words(texts::kCsvNotADcsCode));
  }
  if (const auto v = row["DtcsPolarity"]; v && !v->empty()) {
    const std::string p = Lower(*v);
    if (p.size() != 2 || (p[0] != 'n' && p[0] != 'r') || (p[1] != 'n' && p[1] != 'r'))
      return Say("DtcsPolarity", *v, row.Words(texts::kCsvNotAPolarity));
    polarity = std::pair{p[0] == 'r' ? 1 : 0, p[1] == 'r' ? 1 : 0};
  }
  if (rTone) r.TxCtcss = static_cast<std::int16_t>(*rTone);
  if (cTone) r.RxCtcss = static_cast<std::int16_t>(*cTone);
  if (txCode) r.TxDcs = static_cast<std::int16_t>(*txCode);
  if (rxCode) r.RxDcs = static_cast<std::int16_t>(*rxCode);
  if (polarity) {
    r.TxDcsInvert = static_cast<std::int16_t>(polarity->first);
    r.RxDcsInvert = static_cast<std::int16_t>(polarity->second);
  }

  const auto tone = row["Tone"];
  // Without a Tone column both modes stay as they were; only the values above change.
  if (!tone) return std::nullopt;
  const std::string t = Lower(*tone);
  const auto need = [&](const std::optional<int>& v,
                        std::string_view column) -> std::optional<std::string> {
    if (v) return std::nullopt;
    return Say("Tone", *tone, row.Words(texts::kCsvNeedsValueIn, std::string(column)));
  };
  if (t.empty()) {
    r.TxToneMode = r.RxToneMode = 0;
  } else if (t == "tone") {
    if (auto e = need(rTone, "rToneFreq")) return e;
    r.TxToneMode = 1;
    r.RxToneMode = 0;
  } else if (t == "tsql") {
    // TSQL takes cToneFreq and falls back to rToneFreq; both sides get that tone.
    const auto& v = cTone ? cTone : rTone;
    if (auto e = need(v, "cToneFreq")) return e;
    r.TxCtcss = r.RxCtcss = static_cast<std::int16_t>(*v);
    r.TxToneMode = r.RxToneMode = 1;
  } else if (t == "dtcs") {
    if (auto e = need(txCode, "DtcsCode")) return e;
    // DTCS copies the transmit code to receive, so RxDtcsCode is not used for this mode.
    r.RxDcs = r.TxDcs;
    r.TxToneMode = r.RxToneMode = 2;
  } else if (t == "cross") {
    const auto cross = row["CrossMode"];
    const std::string c = cross ? Lower(*cross) : std::string();
    // "Tone->DTCS" gives tx "tone" and rx "dtcs"; "->Tone" gives no transmit tone. A missing
    // CrossMode column fails as an empty value.
    const auto arrow = c.find("->");
    if (arrow == std::string::npos)
      return Say("CrossMode", cross.value_or(""), row.Words(texts::kCsvNotACrossMode));
    const std::string tx = c.substr(0, arrow), rx = c.substr(arrow + 2);
    const auto modeOf = [](const std::string& s) -> std::optional<std::int16_t> {
      if (s.empty()) return 0;
      if (s == "tone") return 1;
      if (s == "dtcs") return 2;
      return std::nullopt;
    };
    const auto txMode = modeOf(tx), rxMode = modeOf(rx);
    if (!txMode || !rxMode) return Say("CrossMode", *cross, row.Words(texts::kCsvNotACrossMode));
    if (*txMode == 1) {
      if (auto e = need(rTone, "rToneFreq")) return e;
    }
    if (*txMode == 2) {
      if (auto e = need(txCode, "DtcsCode")) return e;
    }
    if (*rxMode == 1) {
      if (auto e = need(cTone, "cToneFreq")) return e;
    }
    if (*rxMode == 2) {
      if (auto e = need(rxCode, "RxDtcsCode")) return e;
    }
    r.TxToneMode = *txMode;
    r.RxToneMode = *rxMode;
  } else {
    return Say("Tone", *tone, row.Words(texts::kCsvNotAToneMode));
  }
  return std::nullopt;
}

// The note the export writes in Comment for PA, PB and VFO; nothing for the others.
std::string ExportComment(int channelNo) {
  if (channelNo == kChannelPA) return "PA channel";
  if (channelNo == kChannelPB) return "PB channel";
  if (channelNo == kChannelVFO) return "VFO channel";
  return {};
}

// The channel's own step when the frequency lies on it, else the largest step of the band that
// it lies on; nullopt when none does.
std::optional<std::int16_t> StepThatFits(const std::vector<std::string>& steps, long long rx,
                                         std::int16_t own) {
  // rx and the steps are both in 10 Hz units, so rx % size tests the grid. 446.00625 MHz is
  // 44600625, which fits 6.25K (625) but not 12.5K (1250), leaving 625 over.
  const auto ownSize = StepHundredths(ItemTextAt(steps, own));
  if (ownSize && *ownSize > 0 && rx % *ownSize == 0) return own;
  std::optional<std::int16_t> best;
  long long bestSize = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto size = StepHundredths(steps[i]);  // hundredths of a kHz are 10 Hz units
    // The largest fitting step wins; between equal sizes the first is kept.
    if (size && *size > bestSize && rx % *size == 0) {
      best = static_cast<std::int16_t>(i);
      bestSize = *size;
    }
  }
  return best;
}

// A name as the radio can show it: characters beyond a single byte and control characters
// become "?"; at most 7 characters.
std::string RecordName(const Row& row, std::string_view cell, std::vector<std::string>& warnings) {
  int replaced = 0;
  // Characters with no single-byte form become '?' and are counted in replaced.
  std::string name = Utf8ToLatin1Replacing(cell, '?', replaced);
  for (char& c : name) {
    const auto b = static_cast<unsigned char>(c);
    // C0 and C1 control bytes (below 0x20, and 0x7F to 0x9F) also become '?'.
    if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
      c = '?';
      ++replaced;
    }
  }
  if (replaced > 0)
    warnings.push_back(
        Say("Name", cell,
            row.Words(replaced == 1 ? texts::kCsvNameReplacedOne : texts::kCsvNameReplaced,
                      std::to_string(replaced))));
  // Cut after replacement, by bytes, which are now characters: a 9-character name loses its last
  // two.
  if (name.size() > 7) {
    warnings.push_back(Say("Name", cell, row.Words(texts::kCsvNameCut)));
    name.resize(7);
  }
  return name;
}

// Each step reads its columns into the channel; a value the radio cannot take is the row's
// error, and stops the row.
using StepError = std::optional<std::string>;

// Frequency, Duplex and Offset; rx is the receive frequency the row ends with.
StepError ReadFrequencies(const Row& row, ChannelRecord& r, bool isNew, const ModelIdentity& id,
                          std::optional<Frequency>& rx) {
  // Frequency
  rx = r.RxFreq.Value();
  // A Frequency column that is present but empty is an error. Without the column the channel keeps
  // its frequency, and a new channel fails.
  if (const auto v = row["Frequency"]) {
    if (v->empty()) return "Frequency: " + row.Words(texts::kCsvEmpty);
    rx = MhzCell(*v);
    if (!rx) return Say("Frequency", *v, row.Words(texts::kCsvNotMhz));
    // Both band limits are inclusive.
    if (*rx < id.RxLow || *rx > id.RxHigh)
      return Say("Frequency", *v, row.Words(texts::kCsvOutsideReceiveBand, id.BandText));
    r.RxFreq = *rx;
  } else if (isNew) {
    return "Frequency: " + row.Words(texts::kCsvNoFrequencyColumn);
  }

  // Duplex and Offset. Whether the transmit frequency lands in the band is the channel rules'
  // to say, once the whole row is read (an Offset without a Duplex column shifts too).
  std::optional<Frequency> offset;
  // Offset is read before Duplex so that split can use it as the transmit frequency.
  if (const auto v = row["Offset"]; v && !v->empty()) {
    if (!(offset = MhzCell(*v))) return Say("Offset", *v, row.Words(texts::kCsvNotAValueInMhz));
    if (!offset->FitsRecord()) return Say("Offset", *v, row.Words(texts::kCsvOffsetTooLarge));
  }
  if (const auto duplex = row["Duplex"]) {
    const std::string d = Lower(*duplex);
    if (d == "split") {
      if (!offset) return Say("Duplex", "split", row.Words(texts::kCsvSplitNoTransmit));
      if (!rx) return Say("Duplex", "split", row.Words(texts::kCsvSplitNoReceive));
      // For split, Offset holds the transmit frequency, which is turned into a shift and direction
      // from rx.
      const OffsetAndDirection od = OffsetFromTransmit(*rx, *offset);
      r.OffsetDir = static_cast<std::int16_t>(od.direction);
      r.TxOffset = od.offset;
      r.TxInhibit = 0;
    } else if (d == "+" || d == "-" || d.empty() || d == "off") {
      if (offset) r.TxOffset = *offset;
      if (d == "off") {
        // "off" says nothing of the shift: its own column, else the channel's (none when new).
        r.TxInhibit = 1;
        if (const auto shift = row[kInhibitShiftColumn]; shift) {
          // The match is exact: only "", "-" or "+" after trimming.
          const auto it = std::find(kShifts.begin(), kShifts.end(), std::string(*shift));
          if (it == kShifts.end())
            return Say(kInhibitShiftColumn, *shift, row.Words(texts::kCsvNotAShift));
          r.OffsetDir = static_cast<std::int16_t>(it - kShifts.begin());
        }
      } else {
        r.TxInhibit = 0;
        // The same numbering as kShifts: none 0, "-" 1, "+" 2.
        r.OffsetDir = d.empty() ? 0 : d == "-" ? 1 : 2;
      }
    } else {
      return Say("Duplex", *duplex, row.Words(texts::kCsvNotADuplex));
    }
  } else if (offset) {
    r.TxOffset = *offset;
  }

  return std::nullopt;
}

// Mode, Bandwidth and TStep.
StepError ReadModeAndStep(const Row& row, ChannelRecord& r, std::optional<Frequency> rx,
                          const ModelIdentity& id, RowResult& out) {
  // Mode says only wide or narrow: the exact bandwidth comes from its own column, else from
  // the channel while it agrees with the Mode.
  std::optional<std::int16_t> exactBandwidth;
  if (const auto v = row["Bandwidth"]; v && !v->empty()) {
    // Accepts a name or a number 0..2.
    if (!(exactBandwidth = ListValue(&kBandwidths, *v)) || *exactBandwidth > 2)
      return Say("Bandwidth", *v, row.Words(texts::kCsvNotABandwidth));
  }
  if (const auto v = row["Mode"]; v && !v->empty()) {
    const std::string m = Lower(*v);
    // With FM, the Bandwidth column wins unless it says narrow (2); otherwise the channel's value
    // is kept if not narrow. A narrow channel with Mode FM and no Bandwidth becomes 0.
    if (m == "fm")
      r.Bandwidth = exactBandwidth && *exactBandwidth != 2 ? *exactBandwidth
                    : r.Bandwidth != 2                     ? r.Bandwidth
                                                           : 0;
    else if (m == "nfm")
      r.Bandwidth = 2;
    else
      return Say("Mode", *v, row.Words(texts::kCsvNotAMode));
  } else if (exactBandwidth) {
    r.Bandwidth = *exactBandwidth;
  }

  // A step that is no step of this band matters little to the radio: one that fits is chosen.
  if (const auto v = row["TStep"]; v && !v->empty()) {
    // "12.5" gives 1250, which matches the step named "12.5K".
    const auto want = ParseDecimal(*v, 2, false);
    const auto steps = StepList(id.BandCode);
    const auto it = std::find_if(steps.begin(), steps.end(), [&](const std::string& s) {
      // A TStep that does not parse matches nothing and goes on to the fitting step.
      return want && StepHundredths(s) == want;
    });
    if (it != steps.end()) {
      r.StepIndex = static_cast<std::int16_t>(it - steps.begin());
    } else if (const auto fits =
                   rx ? StepThatFits(steps, rx->Units(), r.StepIndex) : std::nullopt) {
      r.StepIndex = *fits;
      out.warnings.push_back(Say(
          "TStep", *v, row.Words(texts::kCsvStepTaken, ItemTextAt(steps, *fits), MhzText(*rx))));
    } else {
      out.warnings.push_back(
          Say("TStep", *v, row.Words(texts::kCsvStepKept, ItemTextAt(steps, r.StepIndex))));
    }
  }
  return std::nullopt;
}

// Skip and Power.
StepError ReadSkipAndPower(const Row& row, ChannelRecord& r, RowResult& out) {
  if (const auto v = row["Skip"]) {
    const std::string s = Lower(*v);
    // "S" skips the channel; "P", priority, has no place in the radio and is noted as a loss.
    if (s == "s") {
      r.ScanSkip = 1;
    } else if (s.empty() || s == "p") {
      r.ScanSkip = 0;
      if (s == "p") out.losses.emplace_back(Loss::Priority, "Skip");
    } else {
      return Say("Skip", *v, row.Words(texts::kCsvNotASkip));
    }
  }
  // An empty Power cell keeps the channel's level.
  if (const auto v = row["Power"]; v && !v->empty()) {
    const auto p = ReadPower(*v);
    if (!p) return Say("Power", *v, row.Words(texts::kCsvNotAPower));
    r.TxPower = p->level;
    if (p->aboveTop) out.losses.emplace_back(Loss::PowerAboveTop, "Power");
  }
  return std::nullopt;
}

// tr716's own columns.
StepError ReadOwnColumns(const Row& row, ChannelRecord& r) {
  for (const ExtraColumn& x : kExtraColumns) {
    if (x.name == "Bandwidth") continue;
    const auto v = row[x.name];
    if (!v || v->empty()) continue;
    const auto value = ListValue(x.names, *v);
    // The value must fit the field: PttId takes at most 1, so "2" fails the row.
    if (!value || *value > x.max) return Say(x.name, *v, row.Words(texts::kCsvNotAFieldValue));
    r.*x.field = *value;
  }
  if (const auto v = row[kChannelCodeColumn]; v && !v->empty()) {
    std::string code(*v);
    // Up to five hex digits, upper-cased and then padded on the right with '0': "1a" becomes
    // "1A000".
    const bool hex =
        code.size() <= 5 && std::all_of(code.begin(), code.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        });
    if (!hex) return Say(kChannelCodeColumn, *v, row.Words(texts::kCsvNotAChannelCode));
    for (char& c : code) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    code.resize(5, '0');
    r.ChannelCode = code;
  }

  return std::nullopt;
}

// Name, and what the radio cannot keep: Comment and the digital-voice columns.
void ReadNameAndNotes(const Row& row, ChannelRecord& r, bool ownLayout, RowResult& out) {
  if (const auto v = row["Name"]) {
    // The guard quote an export added is removed before the name is stored.
    std::string name = RecordName(row, UnguardFormula(*v), out.warnings);
    if (name.size() < 7) name.push_back('\0');  // as a read of the radio gives it
    r.Name = name;
  }
  if (const auto v = row["Comment"]; v && !v->empty()) {
    // In this program's own layout, the PA, PB and VFO notes that export wrote are not losses.
    if (!(ownLayout && UnguardFormula(*v) == ExportComment(r.ChannelNo)))
      out.losses.emplace_back(Loss::Comment, "Comment");
  }
  for (std::string_view column : kDigitalVoiceColumns) {
    if (const auto v = row[column]; v && !v->empty())
      out.losses.emplace_back(Loss::DigitalVoice, std::string(column));
  }
}

// r is a copy that the steps fill, so the caller's base channel is unchanged when a step fails.
RowResult ReadRow(const Row& row, ChannelRecord r, bool isNew, bool ownLayout,
                  const ModelIdentity& id) {
  RowResult out;
  std::optional<Frequency> rx;
  StepError error = ReadFrequencies(row, r, isNew, id, rx);
  // SetDcsHighBits runs only after the tones were read without error.
  if (!error && !(error = ReadTones(row, r))) SetDcsHighBits(r);
  if (!error) error = ReadModeAndStep(row, r, rx, id, out);
  if (!error) error = ReadSkipAndPower(row, r, out);
  if (!error) error = ReadOwnColumns(row, r);
  if (error) {
    out.error = std::move(error);
    return out;
  }
  // Name and notes are read only once no step failed, so a skipped row gives no name warnings.
  ReadNameAndNotes(row, r, ownLayout, out);
  r.InUse = 1;
  // The whole record is checked last, against the band; its reason becomes the row's error.
  if (const auto problem = ChannelValuesProblem(r, id, ReceiveBand::Holds, row.text)) {
    out.error = problem->reason;
    return out;
  }
  out.record = std::move(r);
  return out;
}

std::string LossText(const TextLookup& text, Loss loss) {
  switch (loss) {
    case Loss::Comment: return Words(text, texts::kCsvLossComment);
    case Loss::Priority: return Words(text, texts::kCsvLossPriority);
    case Loss::DigitalVoice: return Words(text, texts::kCsvLossDigitalVoice);
    case Loss::PowerAboveTop:
      // Names the top level's watts in the message.
      return Words(text, texts::kCsvLossPower, WattText(kPowerHundredthsOfWatt[0]));
  }
  return {};
}

// Records compared the way a user sees them: texts by their value, not their padding.
bool SameChannel(ChannelRecord a, ChannelRecord b) {
  // Parameters taken by value, so the trimming touches only these copies; a channel whose fields
  // differ only in padding is not reported as changed.
  for (ChannelRecord* r : {&a, &b}) {
    r->Name = TrimFixed(r->Name);
    r->RxFreq = FrequencyField::FromRecord(TrimFixed(r->RxFreq.Record()));
    r->TxOffset = FrequencyField::FromRecord(TrimFixed(r->TxOffset.Record()));
    r->ChannelCode = TrimFixed(r->ChannelCode);
  }
  return a == b;
}

}  // namespace

// ---- export --------------------------------------------------------------------------------

std::string WriteChannelCsv(const RadioDataSet& data, const ModelIdentity& id) {
  constexpr char sep = ',';
  std::string out;
  // Each line ends in CRLF; cells are quoted only when Quoted finds a need.
  const auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) out += sep;
      out += Quoted(cells[i], sep);
    }
    out += "\r\n";
  };
  // The header order must match the cells below: common columns, the extra ones, ChannelCode, then
  // InhibitShift.
  std::vector<std::string> header(kCommonColumns.begin(), kCommonColumns.end());
  for (const ExtraColumn& x : kExtraColumns) header.emplace_back(x.name);
  header.emplace_back(kChannelCodeColumn);
  header.emplace_back(kInhibitShiftColumn);
  line(header);

  const auto steps = StepList(id.BandCode);
  // Slots are walked in number order; a number with no record writes no row.
  for (int no = 1; no <= kChannelSlots; ++no) {
    const auto it = std::find_if(data.Channels.begin(), data.Channels.end(),
                                 [&](const ChannelRecord& c) { return c.ChannelNo == no; });
    if (it == data.Channels.end()) continue;
    const ChannelRecord& c = *it;
    const auto rx = c.RxFreq.Value();
    const Frequency offset = c.TxOffset.Value().value_or(Frequency{});

    std::string duplex, shift;
    const std::string offsetDir = c.OffsetDir == 1 ? "-" : c.OffsetDir == 2 ? "+" : "";
    // An inhibited channel writes Duplex "off" and keeps its direction in InhibitShift, where
    // import reads it back.
    if (c.TxInhibit) {
      duplex = "off";
      shift = offsetDir;
    } else {
      duplex = offsetDir;
    }

    // Modes other than 1 and 2 export as no tone.
    const int txMode = c.TxToneMode == 1 || c.TxToneMode == 2 ? c.TxToneMode : 0;
    const int rxMode = c.RxToneMode == 1 || c.RxToneMode == 2 ? c.RxToneMode : 0;
    std::string tone, cross = "Tone->Tone";
    std::string rTone = CtcssText(c.TxCtcss), cTone = CtcssText(c.RxCtcss);
    std::string txCode = DcsText(c.TxDcs), rxCode = DcsText(c.RxDcs);
    if (txMode == 0 && rxMode == 0) {
    } else if (txMode == 1 && rxMode == 0) {
      // cToneFreq keeps the idle receive tone: other programs write "Tone" so, and read it back.
      tone = "Tone";
    } else if (txMode == 1 && rxMode == 1 && c.TxCtcss == c.RxCtcss) {
      tone = "TSQL";
    } else if (txMode == 2 && rxMode == 2 && c.TxDcs == c.RxDcs) {
      tone = "DTCS";
    } else {
      // Indexed by mode: transmit DTCS and receive Tone gives "DTCS->Tone"; transmit none and
      // receive Tone gives "->Tone".
      static constexpr const char* kModeNames[] = {"", "Tone", "DTCS"};
      tone = "Cross";
      cross = std::string(kModeNames[txMode]) + "->" + kModeNames[rxMode];
    }
    const std::string polarity =
        std::string(c.TxDcsInvert ? "R" : "N") + (c.RxDcsInvert ? "R" : "N");

    // The step name is written in kHz with two decimals: "12.5K" gives "12.50".
    const auto step = StepHundredths(ItemTextAt(steps, c.StepIndex));
    // Location is the number minus 1. A power of 3 writes Low's watts, and other values are
    // clamped to 0..2.
    std::vector<std::string> cells = {
        std::to_string(no - 1),
        GuardFormula(Latin1ToUtf8(TrimFixed(c.Name))),
        rx ? MhzText(*rx) : std::string(),
        duplex,
        MhzText(offset),
        tone,
        rTone,
        cTone,
        txCode,
        polarity,
        rxCode,
        cross,
        c.Bandwidth == 2 ? "NFM" : "FM",
        step ? DecimalText(*step, 2) : std::string(),
        c.ScanSkip ? "S" : "",
        WattText(kPowerHundredthsOfWatt[std::clamp<int>(c.TxPower == 3 ? 2 : c.TxPower, 0, 2)]),
        GuardFormula(ExportComment(no)),
        "",
        "",
        "",
        ""};
    // Fields with names write a name; others, and values past a list, write a number.
    for (const ExtraColumn& x : kExtraColumns) {
      const int v = c.*x.field;
      cells.push_back(x.names ? ListText(*x.names, v) : std::to_string(v));
    }
    cells.push_back(TrimFixed(c.ChannelCode));
    cells.push_back(shift);
    line(cells);
  }
  return out;
}

// ---- import --------------------------------------------------------------------------------

Result<ChannelCsvImport> ReadChannelCsv(std::string_view input, const RadioDataSet& data,
                                        const ModelIdentity& id, const ChannelCsvOptions& options) {
  const TextLookup& text = options.text;
  // Whole-file failures; row failures are only skipped.
  const auto refuse = [&](std::string why) {
    return MakeError(Words(text, texts::kCsvNotAChannelList), std::move(why));
  };
  const auto atLine = [&](int lineNo, std::string why) {
    return Words(text, texts::kCsvLine, std::to_string(lineNo)) + ": " + why;
  };
  // A UTF-8 byte-order mark is dropped before decoding.
  if (input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
  std::string converted;
  if (options.encoding == CsvEncoding::Windows1252) {
    converted = Windows1252ToUtf8(input);
    input = converted;
  } else if (const auto bad = FirstNonUtf8(input)) {
    // The line of the first bad byte is the count of '\n' before it, plus 1.
    const auto line =
        std::count(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(*bad), '\n') + 1;
    return refuse(Words(text, texts::kCsvNotUtf8, std::to_string(line)));
  }
  const std::string_view csv = input;

  ChannelCsvImport result;
  std::map<std::string, std::size_t> columns;
  std::size_t columnCount = 0;
  char sep = ',';
  bool haveHeader = false;
  std::map<int, int> lineOfChannel;
  // A copy the rows are compared against; data itself is left as it is.
  std::vector<ChannelRecord> current = data.Channels;
  struct LossSeen {
    int firstLine = 0;
    int rows = 0;
  };
  std::map<std::pair<Loss, std::string>, LossSeen> losses;

  int lineNo = 0;
  std::size_t pos = 0;
  // With `<=`, a last line without '\n' is still read; a trailing '\n' gives a final empty line,
  // which ends the loop through the break.
  while (pos <= csv.size()) {
    const std::size_t end = std::min(csv.find('\n', pos), csv.size());
    std::string_view line = csv.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    // Blank lines and lines starting with '#' are skipped before and after the header.
    if (trimmed.empty() || trimmed.front() == '#') {
      if (end == csv.size()) break;
      continue;
    }

    if (!haveHeader) {
      // Counted in the header line only: "a;b,c;d" has 3 semicolons against 1 comma and gives ';'.
      // A tie gives ','.
      const auto commas = std::count(line.begin(), line.end(), ',');
      const auto semicolons = std::count(line.begin(), line.end(), ';');
      sep = semicolons > commas ? ';' : ',';
      const auto cells = SplitCells(line, sep);
      if (!cells) return refuse(atLine(lineNo, Words(text, texts::kCsvQuoteNotClosed)));
      for (std::size_t i = 0; i < cells->size(); ++i) {
        const std::string name = Lower((*cells)[i]);
        // Header cells that are empty are ignored, so their columns cannot be read.
        if (name.empty()) continue;
        // Names are compared lower-cased, so "Name" and "NAME" count as the same column twice.
        if (!columns.emplace(name, i).second)
          return refuse(atLine(lineNo, Words(text, texts::kCsvColumnTwice, Excerpt((*cells)[i]))));
      }
      if (!columns.contains("location"))
        return refuse(atLine(lineNo, Words(text, texts::kCsvNoLocationColumn)));
      // Includes unnamed cells; rows with more cells are read and the extra ones ignored.
      columnCount = cells->size();
      result.ownLayout = columns.contains(Lower(kChannelCodeColumn));
      haveHeader = true;
      if (end == csv.size()) break;
      continue;
    }

    const auto skip = [&](std::string why) { result.skipped.push_back({lineNo, std::move(why)}); };
    const auto cells = SplitCells(line, sep);
    const bool allEmpty = cells && std::all_of(cells->begin(), cells->end(),
                                               [](const std::string& c) { return c.empty(); });
    if (allEmpty) {
      // What spreadsheets leave below a table: nothing to say.
    } else if (!cells) {
      skip(Words(text, texts::kCsvQuoteNotClosed));
    } else if (cells->size() < columnCount) {
      skip(Words(text, texts::kCsvCellCount, std::to_string(cells->size()),
                 std::to_string(columnCount)));
    } else {
      const Row row{columns, *cells, text};
      // The header was refused without a Location column, so this cell always exists.
      const std::string_view locationText = *row["Location"];
      const auto location = LocationOf(locationText);
      // Special means past the numbered channels but within the slots: the places of PA, PB and
      // VFO.
      const bool special = location && location->channelNo > kNumberedChannels &&
                           location->channelNo <= kChannelSlots;
      if (!location) {
        skip(Say("Location", locationText, row.Words(texts::kCsvNotALocation)));
      } else if (location->channelNo > kChannelSlots ||
                 (special && !location->named && !result.ownLayout && !options.foreignSpecials)) {
        if (special) result.heldSpecials.push_back(lineNo);
        skip("Location " + Excerpt(locationText) + ": " + row.Words(texts::kCsvBeyondChannels) +
             (special ? "; " + row.Words(texts::kCsvSpecialsHeld) : ""));
      } else if (const auto seen = lineOfChannel.find(location->channelNo);
                 seen != lineOfChannel.end()) {
        skip("Location " + ChannelRowLabel(location->channelNo) + " " +
             row.Words(texts::kCsvAlreadyOnLine, std::to_string(seen->second)));
      } else {
        const int number = location->channelNo;
        const auto existing =
            std::find_if(current.begin(), current.end(),
                         [&](const ChannelRecord& c) { return c.ChannelNo == number; });
        // A missing record or one not in use counts as new and must bring its own Frequency.
        const bool isNew = existing == current.end() || existing->InUse != 1;
        ChannelRecord base = existing != current.end() ? *existing : BlankChannel(number);
        base.ChannelNo = static_cast<std::int16_t>(number);
        if (isNew) base.Name = std::string(1, '\0');  // an empty name as a read gives it
        RowResult r = ReadRow(row, base, isNew, result.ownLayout, id);
        if (r.error) {
          skip(std::move(*r.error));
        } else {
          lineOfChannel.emplace(number, lineNo);
          for (std::string& w : r.warnings) result.warnings.push_back({lineNo, std::move(w)});
          for (const auto& loss : r.losses) {
            LossSeen& seen = losses[loss];
            if (seen.rows++ == 0) seen.firstLine = lineNo;
          }
          // An absent record is Added, and a record not in use that changes is also Added; a kept
          // record that is the same is not listed.
          if (existing == current.end())
            result.changes.push_back({r.record.ChannelNo, CsvChangeKind::Added});
          else if (!SameChannel(*existing, r.record))
            result.changes.push_back(
                {r.record.ChannelNo, isNew ? CsvChangeKind::Added : CsvChangeKind::Changed});
          result.channels.push_back(std::move(r.record));
        }
      }
    }
    if (end == csv.size()) break;
  }
  if (!haveHeader) return refuse(Words(text, texts::kCsvNoHeader));

  // Once per column, at the line where it first occurs.
  std::vector<CsvRowProblem> summary;
  // The map keeps one entry per kind and column, with its first line and row count.
  for (const auto& [key, seen] : losses) {
    const std::string rows = Words(text, seen.rows == 1 ? texts::kCsvRowsOne : texts::kCsvRows,
                                   std::to_string(seen.rows));
    summary.push_back({seen.firstLine, key.second + ": " + LossText(text, key.first) + " " + rows});
  }
  result.warnings.insert(result.warnings.end(), summary.begin(), summary.end());
  // Stable, so on one line the row's own warnings stay ahead of the summaries appended after them.
  std::stable_sort(result.warnings.begin(), result.warnings.end(),
                   [](const CsvRowProblem& a, const CsvRowProblem& b) { return a.line < b.line; });
  return result;
}

// Replaces records by channel number; a new one is added only while the list has fewer than
// kChannelSlots records.
void ApplyChannelCsv(RadioDataSet& data, const ChannelCsvImport& import) {
  for (const ChannelRecord& rec : import.channels) {
    const auto it =
        std::find_if(data.Channels.begin(), data.Channels.end(),
                     [&](const ChannelRecord& c) { return c.ChannelNo == rec.ChannelNo; });
    if (it != data.Channels.end())
      *it = rec;
    else if (data.Channels.size() < static_cast<std::size_t>(kChannelSlots))
      data.Channels.push_back(rec);
  }
}

}  // namespace tr716
