/*
 * Link-side support for the transfer commands: prompts that answer the core during a read or
 * write, a per-port RadioLink that gathers the outcome and progress, a bridge that carries Ctrl+C
 * into the Qt event loop, and the options the transfer commands share. A RadioLink hands out
 * TransferOptions with its prompts and record, and LinkEvents whose finished handler stores the
 * outcome, prints held messages and quits the shared LinkRun loop once its active count reaches
 * zero. LinkPrompts holds plain OK messages until the transfer ends and calls beforePrint before
 * each printed line, so a progress board can suspend itself first.
 */
#include "cli_link.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "files/user_data_dir.h"
#include "link/frames.h"

namespace tr716::cli {

PromptAnswer LinkPrompts::Ask(const Prompt& prompt) {
  std::string text = prompt.text;
  // Carriage returns too, since one would send the cursor back over the line.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  PromptAnswer answer = NonInteractiveAnswer(prompt.buttons);
  // Only Retry/Cancel questions use up retries: with --retry 2 the first two get Retry, the third
  // the non-interactive answer.
  if (prompt.buttons == PromptButtons::RetryCancel && retries_ > 0) {
    --retries_;
    answer = PromptAnswer::Retry;
  }
  text = Printable(port_ + ": " + text);
  // OK messages are only held here, so the board is suspended only when a line is printed now.
  if (prompt.buttons != PromptButtons::Ok && beforePrint) beforePrint();
  if (prompt.buttons == PromptButtons::Ok)
    held_.push_back(std::move(text));
  else if (prompt.buttons == PromptButtons::RetryCancel)
    std::fprintf(stderr, "tr716: %s [%s]\n", text.c_str(),
                 answer == PromptAnswer::Retry ? "retry" : "cancel");
  else
    std::fprintf(stderr, "tr716: %s\n", text.c_str());
  return answer;
}

void LinkPrompts::PrintHeld() {
  // The board is suspended once for the whole batch, and not at all when nothing is held.
  if (!held_.empty() && beforePrint) beforePrint();
  for (const std::string& text : held_) std::fprintf(stderr, "tr716: %s\n", text.c_str());
  // Cleared so that a later call cannot print the same messages twice.
  held_.clear();
}

std::string WithoutPort(const std::string& port, const std::string& reason) {
  const std::string head = port + ": ";
  // rfind at position 0 is a prefix test: with port "ttyUSB0", "ttyUSB0: no answer" becomes "no
  // answer" and other text is left alone.
  return reason.rfind(head, 0) == 0 ? reason.substr(head.size()) : reason;
}

std::string OnPort(const std::string& port, const std::string& reason) {
  // Stripping first keeps the port prefix from appearing twice.
  return port + ": " + WithoutPort(port, reason);
}

RadioLink::RadioLink(std::string portName, int retries)
    : port(std::move(portName)), prompts(port, retries) {
  // Without a user data folder the link still runs; record.userDataDir keeps its default value.
  if (const Result<std::filesystem::path> dir = UserDataDir(); dir)
    record.userDataDir = *dir;
  else
    std::fprintf(stderr, "tr716: warning: no job log and no backups: %s\n",
                 Printable(dir.error().OneLine()).c_str());
}

LinkEvents RadioLink::Events(LinkRun& run) {
  LinkEvents events;
  events.progress = [this](int percent) {
    // A progress of 0 counts one answered handshake.
    if (percent == 0) ++identifications;  // reported once per answered handshake
  };
  events.bytes = [this](std::int64_t done, std::int64_t whole) {
    if (board) board->Update(boardRow, done, whole);
  };
  events.finished = [this, &run](const LinkOutcome& o) {
    outcome = o;
    if (o.success && board) board->Complete(boardRow);
    if (!o.recordProblem.empty())
      std::fprintf(stderr, "tr716: %s: warning: %s\n", Printable(port).c_str(),
                   Printable(o.recordProblem).c_str());
    prompts.PrintHeld();
    // The LinkRun is shared by every link of the command; the last one to finish quits the loop,
    // after its outcome and messages are out.
    if (--run.active == 0) run.loop.quit();
  };
  return events;
}

void RadioLink::ShowProgressOn(ProgressBoard& b, std::size_t row) {
  board = &b;
  boardRow = row;
  // The lambda keeps a reference to the board, so the board must outlive this link's prompts.
  prompts.beforePrint = [&b] { b.Suspend(); };
}

TransferOptions RadioLink::Options() {
  TransferOptions options;
  options.portName = port;
  options.confirm = false;  // the command line is the request
  options.prompts = &prompts;
  options.record = record;
  return options;
}

namespace {
// The write end of the pipe that carries a SIGINT into the event loop; a signal handler can
// reach nothing else. Only one InterruptStop lives at a time.
volatile std::sig_atomic_t interruptPipe = -1;

extern "C" void OnInterrupt(int) {
  // The fd is read once; write and signal below are async-signal-safe calls.
  const int fd = interruptPipe;
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  std::signal(SIGINT, SIG_DFL);  // a second Ctrl+C ends the program
}
}  // namespace

InterruptStop::InterruptStop(std::function<void()> stop) : stop_(std::move(stop)) {
  // If the pipe cannot be made, no handler is installed and Ctrl+C keeps its previous behaviour.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    char buffer[16];
    // The read end is non-blocking, so this drains every pending byte and stops when the pipe is
    // empty.
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    // stop runs at most once, however many signals arrive.
    if (interrupted_) return;
    interrupted_ = true;
    if (stop_) stop_();
  });
  // The fd is published before the handler is installed, so a signal caught at once finds a pipe
  // to write to.
  interruptPipe = pipe_[1];
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &previous_);
}

InterruptStop::~InterruptStop() {
  if (pipe_[0] < 0) return;
  ::sigaction(SIGINT, &previous_, nullptr);
  // The old handler is back before the fd is cleared and the pipe closed, so OnInterrupt never
  // writes to a closed descriptor.
  interruptPipe = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void AddPasswordOption(CLI::App& app, std::string& password) {
  // The radio keeps four characters: a longer password could never match, so it is refused
  // before any port opens rather than after a whole handshake.
  const CLI::Validator fits(
      [](std::string& text) -> std::string {
        // The limit is checked on the trimmed password.
        return TrimPassword(text).size() <= 4 ? std::string()
                                              : "a programming password has at most 4 characters";
      },
      "TEXT");
  app.add_option("--password", password,
                 "the radio's programming password (up to 4 characters); without it only a "
                 "radio without a password is accepted")
      ->check(fits);
}

void AddRetryOption(CLI::App& app, int& retries) {
  // NonNegativeNumber refuses negative counts when the options are parsed.
  app.add_option("--retry", retries,
                 "answer Retry to the first N \"no answer\" questions, then Cancel (default 0)")
      ->check(CLI::NonNegativeNumber);
}

void AddQuietOption(CLI::App& app, bool& quiet) {
  app.add_flag("-q,--quiet", quiet,
               "no progress line on the terminal, only the final result (as when standard "
               "error is not a terminal)");
}

void AddFactoryOption(CLI::App& app, bool& factory) {
  app.add_flag("--factory", factory,
               "factory test mode (also on when the marker file TestData.ini is present): the "
               "radio's 16 adjustment bytes at 0x0000 travel too, kept in FILE.ted beside "
               "FILE.dat");
}

}  // namespace tr716::cli
