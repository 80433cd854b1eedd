// Writing several simulated radios at once from the fleet dialog against writing one, at the
// real 9600 baud pacing: the radios share nothing but the program's event loop, so eight
// should take hardly longer than one (goal: at most 1.10 times).
//
//   build/bench/bench_fleet_write_bench          (about a minute: each write is ~25 s of line)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "image/workspace.h"
#include "link/serial_port.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"
#include "ui/fleet/frm_fleet.h"

namespace {

using namespace tr716;

void BM_FleetWrite(benchmark::State& state) {
  const int radios = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<std::unique_ptr<sim::PtyRunner>> runners;
    std::vector<std::string> ports;
    for (int i = 0; i < radios; ++i) {
      sim::SimOptions options;  // paced at 9600 baud 8N1, the radio's own turnaround
      runners.push_back(
          std::make_unique<sim::PtyRunner>(options, sim::DemoMemory(options.identity)));
      if (!runners.back()->Start().ok()) {
        state.SkipWithError("the simulated radio did not start");
        return;
      }
      ports.push_back(runners.back()->Path());
    }
    Workspace ws;
    ws.Identity.SetBand(kDefaultBandCode);  // the simulated radio's band
    ws.Data.BandCode = ws.Identity.BandCode;
    FrmFleet fleet(
        ws, ports, [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); },
        TransferRecord{});
    for (const std::string& port : ports) fleet.PortCheck(port)->setChecked(true);
    QEventLoop loop;
    QObject::connect(&fleet, &FrmFleet::AllFinished, &loop, &QEventLoop::quit);
    const auto start = std::chrono::steady_clock::now();
    if (!fleet.StartWrite()) {
      state.SkipWithError("the write did not start");
      return;
    }
    loop.exec();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    int failed = 0;
    for (const std::string& port : ports)
      failed += !(fleet.OutcomeOf(port) && fleet.OutcomeOf(port)->success);
    if (failed) state.SkipWithError("a radio was not written");
  }
  state.counters["radios"] = radios;
}
BENCHMARK(BM_FleetWrite)->Arg(1)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
