// tr716 new [--band CODE] -o FILE.dat
#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"

namespace tr716::cli {

int RunNew(int argc, char** argv) {
  CLI::App app{
      "A new data set as File > New makes it for the band (the model template's settings "
      "and its VFO), saved as FILE.dat with its channel file FILE.fre.",
      "tr716 new"};
  std::int16_t band = kDefaultBandCode;
  std::string out;
  // A band code that is not in the band table is refused during Parse, before any console or
  // workspace is built.
  app.add_option("--band", band, "band code of the data set (default 49)")->check(BandInTable());
  app.add_option("-o,--output", out, "the data file to write (FILE.dat)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  // The console is built for the chosen band and its workspace is saved as it stands. Only the
  // data file name is set first, so SaveAndTell writes the files under the name given with -o.
  Console console(band);
  console.ws.DataFileName = out;
  if (const Status r = SaveAndTell(console.ws); !r) return Fail("new", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
