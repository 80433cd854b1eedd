#pragma once
// The radio's end of a pseudo-terminal for the simulated radio: the program opens Path() as
// its serial port. Raw from the start and non-blocking, with a wake-up line so that another
// thread can interrupt Wait. Windows has no pseudo-terminals that a serial port can open:
// there Open fails and the simulated radio runs inside the program only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"

namespace tr716 {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Opens the terminal and the wake-up line; errors say "cannot start the simulated radio".
  Status Open();
  // The device path the program opens ("/dev/pts/7").
  const std::string& Path() const { return path_; }

  // What the terminal takes now, without waiting; 0 when it takes nothing.
  std::size_t Write(std::span<const std::uint8_t> bytes);
  // What has arrived, without waiting; 0 when nothing has.
  std::size_t Read(std::span<std::uint8_t> buffer);

  struct Waited {
    bool failed = false;    // the wait itself failed: stop serving
    bool woken = false;     // Wake() was called
    bool readable = false;  // the program sent bytes
    bool timedOut = false;  // nothing happened in the time
  };
  // Waits up to `ns` nanoseconds for bytes from the program or a Wake().
  Waited Wait(std::uint64_t ns);
  // Interrupts a Wait from another thread.
  void Wake();

  // A program that opened the terminal took it for itself (exclusive mode) and normally gives
  // it back when it closes; one that was killed cannot. This gives it back.
  void ReleaseExclusive();
  // Closes the terminal; the wake-up line stays until destruction or CloseAll.
  void CloseTerminal();
  void CloseAll();

  // Asks for wake-ups to the microsecond for the calling thread (bytes leave at their due time).
  static void UsePreciseTimers();

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so that the terminal survives the program closing its port
  int wakeRead_ = -1, wakeWrite_ = -1;
  std::string path_;
};

}  // namespace tr716
