#pragma once
// What the DTMF, 2-tone and 5-tone editors and the alert editor show, without widgets: the
// items of their lists, the captions of their fields and the item each list shows for a
// record. The dialogs fill their controls from these; the printed report prints the same
// texts, so that a report never disagrees with what the editor would show.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/channel_record.h"
#include "model/option_records.h"
#include "model/option_rules.h"
#include "signalling/dtmf.h"
#include "signalling/signalling_records.h"

namespace tr716 {

// A language text of section "OPTION" by key; the dialogs pass LangText, the report a cache.
using KeyLookup = std::function<std::string(const std::string& key)>;

// ---- DTMF ----------------------------------------------------------------------------------

// The items of the DTMF editor's Combo1(list), list 1..12 (4 is the own ID box: no items).
std::vector<std::string> DtmfListItems(int list, const TextLookup& text);
// The text number of Label3(i) (the caption of Combo1(i) and of the own ID box), 0 if none.
int DtmfLabelText(int i);
// The caption of code box Text2(k): "M1".."M16", then PTT-ID begin, end, kill and stun.
std::string DtmfCodeLabel(int k, const KeyLookup& option);
// The list positions a view shows, by list number (1..12; 4 unused).
std::array<int, 13> DtmfShownPositions(const DtmfEditorView& view);

// ---- 2-tone --------------------------------------------------------------------------------

// Settings lists Combo1(0..4): tone times 0.5..10.0 s, gap 0..2000 ms, reset 0.0..25.0 s.
std::vector<std::string> TwoToneTimeItems(int list);
// Combo2(0) the tone pairs, Combo2(1) the decode responses.
std::vector<std::string> TwoTonePairItems();
std::vector<std::string> ResponseItems(const KeyLookup& option);
// The positions the editor shows for Combo1(0..4) and Combo2(0..1): a stored value without
// an item shows its list's fallback.
struct TwoToneShown {
  std::array<int, 5> times{};
  int pair = 0, response = 0;
};
TwoToneShown TwoToneShownPositions(const TwoToneRecord& record);

// ---- 5-tone --------------------------------------------------------------------------------

inline constexpr int kFiveToneLists = 12;  // Combo1(1..11)
// The items of Combo1(list), list 1..11.
std::vector<std::string> FiveToneListItems(int list, const TextLookup& text,
                                           const KeyLookup& option);
// The option key of Label1(list), list 0..11 (list 1, the standard, is text 3004 instead).
std::string FiveToneLabelKey(int list);
// The text each of Combo1(1..11) shows for a record (index 0 unused): a value without an
// item shows the list's first item.
std::array<std::string, kFiveToneLists> FiveToneShownTexts(const FiveToneRecord& record,
                                                           std::uint8_t decodeTime,
                                                           const TextLookup& text,
                                                           const KeyLookup& option);
// Combo7(0): the functions of a decode code.
std::vector<std::string> InfoFunctionItems(const KeyLookup& option);
// Combo7(1) for a function: the responses, and the one shown for a stored response (the
// function decides it for functions 2..6; item 0 when the list has no such item).
std::vector<std::string> InfoResponseItems(int function, const KeyLookup& option);
int InfoResponseShown(int function, int response);
// Standard names and tone lengths of the lists that name them.
std::vector<std::string> ToneStandardItems();
std::vector<std::string> ToneLengthItems();

// ---- alert ---------------------------------------------------------------------------------

// Combo1(list) of the alert editor, list 0..9 except 7; Combo1(2) depends on the ID type and
// Combo1(8) on the channel list (AlertIdCodeItems, AlertChannelItems).
std::vector<std::string> AlertListItems(int list, const TextLookup& text);
// Combo1(2) for an ID type: "M1".. for the DTMF memories holding digits, the numbers of the
// 5-tone calls in use ("0" when none), nothing for type 0.
std::vector<std::string> AlertIdCodeItems(int idType, const DTMFRecord& dtmf,
                                          const FiveToneRecord& fiveTone);
// Combo1(8): the numbered channels' row labels, each once, ascending.
std::vector<std::string> AlertChannelItems(const std::vector<ChannelRecord>& channels);
// Combo2(k): pre-alert 1..254 s, lone-work time 5..255 min.
std::vector<std::string> LoneWorkItems(int k);
// Text numbers of Label1(0..9) (0 for the missing list 7) and of Label2(0..1).
int AlertLabelText(int list);
int LoneWorkLabelText(int k);
// The texts Combo1(0..9) and Combo2(0..1) show for a record.
struct AlertShown {
  std::array<std::string, 10> lists;
  std::array<std::string, 2> loneWork;
  bool autoDetect = false;
};
// What the alert's ID and channel lists are made of, outside the alert record.
struct AlertSources {
  const DTMFRecord& dtmf;
  const FiveToneRecord& fiveTone;
  const std::vector<ChannelRecord>& channels;
};
AlertShown AlertShownTexts(const AlertRecord& alert, const AlertSources& from,
                           const TextLookup& text);

}  // namespace tr716
