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

#include "base/atomic_file.h"

namespace tr716::report {

namespace {

QFont FontFor(double size, bool bold) {
  QFont font(ReportFontFamily());
  font.setPointSizeF(size);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

double PointsPerPixel(const QPaintDevice& device) { return 72.0 / device.logicalDpiY(); }

}  // namespace

std::string ReportDateTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  return (locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
          locale.toString(now.time(), QLocale::LongFormat))
      .toStdString();
}

QString ReportFontFamily() {
  for (const QString& family :
       {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")})
    if (QFontDatabase::hasFamily(family)) return family;
  return QFont().defaultFamily();
}

TextMetrics DeviceMetrics(const QPagedPaintDevice& device) {
  const QPaintDevice* dev = &device;
  TextMetrics m;
  m.width = [dev](std::string_view text, double size, bool bold) {
    const QFontMetricsF fm(FontFor(size, bold), const_cast<QPaintDevice*>(dev));
    return fm.horizontalAdvance(
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) *
           PointsPerPixel(*dev);
  };
  m.lineHeight = [dev](double size) {
    const QFontMetricsF fm(FontFor(size, false), const_cast<QPaintDevice*>(dev));
    return fm.height() * PointsPerPixel(*dev);
  };
  return m;
}

PageSize PrintableSize(const QPagedPaintDevice& device) {
  const QRectF r = device.pageLayout().paintRect(QPageLayout::Point);
  return PageSize{r.width(), r.height()};
}

Status PaintReport(const Input& input, const std::vector<Section>& sections,
                   QPagedPaintDevice& device, const std::function<bool()>& cancelled) {
  const std::vector<Page> pages =
      BuildReport(input, sections, PrintableSize(device), DeviceMetrics(device));
  QPainter painter;
  if (!painter.begin(&device))
    return MakeError("Print error", "the printer or file could not be opened for drawing");
  const double scale = 1.0 / PointsPerPixel(device);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (cancelled && cancelled()) {
      painter.end();
      return MakeError("Print error", "printing was cancelled");
    }
    if (i > 0 && !device.newPage()) {
      painter.end();
      return MakeError("Print error", "the printer refused page " + std::to_string(i + 1));
    }
    for (const TextRun& run : pages[i].runs) {
      const QFont font = FontFor(run.size, run.bold);
      painter.setFont(font);
      const QFontMetricsF fm(font, &device);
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
    pdf.setResolution(300);
    pdf.setTitle(
        QString::fromUtf8(Builtin(BuiltinText::ReportTitle, input.language.LanguageIndex).c_str()));
    pdf.setCreator(QStringLiteral("tr716"));
    const Status painted = PaintReport(input, sections, pdf);
    if (!painted.ok()) return painted;
  }
  return WriteFileAtomically(
      file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tr716::report
