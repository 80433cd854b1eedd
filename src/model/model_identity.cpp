/*
 * Maps a band code to its band text through a fixed table, and turns that text into receive and
 * transmit frequency limits. ParseBandText cuts out the "Rx(...)" and "Tx(...)" parts with
 * Bracketed. ParseRange then splits each part into a low and a high number, and ParseNumber
 * converts each number with Frequency::Parse. ModelIdentity::SetBand and AdoptRadioBand store
 * BandCode and BandText before they call ModelIdentity::ParseBandText, so the four limits follow
 * the text stored last.
 */
#include "model/model_identity.h"

#include <tuple>
#include <utility>

namespace tr716 {

namespace {
// Returned for a code without a row; no row of kBandTable has this text, so such a code gets
// limits of its own, 400 to 469.995 MHz.
constexpr const char* kDefaultBandText = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";

// Row codes are unique, so the first match in BandTextForCode is the only one; code 48, for
// example, has no row and gets the default text.
struct BandRow {
  std::int16_t code;
  const char* text;
};
// Groups of eight by the high nibble: 0x0_ VHF, 0x1_ 200-300 MHz, 0x2_ 300-400 MHz, 0x3_ UHF.
constexpr BandRow kBandTable[] = {
    {0, "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)"},
    {1, "Rx(66 - 87.9950 MHz) Tx(66 - 87.9950 MHz)"},
    {2, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)"},
    {3, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
    {4, "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)"},
    {5, "Rx(136 - 173.99750 MHz) Tx(144 - 147.99750 MHz)"},
    {6, "Rx(144 - 147.99750 MHz) Tx(144 - 147.99750 MHz)"},
    {7, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
    {16, "Rx(245 - 245.9875 MHz) Tx(245 - 245.9875 MHz)"},
    {17, "Rx(220 - 259.9950 MHz) Tx(220 - 259.9950 MHz)"},
    {18, "Rx(200 - 229.9950 MHz) Tx(200 - 229.9950 MHz)"},
    {19, "Rx(230 - 249.9950 MHz) Tx(230 - 249.9950 MHz)"},
    {20, "Rx(200 - 299.9950 MHz) Tx(200 - 299.9950 MHz)"},
    {21, "Rx(220 - 279.9950 MHz) Tx(220 - 279.9950 MHz)"},
    {22, "Rx(216 - 279.9950 MHz) Tx(222 - 224.9950 MHz)"},
    {23, "Rx(216 - 279.9950 MHz) Tx(220 - 259.9950 MHz)"},
    {32, "Rx(340 - 399.9950 MHz) Tx(340 - 399.9950 MHz)"},
    {33, "Rx(300 - 349.9950 MHz) Tx(300 - 349.9950 MHz)"},
    {34, "Rx(350 - 389.9950 MHz) Tx(350 - 389.9950 MHz)"},
    {35, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
    {36, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
    {37, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
    {38, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
    {39, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
    {49, "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"},
    {50, "Rx(430 - 439.9950 MHz) Tx(430 - 439.9950 MHz)"},
    {51, "Rx(420 - 449.9950 MHz) Tx(420 - 449.9950 MHz)"},
    {52, "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)"},
    {53, "Rx(440 - 511.9950 MHz) Tx(440 - 511.9950 MHz)"},
    {54, "Rx(410 - 429.9950 MHz) Tx(410 - 429.9950 MHz)"},
    {55, "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)"},
};

// The number at the start of the text (what follows it is ignored); zero without one.
Frequency ParseNumber(std::string_view text) {
  // n stops at the first character that is neither a digit nor '.', so "489.9950)" reads as
  // "489.9950"; a failed Parse gives a default Frequency.
  std::size_t n = 0;
  while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.')) ++n;
  return Frequency::Parse(text.substr(0, n)).value_or(Frequency{});
}

// "400 - 489.9950 MHz" -> {400, 489.995}: low before the first blank, high between the
// blank after "-" and the blank before "MHz".
std::pair<Frequency, Frequency> ParseRange(std::string_view part) {
  // Trace of "400 - 489.9950 MHz": l=3, m=5, t=14, low = "400", high = substr(6, 8) = "489.9950".
  const auto l = part.find(' ');
  // A part with no blank is read as a low value only.
  if (l == std::string_view::npos) return {ParseNumber(part), Frequency{}};
  const auto m = part.find(' ', l + 1);
  // t is searched only after m is found; otherwise it stays npos.
  const auto t = m == std::string_view::npos ? m : part.find(' ', m + 1);
  const Frequency low = ParseNumber(part.substr(0, l));
  if (m == std::string_view::npos) return {low, Frequency{}};
  // Without a blank before "MHz" the high text runs to the end, and ParseNumber ignores any
  // trailing characters.
  return {low, ParseNumber(part.substr(m + 1, t == std::string_view::npos ? t : t - m - 1))};
}

// Returns what lies between the opener and the next ')', e.g. "400 - 489.9950 MHz" for "Rx(";
// without the opener it returns an empty view, and without ')' it runs to the end.
std::string_view Bracketed(std::string_view text, std::string_view opener) {
  const auto a = text.find(opener);
  if (a == std::string_view::npos) return {};
  const auto b = a + opener.size();
  const auto c = text.find(')', b);
  return text.substr(b, c == std::string_view::npos ? std::string_view::npos : c - b);
}
}  // namespace

std::string BandTextForCode(std::int16_t code) {
  for (const auto& row : kBandTable)
    if (row.code == code) return row.text;
  return kDefaultBandText;
}

// A missing "Rx(" or "Tx(" makes that pair come from an empty view.
BandLimits ParseBandText(const std::string& bandText) {
  BandLimits limits;
  std::tie(limits.RxLow, limits.RxHigh) = ParseRange(Bracketed(bandText, "Rx("));
  std::tie(limits.TxLow, limits.TxHigh) = ParseRange(Bracketed(bandText, "Tx("));
  return limits;
}

void ModelIdentity::ParseBandText() {
  const BandLimits l = tr716::ParseBandText(BandText);
  RxLow = l.RxLow;
  RxHigh = l.RxHigh;
  TxLow = l.TxLow;
  TxHigh = l.TxHigh;
}

// BandText must be set before ParseBandText, because the limits are parsed from the stored text,
// not from code.
void ModelIdentity::SetBand(std::int16_t code) {
  BandCode = code;
  BandText = BandTextForCode(code);
  ParseBandText();
}

// RadioBandText is parsed exactly as stored, whether or not it matches a table row.
void AdoptRadioBand(ModelIdentity& identity) {
  identity.BandText = identity.RadioBandText;
  identity.BandCode = identity.RadioBandCode;
  identity.ParseBandText();
}

std::vector<std::int16_t> ListedBandCodes() {
  std::vector<std::int16_t> codes;
  for (const auto& row : kBandTable) codes.push_back(row.code);
  return codes;
}

}  // namespace tr716
