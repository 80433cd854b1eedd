// tr716 report FILE.dat -o report.pdf [--layout full|sheet] [--sections ...] [--language en|zh]
//              [--paper a4|letter]
#include <QPageSize>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/job_log.h"
#include "files/user_data_dir.h"
#include "platform/report_painter.h"

namespace tr716::cli {

namespace {

// Maps each --sections word to its report section, and the map is built once on first use. A
// std::map iterates in key order, so listings built from it put "2tone" and "5tone" before the
// lettered names.
const std::map<std::string, report::Section>& SectionNames() {
  static const std::map<std::string, report::Section> names{
      {"channels", report::Section::Channels}, {"options", report::Section::Options},
      {"dtmf", report::Section::Dtmf},         {"2tone", report::Section::TwoTone},
      {"5tone", report::Section::FiveTone},    {"book", report::Section::CommBook},
      {"embedded", report::Section::Embedded}, {"alert", report::Section::Alert}};
  return names;
}

// Joins with commas only the names SectionAvailable accepts. The same text serves as the
// --sections default and in every error message, so what is offered and what is accepted agree.
std::string AvailableSectionNames() {
  std::string out;
  for (const auto& [name, section] : SectionNames())
    if (report::SectionAvailable(section)) out += (out.empty() ? "" : ",") + name;
  return out;
}

}  // namespace

int RunReport(int argc, char** argv) {
  CLI::App app{
      "The programming report of a data file as a PDF file, without a window: a page "
      "header with the model, band and data file on every page, then one section per "
      "group.",
      "tr716 report"};
  // sections starts as every available section, so a full report without --sections prints them
  // all in the report's own order.
  std::string file, output, sections = AvailableSectionNames(), language = "en", paper = "a4";
  app.add_option("FILE", file, "the data file to report (FILE.dat)")->required();
  app.add_option("-o,--output", output, "the PDF file to write")->required();
  app.add_option("--sections", sections,
                 "comma-separated groups, printed in the report's own order (default: " +
                     AvailableSectionNames() + ")");
  std::string layout = "full";
  app.add_option("--layout", layout,
                 "full: the sections, each channel a block of its own (default); sheet: one "
                 "line per channel with the channel grid's columns and the radio-wide settings "
                 "in a short block (about 5 A4 pages for 200 channels)")
      ->check(CLI::IsMember({"full", "sheet"}));
  std::string fleetSince;
  app.add_option("--fleet-since", fleetSince,
                 "with --layout sheet: a fleet sheet page after the channels, listing every "
                 "radio this data file was written into from this UTC time on (YYYY-MM-DDTHH:MM, "
                 "as the job log has it): port, model and version, the numbers it got, "
                 "verified or not, time, SHA-256");
  app.add_option("--language", language, "en or zh (default en)")
      ->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--paper", paper, "a4 or letter (default a4)")
      ->check(CLI::IsMember({"a4", "letter"}));
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  std::vector<report::Section> chosen;
  // count, not the value, tells whether --sections was given, because the option's string is
  // filled with the default list even when it is absent.
  if (layout == "sheet" && app.count("--sections") > 0) {
    std::fprintf(stderr, "tr716 report: --sections belongs to the full layout, not to the sheet\n");
    return 2;
  }
  if (!fleetSince.empty() && layout != "sheet") {
    std::fprintf(stderr, "tr716 report: --fleet-since belongs to the sheet layout\n");
    return 2;
  }
  // For the sheet the list is emptied, so the loop below adds nothing and ChannelSheet is the only
  // section at this point.
  if (layout == "sheet") sections.clear();
  if (layout == "sheet") chosen.push_back(report::Section::ChannelSheet);
  std::stringstream list(sections);
  // Each comma-separated piece is looked up in turn. An empty piece, as in "dtmf,,book", is not in
  // the map and is refused with status 2, just as an unknown or unavailable name is.
  for (std::string name; std::getline(list, name, ',');) {
    const auto it = SectionNames().find(name);
    if (it == SectionNames().end() || !report::SectionAvailable(it->second)) {
      std::fprintf(stderr, "tr716 report: unknown section '%s' (available: %s)\n", name.c_str(),
                   AvailableSectionNames().c_str());
      return 2;
    }
    chosen.push_back(it->second);
  }
  // This is reached when an empty --sections is given for the full layout, because getline then
  // yields no piece at all.
  if (chosen.empty()) {
    std::fprintf(stderr, "tr716 report: no section chosen (available: %s)\n",
                 AvailableSectionNames().c_str());
    return 2;
  }

  Console console;
  if (const Status r = OpenDataFile(console.ws, file); !r)
    return Fail("report", r.error().OneLine());
  // zh selects 2; anything else selects 1, and the --language check lets only en through as that
  // other value.
  console.ws.Language.SetLanguage(language == "zh" ? 2 : 1);
  // Without its language file every caption of the report would print blank.
  if (std::error_code ec;
      !std::filesystem::is_regular_file(console.ws.Language.LanguageFilePath(), ec))
    return Fail("report",
                "language file not found: " + console.ws.Language.LanguageFilePath().string());
  const std::string dateTime = report::ReportDateTime(console.ws.Language.IsChinese());
  report::Input input{console.ws.Data,
                      console.ws.Identity,
                      console.ws.Embedded,
                      console.ws.Language,
                      console.ws.DataFileName,
                      dateTime,
                      {}};
  if (!fleetSince.empty()) {
    // The writes of this very file, as the job log recorded them.
    const Result<std::filesystem::path> dir = UserDataDir();
    if (!dir) return Fail("report", dir.error().OneLine());
    const auto log = ReadJobLog(*dir / kJobLogName);
    if (!log) return Fail("report", log.error().OneLine());
    std::error_code ec;
    // The file argument is made absolute the same way write records are, so the two paths can
    // match. If absolute fails, it yields an empty path, which matches no job.
    const std::string dataFile = std::filesystem::absolute(file, ec).string();
    for (const JobRecord& job : log->jobs) {
      // Times are compared as text, which orders them because --fleet-since has the log's own
      // form. A job time that starts with the given minute, even with more after it, is not less
      // and is kept.
      if (job.operation != "write" || job.file != dataFile || job.time < fleetSince) continue;
      report::FleetEntry entry{job.time, job.port,     job.model,          job.version,
                               {},       job.verified, job.result == "ok", job.sha256};
      // The radio's numbers are joined with two spaces, in the order the record holds them. Only
      // the values appear; the field names are dropped.
      for (const auto& [field, value] : job.numbers)
        entry.numbers += (entry.numbers.empty() ? "" : "  ") + value;
      input.fleet.push_back(std::move(entry));
    }
    // FleetSheet follows ChannelSheet even when no job matched, and then the page has an empty
    // list.
    chosen.push_back(report::Section::FleetSheet);
  }
  // Only letter and a4 pass the --paper check, so anything other than letter means A4.
  const QPageSize pageSize(paper == "letter" ? QPageSize::Letter : QPageSize::A4);
  if (const Status written = report::WriteReportPdf(input, chosen, output, pageSize); !written)
    return Fail("report", written.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
