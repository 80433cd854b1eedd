#pragma once
// What the radio commands (read, write, ident) share: one radio link per port with its Qt
// port and timer, the console's answers to the link's questions, and the event loop that
// runs the transfers until each has finished.
#include <QEventLoop>
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli_common.h"
#include "link/link_session.h"
#include "link/transfer.h"
#include "platform/qt_serial_port.h"
#include "progress_line.h"
#include "sim/pty_runner.h"

namespace tr716::cli {

// Questions go to standard error as "tr716: PORT: text [answer]". The first `retries`
// Retry/Cancel questions are answered Retry, later ones Cancel; the password question is not
// asked (the password comes from --password). Plain messages (the success message) wait for
// the end of the transfer, below its progress line. A failure is not told here: it comes back
// in the outcome, and the command's one line with the reason says it.
class LinkPrompts : public UserPrompts {
 public:
  LinkPrompts(std::string port, int retries) : port_(std::move(port)), retries_(retries) {}
  PromptAnswer Ask(const Prompt& prompt) override;
  void PrintHeld();
  // Runs before a question is printed: the progress lines make way for it.
  std::function<void()> beforePrint;

 private:
  std::string port_;
  int retries_;
  std::vector<std::string> held_;
};

// A reason without its leading "PORT: " (a port that would not open names itself), so that
// a line names the port once: OnPort gives "PORT: reason".
std::string WithoutPort(const std::string& port, const std::string& reason);
std::string OnPort(const std::string& port, const std::string& reason);

// Counts the transfers still running; the loop ends when the last one finishes.
struct LinkRun {
  QEventLoop loop;
  int active = 0;
  void Wait() {
    if (active > 0) loop.exec();
  }
};

struct RadioLink {
  // Every transfer is kept in the job log of the user data folder and every read leaves a
  // backup there; a folder that cannot be found is said once, and the transfer goes on.
  RadioLink(std::string portName, int retries);

  // Events that keep the outcome and tell the run when this transfer is over.
  LinkEvents Events(LinkRun& run);
  // Options for the transfer commands: this port, no confirmation, these prompts.
  TransferOptions Options();

  std::string port;
  LinkPrompts prompts;
  TransferRecord record;  // Options() hands it to the transfer
  // --port "Simulated radio": the demonstration radio, in this process.
  sim::SimulatedRadioHost simulatedRadio;
  platform::QtSerialPort serial{[this] { return simulatedRadio.Launch(); }};
  platform::QtResponseTimer timer;
  std::unique_ptr<LinkSession> session;
  LinkOutcome outcome;
  int identifications = 0;  // handshakes answered: more than one means it started again
  // The terminal's progress lines, this link's row on them; none: nothing is drawn.
  ProgressBoard* board = nullptr;
  std::size_t boardRow = 0;
  void ShowProgressOn(ProgressBoard& b, std::size_t row);
};

// Ctrl+C (SIGINT) while transfers run: `stop` runs once, from the event loop, and should
// abort every transfer as if the user had cancelled it. A second Ctrl+C ends the program at
// once. The previous handling is restored when this goes.
class InterruptStop {
 public:
  explicit InterruptStop(std::function<void()> stop);
  ~InterruptStop();
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  bool Interrupted() const { return interrupted_; }

 private:
  std::function<void()> stop_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_ {};
  bool interrupted_ = false;
};

// The reasons of a transfer the user stopped.
inline constexpr const char* kReadStopped = "stopped by the user; nothing was saved";
inline constexpr const char* kWriteStoppedPartly =
    "stopped by the user; the radio is left partly written, write again to complete it";
inline constexpr const char* kWriteStoppedBeforeBlocks =
    "stopped by the user before any block was written; the radio is unchanged";

// --port, --password, --retry and --quiet as every link command spells them.
void AddPasswordOption(CLI::App& app, std::string& password);
void AddRetryOption(CLI::App& app, int& retries);
void AddQuietOption(CLI::App& app, bool& quiet);
// --factory of read and write: the factory test mode, as the marker file switches it on.
void AddFactoryOption(CLI::App& app, bool& factory);

}  // namespace tr716::cli
