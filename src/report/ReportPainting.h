#pragma once

#include "ClassReport.h"

#include <QRectF>
#include <QString>
#include <array>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace tallaroo {

// The charts and the printed report, painted the same on the screen, a printer and a PDF.
// Everything reads in black and white: the lines of the levels differ by dash and marker as
// well as by colour, and the bars are grey with their counts written on them.

// `scale` is device pixels per point: 1 on the screen at 72 dpi, resolution / 72 on paper.
void paint_score_chart(QPainter& painter, const QRectF& area, const PupilReport& pupil,
                       double scale);
void paint_class_chart(QPainter& painter, const QRectF& area,
                       const std::array<int, report_level_count>& reaching, int pupils,
                       double scale);

// What the printed report says at its top besides the figures.
struct ReportHeading {
    QString history_file;
    QString printed_on; // the day, as YYYY-MM-DD
};

// The report of the chosen pupils, page after page, on a device whose page layout is set:
// the class table and chart, then each pupil's levels and chart. False when the device
// refused a page.
bool paint_report(QPagedPaintDevice& device, const ClassReport& report,
                  const std::vector<std::size_t>& chosen, const ReportHeading& heading);

// Writes the report as a PDF (on Letter paper where the measures are American, A4 elsewhere),
// whole or not at all. Returns what went wrong, empty on success. Needs a QGuiApplication,
// not a display.
QString write_report_pdf(const QString& path, const ClassReport& report,
                         const std::vector<std::size_t>& chosen, const ReportHeading& heading);

} // namespace tallaroo
