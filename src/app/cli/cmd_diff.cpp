// tr716 diff A.dat B.dat
#include <cstdio>
#include <string>

#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_diff.h"

namespace tr716::cli {

int RunDiff(int argc, char** argv) {
  CLI::App app{"Compares two data files field by field and prints one line per difference "
               "(\"CH 12 RxFreq 400.12500 \u2192 400.13750\"). Exit status: 0 equal (nothing "
               "printed), 1 different, 2 wrong usage or a file that cannot be read.",
               "tr716 diff"};
  std::string first, second;
  app.add_option("A", first, "the data file compared from (A.dat, with A.fre beside it)")
      ->required();
  app.add_option("B", second, "the data file compared to")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  // A file that cannot be read is trouble, never "different": a script that takes 1 for
  // "changed" must not be misled.
  RadioDataSet a, b;
  if (const Status r = ReadDataFilePair(first, a); !r) return Fail("diff", r.error().OneLine()) + 1;
  if (const Status r = ReadDataFilePair(second, b); !r)
    return Fail("diff", r.error().OneLine()) + 1;

  const auto changes = DiffDataSets(a, b);
  std::string text;
  for (const FieldChange& c : changes) text += c.Line() + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail("diff", "cannot write to standard output") + 1;
  return changes.empty() ? 0 : 1;
}

}  // namespace tr716::cli
