#include "print/report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "base/latin1.h"
#include "i18n/profile.h"
#include "i18n/texts.h"
#include "model/channel_lists.h"
#include "model/channel_record.h"
#include "model/option_codec.h"
#include "model/option_rules.h"
#include "model/value_encodings.h"
#include "signalling/entries_in_use.h"
#include "signalling/five_tone_codes.h"
#include "signalling/signalling_view.h"
#include "signalling/two_tone.h"

namespace tr716::report {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::vector<std::string_view> CodePoints(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n =
        std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string FieldText(const std::string& field) { return Latin1ToUtf8(TrimFixed(field)); }

// "400.12500"; "" when the field holds no frequency.
std::string MHzText(std::optional<Frequency> f) { return f ? f->Text(1) : std::string(); }

// One pair of the layout: a text at a fraction of the printable width.
struct Cell {
  double at;  // 0..1
  std::string text;
};

class Layout {
 public:
  Layout(const Input& in, const PageSize& page, const TextMetrics& metrics, std::vector<Page>& out)
      : in_(in), page_(page), m_(metrics), out_(out), language_(in.language.LanguageFilePath()) {}

  // Language texts come from one reading of the language file per report.
  const std::string& Lang(int n) const { return language_.Get("OTHER", std::to_string(n)); }
  std::string Lang(const CatalogText& t) const {
    const std::string& s = language_.Get(std::string(t.section), t.Key());
    return s.empty() ? std::string(t.english) : s;
  }
  // A text of section "OPTION" (the signalling editors' captions).
  const std::string& Key(const std::string& key) const { return language_.Get("OPTION", key); }
  TextLookup TextFn() const {
    return [this](int n) { return Lang(n); };
  }
  KeyLookup KeyFn() const {
    return [this](const std::string& key) { return Key(key); };
  }
  std::string Builtin(BuiltinText t) const { return tr716::Builtin(t, in_.language.LanguageIndex); }
  std::string OffOn(int flag) const {
    return Builtin(flag != 0 ? BuiltinText::On : BuiltinText::Off);
  }

  // Starts a section: a new page with its header and the section's title, which pages that
  // the section runs on to repeat.
  void BeginSection(std::string title) {
    title_ = std::move(title);
    NewPage();
  }
  void EndSection() {
    repeat_.clear();
    pitch_ = 0;
    bodySize_ = 10;
    Footer();
  }

  // The text size below the page header for the rest of the section (a dense table).
  void SetTextSize(double size) { bodySize_ = size_ = size; }

  // A fresh page of the same section (the channel section starts one every five channels).
  void PageBreak() {
    Footer();
    NewPage();
  }

  // A heading line that pages the section runs on to repeat under the title (a table's
  // column captions); an empty one ends the repeat.
  void RepeatOnNewPage(std::vector<Cell> heading) {
    repeat_.clear();
    if (!heading.empty()) repeat_.push_back(std::move(heading));
  }
  // A heading of several lines (captions stacked as the channel grid stacks them).
  void RepeatOnNewPage(std::vector<std::vector<Cell>> heading) { repeat_ = std::move(heading); }

  // Lets `lines` more lines fit on this page (and on every further page of the section,
  // which starts at the same height): lines advance by less than the font's own line height
  // when they must, though never by less than the text size, so that the glyphs of
  // neighbouring lines do not touch. Fonts with Chinese glyphs have tall line heights; this
  // is what keeps five channels on a page and the book on one, on A4 and Letter alike.
  void FitOnPage(double lines) {
    const double lh = m_.lineHeight(size_);
    const double room = FooterTop() - y_ - lh;  // above the last line's own height
    pitch_ = lines > 1 ? std::max(size_, std::min(lh, room / (lines - 1))) : lh;
  }

  // One line of cells; a line that would run into the footer goes to the next page.
  void Line(const std::vector<Cell>& cells) {
    if (y_ + m_.lineHeight(size_) > FooterTop() + kSlack) {
      PageBreak();
      for (const std::vector<Cell>& heading : repeat_) Draw(heading);
    }
    Draw(cells);
  }

  // A label and a value too long for one line: the value runs on in its column on as many
  // lines as it needs, so that nothing of it is lost.
  void WrappedPair(double labelAt, const std::string& label, double valueAt,
                   const std::string& value) {
    const double room = page_.width - valueAt * page_.width;
    std::vector<std::string> lines{std::string()};
    for (std::string_view cp : CodePoints(value)) {
      std::string next = lines.back() + std::string(cp);
      if (!lines.back().empty() && m_.width(next, size_, false) > room)
        lines.emplace_back(cp);
      else
        lines.back() = std::move(next);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
      Line(i == 0 ? std::vector<Cell>{{labelAt, label}, {valueAt, lines[i]}}
                  : std::vector<Cell>{{valueAt, lines[i]}});
  }

 private:
  // Below the page header everything prints in the regular face.
  void Draw(const std::vector<Cell>& cells) {
    const bool bold = false;
    std::vector<Cell> sorted = cells;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Cell& a, const Cell& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const double x = sorted[i].at * page_.width;
      const double right = i + 1 < sorted.size() ? sorted[i + 1].at * page_.width - 4 : page_.width;
      Put(x, Elide(sorted[i].text, right - x, size_, bold), size_, bold);
    }
    y_ += Pitch();
  }

 public:
  void HalfBlank() { y_ += Pitch() / 2; }
  // Room left on the page for `lines` more line advances of the current size, the last of
  // them a whole line.
  bool Fits(double lines) const {
    return y_ + (lines - 1) * Pitch() + m_.lineHeight(size_) <= FooterTop() + kSlack;
  }

 private:
  // Rounding in the line arithmetic must not push the last line that fits to the next page.
  static constexpr double kSlack = 1e-6;
  double Pitch() const { return pitch_ > 0 ? pitch_ : m_.lineHeight(size_); }
  // The page number's line starts 3 % of the height above the bottom of the printable area.
  double FooterTop() const { return page_.height - 0.03 * page_.height; }

  void Put(double x, std::string text, double size, bool bold) {
    if (text.empty()) return;
    out_.back().runs.push_back(TextRun{x, y_, std::move(text), size, bold});
  }

  std::string Elide(const std::string& text, double room, double size, bool bold) const {
    if (room <= 0) return {};
    if (m_.width(text, size, bold) <= room) return text;
    const std::string ellipsis = "\u2026";
    std::string kept;
    for (std::string_view cp : CodePoints(text)) {
      std::string next = kept + std::string(cp);
      if (m_.width(next + ellipsis, size, bold) > room) break;
      kept = std::move(next);
    }
    return kept + ellipsis;
  }

  void NewPage() {
    out_.push_back(Page{});
    Header();
    // Section title at 5 %, then half a blank line; the header has turned bold off.
    Put(0.05 * page_.width, Elide(title_, 0.95 * page_.width, size_, false), size_, false);
    y_ += m_.lineHeight(size_);
    y_ += m_.lineHeight(size_) / 2;
  }

  void Header() {
    y_ = 0.02 * page_.height;
    const std::string title = Builtin(BuiltinText::ReportTitle);
    // 25 points, smaller when narrow paper would cut the title.
    double titleSize = 25;
    while (titleSize > 12 && m_.width(title, titleSize, true) > page_.width) titleSize -= 1;
    const double titleWidth = std::min(m_.width(title, titleSize, true), page_.width);
    Put((page_.width - titleWidth) / 2, Elide(title, page_.width, titleSize, true), titleSize,
        true);
    y_ += m_.lineHeight(25);
    Put(0.75 * page_.width, Elide(in_.dateTime, 0.25 * page_.width, 10, true), 10, true);
    y_ += m_.lineHeight(10);
    const std::pair<BuiltinText, std::string> pairs[] = {
        {BuiltinText::ReportModelType, in_.identity.ModelName},
        {BuiltinText::ReportFrequency, in_.identity.BandText},
        {BuiltinText::ReportFileName, in_.dataFileName}};
    for (const auto& [label, value] : pairs) {
      Put(0.08 * page_.width, Elide(Builtin(label), 0.17 * page_.width - 4, 10, true), 10, true);
      Put(0.25 * page_.width, Elide(value, 0.75 * page_.width, 10, true), 10, true);
      y_ += m_.lineHeight(10);
    }
    y_ += m_.lineHeight(10) / 2;
    size_ = bodySize_;
  }

  void Footer() {
    const std::string number = "- " + std::to_string(out_.size()) + " -";
    const double w = m_.width(number, 10, false);
    const double keepY = y_;
    y_ = FooterTop();
    Put((page_.width - w) / 2, number, 10, false);
    y_ = keepY;
  }

  const Input& in_;
  PageSize page_;
  TextMetrics m_;
  std::vector<Page>& out_;
  std::string title_;
  double y_ = 0;
  double size_ = 10;
  double bodySize_ = 10;
  double pitch_ = 0;  // the line advance FitOnPage chose for this section; 0: the font's
  ProfileSnapshot language_;
  std::vector<std::vector<Cell>> repeat_;
};

// The signalling a channel sends, as the report and the sheet print it; `off` when none.
std::string SignallingText(const ChannelRecord& ch, const std::string& off) {
  const std::string text = ChannelSignallingText(ch);
  return text.empty() ? off : text;
}

// ---- sections -------------------------------------------------------------------------------

void ChannelBlock(Layout& l, const Input& in, const ChannelRecord& ch) {
  const auto item = [](const std::vector<std::string>& list, int index) {
    return ItemTextAt(list, index);
  };
  const auto texts = [&](std::initializer_list<int> numbers) {
    std::vector<std::string> list;
    for (int n : numbers) list.push_back(l.Lang(n));
    return list;
  };
  const std::string off = l.Lang(1206);
  const auto tone = [&](int mode, int ctcss, int dcs, int inverted) {
    // Indexes below the list's start print its first item, as the grid does.
    const std::string t = ToneText(mode, std::max(ctcss, 0), std::max(dcs, 0), inverted);
    return t.empty() ? off : t;
  };
  const std::string signalling = SignallingText(ch, off);
  const std::vector<std::string> squelch = texts({1784, 1785, 1786, 1787, 1788});
  const std::vector<std::string> pttId = texts({1755, 1765, 1766, 1767});
  const std::string rx = MHzText(ch.RxFreq.Value()), offset = MHzText(ch.TxOffset.Value());
  const std::string toneLabel = l.Lang(1107) + " ";

  l.Line({{0.05, l.Lang(1751) + " " + ChannelRowLabel(ch.ChannelNo)}});
  const auto pairs = [&](std::string a, std::string av, std::string b = {}, std::string bv = {}) {
    std::vector<Cell> cells{{0.10, std::move(a)}, {0.30, std::move(av)}};
    if (!b.empty()) {
      cells.push_back({0.55, std::move(b)});
      cells.push_back({0.75, std::move(bv)});
    }
    l.Line(cells);
  };
  pairs(l.Lang(1101), rx.empty() ? std::string() : rx + " MHz", l.Lang(1102),
        item({l.Lang(1210), "-", "+"}, ch.OffsetDir) + " " +
            (offset.empty() ? std::string() : offset + " MHz"));
  pairs(l.Lang(1103), FieldText(ch.Name), l.Lang(1104),
        item(StepList(in.identity.BandCode), ch.StepIndex));
  pairs(l.Lang(1106), item(BandwidthItemsWithUnit(), ch.Bandwidth), l.Lang(1109),
        item(texts({1204, 1221, 1205}), ch.TxPower));
  pairs(toneLabel + l.Lang(1112), tone(ch.RxToneMode, ch.RxCtcss, ch.RxDcs, ch.RxDcsInvert),
        toneLabel + l.Lang(1113), tone(ch.TxToneMode, ch.TxCtcss, ch.TxDcs, ch.TxDcsInvert));
  pairs(l.Lang(1110), signalling, l.Lang(1745), item(squelch, ch.SquelchMode));
  pairs(l.Lang(1743), item(pttId, ch.DtmfPttId), l.Lang(1744), item(pttId, ch.FiveTonePttId));
  pairs(l.Lang(1717), item(BusyLockItems(l.Lang(1755)), ch.BusyLock), l.Lang(1742),
        item(texts({1755, 1756}), ch.Scrambler));
  pairs(l.Lang(1105), l.OffOn(ch.TxInhibit), l.Lang(1746), l.OffOn(ch.Compander));
  pairs(l.Lang(1207), l.OffOn(ch.Reverse), l.Lang(1114), l.OffOn(ch.Talkaround));
  pairs(l.Lang(1111), l.OffOn(ch.ScanSkip));
}

void ChannelSection(Layout& l, const Input& in) {
  std::map<int, const ChannelRecord*> byNumber;
  for (const ChannelRecord& ch : in.data.Channels) byNumber.emplace(ch.ChannelNo, &ch);
  l.BeginSection(l.Lang(3009));
  // Five blocks of eleven lines with half a line between them.
  constexpr int kBlockLines = 11;
  l.FitOnPage(5 * kBlockLines + 4 * 0.5);
  int onPage = 0;
  for (const auto& [no, ch] : byNumber) {
    // Five channels a page; a block never splits across pages (on paper too short for five
    // even with the lines drawn together, a page holds fewer).
    if (onPage == 5 || !l.Fits(onPage > 0 ? kBlockLines + 0.5 : kBlockLines)) {
      l.PageBreak();
      onPage = 0;
    }
    if (onPage > 0) l.HalfBlank();
    ChannelBlock(l, in, *ch);
    ++onPage;
  }
  l.EndSection();
}

// The channel sheet: the grid's columns, one line a channel, their captions repeated on every
// page; then the radio-wide settings a dealer checks against a radio, two to a line.
void ChannelSheetSection(Layout& l, const Input& in) {
  std::map<int, const ChannelRecord*> byNumber;
  for (const ChannelRecord& ch : in.data.Channels) byNumber.emplace(ch.ChannelNo, &ch);
  const std::string off = l.Lang(1206);
  const auto tone = [&](int mode, int ctcss, int dcs, int inverted) {
    const std::string t = ToneText(mode, std::max(ctcss, 0), std::max(dcs, 0), inverted);
    return t.empty() ? off : t;
  };
  const std::vector<std::string> power{l.Lang(1204), l.Lang(1221), l.Lang(1205)};
  constexpr double kAt[] = {0.0, 0.065, 0.18, 0.295, 0.39, 0.46, 0.56, 0.65, 0.77, 0.89};
  l.BeginSection(l.Lang(7202));
  // Small enough for the captions to fit their columns and some fifty channels a page.
  l.SetTextSize(8);
  const std::vector<std::vector<Cell>> heading{{{kAt[0], l.Lang(3006)},
                                                {kAt[1], l.Lang(1101)},
                                                {kAt[2], l.Lang(1140)},
                                                {kAt[3], l.Lang(1103)},
                                                {kAt[4], l.Lang(1104)},
                                                {kAt[5], l.Lang(1106)},
                                                {kAt[6], l.Lang(1109)},
                                                {kAt[7], l.Lang(1107)},
                                                {kAt[8], l.Lang(1107)},
                                                {kAt[9], l.Lang(1110)}},
                                               {{kAt[7], l.Lang(1112)}, {kAt[8], l.Lang(1113)}}};
  l.RepeatOnNewPage(heading);
  for (const std::vector<Cell>& line : heading) l.Line(line);
  for (const auto& [no, c] : byNumber) {
    const ChannelRecord& ch = *c;
    const std::string rx = MHzText(ch.RxFreq.Value());
    std::string tx = rx;
    if (ch.OffsetDir == 1 || ch.OffsetDir == 2)
      if (const auto shifted = TransmitFrequency(ch)) tx = MHzText(shifted);
    const std::string signalling = SignallingText(ch, off);
    l.Line({{kAt[0], ChannelRowLabel(no)},
            {kAt[1], rx},
            {kAt[2], ch.TxInhibit ? off : tx},
            {kAt[3], FieldText(ch.Name)},
            {kAt[4], ItemTextAt(StepList(in.identity.BandCode), ch.StepIndex)},
            {kAt[5], ItemTextAt(BandwidthItems(), ch.Bandwidth)},
            {kAt[6], ItemTextAt(power, ch.TxPower)},
            {kAt[7], tone(ch.RxToneMode, ch.RxCtcss, ch.RxDcs, ch.RxDcsInvert)},
            {kAt[8], tone(ch.TxToneMode, ch.TxCtcss, ch.TxDcs, ch.TxDcsInvert)},
            {kAt[9], signalling}});
  }
  l.RepeatOnNewPage(std::vector<Cell>{});

  // Radio-wide settings: the ones that differ from radio to radio of a fleet, and the ones a
  // dealer is asked about first.
  const OptionRecord& o = in.data.Option;
  const auto text = l.TextFn();
  const std::string priority = ItemTextAt(PriorityModeItems(text), in.data.Scan.PriorityMode);
  const std::pair<std::string, std::string> settings[] = {
      {l.Lang(7203), FieldText(o.PowerOnText)},
      // The signalling by its tree node's name, which the language gives ("5-Tone", "五音信令").
      {l.Lang(5023) + " " + l.Key("60072"), FieldText(in.data.Dtmf.OwnID)},
      {l.Lang(5025) + " " + l.Key("60072"), FieldText(in.data.FiveTone.OwnID)},
      {l.Lang(2402), ItemTextAt({l.Lang(2430), l.Lang(2431)}, in.data.Scan.ScanMode)},
      {l.Lang(2403), priority},
      {l.Lang(2602), ItemTextAt({l.Lang(2630), l.Lang(2631), l.Lang(2632), l.Lang(2633)},
                                in.data.Alert.AlarmMode)},
  };
  l.HalfBlank();
  l.Line({{0.0, l.Lang(7204)}});
  for (std::size_t i = 0; i < std::size(settings); i += 2) {
    std::vector<Cell> cells{{0.02, settings[i].first}, {0.22, settings[i].second}};
    if (i + 1 < std::size(settings)) {
      cells.push_back({0.52, settings[i + 1].first});
      cells.push_back({0.72, settings[i + 1].second});
    }
    l.Line(cells);
  }
  l.EndSection();
}

// "Failed:" as a column value, without its colon.
std::string Failed(std::string text) {
  for (const std::string_view colon : {std::string_view(":"), std::string_view("\uFF1A")})
    if (text.size() >= colon.size() &&
        text.compare(text.size() - colon.size(), colon.size(), colon) == 0)
      text.resize(text.size() - colon.size());
  return text;
}

// The fleet sheet: each radio written, with what it got and whether it was read back; the
// hash on a line of its own, whole, so that it can be compared with the job log.
void FleetSheetSection(Layout& l, const Input& in) {
  constexpr double kAt[] = {0.0, 0.15, 0.29, 0.51, 0.78, 0.88};
  l.BeginSection(l.Lang(7207));
  l.SetTextSize(8);
  const std::vector<Cell> heading{{kAt[0], l.Lang(7208)}, {kAt[1], l.Lang(7209)},
                                  {kAt[2], l.Lang(7212)}, {kAt[3], l.Lang(7210)},
                                  {kAt[4], l.Lang(7211)}, {kAt[5], l.Lang(7213)}};
  l.RepeatOnNewPage(heading);
  l.Line(heading);
  for (const FleetEntry& e : in.fleet) {
    const std::string verified = !e.verified ? "-" : l.Lang(*e.verified ? 7214 : 7215);
    l.Line({{kAt[0], e.port},
            {kAt[1], e.model + " " + e.version},
            {kAt[2], e.time},
            {kAt[3], e.numbers},
            {kAt[4], verified},
            {kAt[5], e.ok ? l.Lang(7167) : Failed(l.Lang(7168))}});
    if (!e.sha256.empty()) l.Line({{0.02, "SHA-256 " + e.sha256}});
  }
  l.RepeatOnNewPage(std::vector<Cell>{});
  l.EndSection();
}

void CommBookSection(Layout& l, const Input& in) {
  l.BeginSection(l.Builtin(BuiltinText::PrintCommBook));
  // The name column is headed in the report's language, as the book editor heads it.
  const std::string number = l.Lang(3007), callId = "Call ID", name = l.Lang(1801);
  // Each group: the number, the call ID and the name, which takes the most room (seven
  // characters of any width).
  constexpr double kGroup = 0.28, kCallIdAt = 0.045, kNameAt = 0.135;
  std::vector<Cell> heading;
  for (int g = 0; g < 3; ++g) {
    const double x = 0.10 + kGroup * g;
    heading.push_back({x, number});
    heading.push_back({x + kCallIdAt, callId});
    heading.push_back({x + kNameAt, name});
  }
  // The heading and 50 lines on one page; paper too short for that repeats the heading.
  l.FitOnPage(1 + 50);
  l.Line(heading);
  l.RepeatOnNewPage(heading);
  const auto& book = in.data.CommBook;
  for (std::size_t i = 0; i < 50; ++i) {
    std::vector<Cell> cells;
    for (std::size_t g = 0; g < 3; ++g) {
      const std::size_t n = i + 50 * g;
      if (n >= book.size()) break;
      const double x = 0.10 + kGroup * static_cast<double>(g);
      cells.push_back({x, std::to_string(n)});
      cells.push_back({x + kCallIdAt, FieldText(book[n].code)});
      cells.push_back({x + kNameAt, FieldText(book[n].name)});
    }
    l.Line(cells);
  }
  l.EndSection();
}

// A label and its value at two fractions of the width; a second pair on the same line when
// given.
void Pair(Layout& l, double labelAt, std::string label, double valueAt, std::string value) {
  l.Line({{labelAt, std::move(label)}, {valueAt, std::move(value)}});
}
void TwoPairs(Layout& l, const std::array<double, 4>& at, std::string a, std::string av,
              std::string b, std::string bv) {
  l.Line({{at[0], std::move(a)},
          {at[1], std::move(av)},
          {at[2], std::move(b)},
          {at[3], std::move(bv)}});
}

void OptionsSection(Layout& l, const Input& in) {
  const OptionRecord& o = in.data.Option;
  l.BeginSection(l.Lang(1701));
  std::string powerOn;
  for (const std::string& box : PowerOnTextBoxes(o.PowerOnText))
    powerOn += box.empty() ? std::string(" ") : Latin1ToUtf8(box);
  Pair(l, 0.10, l.Lang(1739), 0.35, powerOn);

  const TextLookup text = l.TextFn();
  const auto shown = [&](int list) -> std::pair<int, std::string> {
    if (list == kOptionChannelList)
      return {0, ItemTextOrFirst(OptionChannelItems(in.data.Channels),
                                 OptionChannelText(o.OptionChannel))};
    const std::vector<std::string> items = OptionListItems(list, text);
    std::int16_t OptionRecord::*field = OptionListField(list);
    if (field == nullptr) return {0, {}};  // the radio's reserved lists offer nothing
    const int at = ItemIndexOf(o.*field, static_cast<int>(items.size()));
    return {at, ItemTextAt(items, at)};
  };
  // The display mode "channel" names its channel display beside it.
  const auto [mode, modeText] = shown(0);
  // "Channel" and "(Name)" run together.
  Pair(l, 0.10, l.Lang(1702), 0.50, mode == 1 ? modeText + shown(18).second : modeText);
  // Every list of the editor; one the radio never receives says so.
  for (int i = 1; i <= 17; ++i) {
    std::string value = shown(i).second;
    if (i != kOptionChannelList && !OptionFieldSent(OptionListField(i)))
      value += " (" + l.Lang(texts::kKeptInFile) + ")";
    Pair(l, 0.10, l.Lang(1702 + i), 0.50, value);
  }
  for (int i = 19; i <= 23; ++i) Pair(l, 0.10, l.Lang(1720 + i - 19), 0.50, {});
  const std::int16_t checks[] = {o.FunctionKeys,      o.InternalFunctionKeys,
                                 o.InitKey,           o.TailElimination,
                                 in.data.MonitorLock, in.data.BandSwitchUnlock};
  for (int j = 0; j < 6; ++j) Pair(l, 0.10, l.Lang(1730 + j), 0.55, l.OffOn(checks[j]));
  Pair(l, 0.10, l.Lang(1737), 0.55, l.OffOn(o.PasswordOn));
  l.EndSection();
}

void DtmfSection(Layout& l, const Input& in) {
  l.BeginSection("DTMF");
  const DtmfEditorView view = DtmfViewOfRecord(in.data.Dtmf);
  const auto positions = DtmfShownPositions(view);
  const TextLookup text = l.TextFn();
  for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    const std::string value =
        i == 4 ? Latin1ToUtf8(view.ownId)
               : ItemTextAt(DtmfListItems(i, text), positions[static_cast<std::size_t>(i)]);
    Pair(l, 0.10, l.Lang(DtmfLabelText(i)), 0.50, value);
  }
  Pair(l, 0.10, l.Lang(1612), 0.50, l.OffOn(view.sideTone ? 1 : 0));
  const KeyLookup key = l.KeyFn();
  for (int k = 0; k < kDtmfCodeFields; ++k)
    Pair(l, 0.10, DtmfCodeLabel(k, key), 0.35, view.codes[static_cast<std::size_t>(k)]);
  l.EndSection();
}

void TwoToneSection(Layout& l, const Input& in) {
  const TwoToneRecord& r = in.data.TwoTone;
  const KeyLookup key = l.KeyFn();
  const TwoToneShown shown = TwoToneShownPositions(r);
  const std::array<double, 4> wide{0.10, 0.35, 0.55, 0.75};
  l.BeginSection(l.Key("60051"));

  l.Line({{0.05, l.Key("60044")}});
  TwoPairs(l, wide, l.Key("60049"), ItemTextAt(TwoTonePairItems(), shown.pair), l.Key("60050"),
           ItemTextAt(ResponseItems(key), shown.response));
  const std::uint16_t tones[] = {r.ToneA, r.ToneB, r.ToneC, r.ToneD};
  const auto tone = [&](int i) { return ToneShown(ShownSettingsTone(tones[i], i)); };
  const auto toneLabel = [&](int i) { return l.Key("60056") + static_cast<char>('A' + i); };
  for (int i : {0, 2}) TwoPairs(l, wide, toneLabel(i), tone(i), toneLabel(i + 1), tone(i + 1));

  l.HalfBlank();
  l.Line({{0.05, l.Key("60043")}});
  const char* const labels[] = {"60045", "60046", "60047", "60048", "60307"};
  const auto time = [&](int k) {
    return ItemTextAt(TwoToneTimeItems(k), shown.times[static_cast<std::size_t>(k)]);
  };
  for (int i : {0, 2})
    TwoPairs(l, wide, l.Key(labels[i]), time(i), l.Key(labels[i + 1]), time(i + 1));
  TwoPairs(l, wide, l.Key(labels[4]), time(4), l.Key("60312"), l.OffOn(r.SideTone == 1 ? 1 : 0));

  // The call list: the entries in use, two a line, under the grid's column captions.
  const std::vector<Cell> heading{{0.10, l.Key("60053")}, {0.13, l.Key("60054")},
                                  {0.20, l.Key("60055")}, {0.27, l.Key("60304")},
                                  {0.55, l.Key("60053")}, {0.58, l.Key("60054")},
                                  {0.65, l.Key("60055")}, {0.72, l.Key("60304")}};
  l.HalfBlank();
  l.Line(heading);
  l.RepeatOnNewPage(heading);
  std::vector<Cell> line;
  for (std::size_t n = 0; n < r.CallList.size(); ++n) {
    const CellCommit row = CallRowTexts(r.CallList[n]);
    if (row.tone1.empty()) continue;
    const double at = line.empty() ? 0.10 : 0.55;
    line.push_back({at, std::to_string(n)});
    line.push_back({at + 0.03, row.tone1});
    line.push_back({at + 0.10, row.tone2});
    line.push_back({at + 0.17, Latin1ToUtf8(TrimFixed(row.name))});
    if (line.size() == 8) {
      l.Line(line);
      line.clear();
    }
  }
  if (!line.empty()) l.Line(line);
  l.EndSection();
}

// A tone length as the lists show it: 30..100 ms, "70" for a stored length without an item.
std::string DurationText(int duration) {
  return duration >= 3 && duration <= 10 ? std::to_string(duration * 10) : "70";
}

void FiveToneSection(Layout& l, const Input& in) {
  const FiveToneRecord& r = in.data.FiveTone;
  const TextLookup text = l.TextFn();
  const KeyLookup key = l.KeyFn();
  const auto shown = FiveToneShownTexts(r, in.data.DecodeTime, text, key);
  const auto label = [&](int i) { return i == 1 ? l.Lang(3004) : l.Key(FiveToneLabelKey(i)); };
  const std::array<double, 4> wide{0.10, 0.35, 0.55, 0.75};
  const std::vector<std::string> standards = ToneStandardItems();
  l.BeginSection(l.Key("60052"));

  std::string ownId = Latin1ToUtf8(TrimFixed(r.OwnID));
  if (ownId.size() > 5) ownId.resize(5);  // the own ID box holds five digits
  TwoPairs(l, wide, label(0), ownId, label(1), shown[1]);
  for (int i : {2, 4, 6, 8})
    TwoPairs(l, wide, label(i), shown[static_cast<std::size_t>(i)], label(i + 1),
             shown[static_cast<std::size_t>(i + 1)]);
  Pair(l, 0.10, l.Key("60312"), 0.35, l.OffOn(r.SideTone == 1 ? 1 : 0));

  // Decode codes.
  l.HalfBlank();
  l.Line({{0.10, l.Key("60095")},
          {0.25, l.Key("60096")},
          {0.40, l.Key("60070")},
          {0.60, l.Key("60097")},
          {0.80, l.Key("60306")}});
  const std::vector<std::string> functions = InfoFunctionItems(key);
  for (std::size_t n = 0; n < r.InfoCodes.size(); ++n) {
    const InfoCode& c = r.InfoCodes[n];
    const int function = c.Function < functions.size() ? c.Function : 0;
    l.Line({{0.10, std::to_string(n + 1)},
            {0.25, functions[static_cast<std::size_t>(function)]},
            {0.40,
             ItemTextAt(InfoResponseItems(function, key), InfoResponseShown(function, c.Response))},
            {0.60, Latin1ToUtf8(TrimFixed(c.Code).substr(0, c.Length))},
            {0.80, Latin1ToUtf8(TrimFixed(c.Name))}});
  }

  // PTT-ID codes.
  l.HalfBlank();
  l.Line({{0.35, l.Key("60079")}, {0.65, l.Key("60061")}, {0.80, l.Key("60080")}});
  const FiveToneCall* const ptt[] = {&r.PTTIDBegin, &r.PTTIDEnd};
  for (int k = 0; k < 2; ++k) {
    const FiveToneCall& p = *ptt[k];
    const int length = p.Length <= kPttIdCodeDigits ? p.Length : 0;
    l.Line({{0.10, l.Key(k == 0 ? "60302" : "60303")},
            {0.35, Latin1ToUtf8(ShownCode(p.Code, length))},
            {0.65, ItemTextAt(standards, p.Standard)},
            {0.80, DurationText(p.Duration)}});
  }

  // The call list: the entries in use, its column captions repeated on every page it runs
  // on to, under the section's own title.
  l.HalfBlank();
  const std::vector<Cell> heading{{0.10, l.Key("60053")},
                                  {0.15, l.Key("60079")},
                                  {0.55, l.Key("60061")},
                                  {0.70, l.Key("60080")},
                                  {0.92, l.Key("60305")}};
  l.Line(heading);
  l.RepeatOnNewPage(heading);
  for (const int n : FiveToneEntriesInUse(r)) {
    const FiveToneCall& e = r.CallList[static_cast<std::size_t>(n)];
    l.Line({{0.10, std::to_string(n)},
            {0.15, Latin1ToUtf8(TrimFixed(e.Code))},
            {0.55, ItemTextAt(standards, e.Standard)},
            {0.70, DurationText(e.Duration)},
            {0.92, Latin1ToUtf8(TrimFixed(e.Name))}});
  }
  l.EndSection();
}

void EmbeddedSection(Layout& l, const Input& in) {
  const EmbeddedInfo& e = in.embedded;
  const auto label = [&](int i) { return l.Builtin(EmgLabel1(i)); };
  const auto field = [](const std::string& f) { return FieldText(f); };
  l.BeginSection(l.Builtin(BuiltinText::PrintEmbedded));
  const std::string band = EmbeddedBandText(e.BandByte);
  const std::pair<std::string, std::string> pairs[] = {
      {l.Builtin(BuiltinText::EmgAreaCode), Latin1ToUtf8(e.AreaCode)},
      {label(0), field(e.ManufactureCode)},
      {label(9), field(e.UserCode)},
      {label(1), in.identity.BrandName},
      {label(2), band},
      {label(3), field(e.SerialNumber)},
      {label(4), field(e.ProductionDate)},
      {label(5), field(e.MaintenanceDate)},
      {label(8), e.VersionText}};
  for (const auto& [name, value] : pairs) Pair(l, 0.10, name, 0.35, value);
  l.WrappedPair(0.10, label(6) + " " + label(7), 0.35, field(e.MaintenanceNote));
  Pair(l, 0.10, label(10), 0.35, field(e.DealerCode));
  Pair(l, 0.10, label(11), 0.35, field(e.StockDate));
  Pair(l, 0.10, label(12), 0.35, field(e.SellDate));
  Pair(l, 0.10, label(13), 0.35, field(e.Seller));
  l.EndSection();
}

void AlertSection(Layout& l, const Input& in) {
  l.BeginSection(l.Lang(2600));
  const AlertShown shown = AlertShownTexts(
      in.data.Alert, {in.data.Dtmf, in.data.FiveTone, in.data.Channels}, l.TextFn());
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
    Pair(l, 0.10, l.Lang(AlertLabelText(i)), 0.45, shown.lists[static_cast<std::size_t>(i)]);
  l.Line({{0.10, l.Lang(2612)}});
  Pair(l, 0.15, l.Lang(2613), 0.50, l.OffOn(shown.autoDetect ? 1 : 0));
  for (int k = 0; k < 2; ++k)
    Pair(l, 0.15, l.Lang(LoneWorkLabelText(k)), 0.50, shown.loneWork[static_cast<std::size_t>(k)]);
  l.EndSection();
}

}  // namespace

TextMetrics ApproximateMetrics() {
  TextMetrics m;
  m.width = [](std::string_view text, double size, bool bold) {
    double em = 0;
    for (std::string_view cp : CodePoints(text)) em += cp.size() >= 3 ? 1.0 : 0.55;
    return em * size * (bold ? 1.05 : 1.0);
  };
  m.lineHeight = [](double size) { return 1.1 * size; };
  return m;
}

bool SectionAvailable(Section section) {
  switch (section) {
    case Section::ChannelSheet:
    case Section::FleetSheet:
    case Section::Channels:
    case Section::Options:
    case Section::Dtmf:
    case Section::TwoTone:
    case Section::FiveTone:
    case Section::CommBook:
    case Section::Embedded:
    case Section::Alert: return true;
  }
  return false;
}

std::vector<Page> BuildReport(const Input& input, const std::vector<Section>& sections,
                              const PageSize& page, const TextMetrics& metrics) {
  std::vector<Page> pages;
  Layout layout(input, page, metrics, pages);
  for (Section s : {Section::ChannelSheet, Section::FleetSheet, Section::Channels, Section::Options,
                    Section::Dtmf, Section::TwoTone, Section::FiveTone, Section::CommBook,
                    Section::Embedded, Section::Alert}) {
    if (std::find(sections.begin(), sections.end(), s) == sections.end()) continue;
    switch (s) {
      case Section::ChannelSheet: ChannelSheetSection(layout, input); break;
      case Section::FleetSheet: FleetSheetSection(layout, input); break;
      case Section::Channels: ChannelSection(layout, input); break;
      case Section::Options: OptionsSection(layout, input); break;
      case Section::Dtmf: DtmfSection(layout, input); break;
      case Section::TwoTone: TwoToneSection(layout, input); break;
      case Section::FiveTone: FiveToneSection(layout, input); break;
      case Section::CommBook: CommBookSection(layout, input); break;
      case Section::Embedded: EmbeddedSection(layout, input); break;
      case Section::Alert: AlertSection(layout, input); break;
    }
  }
  return pages;
}

std::vector<std::string> PageLines(const Page& page) {
  std::vector<TextRun> runs = page.runs;
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::vector<std::string> lines;
  double y = -1;
  for (const TextRun& r : runs) {
    if (lines.empty() || r.y != y) {
      lines.push_back(r.text);
      y = r.y;
    } else {
      lines.back() += " " + r.text;
    }
  }
  return lines;
}

}  // namespace tr716::report
