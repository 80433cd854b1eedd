// Timings of the programming report: the layout of a full data set (203 channels, every
// section) and the same report drawn into a PDF file in memory, fonts included.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include "common/full_data_set.h"
#include "platform/report_painter.h"
#include "print/report.h"

namespace {

using namespace tr716;

const std::vector<report::Section> kEverySection{
    report::Section::Channels, report::Section::Options,  report::Section::Dtmf,
    report::Section::TwoTone,  report::Section::FiveTone, report::Section::CommBook,
    report::Section::Embedded, report::Section::Alert};

struct FullReport {
  Workspace ws;
  FullReport() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    testing::FillFullDataSet(ws);
    ws.DataFileName = "/home/dealer/radios/fleet-a.dat";
  }
  report::Input Input() const {
    return {ws.Data,     ws.Identity,     ws.Embedded,
            ws.Language, ws.DataFileName, "2026-12-12    10:00:00"};
  }
};

// The layout alone, measured with the estimate the core has without a font.
void BM_ReportLayout(benchmark::State& state) {
  FullReport r;
  const report::TextMetrics metrics = report::ApproximateMetrics();
  std::size_t pages = 0;
  for (auto _ : state) {
    const auto out = report::BuildReport(r.Input(), kEverySection, report::kA4Printable, metrics);
    pages = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);

// Layout with the PDF device's font measures, and drawing every page.
void BM_ReportPdf(benchmark::State& state) {
  FullReport r;
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    if (!report::PaintReport(r.Input(), kEverySection, writer))
      state.SkipWithError("painting failed");
    bytes = pdf.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
