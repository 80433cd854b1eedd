#include "print/report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "model/channel_lists.h"
#include "model/channel_record.h"
#include "model/value_encodings.h"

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
    const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Record texts are single-byte Latin-1 fields; the report is UTF-8.
std::string Latin1ToUtf8(std::string_view field) {
  std::string out;
  for (unsigned char c : field) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
std::string FieldText(const std::string& field) { return Latin1ToUtf8(TrimFixed(field)); }

// "040012500" (10 Hz units) -> "400.12500"; "" when the field holds no number.
std::string MHzText(const std::string& field) {
  const std::string digits = TrimFixed(field);
  if (digits.empty() || digits.size() > 12 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  const long long units = std::stoll(digits);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%05lld", units / 100000, units % 100000);
  return text;
}

// One pair of the layout: a text at a fraction of the printable width.
struct Cell {
  double at;  // 0..1
  std::string text;
};

class Layout {
 public:
  Layout(const Input& in, const PageSize& page, const TextMetrics& metrics, std::vector<Page>& out)
      : in_(in), page_(page), m_(metrics), out_(out) {}

  // Language texts are looked up once per report; the language file is read per lookup.
  const std::string& Lang(int n) const {
    auto it = texts_.find(n);
    if (it == texts_.end()) it = texts_.emplace(n, in_.language.LangText(n)).first;
    return it->second;
  }
  std::string Builtin(BuiltinText t) const {
    return tr716::Builtin(t, in_.language.LanguageIndex);
  }
  std::string OffOn(int flag) const {
    return Builtin(flag != 0 ? BuiltinText::On : BuiltinText::Off);
  }

  // Starts a section: a new page with its header and the section's title, which pages that
  // the section runs on to repeat.
  void BeginSection(std::string title) {
    title_ = std::move(title);
    NewPage();
  }
  void EndSection() { Footer(); }

  // A fresh page of the same section (the channel section starts one every five channels).
  void PageBreak() {
    Footer();
    NewPage();
  }

  // One line of cells; a line that would run into the footer goes to the next page.
  void Line(const std::vector<Cell>& cells, bool bold = false) {
    const double lh = m_.lineHeight(size_);
    if (y_ + lh > FooterTop()) PageBreak();
    std::vector<Cell> sorted = cells;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Cell& a, const Cell& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const double x = sorted[i].at * page_.width;
      const double right = i + 1 < sorted.size() ? sorted[i + 1].at * page_.width - 4 : page_.width;
      Put(x, Elide(sorted[i].text, right - x, size_, bold), size_, bold);
    }
    y_ += lh;
  }
  void HalfBlank() { y_ += m_.lineHeight(size_) / 2; }
  // Room left on the page for `lines` more lines of the current size.
  bool Fits(int lines) const { return y_ + lines * m_.lineHeight(size_) <= FooterTop(); }

 private:
  double FooterTop() const {
    return page_.height - 0.03 * page_.height - m_.lineHeight(size_);
  }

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
    // Section title at 5 %, then a blank line.
    const bool bold = true;
    Put(0.05 * page_.width, Elide(title_, 0.95 * page_.width, size_, bold), size_, bold);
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
    Put((page_.width - titleWidth) / 2, Elide(title, page_.width, titleSize, true), titleSize, true);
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
    size_ = 10;
  }

  void Footer() {
    const std::string number = "- " + std::to_string(out_.size()) + " -";
    const double w = m_.width(number, 10, false);
    const double keepY = y_;
    y_ = page_.height - 0.03 * page_.height - m_.lineHeight(10);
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
  mutable std::map<int, std::string> texts_;
};

// ---- sections -------------------------------------------------------------------------------

std::string ChannelLabel(int no) {
  if (no == kChannelVFO) return "VFO";
  if (no == kChannelPA) return "PA";
  if (no == kChannelPB) return "PB";
  return std::to_string(no - 1);
}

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
  std::string signalling = off;
  switch (ch.SignalType) {
    case 1: signalling = "DTMF M" + std::to_string(ch.DtmfCode + 1); break;
    case 2: signalling = "2tone " + std::to_string(ch.TwoToneEntry); break;
    case 3: signalling = "5tone " + std::to_string(ch.FiveToneEntry); break;
    default: break;
  }
  const std::vector<std::string> squelch = texts({1784, 1785, 1786, 1787, 1788});
  const std::vector<std::string> pttId = texts({1755, 1765, 1766, 1767});
  const std::string rx = MHzText(ch.RxFreq), offset = MHzText(ch.TxOffset);
  const std::string toneLabel = l.Lang(1107) + " ";

  l.Line({{0.05, l.Lang(1751) + " " + ChannelLabel(ch.ChannelNo)}}, true);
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
  pairs(l.Lang(1106), item({"25KHz", "20KHz", "12.5KHz"}, ch.Bandwidth), l.Lang(1109),
        item(texts({1204, 1221, 1205}), ch.TxPower));
  pairs(toneLabel + l.Lang(1112), tone(ch.RxToneMode, ch.RxCtcss, ch.RxDcs, ch.RxDcsInvert),
        toneLabel + l.Lang(1113), tone(ch.TxToneMode, ch.TxCtcss, ch.TxDcs, ch.TxDcsInvert));
  pairs(l.Lang(1110), signalling, l.Lang(1745), item(squelch, ch.SquelchMode));
  pairs(l.Lang(1743), item(pttId, ch.DtmfPttId), l.Lang(1744), item(pttId, ch.FiveTonePttId));
  pairs(l.Lang(1717), item({l.Lang(1755), "Repeater", "Busy"}, ch.BusyLock), l.Lang(1742),
        item(texts({1755, 1756}), ch.Scrambler));
  pairs(l.Lang(1105), l.OffOn(ch.TxInhibit), l.Lang(1746), l.OffOn(ch.Compander));
  pairs(l.Lang(1207), l.OffOn(ch.Reverse), l.Lang(1114), l.OffOn(ch.Talkaround));
  pairs(l.Lang(1111), l.OffOn(ch.ScanSkip));
}

void ChannelSection(Layout& l, const Input& in) {
  std::map<int, const ChannelRecord*> byNumber;
  for (const ChannelRecord& ch : in.data.Channels) byNumber.emplace(ch.ChannelNo, &ch);
  l.BeginSection(l.Lang(3009));
  int onPage = 0;
  for (const auto& [no, ch] : byNumber) {
    // Five channels a page; a block never splits across pages (on short paper a page may
    // hold fewer).
    if (onPage == 5 || !l.Fits(onPage > 0 ? 12 : 11)) {
      l.PageBreak();
      onPage = 0;
    }
    if (onPage > 0) l.HalfBlank();
    ChannelBlock(l, in, *ch);
    ++onPage;
  }
  l.EndSection();
}

void CommBookSection(Layout& l, const Input& in) {
  l.BeginSection(l.Builtin(BuiltinText::PrintCommBook));
  const std::string number = l.Lang(3007), callId = "Call ID", name = l.Lang(1801);
  l.Line({{0.10, number}, {0.18, callId}, {0.28, name},
          {0.38, number}, {0.46, callId}, {0.56, name},
          {0.66, number}, {0.74, callId}, {0.84, name}},
         true);
  const auto& book = in.data.CommBook;
  for (std::size_t i = 0; i < 50; ++i) {
    std::vector<Cell> cells;
    for (std::size_t g = 0; g < 3; ++g) {
      const std::size_t n = i + 50 * g;
      if (n >= book.size()) break;
      const double x = 0.10 + 0.28 * static_cast<double>(g);
      cells.push_back({x, std::to_string(n)});
      cells.push_back({x + 0.08, FieldText(book[n].code)});
      cells.push_back({x + 0.18, FieldText(book[n].name)});
    }
    l.Line(cells);
  }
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
    case Section::Channels:
    case Section::CommBook:
      return true;
    default:
      return false;
  }
}

std::vector<Page> BuildReport(const Input& input, const std::vector<Section>& sections,
                              const PageSize& page, const TextMetrics& metrics) {
  std::vector<Page> pages;
  Layout layout(input, page, metrics, pages);
  for (Section s : {Section::Channels, Section::Options, Section::Dtmf, Section::TwoTone,
                    Section::FiveTone, Section::CommBook, Section::Embedded, Section::Alert}) {
    if (std::find(sections.begin(), sections.end(), s) == sections.end()) continue;
    switch (s) {
      case Section::Channels: ChannelSection(layout, input); break;
      case Section::CommBook: CommBookSection(layout, input); break;
      default: break;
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
