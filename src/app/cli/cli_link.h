#pragma once
// What the radio commands (read, write, ident) share: one radio link per port with its Qt
// port and timer, the console's answers to the link's questions, and the event loop that
// runs the transfers until each has finished.
#include <QEventLoop>
#include <memory>
#include <string>
#include <vector>

#include "cli_common.h"
#include "link/link_session.h"
#include "link/transfer.h"
#include "platform/qt_serial_port.h"

namespace tr716::cli {

// Messages go to standard error as "tr716: PORT: text". The first `retries` Retry/Cancel
// questions are answered Retry, later ones Cancel; the password question is not asked (the
// password comes from --password).
class LinkPrompts : public UserPrompts {
 public:
  LinkPrompts(std::string port, int retries) : port_(std::move(port)), retries_(retries) {}
  PromptAnswer Ask(const Prompt& prompt) override;

 private:
  std::string port_;
  int retries_;
};

// Counts the transfers still running; the loop ends when the last one finishes.
struct LinkRun {
  QEventLoop loop;
  int active = 0;
  void Wait() {
    if (active > 0) loop.exec();
  }
};

struct RadioLink {
  RadioLink(std::string portName, int retries)
      : port(std::move(portName)), prompts(port, retries) {}

  // Events that keep the outcome and tell the run when this transfer is over.
  LinkEvents Events(LinkRun& run);
  // Options for the transfer commands: this port, no confirmation, these prompts.
  TransferOptions Options();

  std::string port;
  LinkPrompts prompts;
  platform::QtSerialPort serial;
  platform::QtResponseTimer timer;
  std::unique_ptr<LinkSession> session;
  LinkOutcome outcome;
};

// --port, --password and --retry as every link command spells them.
void AddPasswordOption(CLI::App& app, std::string& password);
void AddRetryOption(CLI::App& app, int& retries);

}  // namespace tr716::cli
