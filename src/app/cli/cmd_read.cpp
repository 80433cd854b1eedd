// tr716 read --port PORT -o FILE.dat [--password P] [--retry N]
#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "link/frames.h"
#include "link/transfer.h"

namespace tr716::cli {

int RunRead(int argc, char** argv) {
  CLI::App app{
      "Reads the radio's whole memory into a data file, as Read in the window program "
      "does: the radio's band becomes the band of the data.",
      "tr716 read"};
  std::string port, out, password;
  int retries = 0;
  app.add_option("--port", port,
                 "serial port name or device path (ttyUSB0, /dev/ttyUSB0, a "
                 "pseudo-terminal path)")
      ->required();
  app.add_option("-o,--output", out, "the data file to write (FILE.dat)")->required();
  AddPasswordOption(app, password);
  AddRetryOption(app, retries);
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  ws.RadioPassword = TrimPassword(password);
  RadioLink link(port, retries);
  LinkRun run;
  TransferStart start = BeginRead(ws, link.serial, link.timer, link.Options(), link.Events(run));
  if (!start.session) return Fail("read", start.error);
  run.active = 1;
  start.session->SendProgram();
  run.Wait();
  if (!link.outcome.success) return Fail("read", port + ": " + link.outcome.reason);

  ws.DataFileName = out;
  if (const Status saved = SaveDataFile(ws); !saved) return Fail("read", saved.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
