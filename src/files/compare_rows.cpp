/*
 * Builds the rows that a comparison of two data sets shows for the settings outside the channel
 * table, and the captions for channel fields. Each dialog function renders every shown value on
 * both sides the way that dialog's lists display it. Each row claims the diff's field changes
 * whose paths fall under the fields it names. Rows keeps one claim flag per change across all
 * dialogs, so a change is listed at most once: first by the earliest row whose field holds it,
 * then by EndDialog under its own name if its record belongs to the dialog, and last by Finish
 * under its raw path. Dialog must come before that dialog's Add and EndDialog calls.
 */
#include "files/compare_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "base/latin1.h"
#include "i18n/language.h"
#include "model/option_rules.h"
#include "model/record_rows.h"
#include "model/value_encodings.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone_codes.h"
#include "signalling/two_tone.h"

namespace tr716 {

namespace {

// Stored fixed-length text as the lists show it: trimmed by TrimFixed, then turned from Latin-1
// into UTF-8 so both sides compare as shown text.
std::string FieldText(const std::string& field) { return Latin1ToUtf8(TrimFixed(field)); }

// Whether `path` is the field `prefix` or lies inside it ("CallList[3]" holds
// "CallList[3].Name").
bool Inside(const std::string& path, const std::string& prefix) {
  // The prefix must match from the start, and the next character must end the name. Prefix
  // "CallList[1]" therefore does not hold "CallList[12]", because the next character there is '2'.
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  return path.size() == prefix.size() || path[prefix.size()] == '.' || path[prefix.size()] == '[' ||
         path[prefix.size()] == ' ';
}

// The name of an option list's field, as the data set's JSON form and DiffDataSets name it.
std::string OptionFieldName(std::int16_t OptionRecord::*field) {
  // Walks kOptionRows and keeps the name of the row whose member pointer equals `field`. The `if
  // constexpr` compares only rows whose member has the same pointer type, since other types could
  // not be compared. A null or unlisted field gives an empty name.
  std::string name;
  rows::ForEachRow(kOptionRows, [&](const auto& row) {
    if constexpr (std::is_same_v<std::decay_t<decltype(row.member)>, std::int16_t OptionRecord::*>)
      if (field != nullptr && row.member == field) name = row.name;
  });
  return name;
}

// A tone length as the lists show it: 30..100 ms, "70" for a stored length without an item.
std::string DurationText(int duration) {
  // Stored 3..10 are tens of milliseconds: 3 gives "30" and 10 gives "100". Any other value, such
  // as 0 or 12, shows "70".
  return duration >= 3 && duration <= 10 ? std::to_string(duration * 10) : "70";
}

// Collects the rows dialog by dialog; each row claims the changes of the fields it shows.
class Rows {
 public:
  // `changes` is held by reference and must outlive this object. claimed_ runs parallel to it, but
  // only the indexes in settings_ are ever read or set. `rfind(..., 0)` is a starts-with test on
  // "CH ".
  Rows(const std::vector<FieldChange>& changes, const CompareTexts& t)
      : changes_(changes), claimed_(changes.size(), false), t_(t) {
    // The channels' changes are the channel table's; a data set against a blank one has
    // thousands of them.
    for (std::size_t i = 0; i < changes.size(); ++i)
      if (changes[i].path.rfind("CH ", 0) != 0) settings_.push_back(i);
  }

  // The dialog the next rows belong to: its title and the records (data-set keys) it edits.
  void Dialog(std::string title, std::initializer_list<const char*> records) {
    // Replaces the title and records of the previous dialog. Later rows are captioned with this
    // title, and EndDialog looks only under these records.
    title_ = std::move(title);
    records_.assign(records.begin(), records.end());
  }

  // A row for the fields `fields` (paths from the data set's top: "ScanRecord.ScanMode").
  void Add(const std::string& caption, std::string before, std::string after,
           std::initializer_list<std::string> fields, bool onlyIfShown = false) {
    // Gives this row every unclaimed setting change that lies inside one of `fields`. The break
    // keeps a change from being counted twice when two fields both hold it. An empty field string
    // claims nothing.
    std::vector<std::size_t> mine;
    for (std::size_t i : settings_)
      for (const std::string& f : fields)
        if (!f.empty() && !claimed_[i] && Inside(changes_[i].path, f)) {
          mine.push_back(i);
          break;
        }
    // A row counts as changed when its shown texts differ or a stored change lies under it. With
    // onlyIfShown, a row with no change and both sides empty is dropped, such as an unused list
    // entry; its fields then stay unclaimed.
    const bool changed = before != after || !mine.empty();
    if (onlyIfShown && !changed && before.empty() && after.empty()) return;
    for (std::size_t i : mine) claimed_[i] = true;
    // Example: both sides show "Off", but the stored values are 0 and 2. The row then reads "Off
    // (0)" against "Off (2)". Several changes are joined with ", ", and empty shown texts give the
    // raw values alone.
    if (changed && before == after) {
      // Two stored values the list shows as one item: the numbers tell them apart.
      std::string rawA, rawB;
      for (std::size_t i : mine) {
        rawA += (rawA.empty() ? "" : ", ") + changes_[i].before;
        rawB += (rawB.empty() ? "" : ", ") + changes_[i].after;
      }
      before = before.empty() ? rawA : before + " (" + rawA + ")";
      after = after.empty() ? rawB : after + " (" + rawB + ")";
    }
    // Rows without a change are kept too, with the flag false, so the dialog's full layout
    // appears.
    rows_.push_back({InDialog(caption), std::move(before), std::move(after), changed});
  }

  // The fields of the dialog's records that no row shows, by their names.
  void EndDialog() {
    // Lists the changes under this dialog's records that no Add claimed. "ScanRecord.X" is
    // captioned "X". A path equal to the record, or an indexed one like "CommBook[3].name" (next
    // character '['), keeps its whole path as caption.
    for (std::size_t i : settings_) {
      if (claimed_[i]) continue;
      const std::string& path = changes_[i].path;
      for (const std::string& record : records_) {
        if (!Inside(path, record)) continue;
        const bool named = path.size() > record.size() + 1 && path[record.size()] != '[';
        claimed_[i] = true;
        rows_.push_back({InDialog(named ? path.substr(record.size() + 1) : path),
                         changes_[i].before, changes_[i].after, true});
        break;
      }
    }
  }

  // Whatever differs outside the dialogs and the channels, by its path.
  std::vector<SettingRow> Finish() {
    // Changes that no dialog claimed keep their raw path as caption, without a dialog title. rows_
    // is moved out, so Finish ends this object's use.
    for (std::size_t i : settings_)
      if (!claimed_[i])
        rows_.push_back({changes_[i].path, changes_[i].before, changes_[i].after, true});
    return std::move(rows_);
  }

  // Lookups for the dialog functions: numbered texts, keyed option texts, and the built-in On/Off
  // word in the comparison's language.
  std::string Text(int n) const { return t_.text(n); }
  std::string Key(const char* key) const { return t_.option(key); }
  std::string OffOn(bool on) const {
    return Builtin(on ? BuiltinText::On : BuiltinText::Off, t_.languageIndex);
  }

 private:
  std::string InDialog(const std::string& caption) const {
    // Fills the dialog title and the row caption into the language's kCompareInDialog pattern.
    return FillText(LangText(t_.text, texts::kCompareInDialog), title_, caption);
  }

  const std::vector<FieldChange>& changes_;
  std::vector<bool> claimed_;
  std::vector<std::size_t> settings_;  // the changes outside the channels
  const CompareTexts& t_;
  std::string title_;
  std::vector<std::string> records_;
  std::vector<SettingRow> rows_;
};

// Both sides of one value.
template <class F>
std::pair<std::string, std::string> Sides(const RadioDataSet& a, const RadioDataSet& b, F&& show) {
  // The first element renders `a` and the second `b`, which Add takes as before and after.
  return {show(a), show(b)};
}

// MonitorLock and BandSwitchUnlock are top-level fields, listed as records so EndDialog can also
// catch their unshown changes.
void OptionRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b, const CompareTexts& t) {
  out.Dialog(out.Text(1701), {"OptionRecord", "MonitorLock", "BandSwitchUnlock"});
  const auto add = [&](const std::string& caption, std::pair<std::string, std::string> sides,
                       std::initializer_list<std::string> fields) {
    out.Add(caption, std::move(sides.first), std::move(sides.second), fields);
  };
  add(out.Text(1739),
      Sides(a, b, [](const RadioDataSet& d) { return FieldText(d.Option.PowerOnText); }),
      {"OptionRecord.PowerOnText"});
  // Lists 0..18, one row each. The option-channel list is built from the channels. Every other
  // list maps its stored value to an item through ItemIndexOf. A list without a field shows empty
  // on both sides.
  for (int list = 0; list <= 18; ++list) {
    const auto shown = [&](const RadioDataSet& d) -> std::string {
      if (list == kOptionChannelList)
        return ItemTextOrFirst(OptionChannelItems(d.Channels),
                               OptionChannelText(d.Option.OptionChannel));
      const std::vector<std::string> items = OptionListItems(list, t.text);
      std::int16_t OptionRecord::*field = OptionListField(list);
      if (field == nullptr) return {};
      return ItemTextAt(items, ItemIndexOf(d.Option.*field, static_cast<int>(items.size())));
    };
    // List 18 (number or name) belongs to the display mode "channel".
    const std::string caption =
        list <= 17 ? out.Text(1702 + list) : out.Text(1702) + " (" + out.Text(1751) + ")";
    // When no field name is found, the row claims nothing, and changes for that list fall to
    // EndDialog under their own names.
    const std::string name = list == kOptionChannelList ? std::string("OptionChannel")
                                                        : OptionFieldName(OptionListField(list));
    add(caption, Sides(a, b, shown), {name.empty() ? std::string() : "OptionRecord." + name});
  }
  // Flags shown On when nonzero. Their captions are texts 1730 + j, so the array's order must
  // follow those texts.
  const std::pair<std::int16_t OptionRecord::*, const char*> checks[] = {
      {&OptionRecord::FunctionKeys, "FunctionKeys"},
      {&OptionRecord::InternalFunctionKeys, "InternalFunctionKeys"},
      {&OptionRecord::InitKey, "InitKey"},
      {&OptionRecord::TailElimination, "TailElimination"}};
  for (int j = 0; j < 4; ++j)
    add(out.Text(1730 + j),
        Sides(a, b,
              [&](const RadioDataSet& d) { return out.OffOn(d.Option.*checks[j].first != 0); }),
        {std::string("OptionRecord.") + checks[j].second});
  add(out.Text(1734), Sides(a, b, [&](const RadioDataSet& d) { return out.OffOn(d.MonitorLock); }),
      {"MonitorLock"});
  add(out.Text(1735),
      Sides(a, b, [&](const RadioDataSet& d) { return out.OffOn(d.BandSwitchUnlock); }),
      {"BandSwitchUnlock"});
  add(out.Text(1737),
      Sides(a, b, [&](const RadioDataSet& d) { return out.OffOn(d.Option.PasswordOn); }),
      {"OptionRecord.PasswordOn"});
  add(out.Text(1738),
      Sides(a, b, [](const RadioDataSet& d) { return FieldText(d.Option.PowerOnPassword); }),
      {"OptionRecord.PowerOnPassword"});
  out.EndDialog();
}

// Every scan row renders both sides with the same lambda and claims only its own ScanRecord field.
void ScanRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b, const CompareTexts& t) {
  out.Dialog(out.Text(2400), {"ScanRecord"});
  const auto add = [&](int caption, auto&& show, std::initializer_list<std::string> fields) {
    out.Add(out.Text(caption), show(a), show(b), fields);
  };
  // Picks the item for a stored value, with the index chosen by ItemIndexOf against the item
  // count.
  const auto byIndex = [](const std::vector<std::string>& items, int value) {
    return ItemTextAt(items, ItemIndexOf(value, static_cast<int>(items.size())));
  };
  add(2402,
      [&](const RadioDataSet& d) {
        return byIndex({out.Text(2430), out.Text(2431)}, d.Scan.ScanMode);
      },
      {"ScanRecord.ScanMode"});
  add(2403,
      [&](const RadioDataSet& d) {
        return byIndex(PriorityModeItems(t.text), d.Scan.PriorityMode);
      },
      {"ScanRecord.PriorityMode"});
  add(2404,
      [](const RadioDataSet& d) {
        return ItemTextOrFirst(PriorityChannelItems(d.Channels),
                               PriorityChannelLabel(d.Scan.PriorityChannel1));
      },
      {"ScanRecord.PriorityChannel1"});
  add(2405,
      [](const RadioDataSet& d) {
        return ItemTextOrFirst(PriorityChannelItems(d.Channels),
                               PriorityChannelLabel(d.Scan.PriorityChannel2));
      },
      {"ScanRecord.PriorityChannel2"});
  // The shown revert choice depends on PriorityMode as well as RevertChannel. A priority mode
  // change alone can therefore make this row differ, through its texts, without a RevertChannel
  // change.
  add(2406,
      [&](const RadioDataSet& d) {
        return ItemTextAt(RevertListItems(t.text),
                          RevertChoice(d.Scan.PriorityMode, d.Scan.RevertChannel));
      },
      {"ScanRecord.RevertChannel"});
  // Paired by index with timingNames. The first two use the look-back items and the last two the
  // resume-delay items (the i < 2 test).
  const std::pair<int, std::uint8_t ScanRecord::*> timings[] = {{2407, &ScanRecord::LookBackTimeA},
                                                                {2408, &ScanRecord::LookBackTimeB},
                                                                {2409, &ScanRecord::RxResumeDelay},
                                                                {2410, &ScanRecord::TxResumeDelay}};
  const char* const timingNames[] = {"LookBackTimeA", "LookBackTimeB", "RxResumeDelay",
                                     "TxResumeDelay"};
  for (int i = 0; i < 4; ++i)
    add(timings[i].first,
        [&](const RadioDataSet& d) {
          return byIndex(i < 2 ? LookBackItems() : ResumeDelayItems(), d.Scan.*timings[i].second);
        },
        {std::string("ScanRecord.") + timingNames[i]});
  add(2411,
      [&](const RadioDataSet& d) {
        return byIndex({out.Text(2436), out.Text(2437), out.Text(2438), out.Text(2439)},
                       d.Scan.ScanType);
      },
      {"ScanRecord.ScanType"});
  add(2412,
      [](const RadioDataSet& d) {
        return ItemTextAt(WaitTimeItems(), WaitTimeIndex(d.Scan.ScanWaitTime));
      },
      {"ScanRecord.ScanWaitTime"});
  // On only for a stored value of exactly 1; any other value shows Off.
  add(2413, [&](const RadioDataSet& d) { return out.OffOn(d.Scan.ScanEntryTone == 1); },
      {"ScanRecord.ScanEntryTone"});
  out.EndDialog();
}

void AlertRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b, const CompareTexts& t) {
  out.Dialog(out.Text(2600), {"AlertRecord"});
  const auto shown = [&](const RadioDataSet& d) {
    return AlertShownTexts(d.Alert, {d.Dtmf, d.FiveTone, d.Channels}, t.text);
  };
  // Both sides are rendered once, with the DTMF, five-tone and channel data the alert lists draw
  // their items from.
  const AlertShown sa = shown(a), sb = shown(b);
  // Indexed like AlertShown::lists. The loop below skips index 7, so its empty name is never used.
  const char* const fields[] = {"AlarmMode",    "AlarmIdType", "AlarmIdCode",        "AlarmTime",
                                "AlarmTxTime",  "AlarmRxTime", "AlarmChannelSelect", "",
                                "AlarmChannel", "AlarmCycles"};
  for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
    out.Add(out.Text(AlertLabelText(static_cast<int>(i))), sa.lists[i], sb.lists[i],
            {std::string("AlertRecord.") + fields[i]});
  // The lone-work rows are captioned as the lone-work text, a dash, then the item's own text.
  out.Add(out.Text(2612) + " - " + out.Text(2613), out.OffOn(sa.autoDetect),
          out.OffOn(sb.autoDetect), {"AlertRecord.LoneWorkAutoDetect"});
  const char* const loneWork[] = {"PreAlertTime", "LoneWorkTime"};
  for (std::size_t k = 0; k < 2; ++k)
    out.Add(out.Text(2612) + " - " + out.Text(LoneWorkLabelText(static_cast<int>(k))),
            sa.loneWork[k], sb.loneWork[k], {std::string("AlertRecord.") + loneWork[k]});
  out.EndDialog();
}

void DtmfRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b, const CompareTexts& t) {
  out.Dialog("DTMF", {"DTMFRecord"});
  // The editor views and their shown list positions are built once per side, then read by list
  // number below.
  const DtmfEditorView va = DtmfViewOfRecord(a.Dtmf), vb = DtmfViewOfRecord(b.Dtmf);
  const auto pa = DtmfShownPositions(va), pb = DtmfShownPositions(vb);
  const char* const fields[] = {"",
                                "ANIEnable",
                                "SendTimeIndex",
                                "PTTIDMode",
                                "OwnID",
                                "SeparatorCode",
                                "GroupCode",
                                "DecodeResponse",
                                "FirstDigitDelay",
                                "PreSendDelay",
                                "ResetTime",
                                "PostSendDelay",
                                "PauseTime"};
  // Lists 1..12 line up with `fields` by index; entry 0 is unused. List 4 is the own ID, shown as
  // text rather than as a list item.
  for (std::size_t i = 1; i <= 12; ++i) {
    const int list = static_cast<int>(i);
    const std::vector<std::string> items = DtmfListItems(list, t.text);
    out.Add(out.Text(DtmfLabelText(list)),
            list == 4 ? Latin1ToUtf8(va.ownId) : ItemTextAt(items, pa[i]),
            list == 4 ? Latin1ToUtf8(vb.ownId) : ItemTextAt(items, pb[i]),
            {std::string("DTMFRecord.") + fields[i]});
  }
  out.Add(out.Text(1612), out.OffOn(va.sideTone), out.OffOn(vb.sideTone), {"DTMFRecord.SideTone"});
  const char* const codes[] = {"PTTIDBeginCode", "PTTIDEndCode", "KillCode", "StunCode"};
  // The first 16 code fields are CodeMemory entries, and the rest take their names from `codes`: k
  // = 17 gives "DTMFRecord.PTTIDEndCode". onlyIfShown drops codes that are empty and unchanged on
  // both sides.
  for (int k = 0; k < kDtmfCodeFields; ++k) {
    const std::string field = k < 16 ? "DTMFRecord.CodeMemory[" + std::to_string(k) + "]"
                                     : std::string("DTMFRecord.") + codes[k - 16];
    const auto at = static_cast<std::size_t>(k);
    out.Add(DtmfCodeLabel(k, t.option), Latin1ToUtf8(va.codes[at]), Latin1ToUtf8(vb.codes[at]),
            {field}, true);
  }
  out.EndDialog();
}

// Captions here come from option keys only, which is why this function takes no CompareTexts.
void TwoToneRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b) {
  out.Dialog(out.Key("60051"), {"TwoToneRecord"});
  const TwoToneRecord &ra = a.TwoTone, &rb = b.TwoTone;
  const TwoToneShown sa = TwoToneShownPositions(ra), sb = TwoToneShownPositions(rb);
  out.Add(out.Key("60049"), ItemTextAt(TwoTonePairItems(), sa.pair),
          ItemTextAt(TwoTonePairItems(), sb.pair), {"TwoToneRecord.PairIndex"});
  const std::vector<std::string> responses =
      ResponseItems([&](const std::string& key) { return out.Key(key.c_str()); });
  out.Add(out.Key("60050"), ItemTextAt(responses, sa.response), ItemTextAt(responses, sb.response),
          {"TwoToneRecord.DecodeResponse"});
  // Each tone row is captioned with the key text plus the letter A..D. ShownSettingsTone also
  // receives the tone's index.
  const std::uint16_t TwoToneRecord::*const tones[] = {
      &TwoToneRecord::ToneA, &TwoToneRecord::ToneB, &TwoToneRecord::ToneC, &TwoToneRecord::ToneD};
  for (int i = 0; i < 4; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    out.Add(out.Key("60056") + letter, ToneShown(ShownSettingsTone(ra.*tones[i], i)),
            ToneShown(ShownSettingsTone(rb.*tones[i], i)), {"TwoToneRecord.Tone" + letter});
  }
  const char* const labels[] = {"60045", "60046", "60047", "60048", "60307"};
  const char* const fields[] = {"Setting0", "Setting1", "Setting2", "Setting3", "ResetTime"};
  // Each of the five times has its own item list, chosen by k, with captions and fields paired by
  // index.
  for (std::size_t k = 0; k < 5; ++k) {
    const std::vector<std::string> items = TwoToneTimeItems(static_cast<int>(k));
    out.Add(out.Key(labels[k]), ItemTextAt(items, sa.times[k]), ItemTextAt(items, sb.times[k]),
            {std::string("TwoToneRecord.") + fields[k]});
  }
  out.Add(out.Key("60312"), out.OffOn(ra.SideTone == 1), out.OffOn(rb.SideTone == 1),
          {"TwoToneRecord.SideTone"});
  // The call list: an entry in use on either side, or one that differs.
  for (std::size_t n = 0; n < ra.CallList.size() && n < rb.CallList.size(); ++n) {
    // Only entries present on both sides are compared. The first tone row also claims Count1 and
    // Empty, so those changes appear with it rather than under EndDialog.
    const CellCommit ca = CallRowTexts(ra.CallList[n]), cb = CallRowTexts(rb.CallList[n]);
    const std::string entry = "TwoToneRecord.CallList[" + std::to_string(n) + "]";
    const std::string at = out.Key("60043") + " " + std::to_string(n) + " ";
    out.Add(at + out.Key("60054"), ca.tone1, cb.tone1,
            {entry + ".Tone1", entry + ".Count1", entry + ".Empty"}, true);
    out.Add(at + out.Key("60055"), ca.tone2, cb.tone2, {entry + ".Tone2", entry + ".Count2"}, true);
    out.Add(at + out.Key("60304"), FieldText(ca.name), FieldText(cb.name), {entry + ".Name"}, true);
  }
  out.EndDialog();
}

void FiveToneRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b, const CompareTexts& t) {
  // DecodeTime is a top-level field listed as a record of this dialog, so its changes are claimed
  // here.
  out.Dialog(out.Key("60052"), {"FiveToneRecord", "DecodeTime"});
  const FiveToneRecord &ra = a.FiveTone, &rb = b.FiveTone;
  const auto ownId = [](const FiveToneRecord& r) {
    std::string id = FieldText(r.OwnID);
    if (id.size() > 5) id.resize(5);  // the own ID box holds five digits
    return id;
  };
  out.Add(out.Key("60072"), ownId(ra), ownId(rb), {"FiveToneRecord.OwnID"});
  const auto sa = FiveToneShownTexts(ra, a.DecodeTime, t.text, t.option);
  const auto sb = FiveToneShownTexts(rb, b.DecodeTime, t.text, t.option);
  const char* const fields[] = {"",
                                "FiveToneRecord.Standard",
                                "FiveToneRecord.DecodeResponse",
                                "FiveToneRecord.ToneDuration",
                                "FiveToneRecord.PreSendDelay",
                                "FiveToneRecord.ResetTime",
                                "FiveToneRecord.PostSendDelay",
                                "FiveToneRecord.PauseTime",
                                "FiveToneRecord.FirstDigitDelay",
                                "FiveToneRecord.PauseCodeTime",
                                "FiveToneRecord.PauseCode",
                                "DecodeTime"};
  // Lists start at 1 and line up with `fields`. List 1 takes its caption from numbered text 3004,
  // the others from their option keys.
  for (std::size_t i = 1; i < kFiveToneLists; ++i)
    out.Add(i == 1 ? out.Text(3004) : out.Key(FiveToneLabelKey(static_cast<int>(i)).c_str()), sa[i],
            sb[i], {fields[i]});
  out.Add(out.Key("60312"), out.OffOn(ra.SideTone == 1), out.OffOn(rb.SideTone == 1),
          {"FiveToneRecord.SideTone"});

  // Decode codes.
  const std::vector<std::string> functions = InfoFunctionItems(t.option);
  for (std::size_t n = 0; n < ra.InfoCodes.size() && n < rb.InfoCodes.size(); ++n) {
    const std::string entry = "FiveToneRecord.InfoCodes[" + std::to_string(n) + "]";
    const std::string at = out.Key("60095") + " " + std::to_string(n + 1) + " ";
    const auto function = [&](const InfoCode& c) {
      // A stored function beyond the item list is shown, and its responses chosen, as function 0.
      return c.Function < functions.size() ? static_cast<int>(c.Function) : 0;
    };
    const auto response = [&](const InfoCode& c) {
      return ItemTextAt(InfoResponseItems(function(c), t.option),
                        InfoResponseShown(function(c), c.Response));
    };
    const auto code = [](const InfoCode& c) {
      // Only the first Length characters of the stored code are shown.
      return Latin1ToUtf8(TrimFixed(c.Code).substr(0, c.Length));
    };
    const InfoCode &ca = ra.InfoCodes[n], &cb = rb.InfoCodes[n];
    out.Add(at + out.Key("60096"), functions[static_cast<std::size_t>(function(ca))],
            functions[static_cast<std::size_t>(function(cb))], {entry + ".Function"});
    out.Add(at + out.Key("60070"), response(ca), response(cb), {entry + ".Response"});
    out.Add(at + out.Key("60097"), code(ca), code(cb), {entry + ".Code", entry + ".Length"}, true);
    out.Add(at + out.Key("60306"), FieldText(ca.Name), FieldText(cb.Name), {entry + ".Name"}, true);
  }

  // PTT-ID codes and the call list: code, standard, tone length, name.
  const std::vector<std::string> standards = ToneStandardItems();
  // Shared by the two PTT-ID entries and the call list entries. `pttId` selects the code form and
  // whether a name row exists.
  const auto call = [&](const std::string& label, const FiveToneCall& ca, const FiveToneCall& cb,
                        const std::string& entry, bool pttId) {
    const auto code = [&](const FiveToneCall& c) {
      if (!pttId) return FieldText(c.Code);
      // A PTT-ID code is shown through ShownCode, passing its Length only when it fits
      // kPttIdCodeDigits and 0 otherwise.
      return Latin1ToUtf8(ShownCode(c.Code, c.Length <= kPttIdCodeDigits ? c.Length : 0));
    };
    const bool inUse = !code(ca).empty() || !code(cb).empty() || !FieldText(ca.Name).empty() ||
                       !FieldText(cb.Name).empty();
    const std::string at = label + " ";
    // The code row also stands for whether the entry is in use.
    out.Add(at + out.Key("60079"), code(ca), code(cb),
            {entry + ".Code", entry + ".Length", entry + ".Empty"}, true);
    // Standard and duration are shown only for entries in use, and always for PTT-ID. An unused
    // call entry therefore shows empty, and onlyIfShown drops those rows unless something changed.
    const bool show = inUse || pttId;
    out.Add(at + out.Key("60061"), show ? ItemTextAt(standards, ca.Standard) : std::string(),
            show ? ItemTextAt(standards, cb.Standard) : std::string(), {entry + ".Standard"}, true);
    out.Add(at + out.Key("60080"), show ? DurationText(ca.Duration) : std::string(),
            show ? DurationText(cb.Duration) : std::string(), {entry + ".Duration"}, true);
    if (!pttId)
      out.Add(at + out.Key("60305"), FieldText(ca.Name), FieldText(cb.Name), {entry + ".Name"},
              true);
  };
  call(out.Key("60302"), ra.PTTIDBegin, rb.PTTIDBegin, "FiveToneRecord.PTTIDBegin", true);
  call(out.Key("60303"), ra.PTTIDEnd, rb.PTTIDEnd, "FiveToneRecord.PTTIDEnd", true);
  for (std::size_t n = 0; n < ra.CallList.size() && n < rb.CallList.size(); ++n)
    call(out.Key("60043") + " " + std::to_string(n), ra.CallList[n], rb.CallList[n],
         "FiveToneRecord.CallList[" + std::to_string(n) + "]", false);
  out.EndDialog();
}

void BookRows(Rows& out, const RadioDataSet& a, const RadioDataSet& b) {
  out.Dialog(out.Text(1800), {"CommBook"});
  for (std::size_t n = 0; n < a.CommBook.size() && n < b.CommBook.size(); ++n) {
    const std::string entry = "CommBook[" + std::to_string(n) + "]";
    // Captions carry the entry's 0-based index, matching the index in the field path.
    const std::string at = std::to_string(n) + " ";
    // The book's grid heads the call ID "Call ID" in both languages.
    out.Add(at + "Call ID", FieldText(a.CommBook[n].code), FieldText(b.CommBook[n].code),
            {entry + ".code"}, true);
    out.Add(at + out.Text(1801), FieldText(a.CommBook[n].name), FieldText(b.CommBook[n].name),
            {entry + ".name"}, true);
  }
  out.EndDialog();
}

}  // namespace

// The dialog order matters: an earlier dialog's rows claim a change before any later one can, and
// Finish collects the rest.
std::vector<SettingRow> SettingRows(const RadioDataSet& a, const RadioDataSet& b,
                                    const std::vector<FieldChange>& changes,
                                    const CompareTexts& texts) {
  // A lookup not given gives empty texts (the catalogue's English where it has one).
  CompareTexts t = texts;
  if (!t.text) t.text = [](int) { return std::string(); };
  if (!t.option) t.option = [](const std::string&) { return std::string(); };
  // Rows keeps a reference to the local copy `t`, which lives until Finish has returned.
  Rows out(changes, t);
  OptionRows(out, a, b, t);
  ScanRows(out, a, b, t);
  AlertRows(out, a, b, t);
  DtmfRows(out, a, b, t);
  TwoToneRows(out, a, b);
  FiveToneRows(out, a, b, t);
  BookRows(out, a, b);
  return out.Finish();
}

std::string ChannelFieldCaption(std::string_view field, const TextLookup& text) {
  // Without a lookup every text is empty, so each field keeps its own name.
  const auto lang = [&](int n) { return text ? text(n) : std::string(); };
  struct Caption {
    std::string_view field;
    int text, second;  // second: a word after the first ("Encode"), 0 if none
  };
  // Several fields share one caption. The Tx and Rx tone fields add a second word after it:
  // RxCtcss gives text 1107, a space, then text 1112.
  static constexpr Caption kCaptions[] = {
      {"ScanSkip", 1111, 0},      {"RxFreq", 1101, 0},         {"TxOffset", 1102, 0},
      {"OffsetDir", 1102, 0},     {"Name", 1103, 0},           {"StepIndex", 1104, 0},
      {"TxInhibit", 1105, 0},     {"Bandwidth", 1106, 0},      {"TxDcsInvert", 1107, 1113},
      {"TxDcsHigh", 1107, 1113},  {"TxToneMode", 1107, 1113},  {"TxCtcss", 1107, 1113},
      {"TxDcs", 1107, 1113},      {"RxDcsInvert", 1107, 1112}, {"RxDcsHigh", 1107, 1112},
      {"RxToneMode", 1107, 1112}, {"RxCtcss", 1107, 1112},     {"RxDcs", 1107, 1112},
      {"TxPower", 1109, 0},       {"Talkaround", 1114, 0},     {"Compander", 1746, 0},
      {"SignalType", 1110, 0},    {"DtmfCode", 1110, 0},       {"TwoToneEntry", 1110, 0},
      {"FiveToneEntry", 1110, 0}, {"Reverse", 1207, 0},        {"Scrambler", 1742, 0},
      {"DtmfPttId", 1743, 0},     {"FiveTonePttId", 1744, 0},  {"SquelchMode", 1745, 0},
      {"BusyLock", 1717, 0},
  };
  for (const Caption& c : kCaptions)
    if (c.field == field) {
      const std::string first = lang(c.text);
      // A field whose caption text is empty stops the search and falls through to its plain name,
      // as does a field not in the table.
      if (first.empty()) break;
      return c.second == 0 ? first : first + " " + lang(c.second);
    }
  return std::string(field);
}

}  // namespace tr716
