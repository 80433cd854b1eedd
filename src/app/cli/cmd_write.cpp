// tr716 write FILE.dat --port PORT [--port PORT2 ...] [--password P] [--retry N] [--factory]
//                [--backup DIR] [--other-radios-test-data] [--verify] [--number FIELD=START ...]
//                [--quiet]
#include <cstdio>
#include <filesystem>
#include <map>

#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/fleet_numbers.h"
#include "files/settings_files.h"
#include "image/workspace.h"
#include "link/frames.h"
#include "link/port_doctor.h"
#include "link/transfer.h"

namespace tr716::cli {

namespace {

// Reads every radio that was written back, all at once, and compares; a radio that holds
// other bytes than were sent fails. Then each radio's job-log line, saying whether it was
// verified.
template <class Target>
void Verify(std::vector<std::unique_ptr<RadioLink>>& links, const Target& target) {
  LinkRun run;
  std::vector<LinkOutcome> writes(links.size());
  std::vector<std::unique_ptr<Workspace>> readBacks(links.size());
  std::vector<std::unique_ptr<LinkSession>> reads(links.size());
  // The read-back's own "read done" is no news: its questions are still asked and answered.
  std::vector<std::unique_ptr<LinkPrompts>> prompts(links.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    RadioLink& link = *links[i];
    writes[i] = link.outcome;
    if (!link.session || !writes[i].success) continue;
    prompts[i] = std::make_unique<LinkPrompts>(link.port, 0);
    prompts[i]->beforePrint = link.prompts.beforePrint;
    readBacks[i] = AsideWorkspace(target(i), prompts[i].get());
    TransferOptions options = link.Options();
    options.prompts = prompts[i].get();
    options.record = {};  // the read-back is part of the write: no line and no backup of its own
    TransferStart start =
        BeginRead(*readBacks[i], link.serial, link.timer, options, link.Events(run));
    if (!start.session) {
      writes[i].success = false;
      writes[i].end = LinkEnd::Failed;
      writes[i].reason = "verify failed: the radio could not be read back: " + start.error;
      continue;
    }
    reads[i] = std::move(start.session);
    ++run.active;
  }
  InterruptStop interrupt([&reads] {
    for (auto& read : reads)
      if (read && read->Active()) read->Abort("stopped by the user while verifying");
  });
  for (auto& read : reads)
    if (read) read->SendProgram();
  run.Wait();
  for (std::size_t i = 0; i < links.size(); ++i) {
    RadioLink& link = *links[i];
    LinkOutcome& outcome = writes[i];
    if (reads[i]) {
      if (const Status same = CompareReadBack(target(i), *link.session, *readBacks[i], *reads[i]);
          !same) {
        outcome.success = false;
        outcome.end = LinkEnd::Failed;
        outcome.reason = same.error().OneLine();
      }
    }
    link.outcome = outcome;
    if (!link.session) continue;  // never started: already logged, or nothing to log
    link.record.verified = outcome.success;
    RecordTransfer(target(i), *link.session, link.record, link.outcome);
    if (!link.outcome.recordProblem.empty())
      std::fprintf(stderr, "tr716: %s: warning: %s\n", Printable(link.port).c_str(),
                   Printable(link.outcome.recordProblem).c_str());
  }
}

// What the command line asked for.
struct WriteRequest {
  std::string file, password, backupDir;
  std::vector<std::string> ports;
  int retries = 0;
  bool quiet = false;
  bool factory = false;
  bool otherRadiosTestData = false;
  bool verify = false;
  bool backupGiven = false;  // --backup, even with an empty folder name
  std::vector<std::string> numberOptions;
};

// Parses the options; -1: go on, otherwise the exit status (Parse).
int ParseWriteRequest(int argc, char** argv, WriteRequest& request) {
  CLI::App app{
      "Writes a data file into the radio, or into several radios at once (one --port "
      "each, all with the same data). Prints one line per port: \"PORT: ok\" or "
      "\"PORT: failed: reason\".",
      "tr716 write"};
  app.add_option("FILE", request.file, "the data file to write (FILE.dat)")->required();
  app.add_option("--port", request.ports, "serial port name or device path; repeat for more radios")
      ->required();
  AddPasswordOption(app, request.password);
  AddRetryOption(app, request.retries);
  AddQuietOption(app, request.quiet);
  AddFactoryOption(app, request.factory);
  app.add_option("--backup", request.backupDir,
                 "read each radio first and keep what it held as a data file in DIR; a radio "
                 "whose copy cannot be kept is not written");
  app.add_flag("--other-radios-test-data", request.otherRadiosTestData,
               "factory mode: write the test data even when they were read from another radio "
               "(its own bytes 0, 1, 14, 15 differ from this radio's); without it such a write "
               "is refused before anything is sent");
  app.add_flag("--verify", request.verify,
               "read each radio back after writing and compare everything written (the test "
               "block too in factory mode); a difference fails that radio, naming the first "
               "address that differs");
  app.add_option("--number", request.numberOptions,
                 "FIELD=START: give each radio its own value, counted up from START in the "
                 "order of the --port options: dtmf-id=101 (3 digits), 5tone-id=10001 (5 "
                 "digits), power-on-text=\"UNIT {n}\" ({n} counts from 1; 7 characters). "
                 "Codes that carry an own ID follow it. Repeat for more fields");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  request.backupGiven = app.count("--backup") > 0;
  return -1;
}

// Usage that is wrong whatever the radios say: numbers that do not fit the fleet, one radio
// named twice, an empty backup folder. -1: go on, otherwise the exit status.
int CheckWriteUsage(const WriteRequest& request, FleetNumbering& numbering) {
  // Every radio's numbers must fit before any radio is touched.
  for (const std::string& option : request.numberOptions)
    if (const Status added = AddNumberOption(numbering, option); !added) {
      std::fprintf(stderr, "tr716 write: %s\n", Printable(added.error().OneLine()).c_str());
      return 2;
    }
  if (const Status fits = CheckNumbering(numbering, request.ports.size()); !fits) {
    std::fprintf(stderr, "tr716 write: %s\n", Printable(fits.error().OneLine()).c_str());
    return 2;
  }
  // One radio named twice (also as ttyUSB0 and /dev/ttyUSB0, or through a link) would be
  // opened twice and fail as "in use": say what is wrong instead.
  std::map<std::filesystem::path, std::string> devices;
  for (const std::string& port : request.ports) {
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
  if (request.backupGiven && request.backupDir.empty()) {
    // An unset variable in a script: a write without the copy asked for is not what was meant.
    std::fprintf(stderr, "tr716 write: --backup: the folder name is empty\n");
    return 2;
  }
  return -1;
}

// Opens the data file and builds the image of every radio before any port opens: one for
// all, or with numbers one data set and image per radio (`numbered`). -1: go on, otherwise
// the exit status.
int PrepareImages(const WriteRequest& request, const FleetNumbering& numbering, Workspace& ws,
                  std::vector<std::unique_ptr<Workspace>>& numbered) {
  if (ws.FactoryMode && request.ports.size() > 1) {
    // The adjustment values belong to one radio; the same ones in several radios are wrong in
    // all but one.
    std::fprintf(stderr,
                 "tr716 write: in factory mode a write carries one radio's adjustment values; "
                 "give one --port\n");
    return 2;
  }
  OpenNotes notes;
  if (const Status opened = OpenDataFile(ws, request.file, &notes); !opened)
    return Fail("write", opened.error().OneLine());
  // Nothing is asked on the command line: test data of unknown origin are never sent.
  if (ws.FactoryMode && !ws.TestDataKnown)
    return Fail("write", (notes.testData ? notes.testData->OneLine() + "; "
                                         : std::string("the test data are not known; ")) +
                             "the radio's adjustment values are only written from the test "
                             "data file beside the data file");
  ws.RadioPassword = TrimPassword(request.password);
  // One image for every radio; an encoder that fails stops the write before any port opens.
  if (const Status encoded = PrepareWriteImage(ws); !encoded)
    return Fail("write", encoded.error().OneLine());
  if (numbering.Empty()) return -1;
  for (std::size_t i = 0; i < request.ports.size(); ++i) {
    auto own = AsideWorkspace(ws, nullptr);
    own->Image = ws.Image;
    own->TestData = ws.TestData;
    own->TestDataKnown = ws.TestDataKnown;
    ApplyNumbers(own->Data, numbering, i);
    if (const Status encoded = PrepareWriteImage(*own); !encoded)
      return Fail("write", OnPort(request.ports[i], encoded.error().OneLine()));
    numbered.push_back(std::move(own));
  }
  return -1;
}

// --backup: every radio is read first, all at once; only a radio whose copy is kept goes on
// to be written. The reads go into workspaces of their own, so the data to write stays. For
// each radio, why it is not to be written; empty: write it.
std::vector<std::string> KeepCopies(std::vector<std::unique_ptr<RadioLink>>& links,
                                    const Workspace& ws, const std::string& backupDir,
                                    ProgressBoard& board) {
  std::vector<std::string> notWritten(links.size());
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
  return notWritten;
}

// Writes every radio not in `notWritten` at once, each from its own target workspace, until
// the last one has finished or Ctrl+C stopped them. The sessions stay in the links, and `run`
// must live as long as they do.
template <class Target>
void WriteRadios(std::vector<std::unique_ptr<RadioLink>>& links, const Target& target,
                 const std::vector<std::string>& notWritten, const WriteRequest& request,
                 bool factoryMode, LinkRun& run) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    RadioLink* link = links[i].get();
    if (!notWritten[i].empty()) {
      link->outcome = LinkOutcome{true, false, notWritten[i]};
      continue;
    }
    TransferOptions options = link->Options();
    options.writeTestBlock = factoryMode;
    options.acceptTestDataOfAnotherRadio = request.otherRadiosTestData;
    options.record.verifyAfter = request.verify;
    TransferStart start =
        BeginWriteOfPreparedImage(target(i), link->serial, link->timer, options, link->Events(run));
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
}

// One line per port on standard output, then the exit status: 0 when every radio was
// written, otherwise 1 with the one failure line.
int ReportWrites(const std::vector<std::unique_ptr<RadioLink>>& links, bool factoryMode,
                 bool verify) {
  int failed = 0;
  for (const auto& link : links) {
    if (link->outcome.success) {
      const bool withoutTestBlock = factoryMode && !link->outcome.testBlockWritten;
      std::printf("%s: ok%s%s\n", Printable(link->port).c_str(), verify ? ", verified" : "",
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

}  // namespace

int RunWrite(int argc, char** argv) {
  WriteRequest request;
  if (const int status = ParseWriteRequest(argc, argv, request); status >= 0) return status;
  FleetNumbering numbering;
  if (const int status = CheckWriteUsage(request, numbering); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  ws.FactoryMode = request.factory || FactoryMarkerPresent(ws.Paths);
  std::vector<std::unique_ptr<Workspace>> numbered;
  if (const int status = PrepareImages(request, numbering, ws, numbered); status >= 0)
    return status;
  const auto target = [&](std::size_t i) -> Workspace& {
    return numbered.empty() ? ws : *numbered[i];
  };

  std::vector<std::unique_ptr<RadioLink>> links;
  std::error_code ec;
  const std::string dataFile = std::filesystem::absolute(request.file, ec).string();
  ProgressBoard board(request.ports, WantsProgress(stderr, request.quiet));
  for (const std::string& port : request.ports) {
    links.push_back(std::make_unique<RadioLink>(port, request.retries));
    links.back()->record.dataFile = dataFile;
    links.back()->record.numbers = NumbersFor(numbering, links.size() - 1);
    links.back()->ShowProgressOn(board, links.size() - 1);
  }
  const std::vector<std::string> notWritten = request.backupDir.empty()
                                                  ? std::vector<std::string>(links.size())
                                                  : KeepCopies(links, ws, request.backupDir, board);
  LinkRun run;
  WriteRadios(links, target, notWritten, request, ws.FactoryMode, run);
  if (request.verify) Verify(links, target);
  board.Finish();
  return ReportWrites(links, ws.FactoryMode, request.verify);
}

}  // namespace tr716::cli
