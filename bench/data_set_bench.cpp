// Timings of the whole-data-set paths: every block encoded and decoded (a write and a read
// without the cable), and a data file pair saved and opened again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/full_data_set.h"
#include "files/data_file.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"

namespace {

using namespace tr716;

// The full data set, with every channel field and the option, scan and alert records away
// from their defaults too.
void FillDataSet(Workspace& ws) {
  testing::FillFullDataSet(ws);
  RadioDataSet& d = ws.Data;
  for (ChannelRecord& c : d.Channels) {
    const int n = c.ChannelNo, i = n - 1;
    c.ScanSkip = static_cast<std::int16_t>(n % 2);
    c.StepIndex = static_cast<std::int16_t>(i % 10);
    c.Bandwidth = static_cast<std::int16_t>(i % 3);
    c.TxPower = static_cast<std::int16_t>(i % 3);
    c.RxCtcss = static_cast<std::int16_t>((i + 7) % 50);
    c.TxDcs = static_cast<std::int16_t>((i * 3) % 512);
    c.DtmfCode = static_cast<std::int16_t>(i % 16);
    c.SquelchMode = static_cast<std::int16_t>(i % 5);
    c.BusyLock = static_cast<std::int16_t>(i % 3);
    if (n <= 200) c.ChannelCode = "1A2B3";
  }
  d.Option.PasswordOn = 1;
  d.Option.PowerOnPassword = "123456";
  d.Scan.ScanMode = 1;
  d.Scan.PriorityChannel1 = 3;
  d.Alert.AlarmChannel = 5;
  d.DecodeTime = 5;
}

void BM_EncodeAllDecodeAll(benchmark::State& state) {
  Workspace ws;
  FillDataSet(ws);
  const auto channels = ws.Data.Channels;
  bool encoded = true;
  for (auto _ : state) {
    FillImageDefaults(ws.Image);
    encoded = EncodeAll(ws.Data, ws.Identity, ws.Image).ok() && encoded;
    DecodeAll(ws);
    benchmark::DoNotOptimize(ws.Data.Channels.data());
  }
  if (!encoded || ws.Data.Channels.size() != channels.size())
    state.SkipWithError("the data set did not survive encode and decode");
}
BENCHMARK(BM_EncodeAllDecodeAll);

// The record packing alone, without the disk.
void BM_PackUnpackDataFilePair(benchmark::State& state) {
  Workspace ws;
  FillDataSet(ws);
  RadioDataSet back;
  for (auto _ : state) {
    const std::string settings = PackSettingsRecord(ws.Data);
    const std::string channels = PackChannelFile(ws.Data);
    if (!UnpackDataFilePair(settings, channels, "bench.dat", back))
      state.SkipWithError("unpack failed");
    benchmark::DoNotOptimize(back.Channels.data());
  }
}
BENCHMARK(BM_PackUnpackDataFilePair);

// Save (two atomic writes, each flushed to the disk) and open of the pair.
void BM_SaveOpenDataFilePair(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("tr716_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Workspace ws;
  FillDataSet(ws);
  ws.DataFileName = (dir / "bench.dat").string();
  for (auto _ : state) {
    if (!SaveDataFile(ws) || !OpenDataFile(ws, dir / "bench.dat")) {
      state.SkipWithError("save or open failed");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOpenDataFilePair)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
