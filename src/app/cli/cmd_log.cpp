// tr716 log [--since DATE]
#include <cstdio>
#include <regex>
#include <string>

#include "cli_common.h"
#include "commands.h"
#include "files/job_log.h"
#include "files/user_data_dir.h"

namespace tr716::cli {

int RunLog(int argc, char** argv) {
  CLI::App app{
      "Prints the job log (every read, write and identity read of a radio) as a table: "
      "time (UTC), operation, port, result, model, version, band, the first 12 hex "
      "digits of the image's SHA-256, data file and message.",
      "tr716 log"};
  std::string since;
  app.add_option("--since", since,
                 "only jobs from this UTC date or time on: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]")
      ->check([](const std::string& v) -> std::string {
        static const std::regex form(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?Z?)?)");
        return std::regex_match(v, form) ? "" : "not YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]: " + v;
      });
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  if (!since.empty() && since.back() == 'Z') since.pop_back();

  const Result<std::filesystem::path> dir = UserDataDir();
  if (!dir) return Fail("log", dir.error().OneLine());
  const auto log = ReadJobLog(*dir / kJobLogName);
  if (!log) return Fail("log", log.error().OneLine());
  for (const std::string& w : log->warnings)
    std::fprintf(stderr, "tr716 log: %s: %s\n", (*dir / kJobLogName).c_str(), w.c_str());

  std::printf("%-20s %-9s %-14s %-6s %-8s %-7s %-4s %-12s %s\n", "TIME", "OPERATION", "PORT",
              "RESULT", "MODEL", "VERSION", "BAND", "SHA-256", "FILE / MESSAGE");
  for (const JobRecord& job : log->jobs) {
    // ISO times in UTC sort as text; "2026-12-01" comes before every time of that day.
    if (!since.empty() && job.time < since) continue;
    std::string rest = job.file;
    if (!job.message.empty()) rest += (rest.empty() ? "" : "  ") + job.message;
    for (char& c : rest)
      if (c == '\n' || c == '\r') c = ' ';
    std::printf("%-20s %-9s %-14s %-6s %-8s %-7s %-4d %-12s %s\n", job.time.c_str(),
                job.operation.c_str(), job.port.c_str(), job.result.c_str(), job.model.c_str(),
                job.version.c_str(), job.band, job.sha256.substr(0, 12).c_str(), rest.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("log", "cannot write to standard output");
}

}  // namespace tr716::cli
