/*
 * Tests the printed report. BuildReport turns the data set, identity, embedded info, language
 * texts, file name and timestamp into Pages of positioned TextRuns, which the tests read back as
 * lines through PageLines. The fixture fills the book with NUL cells, points language lookup at
 * the data directory and builds reports for chosen sections, paper sizes and text metrics. Checks
 * cover pagination, section order and titles, values without a list item, text staying inside the
 * page, and which language the texts come from.
 */
#include "print/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/channel_list.h"
#include "model/channel_record.h"
#include "model/option_rules.h"
#include "signalling/signalling_view.h"

namespace tr716::report {
namespace {

struct ReportFixture : ::testing::Test {
  RadioDataSet data;
  ModelIdentity identity;
  EmbeddedInfo embedded;
  LanguageState language;
  std::string fileName = "/home/dealer/radios/fleet-a.dat";

  void SetUp() override {
    language.LanguageDir = TR716_DATA_DIR "/language";
    // Each entry gets its own index and a one-NUL code and name, so it prints as empty unless a
    // test fills it.
    for (std::size_t i = 0; i < data.CommBook.size(); ++i)
      data.CommBook[i] = {static_cast<std::int16_t>(i), std::string(1, '\0'), std::string(1, '\0')};
  }

  std::vector<Page> Build(std::vector<Section> sections, PageSize page = kA4Printable,
                          const TextMetrics& metrics = ApproximateMetrics()) {
    // The timestamp is a constant so tests can look for it on the page.
    const Input in{data, identity, embedded, language, fileName, "2026-12-12    10:00:00"};
    return BuildReport(in, sections, page, metrics);
  }

  // A font with Chinese glyphs, as the package installs for the report: its lines are
  // taller than its size suggests.
  static TextMetrics TallLineMetrics() {
    TextMetrics m = ApproximateMetrics();
    // A line height of 1.3 times the size checks that pagination holds when lines are taller than
    // the approximate metrics give.
    m.lineHeight = [](double size) { return 1.3 * size; };
    return m;
  }

  static ChannelRecord Channel(int no) {
    // RxFreq "040012500" prints as "400.12500 MHz", and TxOffset "000500000" with OffsetDir 2
    // prints as "+ 5.00000 MHz".
    ChannelRecord c = BlankChannel(no);
    c.InUse = 1;
    c.RxFreq = FrequencyField::FromRecord("040012500");
    c.TxOffset = FrequencyField::FromRecord("000500000");
    c.OffsetDir = 2;
    return c;
  }

  // The channel headings of a page, in order.
  std::vector<std::string> Headings(const Page& page) {
    std::vector<std::string> out;
    // A heading is LangText(1751) plus a blank plus the channel label. Lines equal to the channel
    // section title LangText(3009) are skipped even when they carry that prefix.
    const std::string prefix = language.LangText(1751) + " ";
    for (const std::string& line : PageLines(page))
      if (line.rfind(prefix, 0) == 0 && line != language.LangText(3009))
        out.push_back(line.substr(prefix.size()));
    return out;
  }

  static bool Has(const Page& page, const std::string& text) {
    for (const std::string& line : PageLines(page))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// With no channels, the section still yields exactly one page carrying the header, the section
// title, the page number "- 1 -", the model name and the timestamp.
TEST_F(ReportFixture, AnEmptyChannelListStillPrintsOnePageWithHeaderTitleAndFooter) {
  const auto pages = Build({Section::Channels});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "KESTRAVO_N Radio Programming Information"));
  EXPECT_TRUE(Has(pages[0], language.LangText(3009)));
  EXPECT_TRUE(Has(pages[0], "- 1 -"));
  EXPECT_TRUE(Has(pages[0], "TR-716"));
  EXPECT_TRUE(Has(pages[0], "2026-12-12    10:00:00"));
}

TEST_F(ReportFixture, TwelveChannelsFillPagesOfFiveFiveAndTwoInChannelOrder) {
  // Channels are pushed out of order to show the report sorts them. Channel n prints as heading
  // n-1, and 201..203 print as PA, PB and VFO, so twelve channels fill pages of five, five and
  // two.
  for (int no : {203, 12, 3, 201, 1, 7, 5, 202, 9, 2, 11, 4}) data.Channels.push_back(Channel(no));
  const struct {
    const char* what;
    PageSize page;
    TextMetrics metrics;
  } cases[] = {{"A4", kA4Printable, ApproximateMetrics()},
               {"Letter", kLetterPrintable, ApproximateMetrics()},
               {"A4, tall lines", kA4Printable, TallLineMetrics()},
               {"Letter, tall lines", kLetterPrintable, TallLineMetrics()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pages = Build({Section::Channels}, c.page, c.metrics);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Headings(pages[0]), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Headings(pages[1]), (std::vector<std::string>{"6", "8", "10", "11", "PA"}));
    EXPECT_EQ(Headings(pages[2]), (std::vector<std::string>{"PB", "VFO"}));
    EXPECT_TRUE(Has(pages[2], "- 3 -"));
    EXPECT_TRUE(Has(pages[0], "400.12500 MHz"));
    EXPECT_TRUE(Has(pages[0], "+ 5.00000 MHz"));
    // Lines drawn closer together than the font's own line height, never closer than the
    // text size, and never into the page number.
    for (const Page& page : pages) {
      std::vector<double> ys;
      // This collects the distinct y positions of size-10 runs in drawing order. Successive gaps
      // must be at least the text size, and no line plus its line height may pass the last y,
      // where the page number sits.
      for (const TextRun& r : page.runs)
        if (r.size == 10 && (ys.empty() || r.y != ys.back())) ys.push_back(r.y);
      for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], 10.0 - 1e-9);
      for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        EXPECT_LE(ys[i] + c.metrics.lineHeight(10), ys.back() + 1e-6) << "overlaps the page number";
    }
  }

  // Shorter paper never splits a channel's block: every channel appears once, whole, in order.
  const auto letter = Build({Section::Channels}, {kLetterPrintable.width, 600});
  std::vector<std::string> all;
  for (const Page& page : letter) {
    const auto headings = Headings(page);
    all.insert(all.end(), headings.begin(), headings.end());
    EXPECT_LE(headings.size(), 5u);
    const auto lines = PageLines(page);
    const auto scanSkip = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(language.LangText(1111), 0) == 0;
    });
    EXPECT_EQ(static_cast<std::size_t>(scanSkip), headings.size());
  }
  EXPECT_EQ(all, (std::vector<std::string>{"0", "1", "2", "3", "4", "6", "8", "10", "11", "PA",
                                           "PB", "VFO"}));
}

// Every index here lies outside its list: tones 51 and -3, power 99, step -1 and squelch 40.
TEST_F(ReportFixture, ListIndexesOutOfRangePrintTheFirstItem) {
  ChannelRecord c = Channel(1);
  c.RxToneMode = 1;
  c.RxCtcss = 51;
  c.TxToneMode = 1;
  c.TxCtcss = -3;
  c.TxPower = 99;
  c.StepIndex = -1;
  c.SquelchMode = 40;
  data.Channels.push_back(c);
  const auto pages = Build({Section::Channels});
  const auto lines = PageLines(pages[0]);
  const auto toneLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(language.LangText(1112)) != std::string::npos;
  });
  ASSERT_NE(toneLine, lines.end());
  // Both tones print the list's first tone.
  EXPECT_NE(toneLine->find("62.5"), std::string::npos);
  // This passes only when "62.5" occurs at least twice. With a single occurrence, the right side
  // becomes npos while the left side does not.
  EXPECT_EQ(toneLine->find("62.5"), toneLine->rfind("62.5") == toneLine->find("62.5")
                                        ? std::string::npos
                                        : toneLine->find("62.5"));
  EXPECT_TRUE(Has(pages[0], language.LangText(1204)));  // power item 0
}

TEST_F(ReportFixture, TheBookIsOnePageWithTwoGroupsFromLine28On) {
  // Codes run from 10000 to 10127, so each code shows its entry number.
  for (std::size_t i = 0; i < 128; ++i) data.CommBook[i].code = std::to_string(10000 + i);
  for (const PageSize& size : {kA4Printable, kLetterPrintable})
    EXPECT_EQ(Build({Section::CommBook}, size, TallLineMetrics()).size(), 1u);
  // Paper too short for the whole book repeats the column heading on the next page.
  const auto shortPages = Build({Section::CommBook}, {kA4Printable.width, 400});
  ASSERT_EQ(shortPages.size(), 2u);
  const std::string heading = language.LangText(3007) + " Call ID " + language.LangText(1801);
  EXPECT_TRUE(Has(shortPages[1], heading));
  EXPECT_TRUE(Has(shortPages[1], "49 10049 99 10099"));

  const auto pages = Build({Section::CommBook});
  ASSERT_EQ(pages.size(), 1u);
  const auto lines = PageLines(pages[0]);
  const auto lineOf = [&](std::size_t i) {
    return *std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(std::to_string(i) + " ", 0) == 0;
    });
  };
  // Row i holds entries i, i+50 and i+100. Row 27 therefore ends with 127, and from row 28 on the
  // third column is empty, because entry 128 does not exist.
  EXPECT_NE(lineOf(27).find("127 10127"), std::string::npos);
  EXPECT_NE(lineOf(28).find("78 10078"), std::string::npos);
  EXPECT_EQ(lineOf(28).find("128"), std::string::npos);
  EXPECT_NE(lineOf(49).find("99 10099"), std::string::npos);
}

// A book name has seven characters of any width: the report prints them whole, with the
// call ID beside them, in every column, on A4 and Letter.
TEST_F(ReportFixture, BookNamesAndCallIdsArePrintedWhole) {
  // Entries 0, 49, 50 and 127 sit at the top and bottom of the columns. The wide letters W and M
  // must still fit, since no ellipsis may appear.
  for (std::size_t i : {0u, 49u, 50u, 127u}) {
    data.CommBook[i].code = "1234A";
    data.CommBook[i].name = i % 2 ? "WWWWWWW" : "MMMMMMM";
  }
  for (const PageSize& size : {kA4Printable, kLetterPrintable}) {
    const auto lines = PageLines(Build({Section::CommBook}, size)[0]);
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_EQ(all.find("\u2026"), std::string::npos) << all;
    for (const char* entry :
         {"0 1234A MMMMMMM", "49 1234A WWWWWWW", "50 1234A MMMMMMM", "127 1234A WWWWWWW"})
      EXPECT_NE(all.find(entry), std::string::npos) << entry;
  }
}

TEST_F(ReportFixture, SectionsStartOnNewPagesAndNothingRunsOffThePage) {
  // A 300-character path forces the file name to be elided. On A4, 203 channels at five a page
  // make 41 pages, and the book adds one more.
  fileName = "/home/dealer/" + std::string(300, 'x') + "/very-long-name.dat";
  for (int no = 1; no <= 203; ++no) data.Channels.push_back(Channel(no));
  const TextMetrics m = ApproximateMetrics();
  for (const PageSize& size : {kA4Printable, kLetterPrintable}) {
    const auto pages = Build({Section::Channels, Section::CommBook}, size);
    if (size.height == kA4Printable.height)
      ASSERT_EQ(pages.size(), 41u + 1u);  // 203 channels at five a page, then the book
    EXPECT_TRUE(Has(pages.back(), language.LangText(3007)));
    for (const Page& page : pages)
      for (const TextRun& r : page.runs) {
        // The right edge of each run (x plus its measured width) and its bottom (y plus line
        // height) must stay within the page, with a 0.01 tolerance.
        EXPECT_LE(r.x + m.width(r.text, r.size, r.bold), size.width + 0.01) << r.text;
        EXPECT_LE(r.y + m.lineHeight(r.size), size.height + 0.01) << r.text;
      }
    EXPECT_TRUE(Has(pages[0], "\u2026"));  // the long file name is elided
  }
}

TEST_F(ReportFixture, ChineseTextsComeFromTheChineseFiles) {
  // Language 2 takes its texts from the Chinese files.
  language.SetLanguage(2);
  const auto pages = Build({Section::CommBook});
  EXPECT_TRUE(Has(pages[0], "KESTRAVO_N 对讲机编程信息"));
  EXPECT_TRUE(Has(pages[0], "通信簿"));
}

// The title a section's first page carries (the line under the page header).
std::string SectionTitle(const Page& page) {
  const auto lines = PageLines(page);
  return lines.size() > 5 ? lines[5] : std::string();
}

TEST_F(ReportFixture, EverySectionStartsOnItsOwnPageInPrintOrderWithItsEditorsTitle) {
  // Ticked in another order: the report keeps its own.
  const auto pages = Build({Section::Alert, Section::Embedded, Section::CommBook, Section::FiveTone,
                            Section::TwoTone, Section::Dtmf, Section::Options, Section::Channels});
  std::vector<std::string> titles;
  // Repeated consecutive titles are collapsed, so a section running over several pages counts
  // once.
  for (const Page& page : pages)
    if (titles.empty() || SectionTitle(page) != titles.back()) titles.push_back(SectionTitle(page));
  EXPECT_EQ(titles, (std::vector<std::string>{
                        language.LangText(3009), language.LangText(1701), "DTMF",
                        language.LangText("OPTION", "60051"), language.LangText("OPTION", "60052"),
                        "Communication Book", "Embedded Message", language.LangText(2600)}));
  // Page numbers run on across sections without restarting.
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_TRUE(Has(pages[i], "- " + std::to_string(i + 1) + " -"));

  const auto alone = Build({Section::Alert});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(SectionTitle(alone[0]), language.LangText(2600));
}

// Stored values that their editor's list has no item for print what the editor shows: the
// list's first item (or the fallback the editor chooses), never a blank or a crash.
TEST_F(ReportFixture, ValuesWithoutAnItemPrintWhatTheEditorShows) {
  // Each stored value has no item in its editor's list. Each case names the line's label and the
  // text that must follow it.
  data.Option.OptionList3 = 99;
  data.Option.OptionList5 = -4;
  data.Dtmf.SendTimeIndex = 42;
  data.Dtmf.PauseTime = 200;
  data.TwoTone.PairIndex = 77;
  data.TwoTone.Setting2 = 250;  // long tone time: the editor falls back to 1.0 s
  data.FiveTone.Standard = 200;
  data.FiveTone.PauseTime = 3;
  data.FiveTone.InfoCodes[0].Function = 9;
  data.FiveTone.CallList[0] = {0, 0, 99, 3, 1, "123", "X"};
  data.Alert.AlarmMode = 9;
  data.Alert.AlarmIdType = 7;
  data.Alert.AlarmChannel = 250;
  data.Channels.push_back(Channel(5));
  struct Case {
    Section section;
    std::string label, value;
  };
  const TextLookup text = LookupOf(language);
  const auto key = [&](const char* k) { return language.LangText("OPTION", k); };
  const Case cases[] = {
      {Section::Options, language.LangText(1705), OptionListItems(3, text).front()},
      {Section::Options, language.LangText(1707), OptionListItems(5, text).front()},
      {Section::Dtmf, language.LangText(1741), "30" + language.LangText(1780)},
      {Section::Dtmf, language.LangText(1611), language.LangText(1755)},
      {Section::TwoTone, key("60049"), "A-B"},
      {Section::TwoTone, key("60047"), "1.0"},
      {Section::FiveTone, key("60072"),
       language.LangText(3004) + " " + ToneStandardItems().front()},
      {Section::FiveTone, key("60308"), key("60309") + " " + language.LangText(1755)},
      {Section::FiveTone, "1 " + key("60098"), key("60057")},
      {Section::FiveTone, "0 123", ToneStandardItems().front() + " 70 X"},
      {Section::Alert, language.LangText(2602), language.LangText(2630)},
      {Section::Alert, language.LangText(2603), language.LangText(2436)},
      {Section::Alert, language.LangText(2610), "4"},
  };
  for (const Case& c : cases) {
    const auto lines = PageLines(Build({c.section})[0]);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(c.label + " ", 0) == 0;
    });
    ASSERT_NE(line, lines.end()) << c.label;
    // The search starts after the label, so text inside the label cannot satisfy the check.
    EXPECT_NE(line->find(c.value, c.label.size()), std::string::npos) << *line << " / " << c.value;
  }
}

// The options section holds every setting of the editor; those the radio never receives say
// that they are kept in the file.
TEST_F(ReportFixture, TheOptionsSectionIsCompleteAndMarksWhatStaysInTheFile) {
  // These four switches are turned on, so their lines (1730, 1734, 1735, 1737) must end with the
  // builtin On text.
  data.Option.FunctionKeys = 1;
  data.MonitorLock = 1;
  data.BandSwitchUnlock = 1;
  data.Option.PasswordOn = 1;
  for (int language : {1, 2}) {
    this->language.SetLanguage(language);
    const auto lines = PageLines(Build({Section::Options})[0]);
    const auto line = [&](int textId) {
      const std::string label = this->language.LangText(textId) + " ";
      const auto at = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.rfind(label, 0) == 0; });
      return at == lines.end() ? std::string() : *at;
    };
    const std::string kept = "(" + this->language.LangText(6625) + ")";
    // Every label from 1703 to 1719 must appear in both languages. Only 1706, 1708 and 1715 carry
    // the kept-in-file marker.
    for (int id = 1703; id <= 1719; ++id) {
      SCOPED_TRACE(id);
      ASSERT_FALSE(line(id).empty());
      const bool inFileOnly = id == 1706 || id == 1708 || id == 1715;
      EXPECT_EQ(line(id).find(kept) != std::string::npos, inFileOnly) << line(id);
    }
    const std::string on = Builtin(BuiltinText::On, this->language.LanguageIndex);
    for (int id : {1730, 1734, 1735, 1737}) {
      SCOPED_TRACE(id);
      const std::string l = line(id);
      ASSERT_GE(l.size(), on.size());
      EXPECT_EQ(l.substr(l.size() - on.size()), on) << l;
    }
  }
}

TEST_F(ReportFixture, TheDisplayModeChannelPrintsItsChannelDisplayBesideIt) {
  const TextLookup text = LookupOf(language);
  // Item 1 of list 0 must be followed directly, with no blank, by item 1 of list 18.
  data.Option.OptionList0 = 1;
  data.Option.OptionList18 = 1;
  data.Option.PowerOnText = "AB D";
  const auto page = Build({Section::Options})[0];
  // "Channel" and "(Name)" run together.
  EXPECT_TRUE(Has(page, language.LangText(1702) + " " + OptionListItems(0, text)[1] +
                            OptionListItems(18, text)[1]));
  EXPECT_TRUE(Has(page, language.LangText(1739) + " AB D"));
}

// Long tables run on over pages: the 5-tone call list and the 2-tone list repeat their column
// captions under the header, and nothing is lost or drawn off the paper, on A4 and Letter.
TEST_F(ReportFixture, LongListsBreakPagesRepeatingTheirCaptionsAndLoseNothing) {
  // Every call-list entry is in use, with code 30000+k and name NAMEk.
  for (std::size_t k = 0; k < data.FiveTone.CallList.size(); ++k) {
    auto& call = data.FiveTone.CallList[k];
    call.Empty = 0;
    call.Code = std::to_string(30000 + k);
    call.Length = 5;
    call.Name = "NAME" + std::to_string(k);
  }
  // The note is 60 n's, a blank and 30 o's followed by TAIL: too long for one line, so it must
  // break at the blank.
  embedded.MaintenanceNote = std::string(60, 'n') + " " + std::string(30, 'o') + "TAIL";
  const TextMetrics m = ApproximateMetrics();
  const std::string captions =
      language.LangText("OPTION", "60053") + " " + language.LangText("OPTION", "60079");
  for (const PageSize& size : {kA4Printable, kLetterPrintable}) {
    const auto pages = Build({Section::FiveTone, Section::Embedded}, size);
    std::string all;
    int fiveTonePages = 0;
    for (const Page& page : pages) {
      for (const std::string& line : PageLines(page)) all += line + "\n";
      for (const TextRun& r : page.runs) {
        EXPECT_LE(r.x + m.width(r.text, r.size, r.bold), size.width + 0.01) << r.text;
        EXPECT_LE(r.y + m.lineHeight(r.size), size.height + 0.01) << r.text;
      }
      // Five-tone pages are counted by their title, and each must repeat the column captions.
      if (SectionTitle(page) == language.LangText("OPTION", "60052")) {
        ++fiveTonePages;
        EXPECT_TRUE(Has(page, captions)) << "page " << fiveTonePages;
      }
    }
    EXPECT_GE(fiveTonePages, 2);
    for (std::size_t k = 0; k < 100; ++k)
      EXPECT_NE(all.find(std::to_string(k) + " " + std::to_string(30000 + k)), std::string::npos)
          << k;
    // The maintenance note is long: it runs on to a second line instead of being cut.
    EXPECT_NE(all.find("TAIL"), std::string::npos);
    EXPECT_NE(all.find(std::string(60, 'n')), std::string::npos);
  }
}

TEST_F(ReportFixture, TheFiveToneCallListPrintsOnlyTheEntriesInUse) {
  const struct {
    std::size_t entry;
    std::int16_t empty;
    const char* code;
    bool printed;
  } cases[] = {{3, 0, "12345", true},
               {4, 1, "99999", false},  // a code left behind in an entry not in use
               {5, 0, "777", true}};
  for (const auto& c : cases) {
    auto& call = data.FiveTone.CallList[c.entry];
    call.Empty = c.empty;
    call.Code = c.code;
    call.Length = static_cast<std::int16_t>(std::string(c.code).size());
  }
  const auto pages = Build({Section::FiveTone});
  for (const auto& c : cases)
    EXPECT_EQ(Has(pages[0], std::to_string(c.entry) + " " + c.code), c.printed) << c.code;
}

// The header turns bold off: section titles, channel headings and tables print regular.
TEST_F(ReportFixture, OnlyThePageHeaderIsBold) {
  data.Channels.push_back(Channel(1));
  const auto pages =
      Build({Section::Channels, Section::Options, Section::Dtmf, Section::TwoTone,
             Section::FiveTone, Section::CommBook, Section::Embedded, Section::Alert});
  for (const Page& page : pages) {
    // below ends as the y of the run holding the file name. Every run further down the page must
    // be regular.
    double below = 0;  // the header's last line
    for (const TextRun& r : page.runs)
      if (r.text == fileName) below = r.y;
    for (const TextRun& r : page.runs)
      if (r.y > below) EXPECT_FALSE(r.bold) << r.text;
  }
}

TEST_F(ReportFixture, TheTwoToneCallListPrintsTheEntriesInUseTwoALine) {
  // Only entries 0, 3 and 31 are in use. Tone1 prints divided by ten with one decimal, so 10003
  // gives "1000.3".
  for (std::size_t k : {0u, 3u, 31u}) {
    auto& call = data.TwoTone.CallList[k];
    call.Empty = 0;
    call.Tone1 = static_cast<std::uint16_t>(10000 + k);
    call.Count1 = 1;
    call.Name = "T" + std::to_string(k);
  }
  const auto lines = PageLines(Build({Section::TwoTone})[0]);
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // Entries in use pair up two to a line in order: 0 with 3, then 31 alone. The unused entry 1
  // never prints.
  EXPECT_TRUE(has("0 1000.0 T0 3 1000.3 T3"));
  EXPECT_TRUE(has("31 1003.1 T31"));
  EXPECT_FALSE(has("1 1000.1"));
}

TEST_F(ReportFixture, ChineseSectionsUseTheChineseTexts) {
  language.SetLanguage(2);
  const auto pages = Build({Section::Options, Section::Embedded, Section::Alert});
  // Both section titles and the OFF text must come from the Chinese texts.
  EXPECT_EQ(SectionTitle(pages[0]), language.LangText(1701));
  EXPECT_TRUE(Has(pages[0], "关"));  // OFF
  EXPECT_EQ(SectionTitle(pages[1]), "嵌入信息");
}

}  // namespace
}  // namespace tr716::report
