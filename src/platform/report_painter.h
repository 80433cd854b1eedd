#pragma once
// Draws the programming report on a paged device: a printer (QPrinter), a print preview or a
// PDF file (QPdfWriter). The layout itself lives in the core; this adds the fonts.
#include <QLocale>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/result.h"
#include "print/report.h"

class QPagedPaintDevice;
class QPageSize;

namespace tr716::report {

// The report's font: one family with Latin and CJK glyphs, so that Chinese texts are
// embedded in a PDF instead of drawn as boxes.
QString ReportFontFamily();

// Dates and times in the program's language: the Chinese formats whatever the computer's own
// locale when the program speaks Chinese, else the user's own.
QLocale LanguageLocale(bool chinese);

// The date and time of the page header: "date    time" in the user's own formats, or in the
// Chinese ones for a Chinese report.
std::string ReportDateTime(bool chinese);

// Font measures on the device, in points.
TextMetrics DeviceMetrics(const QPagedPaintDevice& device);
// The printable area of the device's current page layout, in points.
PageSize PrintableSize(const QPagedPaintDevice& device);

// Lays out and draws the report. A device that refuses a new page (a printer error) stops
// the job with an error; `cancelled` is asked between pages.
Status PaintReport(const Input& input, const std::vector<Section>& sections,
                   QPagedPaintDevice& device, const std::function<bool()>& cancelled = {});

// The report as a PDF file, written whole or not at all.
Status WriteReportPdf(const Input& input, const std::vector<Section>& sections,
                      const std::filesystem::path& file, const QPageSize& paper);

}  // namespace tr716::report
