#pragma once
// The rules of the radio-wide editors that do not depend on widgets: which items each list
// offers, how a list position becomes a stored value and back, and which lists follow which.
// The options, scan and model dialogs only show these lists and collect the positions; the
// printed report reads the same item texts.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "i18n/texts.h"  // TextLookup
#include "model/channel_record.h"
#include "model/option_records.h"

namespace tr716 {

// ---- options ------------------------------------------------------------------------------

inline constexpr int kOptionLists = 19;       // lists 0..18
inline constexpr int kOptionChannelList = 2;  // the power-on channel
inline constexpr std::int16_t kOptionChannelPA = 200, kOptionChannelPB = 201;
inline constexpr std::size_t kPowerOnTextChars = 7;
inline constexpr std::size_t kPowerOnPasswordDigits = 6;

// The items of options list `list` in position order; empty for list 2 (its items come from
// the channel list, OptionChannelItems) and for a number outside 0..18.
std::vector<std::string> OptionListItems(int list, const TextLookup& text);
// The record field that list `list` edits by position; nullptr for list 2 and unknown lists.
std::int16_t OptionRecord::*OptionListField(int list);

// List 2: "0".."199" for the numbered channels in use (slot order), then "PA" and "PB" when
// in use; the single item "0" when none is.
std::vector<std::string> OptionChannelItems(const std::vector<ChannelRecord>& channels);
// OptionChannel as its item text: 200 "PA", 201 "PB", else the decimal number.
std::string OptionChannelText(std::int16_t value);
// An item text as OptionChannel: "PA" 200, "PB" 201, else the number (0 for anything else).
std::int16_t OptionChannelValue(std::string_view item);

// The display mode (list 0) decides the work mode (list 1) and the channel display (list 18):
// channel display forces channel mode; the display of number or name exists only there.
struct DisplayModeRule {
  int list1Position;
  bool list1Enabled;
  int list18Position;  // -1: list 18 keeps its position
  bool list18Shown;
};
DisplayModeRule DisplayModeFollows(int list0Position);

// The power-on text split into its seven one-character boxes (TrimFixed, then blanks count as
// empty boxes), and joined back, an empty box standing for a blank.
std::array<std::string, kPowerOnTextChars> PowerOnTextBoxes(const std::string& field);
std::string PowerOnTextFromBoxes(const std::array<std::string, kPowerOnTextChars>& boxes);

// The password field from the digits the user typed: up to six, one NUL after a shorter value
// (the radio reads the field up to it). More than six characters cannot be stored: error.
Result<std::string> PowerOnPasswordField(std::string_view digits);

// ---- scan ---------------------------------------------------------------------------------

inline constexpr int kLookBackItems = 46;     // 0.5 .. 5.0 s
inline constexpr int kResumeDelayItems = 50;  // 0.1 .. 5.0 s
inline constexpr int kWaitTimeItems = 254;    // 50 .. 6375 ms
inline constexpr int kScanLists = 13;         // Combo1(0) .. Combo1(12)
inline constexpr int kRevertEntries = 8;

// Look-back time item texts: value v is 0.5 s + 0.1 s * v, written "0.0".
std::vector<std::string> LookBackItems();
// Resume delay item texts: value v is 0.1 s * (v + 1), written "0.0".
std::vector<std::string> ResumeDelayItems();
// Wait time item texts in milliseconds: value v (2..255) is 25 ms * v.
std::vector<std::string> WaitTimeItems();

// The position showing a stored byte whose position is the value itself (the first item for
// a value without one).
int ItemIndexOf(int value, int itemCount);
// Wait time: position = value - 2 (values 0 and 1 have no item: position 0); value =
// position + 2.
int WaitTimeIndex(std::uint8_t value);
std::uint8_t WaitTimeValue(int index);

// Combo1(1) items: off, priority channel 1, 2, both.
std::vector<std::string> PriorityModeItems(const TextLookup& text);
// The full revert list, index = the stored RevertChannel.
std::vector<std::string> RevertListItems(const TextLookup& text);
// The full-list entries offered for a priority mode, in order (a mode outside 1..3 offers
// those of mode 0: the priority channels are not in use then).
std::vector<int> RevertEntriesFor(int priorityMode);
// The full-list entry shown for a stored RevertChannel under a priority mode: the same entry
// when the mode offers it, else the first entry.
int RevertChoice(int priorityMode, int revertChannel);

// Which of Combo1(0) .. Combo1(12) are enabled for a scan mode and priority mode.
std::array<bool, kScanLists> ScanListsEnabled(int scanMode, int priorityMode);

// Combo1(2) and Combo1(4): the row labels "0".."199" of the numbered channels that have an
// entry, each once, ascending.
std::vector<std::string> PriorityChannelItems(const std::vector<ChannelRecord>& channels);
// PriorityChannel (ChannelNo, 0 = none) as a row label, and a row label back (0 for an empty
// or non-numeric text).
std::string PriorityChannelLabel(std::uint8_t channelNo);
std::uint8_t PriorityChannelValue(std::string_view label);

// ---- model (band) selection ---------------------------------------------------------------

inline constexpr int kBandPositions = 32;
// Where the band list opens for a code that has no place in it: the default band text.
inline constexpr int kDefaultBandPosition = 24;

// Positions 0..7 are codes 0..7, 8..15 codes 16..23, 16..23 codes 32..39, 24..31 codes
// 48..55. A position outside the list gives the code of the default position.
std::int16_t BandCodeAtPosition(int position);
// The position of a band code; codes without a place in the list (8..15, 24..31, 40..47,
// above 55, negative) open on the default position.
int BandPositionOfCode(std::int16_t code);
// The 32 band texts in position order.
std::vector<std::string> BandListItems();

}  // namespace tr716
