/*
 * Builds, without widgets, the item lists, captions and shown values of the DTMF, 2-tone, 5-tone
 * and alert editors from language lookups and records. Each list is built fresh on every call. A
 * stored value becomes a shown item in one of two ways: as a position checked by PositionOr
 * against its list's length, with a fallback, or as a text matched against the built items by
 * ItemTextOrFirst. FiveToneShownTexts takes its positions from FiveToneViewOfRecord, so it applies
 * the same fallbacks as the 5-tone editor's view.
 */
#include "signalling/signalling_view.h"

#include <algorithm>

#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_codes.h"
#include "signalling/five_tone_view.h"
#include "signalling/tone_standards.h"
#include "signalling/two_tone.h"

namespace tr716 {

namespace {

// Each n from first to last, times factor, as decimal text; for example Numbers(1, 255, 10) gives
// "10".."2550", 255 items. If first is greater than last, the list is empty.
std::vector<std::string> Numbers(int first, int last, int factor = 1) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(std::to_string(n * factor));
  return out;
}

// Tenths as "0.0", free of binary rounding and of the user's locale.
std::string Tenths(int tenths) {
  // For non-negative input, 5 gives "0" + "." + "5" = "0.5" and 250 gives "25.0".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
std::vector<std::string> TenthsItems(int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(Tenths(n));
  return out;
}

std::vector<std::string> Letters(std::string_view letters) {
  std::vector<std::string> out;
  for (char c : letters) out.emplace_back(1, c);
  return out;
}

// A position outside [0, count) shows the fallback. For example, a 2-tone Setting0 of 3 gives 3 -
// 5 = -2, so the list shows position 0.
int PositionOr(int position, int count, int fallback) {
  return position >= 0 && position < count ? position : fallback;
}

}  // namespace

// ---- DTMF ----------------------------------------------------------------------------------

std::vector<std::string> DtmfListItems(int list, const TextLookup& text) {
  // List 4 is the own ID box and, like any unknown number, falls to the empty default. Lists 9 and
  // 11 share the delay items, and list 6 is list 5's separator letters headed by text 1755.
  switch (list) {
    case 1: return {text(1755), text(1756)};
    case 2: {
      std::vector<std::string> out;
      for (int ms : kSendTimes) out.push_back(std::to_string(ms) + text(1780));
      return out;
    }
    case 3: return {text(1755), text(1765), text(1766), text(1767)};
    case 5: return Letters(kDtmfSeparatorChars);
    case 6: {
      std::vector<std::string> out{text(1755)};
      for (std::string& s : Letters(kDtmfSeparatorChars)) out.push_back(std::move(s));
      return out;
    }
    case 7: return {text(1650), text(1651), text(1653)};
    case 8: return DtmfFirstDigitItems();
    case 9:
    case 11: return DtmfDelayItems();
    case 10: return DtmfResetItems();
    case 12: {
      std::vector<std::string> out{text(1755)};
      for (std::string& s : DtmfPauseNumbers()) out.push_back(std::move(s));
      return out;
    }
    default: return {};
  }
}

int DtmfLabelText(int i) {
  static constexpr int kTexts[] = {0,    1740, 1741, 1743, 3002, 1604, 1605,
                                   1606, 1607, 1608, 1609, 1610, 1611};
  // Index 0 and any index outside 1..12 give 0, meaning no caption.
  return i >= 1 && i <= 12 ? kTexts[i] : 0;
}

std::string DtmfCodeLabel(int k, const KeyLookup& option) {
  // Codes 0..15 are the memories, shown as M1..M16. From 16 up to kDtmfCodeFields the caption
  // comes from the option key table, and beyond that the caption is empty.
  if (k >= 0 && k < 16) return "M" + std::to_string(k + 1);
  static const char* const kKeys[] = {"60302", "60303", "60069", "60093"};
  return k >= 16 && k < kDtmfCodeFields ? option(kKeys[k - 16]) : std::string();
}

// Slots 0 and 4 hold 0 only so that each array index equals its list number.
std::array<int, 13> DtmfShownPositions(const DtmfEditorView& v) {
  return {0,           v.ani,           v.sendTime, v.pttIdMode,       0,
          v.separator, v.group,         v.response, v.firstDigitDelay, v.preSendDelay,
          v.resetTime, v.postSendDelay, v.pause};
}

// ---- 2-tone --------------------------------------------------------------------------------

std::vector<std::string> TwoToneTimeItems(int list) {
  // Lists 0..2 have 96 items (0.5..10.0 s), list 3 has 21 items (0..2000 step 100), and list 4 has
  // 251 items (0.0..25.0). These counts are the ones TwoToneShownPositions checks against.
  if (list >= 0 && list <= 2) return TenthsItems(5, 100);
  if (list == 3) return Numbers(0, 20, 100);
  if (list == 4) return TenthsItems(0, 250);
  return {};
}

std::vector<std::string> TwoTonePairItems() {
  std::vector<std::string> out;
  for (const TonePair& pair : TonePairs()) out.emplace_back(pair.text);
  return out;
}

std::vector<std::string> ResponseItems(const KeyLookup& option) {
  return {option("60057"), option("60058"), option("60059")};
}

TwoToneShown TwoToneShownPositions(const TwoToneRecord& r) {
  TwoToneShown s;
  s.pair = PositionOr(r.PairIndex, static_cast<int>(TonePairs().size()), 0);
  s.response = PositionOr(r.DecodeResponse, 3, 0);
  // The tone times are stored in tenths starting at 5, so the position is the value minus 5; for
  // example, 12 gives position 7, shown as "1.2". Settings 2 and 3 fall back to positions 5
  // ("1.0") and 10 ("1000") rather than to their first item.
  s.times[0] = PositionOr(r.Setting0 - 5, 96, 0);
  s.times[1] = PositionOr(r.Setting1 - 5, 96, 0);
  s.times[2] = PositionOr(r.Setting2 - 5, 96, 5);
  s.times[3] = PositionOr(r.Setting3, 21, 10);
  s.times[4] = PositionOr(r.ResetTime, 251, 0);
  return s;
}

// ---- 5-tone --------------------------------------------------------------------------------

std::vector<std::string> ToneStandardItems() {
  std::vector<std::string> out;
  for (const auto& s : ToneStandards()) out.emplace_back(s.name);
  return out;
}

std::vector<std::string> ToneLengthItems() {
  std::vector<std::string> out;
  for (int ms : kToneLengthsMs) out.push_back(std::to_string(ms));
  return out;
}

std::vector<std::string> FiveToneListItems(int list, const TextLookup& text,
                                           const KeyLookup& option) {
  switch (list) {
    case 1: return ToneStandardItems();
    case 2: return ResponseItems(option);
    case 3: return ToneLengthItems();
    case 4:
    case 6:
    // Position p shows (p + 1) * 10 ms, so position 0 is "10" and position 254 is "2550".
    case 8: return Numbers(1, 255, 10);
    case 5: return TenthsItems(0, 250);
    case 7: {
      std::vector<std::string> out{text(1755)};
      // Text 1755 at position 0, then "5".."75", making 72 items in all.
      for (std::string& s : Numbers(5, 75)) out.push_back(std::move(s));
      return out;
    }
    case 9: return Numbers(0, 255, 10);
    case 10: return {text(1755), "B", "C", "D", "F"};
    case 11: return Numbers(0, 200, 10);
    default: return {};
  }
}

std::string FiveToneLabelKey(int list) {
  static const char* const kKeys[] = {"60072", "",      "60070", "60071", "60081", "60307",
                                      "60308", "60309", "60310", "60311", "60314", "60315"};
  return list >= 0 && list < kFiveToneLists ? kKeys[list] : "";
}

std::array<std::string, kFiveToneLists> FiveToneShownTexts(const FiveToneRecord& r,
                                                           std::uint8_t decodeTime,
                                                           const TextLookup& text,
                                                           const KeyLookup& option) {
  // List 0 has no combo, so its position is a placeholder and shown[0] stays empty.
  const FiveToneEditorView v = FiveToneViewOfRecord(r, decodeTime);
  const int positions[kFiveToneLists] = {
      0,           v.standard,      v.decodeResponse, v.toneLength,      v.preSendDelay,
      v.resetTime, v.postSendDelay, v.pauseTime,      v.firstDigitDelay, v.pauseCodeTime,
      v.pauseCode, v.decodeTime};
  std::array<std::string, kFiveToneLists> shown;
  // ItemTextAt receives the view's positions, which FiveToneViewOfRecord has already resolved,
  // including its fallbacks.
  for (int list = 1; list < kFiveToneLists; ++list)
    shown[static_cast<std::size_t>(list)] =
        ItemTextAt(FiveToneListItems(list, text, option), positions[list]);
  return shown;
}

std::vector<std::string> InfoFunctionItems(const KeyLookup& option) {
  std::vector<std::string> out;
  for (const char* key : {"60098", "60075", "60074", "60069", "60093", "60082", "60099"})
    out.push_back(option(key));
  return out;
}

std::vector<std::string> InfoResponseItems(int function, const KeyLookup& option) {
  std::vector<std::string> out = ResponseItems(option);
  // Function 1 therefore has only the first two responses. InfoResponseShown uses count 2 for it
  // to match this shorter list.
  if (function == 1) out.pop_back();  // a group call is never answered
  return out;
}

// Functions 2 and 6 always show item 0, and functions 3..5 always show item 2, whatever is stored.
// Otherwise, for example, function 1 with a stored response of 2 is outside its two items and
// shows 0.
int InfoResponseShown(int function, int response) {
  if (function == 2 || function == 6) return 0;
  if (function >= 3 && function <= 5) return 2;
  return PositionOr(response, function == 1 ? 2 : 3, 0);
}

// ---- alert ---------------------------------------------------------------------------------

std::vector<std::string> AlertListItems(int list, const TextLookup& text) {
  switch (list) {
    case 0: return {text(2630), text(2631), text(2632), text(2633)};
    case 1: return {text(2436), "DTMF", "5Tone"};
    case 3:
    case 4:
    case 5: return Numbers(1, 255);
    case 6: return {text(2634), text(2635)};
    case 9: {
      std::vector<std::string> out{text(2636)};
      for (std::string& s : Numbers(1, 255)) out.push_back(std::move(s));
      return out;
    }
    default: return {};
  }
}

std::vector<std::string> AlertIdCodeItems(int idType, const DTMFRecord& dtmf,
                                          const FiveToneRecord& fiveTone) {
  std::vector<std::string> out;
  // Only memories with digits (Length > 0) are listed, at most 16, named "M" plus the memory
  // number counted from 1. Any ID type other than 1 or 2 gives an empty list.
  if (idType == 1) {
    for (std::size_t k = 0; k < 16 && k < dtmf.CodeMemory.size(); ++k)
      if (dtmf.CodeMemory[k].Length > 0) out.push_back("M" + std::to_string(k + 1));
  } else if (idType == 2) {
    const auto& calls = fiveTone.CallList;
    for (std::size_t k = 0; k < calls.size(); ++k)
      if (calls[k].Empty == 0) out.push_back(std::to_string(k));
    // The 5-tone list is never empty: when no call is in use it offers "0".
    if (out.empty()) out.emplace_back("0");
  }
  return out;
}

std::vector<std::string> AlertChannelItems(const std::vector<ChannelRecord>& channels) {
  std::vector<std::string> out;
  for (const ChannelRecord& c : channels)
    if (c.ChannelNo <= kNumberedChannels) AddItemIfMissing(out, std::to_string(c.ChannelNo - 1));
  std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return NumberOrDefault(a, 0) < NumberOrDefault(b, 0);
  });
  return out;
}

std::vector<std::string> LoneWorkItems(int k) {
  // List 0 is 1..254 and list 1 is 5..255; any other k is empty.
  if (k == 0) return Numbers(1, 254);
  if (k == 1) return Numbers(5, 255);
  return {};
}

int AlertLabelText(int list) {
  static constexpr int kTexts[] = {2602, 2603, 2604, 2605, 2606, 2607, 2608, 0, 2610, 2611};
  return list >= 0 && list < 10 ? kTexts[list] : 0;
}

// k 0 gives 2614 and k 1 gives 2615; any other k gives 0.
int LoneWorkLabelText(int k) { return k == 0 || k == 1 ? 2614 + k : 0; }

AlertShown AlertShownTexts(const AlertRecord& a, const AlertSources& from, const TextLookup& text) {
  AlertShown s;
  const auto byIndex = [&](int list, int index) {
    s.lists[static_cast<std::size_t>(list)] = ItemTextAt(AlertListItems(list, text), index);
  };
  byIndex(0, a.AlarmMode);
  byIndex(1, a.AlarmIdType);
  // The ID list follows the type the editor shows, not a stored type it has no item for.
  const int idType = a.AlarmIdType <= 2 ? a.AlarmIdType : 0;
  // The ID list holds only codes in use, so a stored code is matched by text, not by position. For
  // example, DTMF code 3 is looked up as "M4", written the same way AlertIdCodeItems writes its
  // items.
  const std::string wanted = idType == 1   ? "M" + std::to_string(a.AlarmIdCode + 1)
                             : idType == 2 ? std::to_string(a.AlarmIdCode)
                                           : std::string();
  s.lists[2] = ItemTextOrFirst(AlertIdCodeItems(idType, from.dtmf, from.fiveTone), wanted);
  // The stored times count from 1 while their lists start at item "1", hence the minus 1; for
  // example, AlarmTime 1 is position 0.
  byIndex(3, a.AlarmTime - 1);
  byIndex(4, a.AlarmTxTime - 1);
  byIndex(5, a.AlarmRxTime - 1);
  byIndex(6, a.AlarmChannelSelect);
  // The channel is matched as the text ChannelNo - 1, the form AlertChannelItems gives its labels.
  s.lists[8] =
      ItemTextOrFirst(AlertChannelItems(from.channels), std::to_string(a.AlarmChannel - 1));
  byIndex(9, a.AlarmCycles);
  s.autoDetect = a.LoneWorkAutoDetect == 1;
  // The lone-work values are matched by text, so a PreAlertTime of 30 looks for "30" in the 1..254
  // list.
  s.loneWork[0] = ItemTextOrFirst(LoneWorkItems(0), std::to_string(a.PreAlertTime));
  s.loneWork[1] = ItemTextOrFirst(LoneWorkItems(1), std::to_string(a.LoneWorkTime));
  return s;
}

}  // namespace tr716
