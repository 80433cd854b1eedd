#include "files/channel_csv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "base/latin1.h"
#include "model/channel_list.h"
#include "model/channel_lists.h"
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
const std::vector<std::string> kBandwidths = {"25K", "20K", "12.5K"};
const std::vector<std::string> kBusyLocks = {"Off", "Repeater", "Busy"};
const std::vector<std::string> kSignalling = {"Off", "DTMF", "2Tone", "5Tone"};
const std::vector<std::string> kPttIdTimes = {"Off", "BOT", "EOT", "Both"};
const std::vector<std::string> kPowers = {"High", "Middle", "Low"};
const std::vector<std::string> kShifts = {"", "-", "+"};
const std::vector<std::string> kDtmfMemories = {"M1",  "M2",  "M3",  "M4",  "M5",  "M6",
                                                "M7",  "M8",  "M9",  "M10", "M11", "M12",
                                                "M13", "M14", "M15", "M16"};

struct ExtraColumn {
  std::string_view name;
  std::int16_t ChannelRecord::*field;
  const std::vector<std::string>* names;  // null: a plain number
  int max;                                // the largest value the radio's byte, nibble or bit holds
};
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
constexpr std::string_view kChannelCodeColumn = "ChannelCode";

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
      if (value == 0 && d == 0) continue;  // leading zeros
      if (++integerDigits > 12) return std::nullopt;
      value = value * 10 + d;
    } else if (fractionDigits < decimals) {
      value = value * 10 + d;
      ++fractionDigits;
    } else {
      if (fractionDigits == decimals && !nonZeroPast && !roundUp) roundUp = d >= 5;
      if (d != 0) nonZeroPast = true;
      ++fractionDigits;
    }
  }
  if (!any) return std::nullopt;
  if (nonZeroPast && !round) return std::nullopt;
  for (int i = std::min(fractionDigits, decimals); i < decimals; ++i) value *= 10;
  if (!point && integerDigits == 0) value = 0;
  if (round && roundUp) ++value;
  return value;
}

// n with `decimals` digits after the point: (44600625, 5) -> "446.00625".
std::string DecimalText(long long n, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string fraction = std::to_string(n % scale);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return std::to_string(n / scale) + "." + fraction;
}

// The record form ("044600625", or shorter with the rest taken as zeros) in 10 Hz units.
std::optional<long long> RecordUnits(std::string_view recordForm) {
  const std::string v = TrimFixed(recordForm);
  if (v.empty() || v.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  for (std::size_t i = v.size(); i < 9; ++i) n *= 10;
  return n;
}

std::string UnitsToRecord(long long units) {
  std::string s = std::to_string(units);
  s.insert(0, 9 - std::min<std::size_t>(9, s.size()), '0');
  return s;
}

// MHz with six decimals from 10 Hz units.
std::string MhzText(long long units) { return DecimalText(units * 10, 6); }

long long LimitUnits(double mhz) { return std::llround(mhz * 100000.0); }

// Tone texts in tenths of a hertz, "162.2" -> 1622.
std::optional<int> CtcssIndex(std::string_view text) {
  const auto tenths = ParseDecimal(text, 1, false);
  if (!tenths) return std::nullopt;
  const auto& tones = CtcssTones();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (ParseDecimal(tones[i], 1, false) == tenths) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string CtcssText(int index) {
  return ItemTextAt(CtcssTones(), index > 50 || index < 0 ? 0 : index);
}

std::optional<int> DcsValue(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '7') return std::nullopt;
    v = v * 8 + (c - '0');
  }
  return v;
}

std::string DcsText(int code) {
  if (code < 0 || code > 511) code = 0;
  std::string s;
  for (int i = 0; i < 3; ++i, code /= 8) s.insert(s.begin(), static_cast<char>('0' + code % 8));
  return s;
}

// Step names ("12.5K") in hundredths of a kilohertz.
std::optional<long long> StepHundredths(std::string_view stepName) {
  if (stepName.empty() || stepName.back() != 'K') return std::nullopt;
  return ParseDecimal(stepName.substr(0, stepName.size() - 1), 2, false);
}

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
  const auto n = ParseDecimal(text, 0, false);
  if (!n || text.find('.') != std::string_view::npos || *n > 255) return std::nullopt;
  return static_cast<std::int16_t>(*n);
}

// ---- record texts are Latin-1, CSV texts UTF-8 ---------------------------------------------

// ---- CSV cells -----------------------------------------------------------------------------

std::string Quoted(std::string_view cell, char sep) {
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
      while (i < line.size() && line[i] != sep) {
        if (line[i] != ' ' && line[i] != '\t') return std::nullopt;
        ++i;
      }
      cells.push_back(std::move(cell));
    } else {
      const std::size_t end = std::min(line.find(sep, i), line.size());
      cells.emplace_back(TrimBlanks(line.substr(i, end - i)));
      i = end;
    }
    if (i >= line.size()) break;
    ++i;  // the separator
  }
  return cells;
}

// ---- one row -------------------------------------------------------------------------------

struct Row {
  const std::map<std::string, std::size_t>& columns;
  const std::vector<std::string>& cells;
  // The trimmed cell, or nullopt when the file has no such column.
  std::optional<std::string_view> operator[](std::string_view name) const {
    const auto it = columns.find(Lower(name));
    if (it == columns.end()) return std::nullopt;
    return std::string_view(cells[it->second]);
  }
};

struct RowResult {
  ChannelRecord record;
  std::optional<std::string> error;
  std::optional<std::string> note;
};

std::string Say(std::string_view column, std::string_view value, std::string_view what) {
  return std::string(column) + " \"" + std::string(value) + "\": " + std::string(what);
}

std::optional<int> LocationNumber(std::string_view text) {
  const std::string l = Lower(text);
  if (l == "pa") return kChannelPA;
  if (l == "pb") return kChannelPB;
  if (l == "vfo") return kChannelVFO;
  if (text.find('.') != std::string_view::npos) return std::nullopt;
  const auto n = ParseDecimal(text, 0, false);
  if (!n || *n > 202) return std::nullopt;
  return static_cast<int>(*n) + 1;
}

// Tones of both sides from the Tone column and the columns it uses. The sides a mode does not
// use keep the values the file gives for them, so that a channel switched back keeps its tones.
std::optional<std::string> ReadTones(const Row& row, ChannelRecord& r) {
  std::optional<int> rTone, cTone, txCode, rxCode;
  std::optional<std::pair<int, int>> polarity;
  if (const auto v = row["rToneFreq"]; v && !v->empty()) {
    if (!(rTone = CtcssIndex(*v))) return Say("rToneFreq", *v, "not a tone of this radio");
  }
  if (const auto v = row["cToneFreq"]; v && !v->empty()) {
    if (!(cTone = CtcssIndex(*v))) return Say("cToneFreq", *v, "not a tone of this radio");
  }
  if (const auto v = row["DtcsCode"]; v && !v->empty()) {
    if (!(txCode = DcsValue(*v))) return Say("DtcsCode", *v, "not a DCS code");
  }
  if (const auto v = row["RxDtcsCode"]; v && !v->empty()) {
    if (!(rxCode = DcsValue(*v))) return Say("RxDtcsCode", *v, "not a DCS code");
  }
  if (const auto v = row["DtcsPolarity"]; v && !v->empty()) {
    const std::string p = Lower(*v);
    if (p.size() != 2 || (p[0] != 'n' && p[0] != 'r') || (p[1] != 'n' && p[1] != 'r'))
      return Say("DtcsPolarity", *v, "not NN, NR, RN or RR");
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
  if (!tone) return std::nullopt;
  const std::string t = Lower(*tone);
  const auto need = [&](const std::optional<int>& v,
                        std::string_view column) -> std::optional<std::string> {
    if (v) return std::nullopt;
    return Say("Tone", *tone, "needs a value in " + std::string(column));
  };
  if (t.empty()) {
    r.TxToneMode = r.RxToneMode = 0;
  } else if (t == "tone") {
    if (auto e = need(rTone, "rToneFreq")) return e;
    r.TxToneMode = 1;
    r.RxToneMode = 0;
  } else if (t == "tsql") {
    const auto& v = cTone ? cTone : rTone;
    if (auto e = need(v, "cToneFreq")) return e;
    r.TxCtcss = r.RxCtcss = static_cast<std::int16_t>(*v);
    r.TxToneMode = r.RxToneMode = 1;
  } else if (t == "dtcs") {
    if (auto e = need(txCode, "DtcsCode")) return e;
    r.RxDcs = r.TxDcs;
    r.TxToneMode = r.RxToneMode = 2;
  } else if (t == "cross") {
    const auto cross = row["CrossMode"];
    const std::string c = cross ? Lower(*cross) : std::string();
    const auto arrow = c.find("->");
    if (arrow == std::string::npos) return Say("CrossMode", cross.value_or(""), "not a cross mode");
    const std::string tx = c.substr(0, arrow), rx = c.substr(arrow + 2);
    const auto modeOf = [](const std::string& s) -> std::optional<std::int16_t> {
      if (s.empty()) return 0;
      if (s == "tone") return 1;
      if (s == "dtcs") return 2;
      return std::nullopt;
    };
    const auto txMode = modeOf(tx), rxMode = modeOf(rx);
    if (!txMode || !rxMode) return Say("CrossMode", *cross, "not a cross mode");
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
    return Say("Tone", *tone, "not \"\", Tone, TSQL, DTCS or Cross");
  }
  return std::nullopt;
}

RowResult ReadRow(const Row& row, ChannelRecord r, bool isNew, const ModelIdentity& id) {
  RowResult out;
  const auto fail = [&](std::string text) {
    out.error = std::move(text);
    return out;
  };

  // Frequency
  std::optional<long long> rx = RecordUnits(r.RxFreq);
  if (const auto v = row["Frequency"]) {
    if (v->empty()) return fail("Frequency: empty");
    rx = ParseDecimal(*v, 5, true);
    if (!rx) return fail(Say("Frequency", *v, "not a frequency in MHz"));
    if (*rx < LimitUnits(id.RxLow) || *rx > LimitUnits(id.RxHigh))
      return fail(Say("Frequency", *v, "outside the receive band " + id.BandText));
    r.RxFreq = UnitsToRecord(*rx);
  } else if (isNew) {
    return fail("Frequency: no column, and the channel is new");
  }

  // Duplex and Offset
  std::optional<long long> offset;
  if (const auto v = row["Offset"]; v && !v->empty()) {
    if (!(offset = ParseDecimal(*v, 5, true))) return fail(Say("Offset", *v, "not a value in MHz"));
  }
  if (const auto duplex = row["Duplex"]) {
    const std::string d = Lower(*duplex);
    const auto checkTx = [&](long long tx) -> std::optional<std::string> {
      if (tx < LimitUnits(id.TxLow) || tx > LimitUnits(id.TxHigh))
        return "transmit frequency " + MhzText(std::max(tx, 0LL)) + " outside the transmit band " +
               id.BandText;
      return std::nullopt;
    };
    if (d == "split") {
      if (!offset) return fail("Duplex \"split\": Offset holds no transmit frequency");
      if (!rx) return fail("Duplex \"split\": no receive frequency");
      if (auto e = checkTx(*offset)) return fail(*e);
      const long long diff = *offset - *rx;
      r.OffsetDir = diff < 0 ? 1 : diff > 0 ? 2 : 0;
      r.TxOffset = UnitsToRecord(diff < 0 ? -diff : diff);
      r.TxInhibit = 0;
    } else if (d == "+" || d == "-" || d.empty() || d == "off") {
      if (offset) {
        if (*offset > 999999999) return fail(Say("Offset", *row["Offset"], "too large"));
        r.TxOffset = UnitsToRecord(*offset);
      }
      if (d == "off") {
        r.TxInhibit = 1;
        r.OffsetDir = 0;
        if (const auto shift = row[kInhibitShiftColumn]; shift) {
          const auto it = std::find(kShifts.begin(), kShifts.end(), std::string(*shift));
          if (it == kShifts.end())
            return fail(Say(kInhibitShiftColumn, *shift, "not \"\", + or -"));
          r.OffsetDir = static_cast<std::int16_t>(it - kShifts.begin());
        }
      } else {
        r.TxInhibit = 0;
        r.OffsetDir = d.empty() ? 0 : d == "-" ? 1 : 2;
        if (r.OffsetDir != 0 && rx) {
          const long long off = RecordUnits(r.TxOffset).value_or(0);
          if (auto e = checkTx(r.OffsetDir == 1 ? *rx - off : *rx + off)) return fail(*e);
        }
      }
    } else {
      return fail(Say("Duplex", *duplex, "not \"\", +, -, split or off"));
    }
  } else if (offset) {
    r.TxOffset = UnitsToRecord(*offset);
  }

  if (auto e = ReadTones(row, r)) return fail(*e);
  r.TxDcsHigh = static_cast<std::int16_t>(r.TxDcs / 256);
  r.RxDcsHigh = static_cast<std::int16_t>(r.RxDcs / 256);

  // Mode, with the exact bandwidth of the extra column when it agrees.
  std::optional<std::int16_t> exactBandwidth;
  if (const auto v = row["Bandwidth"]; v && !v->empty()) {
    if (!(exactBandwidth = ListValue(&kBandwidths, *v)) || *exactBandwidth > 2)
      return fail(Say("Bandwidth", *v, "not 25K, 20K or 12.5K"));
  }
  if (const auto v = row["Mode"]; v && !v->empty()) {
    const std::string m = Lower(*v);
    if (m == "fm")
      r.Bandwidth = exactBandwidth && *exactBandwidth != 2 ? *exactBandwidth : 0;
    else if (m == "nfm")
      r.Bandwidth = 2;
    else
      return fail(Say("Mode", *v, "not FM or NFM"));
  } else if (exactBandwidth) {
    r.Bandwidth = *exactBandwidth;
  }

  if (const auto v = row["TStep"]; v && !v->empty()) {
    const auto want = ParseDecimal(*v, 2, false);
    const auto steps = StepList(id.BandCode);
    const auto it = std::find_if(steps.begin(), steps.end(), [&](const std::string& s) {
      return want && StepHundredths(s) == want;
    });
    if (it == steps.end()) return fail(Say("TStep", *v, "not a step of this band"));
    r.StepIndex = static_cast<std::int16_t>(it - steps.begin());
  }
  if (const auto v = row["Skip"]) {
    const std::string s = Lower(*v);
    if (s == "s")
      r.ScanSkip = 1;
    else if (s.empty() || s == "p")
      r.ScanSkip = 0;
    else
      return fail(Say("Skip", *v, "not \"\" or S"));
  }
  if (const auto v = row["Power"]; v && !v->empty()) {
    const auto p = Lower(*v) == "mid" ? std::optional<std::int16_t>(1) : ListValue(&kPowers, *v);
    if (!p || *p > 2) return fail(Say("Power", *v, "not High, Middle or Low"));
    r.TxPower = *p;
  }
  for (const ExtraColumn& x : kExtraColumns) {
    if (x.name == "Bandwidth") continue;
    const auto v = row[x.name];
    if (!v || v->empty()) continue;
    const auto value = ListValue(x.names, *v);
    if (!value || *value > x.max) return fail(Say(x.name, *v, "not a value of this field"));
    r.*x.field = *value;
  }
  if (const auto v = row[kChannelCodeColumn]; v && !v->empty()) {
    std::string code(*v);
    const bool hex =
        code.size() <= 5 && std::all_of(code.begin(), code.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        });
    if (!hex) return fail(Say(kChannelCodeColumn, *v, "not up to five hexadecimal digits"));
    for (char& c : code) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    code.resize(5, '0');
    r.ChannelCode = code;
  }

  if (const auto v = row["Name"]) {
    auto name = Utf8ToLatin1(*v).Value();
    if (!name) return fail(Say("Name", *v, "holds characters the radio cannot show"));
    if (name->size() > 7) {
      out.note = Say("Name", *v, "cut to 7 characters");
      name->resize(7);
    }
    if (name->size() < 7) name->push_back('\0');  // as a read of the radio gives it
    r.Name = *name;
  }
  r.InUse = 1;
  out.record = std::move(r);
  return out;
}

// Records compared the way a user sees them: texts by their value, not their padding.
bool SameChannel(ChannelRecord a, ChannelRecord b) {
  for (ChannelRecord* r : {&a, &b}) {
    r->Name = TrimFixed(r->Name);
    r->RxFreq = TrimFixed(r->RxFreq);
    r->TxOffset = TrimFixed(r->TxOffset);
    r->ChannelCode = TrimFixed(r->ChannelCode);
  }
  return a == b;
}

std::string LocationLabel(int channelNo) {
  if (channelNo == kChannelPA) return "PA";
  if (channelNo == kChannelPB) return "PB";
  if (channelNo == kChannelVFO) return "VFO";
  return std::to_string(channelNo - 1);
}

}  // namespace

// ---- export --------------------------------------------------------------------------------

std::string WriteChannelCsv(const RadioDataSet& data, const ModelIdentity& id) {
  constexpr char sep = ',';
  std::string out;
  const auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) out += sep;
      out += Quoted(cells[i], sep);
    }
    out += "\r\n";
  };
  std::vector<std::string> header(kCommonColumns.begin(), kCommonColumns.end());
  for (const ExtraColumn& x : kExtraColumns) header.emplace_back(x.name);
  header.emplace_back(kChannelCodeColumn);
  header.emplace_back(kInhibitShiftColumn);
  line(header);

  const auto steps = StepList(id.BandCode);
  for (int no = 1; no <= kChannelSlots; ++no) {
    const auto it = std::find_if(data.Channels.begin(), data.Channels.end(),
                                 [&](const ChannelRecord& c) { return c.ChannelNo == no; });
    if (it == data.Channels.end()) continue;
    const ChannelRecord& c = *it;
    const auto rx = RecordUnits(c.RxFreq);
    const auto offset = RecordUnits(c.TxOffset).value_or(0);

    std::string duplex, shift;
    const std::string offsetDir = c.OffsetDir == 1 ? "-" : c.OffsetDir == 2 ? "+" : "";
    if (c.TxInhibit) {
      duplex = "off";
      shift = offsetDir;
    } else {
      duplex = offsetDir;
    }

    const int txMode = c.TxToneMode == 1 || c.TxToneMode == 2 ? c.TxToneMode : 0;
    const int rxMode = c.RxToneMode == 1 || c.RxToneMode == 2 ? c.RxToneMode : 0;
    std::string tone, cross = "Tone->Tone";
    std::string rTone = CtcssText(c.TxCtcss), cTone = CtcssText(c.RxCtcss);
    std::string txCode = DcsText(c.TxDcs), rxCode = DcsText(c.RxDcs);
    if (txMode == 0 && rxMode == 0) {
    } else if (txMode == 1 && rxMode == 0 && c.TxCtcss == c.RxCtcss) {
      // Otherwise "Cross" "Tone->" says the same and keeps the idle receive tone.
      tone = "Tone";
    } else if (txMode == 1 && rxMode == 1 && c.TxCtcss == c.RxCtcss) {
      tone = "TSQL";
    } else if (txMode == 2 && rxMode == 2 && c.TxDcs == c.RxDcs) {
      tone = "DTCS";
    } else {
      static constexpr const char* kModeNames[] = {"", "Tone", "DTCS"};
      tone = "Cross";
      cross = std::string(kModeNames[txMode]) + "->" + kModeNames[rxMode];
    }
    const std::string polarity =
        std::string(c.TxDcsInvert ? "R" : "N") + (c.RxDcsInvert ? "R" : "N");

    std::string comment;
    if (no == kChannelPA) comment = "PA channel";
    if (no == kChannelPB) comment = "PB channel";
    if (no == kChannelVFO) comment = "VFO channel";

    const auto step = StepHundredths(ItemTextAt(steps, c.StepIndex));
    std::vector<std::string> cells = {std::to_string(no - 1),
                                      Latin1ToUtf8(TrimFixed(c.Name)),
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
                                      ListText(kPowers, c.TxPower == 3 ? 2 : c.TxPower),
                                      comment,
                                      "",
                                      "",
                                      "",
                                      ""};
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

Result<ChannelCsvImport> ReadChannelCsv(std::string_view text, const RadioDataSet& data,
                                        const ModelIdentity& id) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  ChannelCsvImport result;
  std::map<std::string, std::size_t> columns;
  std::size_t columnCount = 0;
  char sep = ',';
  bool haveHeader = false;
  std::map<int, int> lineOfChannel;
  std::vector<ChannelRecord> current = data.Channels;

  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#') {
      if (end == text.size()) break;
      continue;
    }

    if (!haveHeader) {
      const auto commas = std::count(line.begin(), line.end(), ',');
      const auto semicolons = std::count(line.begin(), line.end(), ';');
      sep = semicolons > commas ? ';' : ',';
      const auto cells = SplitCells(line, sep);
      if (!cells)
        return MakeError("Not a channel list",
                         "line " + std::to_string(lineNo) + ": a quote is not closed");
      for (std::size_t i = 0; i < cells->size(); ++i) {
        const std::string name = Lower((*cells)[i]);
        if (name.empty()) continue;
        if (!columns.emplace(name, i).second)
          return MakeError(
              "Not a channel list",
              "line " + std::to_string(lineNo) + ": the column " + (*cells)[i] + " appears twice");
      }
      if (!columns.contains("location"))
        return MakeError("Not a channel list",
                         "line " + std::to_string(lineNo) + ": no Location column");
      columnCount = cells->size();
      haveHeader = true;
      if (end == text.size()) break;
      continue;
    }

    const auto skip = [&](std::string why) { result.skipped.push_back({lineNo, std::move(why)}); };
    const auto cells = SplitCells(line, sep);
    if (!cells) {
      skip("a quote is not closed");
    } else if (cells->size() < columnCount) {
      skip("the row has " + std::to_string(cells->size()) + " cells, the header " +
           std::to_string(columnCount));
    } else {
      const Row row{columns, *cells};
      const std::string_view location = *row["Location"];
      const auto number = LocationNumber(location);
      if (!number) {
        skip(Say("Location", location, "not 0..202, PA, PB or VFO"));
      } else if (const auto seen = lineOfChannel.find(*number); seen != lineOfChannel.end()) {
        skip("Location " + LocationLabel(*number) + " is already on line " +
             std::to_string(seen->second));
      } else {
        const auto existing =
            std::find_if(current.begin(), current.end(),
                         [&](const ChannelRecord& c) { return c.ChannelNo == *number; });
        const bool isNew = existing == current.end() || existing->InUse != 1;
        ChannelRecord base = existing != current.end() ? *existing : BlankChannel(*number);
        if (isNew) base.Name = std::string(1, '\0');  // an empty name as a read gives it
        RowResult r = ReadRow(row, base, isNew, id);
        if (r.error) {
          skip(std::move(*r.error));
        } else {
          lineOfChannel.emplace(*number, lineNo);
          if (r.note) result.notes.push_back({lineNo, std::move(*r.note)});
          r.record.ChannelNo = static_cast<std::int16_t>(*number);
          if (existing == current.end())
            result.changes.push_back({r.record.ChannelNo, CsvChangeKind::Added});
          else if (!SameChannel(*existing, r.record))
            result.changes.push_back(
                {r.record.ChannelNo, isNew ? CsvChangeKind::Added : CsvChangeKind::Changed});
          result.channels.push_back(std::move(r.record));
        }
      }
    }
    if (end == text.size()) break;
  }
  if (!haveHeader) return MakeError("Not a channel list", "no header line");
  return result;
}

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
