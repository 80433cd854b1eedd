// tr716 write FILE.dat --port PORT [--port PORT2 ...] [--password P] [--retry N] [--factory]
#include <cstdio>
#include <set>

#include "cli_link.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "link/frames.h"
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
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  if (std::set<std::string>(ports.begin(), ports.end()).size() != ports.size()) {
    std::fprintf(stderr, "tr716 write: a port is given twice\n");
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
  LinkRun run;
  ProgressBoard board(ports, WantsProgress(stderr, quiet));
  for (const std::string& port : ports) {
    auto link = std::make_unique<RadioLink>(port, retries);
    link->ShowProgressOn(board, links.size());
    TransferOptions options = link->Options();
    options.writeTestBlock = ws.FactoryMode;
    TransferStart start =
        BeginWriteOfPreparedImage(ws, link->serial, link->timer, options, link->Events(run));
    if (start.session) {
      link->session = std::move(start.session);
      ++run.active;
    } else {
      link->outcome = LinkOutcome{true, false, start.error};
    }
    links.push_back(std::move(link));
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
      std::printf("%s\n", Printable(link->port + ": failed: " + link->outcome.reason).c_str());
    }
  }
  std::fflush(stdout);
  if (failed == 0) return 0;
  return Fail("write", failed == 1 && links.size() == 1
                           ? links[0]->port + ": " + links[0]->outcome.reason
                           : std::to_string(failed) + " of " + std::to_string(links.size()) +
                                 " radios were not written");
}

}  // namespace tr716::cli
