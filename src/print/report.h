#pragma once
// The programming report as data: pages of positioned text runs, laid out the way a printer
// prints line by line. A backend draws the pages (a printer, a preview, a PDF file); tests
// read the runs. Nothing of the data set is changed by making a report.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/language.h"
#include "image/data_set.h"
#include "model/embedded_info.h"
#include "model/model_identity.h"

namespace tr716::report {

// One text on a page. x and y are points from the top-left corner of the printable area;
// y is the top of the text's line.
struct TextRun {
  double x = 0, y = 0;
  std::string text;  // UTF-8
  double size = 10;  // points
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

struct Page {
  std::vector<TextRun> runs;
};

// What the backend knows of its fonts: how wide a text is and how far one line advances.
struct TextMetrics {
  std::function<double(std::string_view text, double size, bool bold)> width;
  std::function<double(double size)> lineHeight;
};
// An estimate for layouts made without a font at hand (tests, sizes of a plain text file):
// CJK characters a full em wide, others 0.6 em, lines 1.2 em.
TextMetrics ApproximateMetrics();

struct PageSize {
  double width = 0, height = 0;  // printable area, points
};
inline constexpr PageSize kA4Printable{595.0 - 2 * 28.35, 842.0 - 2 * 28.35};      // 10 mm margins
inline constexpr PageSize kLetterPrintable{612.0 - 2 * 28.35, 792.0 - 2 * 28.35};  // 10 mm margins

// The groups the print dialog offers, in print order. ChannelSheet is the compact layout: one
// line per channel with the channel grid's columns, then the radio-wide settings in a short
// block (about five A4 pages for 200 channels, where Channels takes forty).
enum class Section {
  ChannelSheet,
  FleetSheet,  // with the channel sheet: each radio of a fleet written, from the job log
  Channels,
  Options,
  Dtmf,
  TwoTone,
  FiveTone,
  CommBook,
  Embedded,
  Alert
};

// One radio of a fleet written with this data set, as its job-log line has it.
struct FleetEntry {
  std::string time;  // UTC
  std::string port;
  std::string model, version;
  std::string numbers;           // "101  10001  UNIT 1"; "" when not numbered
  std::optional<bool> verified;  // not read back: unset
  bool ok = false;
  std::string sha256;
};

struct Input {
  const RadioDataSet& data;
  const ModelIdentity& identity;
  const EmbeddedInfo& embedded;
  const LanguageState& language;
  std::string dataFileName;       // shown whole in the page header (elided to fit)
  std::string dateTime;           // "date    time" as the system formats them
  std::vector<FleetEntry> fleet;  // the fleet sheet's radios
};

// Sections that the report can hold today; the others are left out of the dialog.
bool SectionAvailable(Section section);

// Each ticked section in print order, each starting on a new page; every page carries the
// header (title, date and time, model, band, data file) and the centred page number.
std::vector<Page> BuildReport(const Input& input, const std::vector<Section>& sections,
                              const PageSize& page, const TextMetrics& metrics);

// The texts of a report page, line by line (runs of equal y joined in x order with blanks):
// what a person would read, for tests and for a plain-text check of a PDF.
std::vector<std::string> PageLines(const Page& page);

}  // namespace tr716::report
