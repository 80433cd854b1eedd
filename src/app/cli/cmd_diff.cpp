// tr716 diff A B, where A and B are each a data file or --port PORT (a radio, read on the spot)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_common.h"
#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_diff.h"
#include "link/transfer.h"

namespace tr716::cli {

namespace {

struct Side {
  bool radio = false;
  std::string name;  // the file, or the port
};

// The sides in the order given: CLI11 keeps positionals and options apart, and the order
// decides which side is "before" in every line.
std::vector<Side> SidesInOrder(int argc, char** argv) {
  std::vector<Side> sides;
  bool onlyFiles = false;  // after "--"
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!onlyFiles && arg == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && arg == "--port" && i + 1 < argc) {
      sides.push_back({true, argv[++i]});
    } else if (!onlyFiles && arg.rfind("--port=", 0) == 0) {
      sides.push_back({true, arg.substr(std::strlen("--port="))});
    } else if (onlyFiles || arg.empty() || arg[0] != '-') {
      sides.push_back({false, arg});
    }
  }
  return sides;
}

// Reads the radio on `port` as `tr716 read` does (job log and backup included).
Status ReadRadio(const std::string& port, RadioDataSet& out) {
  Console console;
  Workspace& ws = console.ws;
  RadioLink link(port, 0);
  LinkRun run;
  TransferStart start = BeginRead(ws, link.serial, link.timer, link.Options(), link.Events(run));
  if (!start.session) return Error{OnPort(port, start.error), {}};
  run.active = 1;
  InterruptStop interrupt([&start] { start.session->Abort(kReadStopped); });
  start.session->SendProgram();
  run.Wait();
  if (!link.outcome.success) return Error{OnPort(port, link.outcome.reason), {}};
  out = ws.Data;
  out.BandCode = ws.Identity.BandCode;  // as a saved file would carry it
  return {};
}

}  // namespace

int RunDiff(int argc, char** argv) {
  CLI::App app{
      "Compares two data sets field by field and prints one line per difference "
      "(\"CH 12 RxFreq 400.12500 \u2192 400.13750\"). Each side is a data file or "
      "--port PORT, a radio read on the spot. Exit status: 0 equal (nothing printed), "
      "1 different, 2 wrong usage or a side that cannot be read.",
      "tr716 diff"};
  std::vector<std::string> files, ports;
  app.add_option("A B", files, "a data file (A.dat, with A.fre beside it)");
  app.add_option("--port", ports, "a radio on this port, read on the spot, as one side");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  const std::vector<Side> sides = SidesInOrder(argc, argv);
  if (files.size() + ports.size() != 2 || sides.size() != 2) {
    std::fprintf(stderr, "tr716 diff: two sides are needed: data files or --port PORT\n");
    return 2;
  }

  // A side that cannot be read is trouble, never "different": a script that takes 1 for
  // "changed" must not be misled.
  RadioDataSet data[2];
  for (int i = 0; i < 2; ++i) {
    const Side& side = sides[static_cast<std::size_t>(i)];
    const Status r =
        side.radio ? ReadRadio(side.name, data[i]) : ReadDataFilePair(side.name, data[i]);
    if (!r) return Fail("diff", r.error().OneLine()) + 1;
  }

  const auto changes = DiffDataSets(data[0], data[1]);
  std::string text;
  for (const FieldChange& c : changes) text += c.Line() + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Fail("diff", "cannot write to standard output") + 1;
  return changes.empty() ? 0 : 1;
}

}  // namespace tr716::cli
