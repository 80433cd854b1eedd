// tr716 show FILE.dat
#include <cstdio>

#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_json.h"

namespace tr716::cli {

int RunShow(int argc, char** argv) {
  CLI::App app{"The whole data set of a data file as JSON on standard output; `tr716 apply` "
               "reads it back.",
               "tr716 show"};
  std::string file;
  app.add_option("FILE", file, "the data file to show (FILE.dat, with FILE.fre beside it)")
      ->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  if (const FileResult r = OpenDataFile(console.ws, file); !r.ok) return Fail("show", r.error);
  const std::string text = DataSetToJson(console.ws).dump(2) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail("show", "cannot write to standard output");
  return 0;
}

}  // namespace tr716::cli
