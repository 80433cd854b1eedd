// tr716 write FILE.dat --port PORT [--port PORT2 ...] [--password P] [--retry N] [--factory]
//                [--backup DIR] [--other-radios-test-data] [--quiet]
#include <cstdio>
#include <filesystem>
#include <map>

#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "link/frames.h"
#include "link/port_doctor.h"
#include "link/transfer.h"

namespace tr716::cli {

int RunWrite(int argc, char** argv) {
  CLI::App app{
      "Writes a data file into the radio, or into several radios at once (one --port "
      "each, all with the same data). Prints one line per port: \"PORT: ok\" or "
      "\"PORT: failed: reason\".",
      "tr716 write"};
  std::string file, password;
  std::vector<std::string> ports;
  int retries = 0;
  bool quiet = false;
  bool factory = false;
  app.add_option("FILE", file, "the data file to write (FILE.dat)")->required();
  app.add_option("--port", ports, "serial port name or device path; repeat for more radios")
      ->required();
  AddPasswordOption(app, password);
  AddRetryOption(app, retries);
  AddQuietOption(app, quiet);
  AddFactoryOption(app, factory);
  std::string backupDir;
  app.add_option("--backup", backupDir,
                 "read each radio first and keep what it held as a data file in DIR; a radio "
                 "whose copy cannot be kept is not written");
  bool otherRadiosTestData = false;
  app.add_flag("--other-radios-test-data", otherRadiosTestData,
               "factory mode: write the test data even when they were read from another radio "
               "(its own bytes 0, 1, 14, 15 differ from this radio's); without it such a write "
               "is refused before anything is sent");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  // One radio named twice (also as ttyUSB0 and /dev/ttyUSB0, or through a link) would be
  // opened twice and fail as "in use": say what is wrong instead.
  std::map<std::filesystem::path, std::string> devices;
  for (const std::string& port : ports) {
    std::error_code ec;
    std::filesystem::path device = PortDevicePath(port);
    if (const auto real = std::filesystem::canonical(device, ec); !ec) device = real;
    if (const auto [at, fresh] = devices.emplace(device, port); !fresh) {
      std::fprintf(stderr, "tr716 write: %s\n",
                   Printable(at->second == port ? port + " is named twice"
                                                : at->second + " and " + port +
                                                      " name the same port (named twice)")
                       .c_str());
      return 2;
    }
  }
  if (app.count("--backup") > 0 && backupDir.empty()) {
    // An unset variable in a script: a write without the copy asked for is not what was meant.
    std::fprintf(stderr, "tr716 write: --backup: the folder name is empty\n");
    return 2;
  }

  Console console;
  Workspace& ws = console.ws;
  ws.FactoryMode = factory || FactoryMarkerPresent(ws.Paths);
  if (ws.FactoryMode && ports.size() > 1) {
    // The adjustment values belong to one radio; the same ones in several radios are wrong in
    // all but one.
    std::fprintf(stderr,
                 "tr716 write: in factory mode a write carries one radio's adjustment values; "
                 "give one --port\n");
    return 2;
  }
  OpenNotes notes;
  if (const Status opened = OpenDataFile(ws, file, &notes); !opened)
    return Fail("write", opened.error().OneLine());
  // Nothing is asked on the command line: test data of unknown origin are never sent.
  if (ws.FactoryMode && !ws.TestDataKnown)
    return Fail("write", (notes.testData ? notes.testData->OneLine() + "; "
                                         : std::string("the test data are not known; ")) +
                             "the radio's adjustment values are only written from the test "
                             "data file beside the data file");
  ws.RadioPassword = TrimPassword(password);
  // One image for every radio; an encoder that fails stops the write before any port opens.
  if (const Status encoded = PrepareWriteImage(ws); !encoded)
    return Fail("write", encoded.error().OneLine());

  std::vector<std::unique_ptr<RadioLink>> links;
  std::error_code ec;
  const std::string dataFile = std::filesystem::absolute(file, ec).string();
  ProgressBoard board(ports, WantsProgress(stderr, quiet));
  for (const std::string& port : ports) {
    links.push_back(std::make_unique<RadioLink>(port, retries));
    links.back()->record.dataFile = dataFile;
    links.back()->ShowProgressOn(board, links.size() - 1);
  }
  // --backup: every radio is read first, all at once; only a radio whose copy is kept goes
  // on to be written. The reads go into workspaces of their own, so the data to write stays.
  std::vector<std::string> notWritten(links.size());
  if (!backupDir.empty()) {
    LinkRun readRun;
    std::vector<std::unique_ptr<Workspace>> asides;
    std::vector<std::unique_ptr<LinkSession>> reads(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
      RadioLink& link = *links[i];
      asides.push_back(AsideWorkspace(ws, &link.prompts));
      TransferOptions options = link.Options();
      options.record.dataFile.clear();
      options.record.backupsDir = backupDir;
      TransferStart start =
          BeginRead(*asides.back(), link.serial, link.timer, options, link.Events(readRun));
      if (!start.session) {
        notWritten[i] = "the radio could not be read for its copy: " + start.error;
        continue;
      }
      reads[i] = std::move(start.session);
      ++readRun.active;
    }
    InterruptStop interrupt([&reads] {
      for (auto& read : reads)
        if (read && read->Active()) read->Abort(kWriteStoppedBeforeBlocks);
    });
    for (auto& read : reads)
      if (read) read->SendProgram();
    readRun.Wait();
    board.Suspend();
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (!reads[i]) continue;
      const LinkOutcome& read = links[i]->outcome;
      if (!read.success)
        notWritten[i] = "the radio could not be read for its copy: " + read.reason;
      else if (read.backupFile.empty())
        notWritten[i] = "nothing was written: " + read.recordProblem;
      else
        std::fprintf(stderr, "tr716: %s: kept as %s\n", Printable(links[i]->port).c_str(),
                     Printable(read.backupFile).c_str());
    }
    if (interrupt.Interrupted())
      for (std::string& reason : notWritten)
        if (reason.empty()) reason = kWriteStoppedBeforeBlocks;
  }

  LinkRun run;
  for (std::size_t i = 0; i < links.size(); ++i) {
    RadioLink* link = links[i].get();
    if (!notWritten[i].empty()) {
      link->outcome = LinkOutcome{true, false, notWritten[i]};
      continue;
    }
    TransferOptions options = link->Options();
    options.writeTestBlock = ws.FactoryMode;
    options.acceptTestDataOfAnotherRadio = otherRadiosTestData;
    TransferStart start =
        BeginWriteOfPreparedImage(ws, link->serial, link->timer, options, link->Events(run));
    if (start.session) {
      link->session = std::move(start.session);
      ++run.active;
    } else {
      link->outcome = LinkOutcome{true, false, start.error};
    }
  }
  // Ctrl+C stops every radio still being written; one whose blocks had begun is left partly
  // written, and says so.
  InterruptStop interrupt([&links] {
    for (auto& link : links) {
      LinkSession* session = link->session.get();
      if (!session || !session->Active()) continue;
      // Unchanged only while no write frame (the test block included) has gone out.
      const bool beforeBlocks = !session->RadioWritingStarted();
      session->Abort(beforeBlocks ? kWriteStoppedBeforeBlocks : kWriteStoppedPartly);
    }
  });
  for (auto& link : links)
    if (link->session) link->session->SendProgram();
  run.Wait();
  board.Finish();

  int failed = 0;
  for (const auto& link : links) {
    if (link->outcome.success) {
      const bool withoutTestBlock = ws.FactoryMode && !link->outcome.testBlockWritten;
      std::printf("%s: ok%s\n", Printable(link->port).c_str(),
                  withoutTestBlock ? " (the test data were not written)" : "");
    } else {
      ++failed;
      std::printf("%s\n", Printable(link->port +
                                    ": failed: " + WithoutPort(link->port, link->outcome.reason))
                              .c_str());
    }
  }
  std::fflush(stdout);
  if (failed == 0) return 0;
  return Fail("write", failed == 1 && links.size() == 1
                           ? OnPort(links[0]->port, links[0]->outcome.reason)
                           : std::to_string(failed) + " of " + std::to_string(links.size()) +
                                 " radios were not written");
}

}  // namespace tr716::cli
