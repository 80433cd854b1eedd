/*
 * Connects the report layout to Qt painting. DeviceMetrics and PrintableSize measure the device in
 * points for BuildReport, and PaintReport draws the resulting text runs, turning points back into
 * device pixels. Measuring and drawing both build their fonts alike, from ReportFontFamily with a
 * key of size in hundredths and weight, so drawn widths follow measured ones. WriteReportPdf
 * paints into an in-memory PDF and writes the file only after painting succeeds.
 */
#include "platform/report_painter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <memory>

#include "base/atomic_file.h"

namespace tr716::report {

namespace {

// A point is 1/72 inch, so at 300 dpi one pixel is 0.24 points.
double PointsPerPixel(const QPaintDevice& device) { return 72.0 / device.logicalDpiY(); }

}  // namespace

QLocale LanguageLocale(bool chinese) {
  return chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale();
}

std::string ReportDateTime(bool chinese) {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = LanguageLocale(chinese);
  return (locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
          locale.toString(now.time(), QLocale::LongFormat))
      .toStdString();
}

QString ReportFontFamily() {
  for (const QString& family :
       {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")})
    if (QFontDatabase::hasFamily(family)) return family;
  // When neither family is installed, QFont's default family is used.
  return QFont().defaultFamily();
}

TextMetrics DeviceMetrics(const QPagedPaintDevice& device) {
  // A report asks for thousands of widths in a handful of fonts: each font's metrics are
  // made once (looking the family up and loading the font are the costly part).
  struct Cache {
    // Not owned: the device must outlive the returned TextMetrics.
    QPaintDevice* dev;
    QString family = ReportFontFamily();
    std::map<std::pair<int, bool>, QFontMetricsF> fonts;
    const QFontMetricsF& For(double size, bool bold) {
      // Sizes are keyed in truncated hundredths, so 10.004 and 10.0 share one entry.
      const std::pair<int, bool> k{static_cast<int>(size * 100), bold};
      auto it = fonts.find(k);
      if (it == fonts.end()) {
        QFont font(family);
        font.setPointSizeF(size);
        font.setBold(bold);
        font.setStyleStrategy(QFont::PreferOutline);
        it = fonts.emplace(k, QFontMetricsF(font, dev)).first;
      }
      return it->second;
    }
  };
  // Shared by both lambdas, so every copy of the TextMetrics uses one cache.
  auto cache = std::make_shared<Cache>(Cache{const_cast<QPagedPaintDevice*>(&device)});
  const double ppp = PointsPerPixel(device);
  TextMetrics m;
  // Widths are measured in device pixels and multiplied by ppp to give the points BuildReport lays
  // out in.
  m.width = [cache, ppp](std::string_view text, double size, bool bold) {
    return cache->For(size, bold)
               .horizontalAdvance(
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) *
           ppp;
  };
  m.lineHeight = [cache, ppp](double size) { return cache->For(size, false).height() * ppp; };
  return m;
}

PageSize PrintableSize(const QPagedPaintDevice& device) {
  // The page minus its margins, in points.
  const QRectF r = device.pageLayout().paintRect(QPageLayout::Point);
  return PageSize{r.width(), r.height()};
}

Status PaintReport(const Input& input, const std::vector<Section>& sections,
                   QPagedPaintDevice& device, const std::function<bool()>& cancelled) {
  // The whole report is laid out before drawing starts, using metrics from the same device it is
  // drawn on.
  const std::vector<Page> pages =
      BuildReport(input, sections, PrintableSize(device), DeviceMetrics(device));
  QPainter painter;
  if (!painter.begin(&device))
    return MakeError("Print error", "the printer or file could not be opened for drawing");
  // Converts layout points to device pixels; it is the inverse of PointsPerPixel.
  const double scale = 1.0 / PointsPerPixel(device);
  struct Face {
    QFont font;
    QFontMetricsF metrics;
  };
  std::map<std::pair<int, bool>, Face> faces;
  const QString family = ReportFontFamily();
  const auto faceFor = [&](double size, bool bold) -> const Face& {
    const std::pair<int, bool> k{static_cast<int>(size * 100), bold};
    auto it = faces.find(k);
    if (it == faces.end()) {
      QFont font(family);
      font.setPointSizeF(size);
      font.setBold(bold);
      font.setStyleStrategy(QFont::PreferOutline);
      it = faces.emplace(k, Face{font, QFontMetricsF(font, &device)}).first;
    }
    return it->second;
  };

  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Checked before each page; painter.end() releases the device before the error returns.
    if (cancelled && cancelled()) {
      painter.end();
      return MakeError("Print error", "printing was cancelled");
    }
    // The first page exists once painting begins, so only later pages ask for newPage.
    if (i > 0 && !device.newPage()) {
      painter.end();
      return MakeError("Print error", "the printer refused page " + std::to_string(i + 1));
    }
    for (const TextRun& run : pages[i].runs) {
      const Face& face = faceFor(run.size, run.bold);
      painter.setFont(face.font);
      const QFontMetricsF& fm = face.metrics;
      // A run's y is the top of its line, but drawText takes a baseline, so the ascent (already in
      // device pixels) is added after scaling.
      const QPointF at(run.x * scale, run.y * scale + fm.ascent());
      painter.drawText(at,
                       QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())));
    }
  }
  if (!painter.end()) return MakeError("Print error", "the printer reported an error");
  return {};
}

Status WriteReportPdf(const Input& input, const std::vector<Section>& sections,
                      const std::filesystem::path& file, const QPageSize& paper) {
  // Drawn into memory first, so that a failed job leaves no half-written file.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(paper);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // At 300 dpi, PointsPerPixel gives 0.24 for this device.
    pdf.setResolution(300);
    pdf.setTitle(
        QString::fromUtf8(Builtin(BuiltinText::ReportTitle, input.language.LanguageIndex).c_str()));
    pdf.setCreator(QStringLiteral("tr716"));
    // No cancellation callback is passed, so a PDF job finishes or fails.
    const Status painted = PaintReport(input, sections, pdf);
    // An early return drops the buffer and leaves any existing file untouched.
    if (!painted.ok()) return painted;
  }
  // The finished document is handed over in one piece.
  return WriteFileAtomically(
      file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tr716::report
