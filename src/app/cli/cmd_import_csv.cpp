// tr716 import-csv FILE.csv [--into FILE.dat | --band CODE] -o OUT.dat
#include <cstdio>
#include <map>

#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/channel_csv.h"
#include "files/data_file.h"

namespace tr716::cli {

// The channels go first into a plan, which is reported and then applied and saved. The CSV text is
// read and turned into a plan of changes, warnings, skipped rows and held special rows. Warnings
// and skipped rows go to standard error, each change goes to standard output, and then the plan is
// applied and the result saved. The file is saved even when rows were left out; the exit status is
// 1 in that case.
int RunImportCsv(int argc, char** argv) {
  CLI::App app{
      "Channels from a CSV channel list into a data file, saved as a new data file. "
      "Columns are found by name (a subset is enough, \",\" or \";\" separated). Power "
      "takes watts (below 1.25 W Low, below 3.5 W Middle, from 3.5 W High) or High, "
      "Middle, Mid, Low (export-csv writes High 5.0W, Middle 2.0W, Low 0.5W); an empty cell keeps "
      "the channel's level, or the template's for a "
      "new channel. Each channel added or changed is printed on standard output (\"added "
      "12\", \"changed PA\"). Warnings (a name cut or changed, a step chosen, what the radio "
      "cannot hold, once per column) and rows that cannot be taken are named by their line "
      "on standard error; the other rows are still imported and saved, and the exit status "
      "is 1 when a row was left out.",
      "tr716 import-csv"};
  std::string csvFile, into, out;
  // --band excludes --into, so the band only shapes the new data set that Console builds when no
  // --into file is given.
  std::int16_t band = kDefaultBandCode;
  bool specials = false;
  CsvEncoding encoding = CsvEncoding::Utf8;
  app.add_option("FILE", csvFile, "the CSV channel list (FILE.csv)")->required();
  auto* intoOption =
      app.add_option("--into", into,
                     "the data file the channels go into (FILE.dat); without it, a new data "
                     "set of --band as `tr716 new` makes it");
  app.add_option("--band", band, "band code of the new data set without --into (default 49)")
      ->check(BandInTable())
      ->excludes(intoOption);
  app.add_option("-o,--output", out, "the data file to write (OUT.dat)")->required();
  app.add_flag("--specials", specials,
               "let rows at Location 200, 201, 202 of a file from another program change "
               "PA, PB and VFO (a file from tr716 export-csv always may)");
  // CheckedTransformer turns the text into the enum, ignoring case so "UTF-8" is accepted too. Any
  // other value is refused during parsing.
  app.add_option("--encoding", encoding,
                 "the file's character set: utf-8 (default) or windows-1252, the single-byte "
                 "code page of Western European spreadsheets")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, CsvEncoding>{{"utf-8", CsvEncoding::Utf8},
                                             {"windows-1252", CsvEncoding::Windows1252}},
          CLI::ignore_case));
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console(band);
  Workspace& ws = console.ws;
  // Without --into, the workspace stays the new data set of the band given to Console above.
  if (!into.empty()) {
    if (const Status r = OpenDataFile(ws, into); !r) return Fail("import-csv", r.error().OneLine());
  }
  const Result<std::string> text = ReadWholeFile(csvFile);
  if (!text) return Fail("import-csv", text.error().OneLine());
  const Result<ChannelCsvImport> plan =
      ReadChannelCsv(*text, ws.Data, ws.Identity, {encoding, specials});
  if (!plan) {
    std::string reason = csvFile + ": " + plan.error().OneLine();
    // The hint about windows-1252 is added only when UTF-8 was the encoding in use and the error
    // detail begins "not UTF-8". Under windows-1252 the hint would point nowhere new.
    if (encoding == CsvEncoding::Utf8 && plan.error().detail.starts_with("not UTF-8"))
      reason += "; a file in the Windows code page is read with --encoding windows-1252";
    return Fail("import-csv", reason);
  }

  // The file name is escaped once and reused in every message below.
  const std::string name = Printable(csvFile);
  for (const CsvRowProblem& p : plan->warnings)
    std::fprintf(stderr, "tr716 import-csv: %s line %d: warning: %s\n", name.c_str(), p.line,
                 Printable(p.text).c_str());
  for (const CsvRowProblem& p : plan->skipped)
    std::fprintf(stderr, "tr716 import-csv: %s line %d: row left out: %s\n", name.c_str(), p.line,
                 Printable(p.text).c_str());
  // Rows at 200..202 were held back because the file is not from tr716 and --specials was not
  // given. One notice covers all of them, on top of any per-row lines.
  if (!plan->heldSpecials.empty())
    std::fprintf(stderr,
                 "tr716 import-csv: %s: the file is not from tr716; --specials lets its rows "
                 "at 200..202 change PA, PB and VFO\n",
                 name.c_str());
  // One line per change, for example "added 12" or "changed PA". ChannelRowLabel gives the name
  // for each channel number.
  for (const CsvChannelChange& c : plan->changes)
    std::printf("%s %s\n", c.kind == CsvChangeKind::Added ? "added" : "changed",
                ChannelRowLabel(c.ChannelNo).c_str());

  // ws.Data is changed only here, after every problem and change has been printed.
  ApplyChannelCsv(ws.Data, *plan);
  ws.DataFileName = out;
  // Saved even when rows were skipped; that case is reported only by the exit status 1 on the next
  // line.
  if (const Status r = SaveDataFile(ws); !r) return Fail("import-csv", r.error().OneLine());
  return plan->skipped.empty() ? 0 : 1;
}

}  // namespace tr716::cli
