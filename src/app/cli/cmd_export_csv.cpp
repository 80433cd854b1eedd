// tr716 export-csv FILE.dat -o FILE.csv
#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/channel_csv.h"
#include "files/data_file.h"

namespace tr716::cli {

int RunExportCsv(int argc, char** argv) {
  CLI::App app{
      "The channels of a data file as a CSV channel list: the columns radio programs "
      "exchange (Location 0..199, then 200/201/202 for PA, PB and VFO; MHz with six "
      "decimals; tones in Hz) followed by this radio's own fields, which "
      "`tr716 import-csv` reads back.",
      "tr716 export-csv"};
  std::string file, out;
  app.add_option("FILE", file, "the data file to export (FILE.dat)")->required();
  app.add_option("-o,--output", out, "the CSV file to write (FILE.csv)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  if (const Status r = OpenDataFile(ws, file); !r) return Fail("export-csv", r.error().OneLine());
  const std::string csv = WriteChannelCsv(ws.Data, ws.Identity);
  if (const Status r = WriteFileAtomically(out, csv); !r)
    return Fail("export-csv", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
