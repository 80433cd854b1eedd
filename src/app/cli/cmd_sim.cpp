// tr716 sim [options]: a simulated radio on a pseudo-terminal until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <ctime>

#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"

namespace tr716::cli {

int RunSim(int argc, char** argv) {
  CLI::App app{
      "A simulated TR-716 on a pseudo-terminal: prints the terminal's path as the first "
      "line of standard output, then answers as a radio would (echo first, as on the "
      "one-wire cable) for any number of transfers, until SIGINT or SIGTERM.",
      "tr716 sim"};
  sim::SimOptions options;
  // -1 means no --band was given. Each memory source below then keeps its own band: the identity's
  // default for an image or the demo, or the data file's band.
  int band = -1, features = options.identity.features;
  // The turnaround is kept in milliseconds here and converted to nanoseconds once the options are
  // checked.
  double turnaroundMs = 2.0;
  bool noPace = false;
  std::string image, data, save, password;
  std::vector<std::string> faults;
  app.add_option("--model", options.identity.model, "model name it reports (default TR-716)");
  app.add_option("--version", options.identity.version, "version it reports (default V300)");
  app.add_option("--band", band, "band code it reports, 0..255 (default 49, or the data file's)")
      ->check(CLI::Range(0, 255));
  app.add_option(
         "--features", features,
         "feature bits: 0x80 5-tone, 0x40 2-tone, 0x20 DTMF, 0x10 the fourth (default 0xE0)")
      ->check(CLI::Range(0, 255));
  app.add_flag("--killed", options.identity.killed, "reports itself remotely killed");
  app.add_flag("--stunned", options.identity.stunned, "reports itself stunned");
  app.add_option("--password", password, "its programming password (up to 4 characters)");
  auto* imageOption =
      app.add_option("--image", image, "starting memory from a 16384-byte image file");
  app.add_option("--data", data, "starting memory from a data file (FILE.dat), encoded")
      ->excludes(imageOption);
  app.add_option("--save", save, "where its memory is saved as an image when it stops");
  app.add_flag("--no-pace", noPace, "answer at once instead of at 9600 baud");
  app.add_option("--turnaround", turnaroundMs,
                 "milliseconds between a request and its answer "
                 "(default 2)")
      ->check(CLI::Range(0.0, 10000.0));
  app.add_option("--fault", faults,
                 "KIND@FRAME[xCOUNT]: a fault at request FRAME (counted from 1 since start, every "
                 "transfer's handshake, identification, password, blocks and END) and the COUNT-1 "
                 "after it. Kinds: noanswer, checksum, address, length, sendagain, late, noise, "
                 "hangup, drop (a written block is acknowledged but not stored)");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  for (const std::string& text : faults) {
    std::string error;
    const auto fault = sim::ParseFault(text, error);
    if (!fault) {
      std::fprintf(stderr, "tr716 sim: %s\n", error.c_str());
      return 2;
    }
    options.faults.push_back(*fault);
  }
  // The faults are checked before the password, so a bad fault is reported first. A password of
  // exactly 4 characters passes.
  if (password.size() > 4) {
    std::fprintf(stderr, "tr716 sim: a password has at most 4 characters\n");
    return 2;
  }
  // The Range(0, 255) check on --features keeps this narrowing cast lossless.
  options.identity.features = static_cast<std::uint8_t>(features);
  options.pacing = !noPace;
  // Milliseconds become nanoseconds, keeping fractions: 2.0 ms gives 2,000,000 ns, and 0.5 ms
  // gives 500,000 ns. The 10000 ms cap keeps the value far inside int64.
  options.turnaround = std::chrono::nanoseconds(static_cast<std::int64_t>(turnaroundMs * 1e6));
  // An empty --password leaves options.password as it was.
  if (!password.empty()) options.password = password;

  // Exactly one memory source is used, because --data excludes --image. With neither, the demo
  // memory is built for the identity after any --band is applied.
  RadioImage memory;
  if (!image.empty()) {
    if (band >= 0) options.identity.band = static_cast<std::uint8_t>(band);
    const Result<RadioImage> m = sim::MemoryFromImageFile(image);
    if (!m) return Fail("sim", m.error());
    memory = *m;
  } else if (!data.empty()) {
    RadioDataSet records;
    if (const Status r = ReadDataFilePair(data, records); !r)
      return Fail("sim", r.error().OneLine());
    // An explicit --band wins over the data file's band: --band 7 reports 7 whatever BandCode the
    // file holds.
    options.identity.band = static_cast<std::uint8_t>(band >= 0 ? band : records.BandCode);
    const Result<RadioImage> m = sim::MemoryForDataSet(records, options.identity);
    if (!m) return Fail("sim", m.error());
    memory = *m;
  } else {
    if (band >= 0) options.identity.band = static_cast<std::uint8_t>(band);
    memory = sim::DemoMemory(options.identity);
  }

  // The runner's thread must not take the stop signals: block them before it starts and
  // wait for them here.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // The mask is set on this thread before the runner is built; threads started afterwards inherit
  // it, so only sigtimedwait below receives the two signals.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  sim::PtyRunner runner(options, memory);
  if (const Status started = runner.Start(); !started) return Fail("sim", started.error());
  std::printf("%s\n", runner.Path().c_str());
  std::fflush(stdout);

  // sigtimedwait returns the signal number when SIGINT or SIGTERM is pending, and -1 when the 200
  // ms wait passes. The loop therefore also ends within about 200 ms once the runner stops running
  // on its own.
  const timespec tick{0, 200'000'000};
  while (runner.Running()) {
    if (sigtimedwait(&stop, nullptr, &tick) > 0) break;
  }
  // HungUp is asked before Stop ends the runner.
  const bool hungUp = runner.HungUp();
  runner.Stop();
  if (hungUp) std::fprintf(stderr, "tr716 sim: hung up as asked; the terminal is gone\n");
  // The memory is taken after Stop, so the saved image holds what the simulated radio held when it
  // stopped. It is written only when --save names a file.
  if (!save.empty()) {
    const RadioImage last = runner.Memory();
    if (const Status r = WriteFileAtomically(save, std::span<const std::uint8_t>(last.bytes)); !r)
      return Fail("sim", r.error().OneLine());
  }
  return 0;
}

}  // namespace tr716::cli
