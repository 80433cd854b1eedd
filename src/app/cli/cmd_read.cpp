// tr716 read --port PORT -o FILE.dat [--password P] [--retry N] [--factory]
#include <filesystem>

#include "cli_link.h"
#include "commands.h"
#include "files/backups.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "files/user_data_dir.h"
#include "link/frames.h"
#include "link/transfer.h"

namespace tr716::cli {

namespace {
// When the file asked for cannot be saved, the data read is not thrown away: the backup of the
// read already holds it; without one it is kept as a backup in the user data folder, under the
// same rule (UTC time, model, band, port; never over another). The path, or empty.
std::filesystem::path KeepReadData(const Workspace& ws, const RadioLink& link) {
  if (!link.outcome.backupFile.empty()) return link.outcome.backupFile;
  const Result<std::filesystem::path> folder = UserDataDir();
  if (!folder) return {};
  RadioDataSet copy = ws.Data;
  copy.BandCode = ws.Identity.BandCode;
  std::optional<std::array<std::uint8_t, 16>> testBlock;
  if (ws.FactoryMode && ws.TestDataKnown) testBlock = ws.TestData;
  const auto kept = SaveBackup(*folder, copy, std::chrono::system_clock::now(),
                               ws.Identity.ModelName, link.port, testBlock);
  return kept ? *kept : std::filesystem::path();
}
}  // namespace

int RunRead(int argc, char** argv) {
  CLI::App app{
      "Reads the radio's whole memory into a data file, as Read in the window program "
      "does: the radio's band becomes the band of the data.",
      "tr716 read"};
  std::string port, out, password;
  int retries = 0;
  bool quiet = false;
  bool factory = false;
  app.add_option("--port", port,
                 "serial port name or device path (ttyUSB0, /dev/ttyUSB0, a "
                 "pseudo-terminal path)")
      ->required();
  app.add_option("-o,--output", out, "the data file to write (FILE.dat)")->required();
  AddPasswordOption(app, password);
  AddRetryOption(app, retries);
  AddQuietOption(app, quiet);
  AddFactoryOption(app, factory);
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  ws.FactoryMode = factory || FactoryMarkerPresent(ws.Paths);
  // A read takes half a minute: learn now, not after it, that the file cannot be saved.
  if (const Status target = CheckDataFileTarget(out, ws.FactoryMode); !target)
    return Fail("read", target.error());
  ws.RadioPassword = TrimPassword(password);
  RadioLink link(port, retries);
  ProgressBoard board({port}, WantsProgress(stderr, quiet));
  link.ShowProgressOn(board, 0);
  std::error_code ec;
  link.record.dataFile = std::filesystem::absolute(out, ec).string();
  LinkRun run;
  TransferStart start = BeginRead(ws, link.serial, link.timer, link.Options(), link.Events(run));
  if (!start.session) return Fail("read", start.error);
  run.active = 1;
  InterruptStop interrupt([&start] { start.session->Abort(kReadStopped); });
  start.session->SendProgram();
  run.Wait();
  board.Finish();
  if (!link.outcome.success) return Fail("read", OnPort(port, link.outcome.reason));

  ws.DataFileName = out;
  const Status saved = SaveAndTell(ws);
  if (saved) return 0;
  // The radio's data is not thrown away with the failed save: it goes to the per-user data
  // folder under a name of its own.
  const std::filesystem::path kept = KeepReadData(ws, link);
  if (kept.empty())
    return Fail("read", saved.error().OneLine() + "; the data read could not be kept either");
  return Fail("read", saved.error().OneLine() + "; the data read is saved as " + kept.string());
}

}  // namespace tr716::cli
