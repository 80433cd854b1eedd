// tr716 read --port PORT -o FILE.dat [--password P] [--retry N] [--factory]
#include <QDateTime>
#include <QStandardPaths>
#include <filesystem>

#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "link/frames.h"
#include "link/transfer.h"

namespace tr716::cli {

namespace {
// Saves the data set as read-YYYYMMDD-HHMMSS[-n].dat in the per-user data folder; the path,
// or empty when that fails too.
std::filesystem::path KeepReadData(Workspace& ws) {
  const QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (location.isEmpty()) return {};
  const std::filesystem::path folder = location.toStdString();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
  for (int n = 0; n < 100; ++n) {
    const std::filesystem::path file =
        folder / ("read-" + stamp + (n == 0 ? std::string() : "-" + std::to_string(n)) + ".dat");
    if (std::filesystem::exists(file, ec) || std::filesystem::exists(ChannelFilePath(file), ec))
      continue;
    ws.DataFileName = file.string();
    if (SaveDataFile(ws).ok()) return file;
    return {};
  }
  return {};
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

  // A read takes half a minute: learn now, not after it, that the file cannot be saved.
  if (const Status target = CheckDataFileTarget(out); !target) return Fail("read", target.error());

  Console console;
  Workspace& ws = console.ws;
  ws.FactoryMode = factory || FactoryMarkerPresent(ws.Paths);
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
  if (!link.outcome.success) return Fail("read", port + ": " + link.outcome.reason);

  ws.DataFileName = out;
  const Status saved = SaveAndTell(ws);
  if (saved) return 0;
  // The radio's data is not thrown away with the failed save: it goes to the per-user data
  // folder under a name of its own.
  const std::filesystem::path kept = KeepReadData(ws);
  if (kept.empty())
    return Fail("read", saved.error().OneLine() + "; the data read could not be kept either");
  return Fail("read", saved.error().OneLine() + "; the data read is saved as " + kept.string());
}

}  // namespace tr716::cli
