#pragma once
// The comparison of two data sets as the window shows it: every radio-wide setting by the
// caption its dialog gives it, after the dialog's title, and its value as the dialog's list
// shows it, in the program's language ("Scan: Scan Mode   Carrier  Time"). Built over
// DiffDataSets, so that every field that differs is on some row: a field no dialog shows (a
// spare byte, a stored length) keeps its field name, still after its dialog's title, and a
// stored value that the list shows as the same item adds the stored numbers ("50 (2)",
// "50 (0)"). `tr716 diff` keeps the field paths.
#include <string>
#include <string_view>
#include <vector>

#include "files/data_set_diff.h"
#include "i18n/texts.h"
#include "image/data_set.h"
#include "signalling/signalling_view.h"

namespace tr716 {

// The program's language as the rows need it.
struct CompareTexts {
  TextLookup text;        // section "OTHER" by number
  KeyLookup option;       // section "OPTION" by key (the signalling editors' captions)
  int languageIndex = 1;  // for the built-in Off/On
};

// One setting: "dialog: caption" and the text each side shows.
struct SettingRow {
  std::string caption, before, after;
  bool changed = false;
  bool operator==(const SettingRow&) const = default;
};

// The options, scan, alert, DTMF, 2-tone and 5-tone settings and the communication book, in
// that order, each dialog's fields followed by those it does not show. Every field of the
// dialogs' records comes as a row, equal or not; of the call lists, the book and the DTMF
// codes only the entries in use on either side or that differ. `changes` is DiffDataSets(a, b).
std::vector<SettingRow> SettingRows(const RadioDataSet& a, const RadioDataSet& b,
                                    const std::vector<FieldChange>& changes, const CompareTexts& t);

// A channel field by the caption the grid or the channel dialog gives it ("RxFreq": "Rx
// Frequency", "TxCtcss": "CTCSS/DCS Encode"); a field neither shows keeps its name.
std::string ChannelFieldCaption(std::string_view field, const TextLookup& text);

}  // namespace tr716
