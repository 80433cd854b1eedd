#pragma once
// Serves a simulated radio on a pseudo-terminal: the program opens the terminal's path as
// its serial port (where the system has pseudo-terminals; see base/pseudo_terminal.h). A thread of
// its own reads what the program sends, feeds the radio and writes the echo and the answers back at
// the times the line gives them (9600 baud pacing when asked for; a pseudo-terminal itself ignores
// the baud rate).
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/pseudo_terminal.h"
#include "base/result.h"
#include "model/radio_image.h"
#include "sim/sim_radio.h"

namespace tr716::sim {

struct SimOptions {
  RadioIdentity identity;
  // The radio's programming password; nullopt keeps what the memory holds, "" clears it.
  std::optional<std::string> password;
  bool pacing = true;  // real 9600 baud, 8N1
  std::chrono::nanoseconds turnaround = std::chrono::milliseconds(2);
  std::vector<Fault> faults;
};

class PtyRunner {
 public:
  PtyRunner(SimOptions options, const RadioImage& memory);
  ~PtyRunner();
  PtyRunner(const PtyRunner&) = delete;
  PtyRunner& operator=(const PtyRunner&) = delete;

  // Opens the pseudo-terminal (raw mode) and starts serving.
  Status Start();
  // Stops serving and closes the terminal; waits for the thread.
  void Stop();

  // The device path the program opens ("/dev/pts/7").
  const std::string& Path() const { return terminal_.Path(); }
  bool Running() const { return running_.load(); }
  // The radio dropped off the line (hang-up fault): the terminal is gone.
  bool HungUp() const { return hungUp_.load(); }
  // A copy of the radio's memory and its request history, taken between two bytes.
  RadioImage Memory() const;
  std::vector<RequestRecord> History() const;

 private:
  void Serve();

  mutable std::mutex mutex_;  // guards radio_ and line_
  SimRadio radio_;
  SimLine line_;
  PseudoTerminal terminal_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> hungUp_{false};
};

// The simulated radio a program offers as the port kSimulatedRadioPort: the demonstration
// radio of `options`, started on first use and started afresh after it hung up, living as
// long as the host. The program hands Launch to its serial port.
class SimulatedRadioHost {
 public:
  explicit SimulatedRadioHost(SimOptions options = {}) : options_(std::move(options)) {}

  // The device path of the running radio's pseudo-terminal.
  Result<std::string> Launch();
  // The radio, once started.
  PtyRunner* Runner() { return runner_.get(); }

 private:
  SimOptions options_;
  std::unique_ptr<PtyRunner> runner_;
};

}  // namespace tr716::sim
