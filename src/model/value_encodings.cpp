#include "model/value_encodings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/model_identity.h"
#include "model/workspace.h"

namespace tr716 {

namespace {

constexpr double kUnitsPerMHz = 100000.0;  // record form counts 10 Hz units
constexpr int kRangeMessage = 2001;        // "OTHER" text: frequency out of range

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::string_view TrimBlanksView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The rounded value of a text made of digits, "." and digits (no sign, no exponent).
double RecordFormValue(std::string_view intDigits, std::string_view fracDigits) {
  std::string text(intDigits.empty() ? std::string_view("0") : intDigits);
  if (!fracDigits.empty()) {
    text += '.';
    text += fracDigits;
  }
  return NumberFromText(text).value_or(0);
}

double SnapToGrid(std::int16_t bandCode, double low, double mhz) {
  // Far outside any band the 10 Hz arithmetic would overflow; such values are range errors
  // anyway and pass through for the caller's limit check.
  if (!std::isfinite(mhz) || !std::isfinite(low) || std::fabs(mhz) > 1e9 || std::fabs(low) > 1e9)
    return mhz;
  const long long unit = (bandCode >= 2 && bandCode <= 7) ? 250 : 500;  // 2.5 kHz or 5 kHz
  const long long f = std::llround(mhz * kUnitsPerMHz);
  const long long l = std::llround(low * kUnitsPerMHz);
  const long long g = f - l;
  const long long a = g % unit;
  const long long b = g % 625;   // 6.25 kHz grid
  const long long c = g % 2500;  // position inside a 25 kHz block
  const long long k = std::llround(static_cast<double>(c) / 833.0);  // 8.33 kHz steps
  long long result = f;
  if (a != 0 && b != 0 && c % 833 != 0)
    result = f - a;
  else if (k == 3 && a != 0)
    // 10 Hz short of a 25 kHz point moves onto it. A value on the step grid stays: on the
    // 2.5 kHz bands 22.5 kHz into a block (136.0225, 173.9975) also gives K = 3.
    result = f + 1;
  return static_cast<double>(result) / kUnitsPerMHz;
}

void WarnRange(Workspace& ws) { ws.Prompts->Tell(ws.LangText(kRangeMessage), PromptIcon::Warning); }

// Range and step rules of one direction; value nullopt is a text that is not a number.
double CheckAgainst(Workspace& ws, std::optional<double> value, double low, double high,
                    double (*snap)(const ModelIdentity&, double)) {
  if (!value || *value < low) {
    WarnRange(ws);
    return low;
  }
  if (*value <= high) return snap(ws.Identity, *value);
  WarnRange(ws);
  return high;
}

}  // namespace

// ---- numbers -------------------------------------------------------------------------------

std::optional<double> NumberFromText(std::string_view text) {
  text = TrimBlanksView(text);
  std::string plain;  // what from_chars reads: no leading "+"
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    plain += c;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) plain += text[i];
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int minIntDigits, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::fixed, std::max(decimals, 0));
  std::string text = ec == std::errc{} ? std::string(buffer, end) : std::string("0");
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  // "-0.00000" is zero.
  if (negative && std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; }))
    negative = false;
  const std::size_t point = text.find('.');
  const std::size_t intDigits = point == std::string::npos ? text.size() : point;
  if (intDigits < static_cast<std::size_t>(std::max(minIntDigits, 0)))
    text.insert(0, static_cast<std::size_t>(minIntDigits) - intDigits, '0');
  return negative ? "-" + text : text;
}

std::string NumberText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// ---- frequency forms -----------------------------------------------------------------------

std::string ToFreqDigits(std::string_view text) {
  text = TrimBlanksView(text);
  if (text.empty()) return {};
  if (text.find('.') == std::string_view::npos) {
    if (text.size() <= 3) {
      // Whole megahertz: "400" -> "0400" + "00000".
      const auto v = NumberFromText(text);
      if (!v || *v < 0 || *v >= 9999.5) return {};
      const long long mhz = std::llround(*v);
      return FormatFixed(static_cast<double>(mhz), 4, 0) + "00000";
    }
    // Longer digit strings are read as MHz digits: "4001" -> "0400"; the image encoder pads
    // the rest with zeros.
    if (!AllDigits(text.substr(0, 3)) || !NumberFromText(text)) return {};
    return "0" + std::string(text.substr(0, 3));
  }
  const auto v = NumberFromText(text);
  if (!v || *v < 0 || *v >= 10000) return {};  // nine digits of 10 Hz
  const long long units = std::llround(*v * kUnitsPerMHz);
  if (units > 999999999) return {};
  return FormatFixed(static_cast<double>(units), 9, 0);
}

std::optional<std::array<std::uint8_t, 4>> FreqToImage(std::string_view recordForm) {
  std::string v = TrimFixed(recordForm);
  if (v.empty()) v = "FFFFFFFF";
  while (v.size() < 8) v += '0';
  std::array<std::uint8_t, 4> bytes{};
  for (std::size_t i = 0; i < 4; ++i) {
    const int hi = HexValue(v[2 * i]);
    const int lo = HexValue(v[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return bytes;
}

std::string FreqFromImage(std::span<const std::uint8_t, 4> bytes) {
  std::string digits;
  for (std::uint8_t b : bytes) digits += ByteToHex2(b);
  if (!AllDigits(digits)) return digits;
  // The image keeps 100 Hz units; the 10 Hz digit of the 6.25 kHz and 8.33 kHz grids
  // follows from the last stored digit (…62 -> …625, …83 -> …833, …87 -> …875).
  switch (digits.back()) {
    case '2': digits += '5'; break;
    case '3': digits += '3'; break;
    case '6': digits += '6'; break;
    case '7': digits += '5'; break;
    default: digits += '0'; break;
  }
  return digits;
}

std::string RxFreqDisplay(Workspace& ws, std::string_view recordForm) {
  const std::string v = TrimFixed(recordForm);
  if (v.empty() || v == kNoFrequency) return {};
  if (!AllDigits(v)) {
    ws.Prompts->Tell("Not IsNumeric");
    return NumberText(ws.Identity.RxLow);
  }
  const std::string_view sv(v);
  return FormatFixed(RecordFormValue(sv.substr(0, 4), sv.substr(std::min<std::size_t>(4, sv.size()))),
                     3, 5);
}

std::string TxFreqDisplay(Workspace& ws, std::string_view recordForm) {
  const std::string v = TrimFixed(recordForm);
  if (v.empty() || v == kNoFrequency) return "0.00000";
  if (!AllDigits(v)) {
    ws.Prompts->Tell("Not IsNumeric");
    return "0.00000";
  }
  const std::string_view sv(v);
  return FormatFixed(RecordFormValue(sv.substr(0, 4), sv.substr(std::min<std::size_t>(4, sv.size()))),
                     1, 5);
}

double SnapRx(const ModelIdentity& id, double mhz) { return SnapToGrid(id.BandCode, id.RxLow, mhz); }
double SnapTx(const ModelIdentity& id, double mhz) { return SnapToGrid(id.BandCode, id.TxLow, mhz); }

std::string CheckRxFreq(Workspace& ws, std::string_view text) {
  const ModelIdentity& id = ws.Identity;
  return FormatFixed(CheckAgainst(ws, NumberFromText(text), id.RxLow, id.RxHigh, SnapRx), 3, 5);
}

std::string CheckTxFreq(Workspace& ws, std::string_view text) {
  const ModelIdentity& id = ws.Identity;
  return FormatFixed(CheckAgainst(ws, NumberFromText(text), id.TxLow, id.TxHigh, SnapTx), 3, 5);
}

std::string CheckOffset(Workspace& ws, std::string_view offsetText, std::string_view rxText,
                        int direction) {
  const auto offset = NumberFromText(offsetText);
  const auto rx = NumberFromText(rxText);
  if (!offset || !rx) return "000.00000";
  const bool adds = direction == 0 || direction == 2;
  const double wanted = adds ? *rx + *offset : *rx - *offset;
  const ModelIdentity& id = ws.Identity;
  const double tx = CheckAgainst(ws, wanted, id.TxLow, id.TxHigh, SnapTx);
  return FormatFixed(std::fabs(tx - *rx), 3, 5);
}

// ---- texts and bytes -----------------------------------------------------------------------

std::string TrimFixed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::size_t nul = text.find('\0');
  return std::string(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::string ByteToHex2(std::uint8_t byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[byte >> 4], kHex[byte & 0x0F]};
}

std::uint8_t ByteWrap(int value) {
  if (value < 0) return 255;
  if (value > 255) return 0;
  return static_cast<std::uint8_t>(value);
}

std::string DtmfToDisplay(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == 'E') c = '*';
    else if (c == 'F') c = '#';
  }
  return out;
}

std::string DtmfToStored(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '*') c = 'E';
    else if (c == '#') c = 'F';
  }
  return out;
}

std::string FileNameOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::int32_t NumberOrDefault(std::string_view text, std::int32_t defaultValue) {
  const auto v = NumberFromText(text);
  if (!v) return defaultValue;
  // Halves to even, the way an integer conversion of a typed number rounds.
  double r = std::floor(*v);
  const double frac = *v - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  if (r < -2147483648.0 || r > 2147483647.0) return defaultValue;
  return static_cast<std::int32_t>(r);
}

// ---- drop-down lists -----------------------------------------------------------------------

std::string ItemTextAt(const std::vector<std::string>& list, int index) {
  if (list.empty()) return {};
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return list.front();
  return list[static_cast<std::size_t>(index)];
}

std::string ItemTextOrFirst(const std::vector<std::string>& list, std::string_view text) {
  if (list.empty()) return {};
  return std::find(list.begin(), list.end(), text) != list.end() ? std::string(text) : list.front();
}

int IndexOfItem(const std::vector<std::string>& list, std::string_view text, int defaultIndex) {
  if (list.empty() || text.empty()) return defaultIndex;
  const auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void AddItemIfMissing(std::vector<std::string>& list, std::string_view text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

}  // namespace tr716
