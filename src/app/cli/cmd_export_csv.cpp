// tr716 export-csv FILE.dat -o FILE.csv
#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/channel_csv.h"
#include "files/data_file.h"

namespace tr716::cli {

// Opens the data file, builds the complete CSV text in memory with WriteChannelCsv, and only then
// writes it to the output in one call. A failure to open the data file leaves the output
// untouched.
int RunExportCsv(int argc, char** argv) {
  CLI::App app{
      "The channels of a data file as a CSV channel list: the 21 columns radio programs "
      "exchange (Location 0..199, then 200/201/202 for PA, PB and VFO; MHz with six "
      "decimals; tones in Hz; Power in nominal watts: High 5.0W, Middle 2.0W, Low 0.5W, the "
      "radio's real output depending on its adjustment) followed by this radio's own "
      "fields, which other programs ignore and `tr716 import-csv` reads back. A Name "
      "that a spreadsheet would take for a formula (=, +, -, @ first) is written after a "
      "\"'\".",
      "tr716 export-csv"};
  std::string file, out;
  app.add_option("FILE", file, "the data file to export (FILE.dat)")->required();
  app.add_option("-o,--output", out, "the CSV file to write (FILE.csv)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  if (const Status r = OpenDataFile(ws, file); !r) return Fail("export-csv", r.error().OneLine());
  // Both the data and the identity go in: the channels come from the data, and the identity is
  // passed along with them.
  const std::string csv = WriteChannelCsv(ws.Data, ws.Identity);
  if (const Status r = WriteFileAtomically(out, csv); !r)
    return Fail("export-csv", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
