#include "sim/pty_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "sim/sim_memory.h"

namespace tr716::sim {

namespace {

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

Error Errno(const std::string& what) {
  return MakeError("cannot start the simulated radio", what + ": " + std::strerror(errno));
}

constexpr std::uint64_t kIdleNs = 1'000'000'000;

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PtyRunner::PtyRunner(SimOptions options, const RadioImage& memory)
    : radio_(options.identity, memory, options.faults),
      line_(radio_, options.pacing, options.turnaround) {
  if (options.password) radio_.SetPassword(*options.password);
}

PtyRunner::~PtyRunner() { Stop(); }

Status PtyRunner::Start() {
  if (running_) return {};
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return Errno("cannot open a pseudo-terminal");
  char name[128] = {};
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
      ::ptsname_r(master_, name, sizeof name) != 0) {
    const Error e = Errno("cannot set up the pseudo-terminal");
    CloseTerminal();
    return e;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  path_ = name;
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
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const Error e = Errno("cannot create a pipe");
    CloseTerminal();
    return e;
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  running_ = true;
  thread_ = std::thread(&PtyRunner::Serve, this);
  return {};
}

void PtyRunner::Stop() {
  if (thread_.joinable()) {
    running_ = false;
    const char x = 'x';
    [[maybe_unused]] const auto n = ::write(wakeWrite_, &x, 1);
    thread_.join();
  }
  running_ = false;
  CloseTerminal();
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
}

void PtyRunner::CloseTerminal() {
  CloseFd(master_);
  CloseFd(slave_);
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
  if (runner_ && runner_->HungUp()) runner_.reset();
  if (!runner_) {
    auto runner = std::make_unique<PtyRunner>(options_, DemoMemory(options_.identity));
    if (const Status started = runner->Start(); !started) return started.error();
    runner_ = std::move(runner);
  }
  return runner_->Path();
}

void PtyRunner::Serve() {
  // Bytes leave at their due time to the microsecond: no timer slack for this thread.
  ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  std::uint8_t buffer[4096];
  while (running_) {
    std::optional<std::uint64_t> next;
    {
      std::lock_guard lock(mutex_);
      SimLine::Due due = line_.TakeDue(NowNs());
      std::size_t sent = 0;
      while (sent < due.bytes.size()) {
        const ssize_t n = ::write(master_, due.bytes.data() + sent, due.bytes.size() - sent);
        if (n <= 0) break;  // nobody reads and the terminal is full: the bytes are lost
        sent += static_cast<std::size_t>(n);
      }
      if (due.hangUp) {
        hungUp_ = true;
        CloseTerminal();
        running_ = false;
        return;
      }
      next = line_.NextDueNs();
    }
    // Nothing on its way: wake up once a second anyway (see below).
    const std::uint64_t now = NowNs();
    const std::uint64_t ns = next ? (*next > now ? *next - now : 0) : kIdleNs;
    const timespec wait{static_cast<time_t>(ns / 1'000'000'000),
                        static_cast<long>(ns % 1'000'000'000)};
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int ready = ::ppoll(fds, 2, &wait, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) break;
    if (ready == 0 && !next) {
      // A program that opened the terminal took it for itself (exclusive mode) and normally
      // gives it back when it closes; one that was killed cannot. While the line is quiet,
      // give the terminal back so that the next program can open it.
      ::ioctl(slave_, TIOCNXCL);
    }
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        std::lock_guard lock(mutex_);
        line_.FromProgram(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)),
                          NowNs());
      }
    }
  }
}

}  // namespace tr716::sim
