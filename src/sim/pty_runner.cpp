/*
 * Serves a simulated radio behind a pseudo-terminal on a thread of its own. Start opens the
 * terminal and runs Serve. Serve loops through four steps: under mutex_ it writes the bytes the
 * line has due, then waits until the next due time or for input, then hands what it read back to
 * the line, also under mutex_. Memory and History take the same lock, so their copies fall between
 * those steps. Stop clears running_, wakes the wait and joins the thread. SimulatedRadioHost keeps
 * one runner and builds a new one after a hang-up.
 */
#include "sim/pty_runner.h"

#include "sim/sim_memory.h"

namespace tr716::sim {

namespace {

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

constexpr std::uint64_t kIdleNs = 1'000'000'000;

}  // namespace

PtyRunner::PtyRunner(SimOptions options, const RadioImage& memory)
    : radio_(options.identity, memory, options.faults),
      line_(radio_, options.pacing, options.turnaround) {
  // nullopt leaves the password already held in `memory`.
  if (options.password) radio_.SetPassword(*options.password);
}

PtyRunner::~PtyRunner() { Stop(); }

Status PtyRunner::Start() {
  // A second Start while running does nothing and reports success.
  if (running_) return {};
  if (const Status opened = terminal_.Open(); !opened) return opened;
  running_ = true;
  thread_ = std::thread(&PtyRunner::Serve, this);
  return {};
}

void PtyRunner::Stop() {
  if (thread_.joinable()) {
    running_ = false;
    // Wake makes a pending Wait return as woken, so the thread leaves the loop without sitting out
    // up to a second of idle wait.
    terminal_.Wake();
    thread_.join();
  }
  running_ = false;
  terminal_.CloseAll();
}

RadioImage PtyRunner::Memory() const {
  std::lock_guard lock(mutex_);
  return radio_.Memory();
}

std::vector<RequestRecord> PtyRunner::History() const {
  std::lock_guard lock(mutex_);
  return radio_.History();
}

Result<std::string> SimulatedRadioHost::Launch() {
  // A hung-up runner is replaced by one built from fresh demonstration memory; whatever the old
  // radio held is dropped.
  if (runner_ && runner_->HungUp()) runner_.reset();
  if (!runner_) {
    auto runner = std::make_unique<PtyRunner>(options_, DemoMemory(options_.identity));
    if (const Status started = runner->Start(); !started) return started.error();
    runner_ = std::move(runner);
  }
  return runner_->Path();
}

void PtyRunner::Serve() {
  PseudoTerminal::UsePreciseTimers();
  std::uint8_t buffer[4096];
  while (running_) {
    std::optional<std::uint64_t> next;
    {
      std::lock_guard lock(mutex_);
      SimLine::Due due = line_.TakeDue(NowNs());
      std::size_t sent = 0;
      while (sent < due.bytes.size()) {
        const std::size_t n = terminal_.Write(std::span(due.bytes).subspan(sent));
        if (n == 0) break;  // nobody reads and the terminal is full: the bytes are lost
        sent += n;
      }
      if (due.hangUp) {
        hungUp_ = true;
        terminal_.CloseTerminal();
        running_ = false;
        return;
      }
      next = line_.NextDueNs();
    }
    // Nothing on its way: wake up once a second anyway (see below).
    const std::uint64_t now = NowNs();
    // A due time already passed gives a zero wait. With nothing pending, the loop waits a full
    // second.
    const std::uint64_t ns = next ? (*next > now ? *next - now : 0) : kIdleNs;
    const PseudoTerminal::Waited waited = terminal_.Wait(ns);
    // Both a failed wait and a wake from Stop end the thread.
    if (waited.failed || waited.woken) break;
    // While the line is quiet, give the terminal back so that the next program can open it
    // even if the last one was killed while it held it.
    if (waited.timedOut && !next) terminal_.ReleaseExclusive();
    if (waited.readable) {
      const std::size_t n = terminal_.Read(buffer);
      if (n > 0) {
        std::lock_guard lock(mutex_);
        line_.FromProgram(std::span<const std::uint8_t>(buffer, n), NowNs());
      }
    }
  }
}

}  // namespace tr716::sim
