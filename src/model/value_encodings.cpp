/*
 * Implements the shared conversions of value_encodings.h without keeping any state. Typed numbers
 * are checked character by character and rebuilt into a plain string for std::from_chars, so the
 * accepted syntax is fixed here rather than by the library. Output goes through std::to_chars,
 * which always writes "." whatever the locale. The remaining helpers trim fixed-width fields, wrap
 * channel bytes, swap DTMF digits and pick drop-down items.
 */
#include "model/value_encodings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tr716 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view TrimBlanksView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// ---- numbers -------------------------------------------------------------------------------

std::optional<double> NumberFromText(std::string_view text) {
  text = TrimBlanksView(text);
  // std::from_chars rejects a leading "+", so the sign is dropped and only "-" is copied: " +1.5e2
  // " is read as "1.5e2", giving 150.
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
  // A lone "." or "-" has no digits and is rejected before any exponent is looked at.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) plain += text[i];
    // "1e" or "1e+" without exponent digits fails instead of being read as 1.
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over, such as "1.5x" or a second ".", rejects the whole text.
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value out of double range fails here through ec.
  if (ec != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int minIntDigits, int decimals) {
  // A non-finite value is printed as zero.
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::fixed, std::max(decimals, 0));
  std::string text = ec == std::errc{} ? std::string(buffer, end) : std::string("0");
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  // "-0.00000" is zero.
  if (negative &&
      std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; }))
    negative = false;
  const std::size_t point = text.find('.');
  const std::size_t intDigits = point == std::string::npos ? text.size() : point;
  // Padding counts only the digits before the point, after the sign was removed: FormatFixed(-5.5,
  // 3, 1) goes "-5.5" to "5.5" to "005.5" to "-005.5".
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
  const auto f = Frequency::Parse(text);
  return f && f->FitsRecord() ? f->Record() : std::string();
}

// ---- texts and bytes -----------------------------------------------------------------------

std::string TrimFixed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::size_t nul = text.find('\0');
  return std::string(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::uint8_t ByteWrap(int value) {
  // Every negative value gives 255 and every value above 255 gives 0. Channel 0 is stored as
  // ByteWrap(-1) = 255 and read back as ByteWrap(256) = 0.
  if (value < 0) return 255;
  if (value > 255) return 0;
  return static_cast<std::uint8_t>(value);
}

std::string DtmfToDisplay(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == 'E')
      c = '*';
    else if (c == 'F')
      c = '#';
  }
  return out;
}

std::string DtmfToStored(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '*')
      c = 'E';
    else if (c == '#')
      c = 'F';
  }
  return out;
}

std::string FileNameOfPath(std::string_view path) {
  // Both separators count: "C:\a/b.dat" gives "b.dat".
  const std::size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::int32_t NumberOrDefault(std::string_view text, std::int32_t defaultValue) {
  const auto v = NumberFromText(text);
  if (!v) return defaultValue;
  // Halves to even, the way an integer conversion of a typed number rounds.
  double r = std::floor(*v);
  const double frac = *v - r;
  // 2.5 has floor 2, which is even, so it stays 2; 3.5 becomes 4. For -2.5 the floor is -3 and
  // fmod(-3, 2) is -1, so r rises to -2.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  // The range is checked after rounding, so 2147483647.4 still fits.
  if (r < -2147483648.0 || r > 2147483647.0) return defaultValue;
  return static_cast<std::int32_t>(r);
}

// ---- drop-down lists -----------------------------------------------------------------------

std::string ItemTextAt(const std::vector<std::string>& list, int index) {
  if (list.empty()) return {};
  // A bad index gives the first item, not an empty text.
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
  // A text that is not found gives 0, not defaultIndex; defaultIndex is returned only for an empty
  // list or an empty text.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void AddItemIfMissing(std::vector<std::string>& list, std::string_view text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

}  // namespace tr716
