// tr716 import-csv FILE.csv --into FILE.dat -o OUT.dat
#include <cstdio>

#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/channel_csv.h"
#include "files/data_file.h"

namespace tr716::cli {

namespace {
std::string Label(int channelNo) {
  switch (channelNo) {
    case kChannelPA: return "PA";
    case kChannelPB: return "PB";
    case kChannelVFO: return "VFO";
    default: return std::to_string(channelNo - 1);
  }
}
}  // namespace

int RunImportCsv(int argc, char** argv) {
  CLI::App app{
      "Channels from a CSV channel list into a data file, saved as a new data file. "
      "Columns are found by name (a subset is enough, \",\" or \";\" separated). Each "
      "channel added or changed is printed on standard output (\"added 12\", "
      "\"changed PA\"). A row that cannot be taken is named by its line on standard "
      "error and left out; the other rows are still imported and saved, and the exit "
      "status is then 1.",
      "tr716 import-csv"};
  std::string csvFile, into, out;
  app.add_option("FILE", csvFile, "the CSV channel list (FILE.csv)")->required();
  app.add_option("--into", into, "the data file the channels go into (FILE.dat)")->required();
  app.add_option("-o,--output", out, "the data file to write (OUT.dat)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  if (const Status r = OpenDataFile(ws, into); !r) return Fail("import-csv", r.error().OneLine());
  const Result<std::string> text = ReadWholeFile(csvFile);
  if (!text) return Fail("import-csv", text.error().OneLine());
  const Result<ChannelCsvImport> plan = ReadChannelCsv(*text, ws.Data, ws.Identity);
  if (!plan) return Fail("import-csv", csvFile + ": " + plan.error().OneLine());

  for (const CsvRowProblem& p : plan->notes)
    std::fprintf(stderr, "tr716 import-csv: %s line %d: %s\n", csvFile.c_str(), p.line,
                 p.text.c_str());
  for (const CsvRowProblem& p : plan->skipped)
    std::fprintf(stderr, "tr716 import-csv: %s line %d: row left out: %s\n", csvFile.c_str(),
                 p.line, p.text.c_str());
  for (const CsvChannelChange& c : plan->changes)
    std::printf("%s %s\n", c.kind == CsvChangeKind::Added ? "added" : "changed",
                Label(c.ChannelNo).c_str());

  ApplyChannelCsv(ws.Data, *plan);
  ws.DataFileName = out;
  if (const Status r = SaveDataFile(ws); !r) return Fail("import-csv", r.error().OneLine());
  return plan->skipped.empty() ? 0 : 1;
}

}  // namespace tr716::cli
