/*
 * Builds the item lists behind the option, scan and band-selection controls, and converts between
 * stored record values and list positions or labels. List texts come from a TextLookup by number,
 * or are fixed strings. Most stored values are list indexes, checked with ItemIndexOf. The wait
 * time is shifted by two, and priority channels are stored as the label plus one, while option
 * channels are stored as their label. Band positions map onto codes in groups of eight per
 * multiple of 16, the layout of kBandTable.
 */
#include "model/option_rules.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

#include "model/channel_list.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// One item of a list: a language text by number, or a text that is the same in every
// language (number 0).
struct Item {
  // number 0 means "use fixed"; T leaves fixed null, which Resolve never reads because the number
  // is non-zero.
  int number;
  const char* fixed;
};
constexpr Item T(int n) { return {n, nullptr}; }
constexpr Item F(const char* s) { return {0, s}; }

std::vector<std::string> Resolve(std::initializer_list<Item> items, const TextLookup& text) {
  std::vector<std::string> out;
  for (const Item& i : items) out.push_back(i.number ? text(i.number) : std::string(i.fixed));
  return out;
}

// Both ends are included: Numbers(1, 3, "L") gives "L1", "L2", "L3".
std::vector<std::string> Numbers(int first, int last, std::string_view prefix = {},
                                 std::string_view suffix = {}) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n)
    out.push_back(std::string(prefix) + std::to_string(n) + std::string(suffix));
  return out;
}

// Tenths of a second as "0.0", free of binary rounding and of the user's locale.
std::string Tenths(int tenths) {
  // Integer division and remainder: 15 gives "1.5" and 5 gives "0.5"; every caller passes a
  // non-negative value.
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A whole decimal number and nothing else.
std::optional<int> WholeNumber(std::string_view s) {
  // Rejects "", " 12" and "12a"; from_chars accepts "-3", so callers check the sign themselves.
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

using O = OptionRecord;
// The index is the list number. List 2 has no entry because the option channel uses
// OptionChannelItems instead.
constexpr std::int16_t O::*kOptionFields[kOptionLists] = {
    &O::OptionList0,  &O::OptionList1,  nullptr,          &O::OptionList3,  &O::OptionList4,
    &O::OptionList5,  &O::OptionList6,  &O::OptionList7,  &O::OptionList8,  &O::OptionList9,
    &O::OptionList10, &O::OptionList11, &O::OptionList12, &O::OptionList13, &O::OptionList14,
    &O::OptionList15, &O::OptionList16, &O::OptionList17, &O::OptionList18};

}  // namespace

// ---- options ------------------------------------------------------------------------------

std::vector<std::string> OptionListItems(int list, const TextLookup& text) {
  // For lists 3 and 4 the item index equals the value, starting at 0; unknown lists give no items.
  switch (list) {
    case 0: return Resolve({T(1750), T(1751), T(1752)}, text);
    case 1: return Resolve({T(1753), T(1754)}, text);
    case 3: return Numbers(0, 20);
    case 4: return Numbers(0, 25);
    case 5: return Resolve({T(1747), T(1748), T(1749)}, text);
    case 6: return Resolve({T(1790), T(1791), T(1792)}, text);
    case 7: return Resolve({F("0s"), F("1s"), F("2s"), F("3s"), F("Always")}, text);
    case 8: return Numbers(1, 32);
    case 9: return Resolve({F("1750Hz"), F("2100Hz"), F("1000Hz"), F("1450Hz")}, text);
    case 10: {
      std::vector<std::string> items = {text(1755)};
      // Index 0 is text 1755, and index n is level n, with text 1782 as its prefix.
      for (std::string& level : Numbers(1, 30, text(1782))) items.push_back(std::move(level));
      return items;
    }
    case 11: return Resolve({T(1755), T(1768), T(1769), T(1770)}, text);
    case 12: return Resolve({T(1761), T(1762)}, text);
    case 13: return Resolve({T(1755), T(1756)}, text);
    case 14: return Resolve({T(1794), T(1795)}, text);
    case 15: return BusyLockItems(text(1755));
    case 16: return Resolve({T(1755), T(3010), T(3011)}, text);
    case 17: return Resolve({T(1798), T(1799)}, text);
    case 18: return Resolve({T(1796), T(1797)}, text);
    default: return {};
  }
}

// Out-of-range lists, and list 2, give nullptr.
std::int16_t OptionRecord::*OptionListField(int list) {
  return list >= 0 && list < kOptionLists ? kOptionFields[list] : nullptr;
}

// Labels are the channel number minus one, for channels in use only, followed by PA and PB. The
// list is never empty, since "0" stands in when no channel is in use.
std::vector<std::string> OptionChannelItems(const std::vector<ChannelRecord>& channels) {
  std::vector<std::string> items;
  for (int no = 1; no <= kNumberedChannels; ++no)
    if (ChannelInUse(channels, no)) items.push_back(std::to_string(no - 1));
  if (ChannelInUse(channels, kChannelPA)) items.emplace_back("PA");
  if (ChannelInUse(channels, kChannelPB)) items.emplace_back("PB");
  if (items.empty()) items.emplace_back("0");
  return items;
}

std::string OptionChannelText(std::int16_t value) {
  if (value == kOptionChannelPA) return "PA";
  if (value == kOptionChannelPB) return "PB";
  return std::to_string(value);
}

// "5" gives 5, the same number as the label. Text that is not a whole number, or is out of range,
// gives 0.
std::int16_t OptionChannelValue(std::string_view item) {
  if (item == "PA") return kOptionChannelPA;
  if (item == "PB") return kOptionChannelPB;
  const auto n = WholeNumber(item);
  return n && *n >= 0 && *n < kNumberedChannels ? static_cast<std::int16_t>(*n) : 0;
}

DisplayModeRule DisplayModeFollows(int list0Position) {
  switch (list0Position) {
    case 1: return {1, false, -1, true};
    case 2: return {1, true, 0, false};
    // Any position other than 1 or 2 gets this rule.
    default: return {0, true, 0, false};
  }
}

// One box per character; blanks become empty boxes, and characters past kPowerOnTextChars are
// dropped.
std::array<std::string, kPowerOnTextChars> PowerOnTextBoxes(const std::string& field) {
  const std::string v = TrimFixed(field);
  std::array<std::string, kPowerOnTextChars> boxes;
  for (std::size_t i = 0; i < boxes.size() && i < v.size(); ++i)
    if (v[i] != ' ') boxes[i] = std::string(1, v[i]);
  return boxes;
}

std::string PowerOnTextFromBoxes(const std::array<std::string, kPowerOnTextChars>& boxes) {
  std::string text;
  // An empty box becomes ' ' and only the first character of a box is kept, so the text always has
  // kPowerOnTextChars characters.
  for (const std::string& box : boxes) text += box.empty() ? ' ' : box.front();
  return text;
}

Result<std::string> PowerOnPasswordField(std::string_view digits) {
  if (digits.size() > kPowerOnPasswordDigits)
    return MakeError("Power-on password too long",
                     "\"" + std::string(digits) + "\" has " + std::to_string(digits.size()) +
                         " characters; the radio keeps " + std::to_string(kPowerOnPasswordDigits));
  std::string field(digits);
  // A shorter password gets one NUL and a full one none, the form ReadText returns; e.g. "1234"
  // becomes "1234\0".
  if (field.size() < kPowerOnPasswordDigits) field += '\0';
  return field;
}

// ---- scan ---------------------------------------------------------------------------------

std::vector<std::string> LookBackItems() {
  std::vector<std::string> items;
  // Index v shows (5 + v) tenths: index 0 is "0.5" and index 3 is "0.8".
  for (int v = 0; v < kLookBackItems; ++v) items.push_back(Tenths(5 + v));
  return items;
}

std::vector<std::string> ResumeDelayItems() {
  std::vector<std::string> items;
  // Index 0 is "0.1".
  for (int v = 0; v < kResumeDelayItems; ++v) items.push_back(Tenths(v + 1));
  return items;
}

std::vector<std::string> WaitTimeItems() {
  std::vector<std::string> items;
  // Stored values 2..255 are shown as 25 times the value: 2 shows "50" and 255 shows "6375".
  for (int v = 2; v <= 255; ++v) items.push_back(std::to_string(25 * v));
  return items;
}

int ItemIndexOf(int value, int itemCount) { return value >= 0 && value < itemCount ? value : 0; }

// Stored 2 is index 0; stored 0 and 1 also map to index 0.
int WaitTimeIndex(std::uint8_t value) { return value >= 2 ? value - 2 : 0; }

std::uint8_t WaitTimeValue(int index) {
  // The index is clamped before adding 2, so index 0 gives 2 and indexes past the end give the
  // last value.
  return static_cast<std::uint8_t>(std::clamp(index, 0, kWaitTimeItems - 1) + 2);
}

std::vector<std::string> PriorityModeItems(const TextLookup& text) {
  const std::string p = LangText(text, texts::kScanPriority);
  // Item order matches priority modes 0..3, where 3 means both channels, as RevertEntriesFor and
  // ScanListsEnabled read them.
  return {LangText(text, texts::kScanOff), p + "1", p + "2", p + "1" + " + " + p + "2"};
}

// Revert list entries: 0 selected, 1 selected + talk back, 2 priority 1, 3 priority 2,
// 4 last called, 5 last used, 6 priority 1 + talk back, 7 priority 2 + talk back.
std::vector<std::string> RevertListItems(const TextLookup& text) {
  const std::string p = LangText(text, texts::kScanPriority),
                    talkBack = " + " + LangText(text, texts::kScanTalkBack);
  const std::string selected = LangText(text, texts::kScanSelected);
  return {selected,
          selected + talkBack,
          p + "1",
          p + "2",
          LangText(text, texts::kScanLastCalled),
          LangText(text, texts::kScanLastUsed),
          p + "1" + talkBack,
          p + "2" + talkBack};
}

// Priority entries are offered only for an active priority channel; mode 0, or any unknown mode,
// offers 0, 1, 4 and 5.
std::vector<int> RevertEntriesFor(int priorityMode) {
  switch (priorityMode) {
    case 1: return {0, 1, 2, 4, 5, 6};
    case 2: return {0, 1, 3, 4, 5, 7};
    case 3: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: return {0, 1, 4, 5};
  }
}

// A stored revert that is not offered falls back to the first entry; mode 1 with revert 3 gives 0.
int RevertChoice(int priorityMode, int revertChannel) {
  const std::vector<int> offered = RevertEntriesFor(priorityMode);
  return std::find(offered.begin(), offered.end(), revertChannel) != offered.end()
             ? revertChannel
             : offered.front();
}

// List 0 is always on. The others are on only in scan mode 1; there, lists 2 and 3 follow priority
// channel 1 and lists 4 and 5 follow priority channel 2. For example, scanMode 1 with priorityMode
// 2 turns 2 and 3 off and 4 and 5 on.
std::array<bool, kScanLists> ScanListsEnabled(int scanMode, int priorityMode) {
  std::array<bool, kScanLists> enabled{};
  enabled.fill(scanMode == 1);
  enabled[0] = true;
  if (scanMode != 1) return enabled;
  // Combo1(2)/(3) belong to priority channel 1, Combo1(4)/(5) to priority channel 2.
  const bool first = priorityMode == 1 || priorityMode == 3;
  const bool second = priorityMode == 2 || priorityMode == 3;
  enabled[2] = enabled[3] = first;
  enabled[4] = enabled[5] = second;
  return enabled;
}

// Uses ChannelExists and adds no fallback item, so the list can be empty.
std::vector<std::string> PriorityChannelItems(const std::vector<ChannelRecord>& channels) {
  std::vector<std::string> items;
  for (int no = 1; no <= kNumberedChannels; ++no)
    if (ChannelExists(channels, no)) items.push_back(std::to_string(no - 1));
  return items;
}

std::string PriorityChannelLabel(std::uint8_t channelNo) { return std::to_string(channelNo - 1); }

std::uint8_t PriorityChannelValue(std::string_view label) {
  const auto n = WholeNumber(label);
  return n && *n >= 0 && *n < kNumberedChannels ? static_cast<std::uint8_t>(*n + 1) : 0;
}

// ---- model (band) selection ---------------------------------------------------------------

std::int16_t BandCodeAtPosition(int position) {
  if (position < 0 || position >= kBandPositions) position = kDefaultBandPosition;
  // Position 13 gives 16 * 1 + 5 = 21; an out-of-range position uses kDefaultBandPosition.
  return static_cast<std::int16_t>(16 * (position / 8) + position % 8);
}

int BandPositionOfCode(std::int16_t code) {
  // Inverse of BandCodeAtPosition: code 49 gives 8 * 3 + 1 = 25. A low nibble of 8 or more, or a
  // group past the positions, gives the default position.
  if (code < 0 || code % 16 >= 8 || code / 16 >= kBandPositions / 8) return kDefaultBandPosition;
  return 8 * (code / 16) + code % 16;
}

std::vector<std::string> BandListItems() {
  std::vector<std::string> items;
  // A position whose code has no table row shows the default band text.
  for (int p = 0; p < kBandPositions; ++p) items.push_back(BandTextForCode(BandCodeAtPosition(p)));
  return items;
}

}  // namespace tr716
