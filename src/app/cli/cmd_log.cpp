// tr716 log [--since DATE]
#include <cstdio>
#include <regex>
#include <string>

#include "cli_common.h"
#include "commands.h"
#include "files/job_log.h"
#include "files/user_data_dir.h"

namespace tr716::cli {

// Validates --since, finds the user data folder and reads the job log there. Warnings from reading
// the log go to standard error, and reading goes on. Then a header row is printed, followed by one
// row per job at or after --since.
int RunLog(int argc, char** argv) {
  CLI::App app{
      "Prints the job log (every read, write and identity read of a radio) as a table: "
      "time (UTC), operation, port, result, model, version, band, the first 12 hex "
      "digits of the image's SHA-256, data file and message; a numbered radio's values and "
      "whether a write was read back and verified.",
      "tr716 log"};
  std::string since;
  app.add_option("--since", since,
                 "only jobs from this UTC date or time on: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]")
      ->check([](const std::string& v) -> std::string {
        // Group 1 is the year, 2 the month, 3 the day, 5 the hour, 6 the minute and 8 the optional
        // seconds. The T part, the seconds and a trailing Z are all optional.
        static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})(T(\d{2}):(\d{2})(:(\d{2}))?Z?)?)");
        std::smatch m;
        if (!std::regex_match(v, m, form))
          return "not YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]: " + Printable(v);
        // A group that did not match counts as 0, so a date-only value passes the hour, minute and
        // second checks.
        auto number = [&m](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
        const int year = number(1), month = number(2), day = number(3);
        // Gregorian rule: a year divisible by 4 is a leap year, except one divisible by 100 but
        // not by 400, which keeps February at 28 days.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The month is tested before days[month - 1] is read, so the index stays within 0..11.
        if (month < 1 || month > 12 || day < 1 || day > days[month - 1] || number(5) > 23 ||
            number(6) > 59 || number(8) > 59)
          return "no such date or time: " + Printable(v);
        // An empty string is CLI11's sign that the value is accepted.
        return "";
      });
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  // The optional Z passed validation, but the text comparison below uses --since without it.
  if (!since.empty() && since.back() == 'Z') since.pop_back();

  const Result<std::filesystem::path> dir = UserDataDir();
  if (!dir) return Fail("log", dir.error().OneLine());
  const auto log = ReadJobLog(*dir / kJobLogName);
  if (!log) return Fail("log", log.error().OneLine());
  // Warnings are shown with the log's path and do not stop the table.
  for (const std::string& w : log->warnings)
    std::fprintf(stderr, "tr716 log: %s: %s\n", Printable((*dir / kJobLogName).string()).c_str(),
                 Printable(w).c_str());

  // The header widths match the row format below, where BAND is printed as a number with %-4d.
  std::printf("%-20s %-9s %-14s %-6s %-8s %-7s %-4s %-12s %s\n", "TIME", "OPERATION", "PORT",
              "RESULT", "MODEL", "VERSION", "BAND", "SHA-256", "FILE / MESSAGE");
  for (const JobRecord& job : log->jobs) {
    // ISO times in UTC sort as text; "2026-12-01" comes before every time of that day.
    if (!since.empty() && job.time < since) continue;
    // rest joins the file, the message, each number as field=value and the verification word,
    // putting two spaces only after something already present. An empty file with message "busy"
    // gives just "busy".
    std::string rest = job.file;
    if (!job.message.empty()) rest += (rest.empty() ? "" : "  ") + job.message;
    // A numbered radio's values and whether the write was read back.
    for (const auto& [field, value] : job.numbers)
      rest += (rest.empty() ? "" : "  ") + field + "=" + value;
    // verified is optional: when absent nothing is added; otherwise it adds "verified" or "NOT
    // verified".
    if (job.verified)
      rest += std::string(rest.empty() ? "" : "  ") + (*job.verified ? "verified" : "NOT verified");
    // Every text of a line came from a file, a port name or the radio itself: escaped.
    std::printf("%-20s %-9s %-14s %-6s %-8s %-7s %-4d %-12s %s\n", Printable(job.time).c_str(),
                Printable(job.operation).c_str(), Printable(job.port).c_str(),
                Printable(job.result).c_str(), Printable(job.model).c_str(),
                Printable(job.version).c_str(), job.band,
                Printable(job.sha256.substr(0, 12)).c_str(), Printable(rest).c_str());
  }
  // A failed flush of the table ends in Fail instead of exit 0.
  return std::fflush(stdout) == 0 ? 0 : Fail("log", "cannot write to standard output");
}

}  // namespace tr716::cli
