// Timings of the field-by-field comparison of two full data sets (tr716 diff, File > Compare).
#include <benchmark/benchmark.h>

#include <string>

#include "files/data_set_diff.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"

namespace {

using namespace tr716;

// All 203 channels in use, every record and the whole book filled.
RadioDataSet Full() {
  RadioDataSet d;
  for (int n = 1; n <= 203; ++n) {
    ChannelRecord c = BlankChannel(n);
    c.InUse = 1;
    c.RxFreq =
        FrequencyField::FromRecord(ToFreqDigits(FormatFixed(400.0 + 0.0125 * (n - 1), 3, 5)));
    c.TxOffset = FrequencyField::FromRecord("000500000");
    c.Name = "CH" + std::to_string(n);
    c.TxCtcss = static_cast<std::int16_t>(n % 50);
    c.ChannelCode = "1A2B3";
    d.Channels.push_back(c);
  }
  d.Option.PowerOnText = "Bench";
  for (std::size_t i = 0; i < d.CommBook.size(); ++i) {
    d.CommBook[i].index = static_cast<std::int16_t>(i);
    d.CommBook[i].code = std::to_string(10000 + i);
    d.CommBook[i].name = "N" + std::to_string(i);
  }
  for (std::size_t k = 0; k < d.FiveTone.CallList.size(); ++k) {
    d.FiveTone.CallList[k].Empty = 0;
    d.FiveTone.CallList[k].Code = std::to_string(10000 + k);
    d.FiveTone.CallList[k].Length = 5;
  }
  return d;
}

void BM_DiffEqual(benchmark::State& state) {
  const RadioDataSet a = Full(), b = Full();
  for (auto _ : state) benchmark::DoNotOptimize(DiffDataSets(a, b));
}
BENCHMARK(BM_DiffEqual)->Unit(benchmark::kMillisecond);

// Every channel and every book entry changed: the longest list a dealer can get.
void BM_DiffEverythingChanged(benchmark::State& state) {
  const RadioDataSet a = Full();
  RadioDataSet b = Full();
  b.BandCode = 51;
  for (auto& c : b.Channels)
    c.Name = "X", c.RxFreq = FrequencyField::FromRecord("040100000"), c.TxCtcss = 0;
  for (auto& e : b.CommBook) e.name = "Y";
  for (auto& call : b.FiveTone.CallList) call.Code = "99999";
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto changes = DiffDataSets(a, b);
    lines = changes.size();
    benchmark::DoNotOptimize(changes);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DiffEverythingChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
