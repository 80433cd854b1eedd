/*
 * Implements the pseudo-terminal on POSIX systems. Open creates the master side, opens the slave
 * by its path and keeps it open, sets the slave raw at 9600 baud, then makes the wake-up pipe; a
 * failing step closes what was opened and returns an Error built from errno. Write and Read go
 * straight to the non-blocking master. Wait polls the master and the pipe's read end together, and
 * Wake writes one byte into the pipe from any thread. CloseTerminal and CloseAll set every
 * descriptor back to -1, so either may run more than once.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/pseudo_terminal.h"

namespace tr716 {

namespace {

// Reads errno when called, so the error must be built before anything that can change errno, such
// as a close.
Error Errno(const std::string& what) {
  return MakeError("cannot start the simulated radio", what + ": " + std::strerror(errno));
}

// Closes at most once and marks the descriptor -1, so closing twice does nothing.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PseudoTerminal::~PseudoTerminal() { CloseAll(); }

Status PseudoTerminal::Open() {
  // O_NOCTTY keeps the master from becoming this process's controlling terminal.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return Errno("cannot open a pseudo-terminal");
  char name[128] = {};
  // Both grantpt and unlockpt must succeed before the slave can be opened; ptsname_r then writes
  // the slave's path into name.
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
      ::ptsname_r(master_, name, sizeof name) != 0) {
    // The error is built before CloseTerminal, whose close calls could overwrite errno.
    const Error e = Errno("cannot set up the pseudo-terminal");
    CloseTerminal();
    return e;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  path_ = name;
  // While this process holds the slave, the master stays usable with no program on the port.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    const Error e = Errno("cannot open " + path_);
    CloseTerminal();
    return e;
  }
  // Raw from the start, so that nothing is echoed or translated before the program has set
  // the port up itself.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::cfsetspeed(&t, B9600);
  ::tcsetattr(slave_, TCSANOW, &t);

  int wake[2];
  // A non-blocking pipe keeps Wake from ever blocking its thread.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const Error e = Errno("cannot create a pipe");
    CloseTerminal();
    return e;
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  return {};
}

std::size_t PseudoTerminal::Write(std::span<const std::uint8_t> bytes) {
  // Any failure, including a full terminal buffer, counts as 0 bytes written.
  const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t PseudoTerminal::Read(std::span<std::uint8_t> buffer) {
  const ssize_t n = ::read(master_, buffer.data(), buffer.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

PseudoTerminal::Waited PseudoTerminal::Wait(std::uint64_t ns) {
  // Splits the nanoseconds, for example 1'500'000'000 into 1 s and 500'000'000 ns.
  const timespec wait{static_cast<time_t>(ns / 1'000'000'000),
                      static_cast<long>(ns % 1'000'000'000)};
  pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  Waited out;
  // A null signal mask leaves the thread's mask as it is during the wait.
  const int ready = ::ppoll(fds, 2, &wait, nullptr);
  if (ready < 0) {
    out.failed = errno != EINTR;  // a signal: nothing happened, the caller looks again
    return out;
  }
  // Any event on the pipe counts as woken; the flags are not exclusive, so woken and readable may
  // both be set.
  out.woken = fds[1].revents != 0;
  out.readable = (fds[0].revents & POLLIN) != 0;
  out.timedOut = ready == 0;
  return out;
}

void PseudoTerminal::Wake() {
  const char x = 'x';
  // The result is ignored: when the pipe is full the write fails, but the bytes already in it
  // still wake Wait.
  [[maybe_unused]] const auto n = ::write(wakeWrite_, &x, 1);
}

// TIOCNXCL on the slave clears the exclusive mode the program set on its port.
void PseudoTerminal::ReleaseExclusive() { ::ioctl(slave_, TIOCNXCL); }

void PseudoTerminal::CloseTerminal() {
  CloseFd(master_);
  CloseFd(slave_);
}

void PseudoTerminal::CloseAll() {
  CloseTerminal();
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
}

// A timer slack of 1 ns for the calling thread; prctl with PR_SET_TIMERSLACK is Linux-specific.
void PseudoTerminal::UsePreciseTimers() { ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0); }

}  // namespace tr716
