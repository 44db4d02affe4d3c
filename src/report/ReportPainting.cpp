/*
 * Lays the class report out on a paged device and draws its two charts. paint_report runs down the
 * pages through a PageWriter, whose cursor moves on with each text, table and skip; the charts
 * paint into a rectangle they are given and can also be used without it. Sizes are in points times
 * a scale of device pixels per point, so one layout serves printer and PDF. A refused page turns a
 * success flag false, and the drawing steps after it are passed over. write_report_pdf prepares a
 * PDF device and file around the same painting.
 */
#include "ReportPainting.h"

#include "ReportChart.h"
#include "ReportTexts.h"
#include "platform/QtCp1252.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace tallaroo {

namespace {

// Gives a font of the wanted size in pixels: 10 points at 300 dots per inch are 41.67 pixels, set
// as 42. The lower bound of 1 is there because Qt refuses a pixel size of zero. The families are
// tried in order.
QFont report_font(double points, double scale, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Sized in device pixels, so a point is the same on every device the report paints on.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * scale))));
    font.setBold(bold);
    return font;
}

// One look per report level: a colour that prints as its own grey, a dash and a marker.
struct SeriesLook {
    QColor colour;
    // Dash and gap lengths in turn, measured in pen widths, so the pattern grows with the line.
    QVector<qreal> dashes; // empty: a solid line
    int marker;            // 0 circle, 1 square, 2 triangle, 3 diamond, 4 cross, 5 plus,
                           // 6 triangle down, 7 filled circle
};

// The table is indexed by report slot, so its rows must stay in the order of report_levels: level
// -1 is in slot 7 and takes the last row. A level without a slot gets the first look.
const SeriesLook& look_of(int level) {
    static const SeriesLook looks[report_level_count] = {
        {QColor(0, 0, 0), {}, 0},
        {QColor(31, 78, 160), {6, 3}, 1},
        {QColor(170, 40, 40), {1.5, 2.5}, 2},
        {QColor(20, 120, 60), {8, 3, 2, 3}, 3},
        {QColor(120, 60, 150), {4, 2, 1, 2, 1, 2}, 4},
        {QColor(150, 90, 0), {12, 4}, 5},
        {QColor(0, 110, 130), {3, 3}, 6},
        {QColor(90, 90, 90), {10, 2, 2, 2}, 7},
    };
    const auto slot = report_level_slot(level);
    return looks[slot ? *slot : 0];
}

// Draws one marker centred on `at`, in the colour and width of the painter's current pen, so the
// caller sets the series pen first. `size` is the full width. The painter's own pen and brush are
// put back at the end.
void draw_marker(QPainter& painter, const QPointF& at, int marker, double size) {
    const double r = size / 2;
    painter.save();
    // The white fill hides the line running behind an open marker, which keeps its shape readable.
    painter.setBrush(marker == 7 ? painter.pen().color() : QColor(Qt::white));
    QPen pen = painter.pen();
    // A dashed outline would break up a shape this small.
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    switch (marker) {
    case 0:
    case 7:
        painter.drawEllipse(at, r, r);
        break;
    case 1:
        painter.drawRect(QRectF(at.x() - r, at.y() - r, size, size));
        break;
    case 2:
    case 6: {
        // Device y grows downwards, so with s = 1 the tip is above the centre; -1 mirrors the
        // triangle to point down.
        const double s = marker == 2 ? 1 : -1;
        const QPointF points[] = {
            {at.x(), at.y() - s * r}, {at.x() - r, at.y() + s * r}, {at.x() + r, at.y() + s * r}};
        painter.drawPolygon(points, 3);
        break;
    }
    case 3: {
        const QPointF points[] = {
            {at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}};
        painter.drawPolygon(points, 4);
        break;
    }
    case 4:
        painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
        painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
        break;
    default:
        painter.drawLine(QPointF(at.x() - r, at.y()), QPointF(at.x() + r, at.y()));
        painter.drawLine(QPointF(at.x(), at.y() - r), QPointF(at.x(), at.y() + r));
        break;
    }
    painter.restore();
}

QPen series_pen(int level, double scale) {
    const SeriesLook& look = look_of(level);
    QPen pen(look.colour, 1.4 * scale);
    if (!look.dashes.isEmpty()) {
        pen.setDashPattern(look.dashes);
    }
    // Qt's default square cap lengthens a dash at both ends and would eat into the short gaps.
    // With the flat cap, {6, 3} at 1.4 points is a dash of 8.4 points and a gap of 4.2.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The frame of a chart: title, axes with their ticks, labels and names; gives the plot area.
struct Frame {
    QRectF plot;
    Axis x;
    Axis y;
    // The mapping divides by high - low, so an axis must not be empty. round_axis sees to that by
    // widening equal ends.
    double to_x(double v) const {
        return plot.left() + (v - x.low) / (x.high - x.low) * plot.width();
    }
    // Measured up from the bottom edge, because device y grows downwards: on an axis from 0 to
    // 150, a score of 75 lands halfway up.
    double to_y(double v) const {
        return plot.bottom() - (v - y.low) / (y.high - y.low) * plot.height();
    }
};

Frame draw_frame(QPainter& painter, const QRectF& area, const QString& title, const Axis& x,
                 const Axis& y, const QString& x_name, const QString& y_name,
                 const std::vector<QString>& x_labels, double legend_width, double scale) {
    const QFont title_font = report_font(10, scale, true);
    const QFont label_font = report_font(7.5, scale);
    const QFontMetricsF title_metrics(title_font, painter.device());
    const QFontMetricsF label_metrics(label_font, painter.device());
    painter.setFont(title_font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), title_metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title);

    // The tick labels are measured before the plot is placed, since its left edge depends on the
    // widest one.
    double widest = 0;
    for (const int t : y.ticks) {
        widest = std::max(widest, label_metrics.horizontalAdvance(QString::number(t)));
    }
    const double line = label_metrics.height();
    Frame frame;
    frame.x = x;
    frame.y = y;
    // The left margin holds the turned axis name (1.4 lines), the widest tick label and a gap of 4
    // points. The rectangle starts without a size; setRight and setBottom then move one edge each
    // and leave this corner where it is.
    frame.plot = QRectF(area.left() + line * 1.4 + widest + 4 * scale,
                        area.top() + title_metrics.height() + line * 0.8, 0, 0);
    frame.plot.setRight(area.right() - legend_width - 6 * scale);
    frame.plot.setBottom(area.bottom() - line * 2.4);
    // Too small to draw in, or even negative once the margins are taken off. Only the title is
    // painted by then, and both charts repeat this test on the returned plot and stop.
    if (frame.plot.width() < 10 || frame.plot.height() < 10) {
        return frame;
    }

    painter.setFont(label_font);
    QPen grid(QColor(190, 190, 190), 0.5 * scale, Qt::DotLine);
    QPen axis_pen(Qt::black, 0.8 * scale);
    for (const int t : y.ticks) {
        const double py = frame.to_y(t);
        painter.setPen(grid);
        painter.drawLine(QPointF(frame.plot.left(), py), QPointF(frame.plot.right(), py));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(frame.plot.left() - widest - 4 * scale, py - line / 2, widest, line),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(t));
    }
    // When there are as many labels as ticks, each stands at its tick, as in the score chart.
    // Otherwise they go to the middles of equal slots: with the class chart's 8 labels and no
    // ticks, the first stands at 1/16 of the width.
    for (std::size_t i = 0; i < x_labels.size(); ++i) {
        const double px = x_labels.size() == x.ticks.size()
                              ? frame.to_x(x.ticks[i])
                              : frame.plot.left() + (static_cast<double>(i) + 0.5) *
                                                        frame.plot.width() /
                                                        static_cast<double>(x_labels.size());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(px - 40 * scale, frame.plot.bottom() + 2 * scale, 80 * scale, line),
                         Qt::AlignHCenter | Qt::AlignTop, x_labels[i]);
    }
    painter.setPen(axis_pen);
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.bottomRight());
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.topLeft());
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(frame.plot.left(), frame.plot.bottom() + line * 1.2, frame.plot.width(), line),
        Qt::AlignHCenter | Qt::AlignTop, x_name);
    painter.save();
    // After the move and the quarter turn, local x runs up the page and local y to the right. A
    // rectangle from minus half the height is therefore centred on the plot, and its one line of
    // height fills the strip at the area's left edge.
    painter.translate(area.left(), frame.plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.plot.height() / 2, 0, frame.plot.height(), line),
                     Qt::AlignHCenter | Qt::AlignTop, y_name);
    painter.restore();
    return frame;
}

} // namespace

void paint_score_chart(QPainter& painter, const QRectF& area, const PupilReport& pupil,
                       double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont label_font = report_font(7.5, scale);
    const QFontMetricsF metrics(label_font, painter.device());
    // The 30 points are the 8 between plot and legend plus the 22 from there to the caption.
    const double legend_width = metrics.horizontalAdvance(QStringLiteral("IQ test")) + 30 * scale;

    // Allows one chart point per 2 points of width, but at least 20: an area 500 points wide with
    // a legend of 60 gives up to 220 for each level.
    const auto series = score_series(
        pupil,
        static_cast<std::size_t>(std::max(20.0, (area.width() - legend_width) / (2 * scale))));
    int low = 0;
    int high = 0;
    bool any = false;
    for (const PupilGame& game : pupil.history) {
        low = any ? std::min<int>(low, game.score) : game.score;
        high = any ? std::max<int>(high, game.score) : game.score;
        any = true;
    }
    // The axis takes in 0 and 100 whatever was scored, so charts of ordinary scores share a scale:
    // 0 to 100 in steps of 20. Scores outside that range widen it, and an empty history leaves it
    // as it is.
    const Axis y = round_axis(std::min(low, 0), std::max(high, 100), 6);
    // Runs over the pupil's games at all levels, matching the x that score_series gives its
    // points. The minimum of 1 keeps the axis from being empty.
    const Axis x = round_axis(0, std::max(pupil.games, 1), 8);
    std::vector<QString> x_labels;
    for (const int t : x.ticks) {
        x_labels.push_back(QString::number(t));
    }
    const Frame frame = draw_frame(painter, area, from_cp1252(score_chart_title(pupil)), x, y,
                                   QStringLiteral("Game number (oldest first)"),
                                   QStringLiteral("Score"), x_labels, legend_width, scale);
    if (frame.plot.width() < 10 || frame.plot.height() < 10) {
        painter.restore();
        return;
    }

    const double marker = 4.5 * scale;
    // Widened by a marker's width, so that markers on the edge of the plot are not cut in half.
    painter.setClipRect(frame.plot.adjusted(-marker, -marker, marker, marker));
    for (const ChartSeries& s : series) {
        const QPen pen = series_pen(s.level, scale);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const QPointF at(frame.to_x(s.points[i].x), frame.to_y(s.points[i].y));
            // A series of one point gets no line, only its marker.
            if (i == 0) {
                path.moveTo(at);
            } else {
                path.lineTo(at);
            }
        }
        painter.drawPath(path);
        // Markers wherever they stay apart; on a long run, every few points.
        const std::size_t every = std::max<std::size_t>(1, s.points.size() / 25);
        // A series of 220 points is marked at every eighth, 28 in all; below 50 points each one is
        // marked.
        for (std::size_t i = 0; i < s.points.size(); i += every) {
            draw_marker(painter, QPointF(frame.to_x(s.points[i].x), frame.to_y(s.points[i].y)),
                        look_of(s.level).marker, marker);
        }
    }
    // The legend lies to the right of the plot, where the clip would swallow it.
    painter.setClipping(false);

    // The legend, one row per level drawn.
    painter.setFont(label_font);
    double row = frame.plot.top();
    for (const ChartSeries& s : series) {
        const double mid = row + metrics.height() / 2;
        const double left = frame.plot.right() + 8 * scale;
        // The sample is 18 points long with the marker at its middle, drawn with the same pen and
        // marker as the series so the two can be matched.
        painter.setPen(series_pen(s.level, scale));
        painter.drawLine(QPointF(left, mid), QPointF(left + 18 * scale, mid));
        draw_marker(painter, QPointF(left + 9 * scale, mid), look_of(s.level).marker, marker);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + 22 * scale, row, legend_width, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, from_cp1252(level_caption(s.level)));
        row += metrics.height() * 1.3;
    }
    painter.restore();
}

void paint_class_chart(QPainter& painter, const QRectF& area,
                       const std::array<int, report_level_count>& reaching, int pupils,
                       double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled to the number of pupils, not to the highest bar, so a bar's height shows its share of
    // them. For 28 pupils the axis runs from 0 to 30 in steps of 10.
    const Axis y = round_axis(0, std::max(pupils, 1), 5);
    std::vector<QString> labels;
    for (const int level : report_levels) {
        labels.push_back(level == -1 ? QStringLiteral("IQ test") : QString::number(level));
    }
    const Axis x{0, 1, 1, {}};
    const Frame frame =
        draw_frame(painter, area, QString::fromLatin1(class_chart_title), x, y,
                   QStringLiteral("Level"), QStringLiteral("Pupils"), labels, 0, scale);
    if (frame.plot.width() < 10 || frame.plot.height() < 10) {
        painter.restore();
        return;
    }
    const double slot = frame.plot.width() / report_level_count;
    const QFont label_font = report_font(7.5, scale, true);
    const QFontMetricsF metrics(label_font, painter.device());
    painter.setFont(label_font);
    for (std::size_t i = 0; i < report_level_count; ++i) {
        const double top = frame.to_y(reaching[i]);
        // The bar fills the middle 60% of its slot, which puts its centre at i + 0.5, right above
        // the label that draw_frame placed there.
        const QRectF bar(frame.plot.left() + slot * (static_cast<double>(i) + 0.2), top, slot * 0.6,
                         frame.plot.bottom() - top);
        painter.setPen(QPen(Qt::black, 0.8 * scale));
        // The IQ test is not a level above level 7: its bar is hatched apart.
        painter.setBrush(i + 1 == report_level_count
                             ? QBrush(QColor(120, 120, 120), Qt::BDiagPattern)
                             : QBrush(QColor(175, 175, 175)));
        painter.drawRect(bar);
        painter.setPen(Qt::black);
        // The box is a full slot wide and stands on the bar, so the count is centred over it; a
        // count of 0 stands on the axis.
        painter.drawText(
            QRectF(bar.left() - slot * 0.2, top - metrics.height(), slot, metrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(reaching[i]));
    }
    painter.restore();
}

namespace {

// Places text and tables down the pages of a device.
class PageWriter {
public:
    // Takes the size of the printable area but moves it to the origin, because Qt's painter
    // already counts from the corner of that area. Device and painter are held by reference: they
    // must outlive the writer, and the painter must be active on the device.
    PageWriter(QPagedPaintDevice& device, QPainter& painter)
        : device_(device), painter_(painter),
          page_(device.pageLayout().paintRectPixels(device.logicalDpiY())),
          scale_(device.logicalDpiY() / 72.0) {
        page_.moveTo(0, 0);
    }

    double scale() const { return scale_; }
    double width() const { return page_.width(); }
    double left() const { return page_.left(); }
    double y() const { return y_; }
    // Moves the cursor without looking at the page's end; the next room_for or table row does the
    // breaking.
    void skip(double points) { y_ += points * scale_; }

    // Room for `height` pixels on this page, or a new page; false when the device refuses one.
    bool room_for(double height) {
        // At the top of a page the answer is yes even for something taller than the page, since a
        // fresh page would offer no more room and only leave a blank one behind.
        if (y_ > page_.top() && y_ + height > page_.bottom()) {
            if (!device_.newPage()) {
                return false;
            }
            y_ = page_.top();
        }
        return true;
    }

    bool text(const QString& text, double points, bool bold = false, bool italic = false) {
        QFont font = report_font(points, scale_, bold);
        font.setItalic(italic);
        painter_.setFont(font);
        // Measured with the page's width and a height that sets no limit. The drawing below uses
        // the same font, width and wrapping, so the text takes exactly the height reserved for it.
        const QRectF need =
            painter_.boundingRect(QRectF(0, 0, page_.width(), 1e6), Qt::TextWordWrap, text);
        if (!room_for(need.height())) {
            return false;
        }
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(page_.left(), y_, page_.width(), need.height()), Qt::TextWordWrap,
                          text);
        y_ += need.height();
        return true;
    }

    // A table with its header repeated on every page it runs over; widths as shares.
    bool table(const QStringList& header, const std::vector<QStringList>& rows,
               const std::vector<double>& shares, double points) {
        const QFont font = report_font(points, scale_);
        const QFont bold = report_font(points, scale_, true);
        const double row_height = QFontMetricsF(font, &device_).height() * 1.45;
        double total = 0;
        for (const double s : shares) {
            total += s;
        }
        // Shares become left edges in proportion. In the class table they add up to 19.3, so the
        // name column with 4.2 gets about 22% of the width.
        std::vector<double> lefts;
        double x = page_.left();
        for (const double s : shares) {
            lefts.push_back(x);
            x += s / total * page_.width();
        }
        // One edge more than there are columns, so the width of cell c is the distance to edge c +
        // 1, the last column included.
        lefts.push_back(page_.right());
        const auto draw_row = [&](const QStringList& cells, bool is_header, bool shaded) {
            painter_.setFont(is_header ? bold : font);
            if (shaded) {
                painter_.fillRect(QRectF(page_.left(), y_, page_.width(), row_height),
                                  QColor(235, 235, 235));
            }
            painter_.setPen(Qt::black);
            // Cells beyond the number of shares are not drawn, so callers must give one share per
            // column.
            for (int c = 0; c < cells.size() && c + 1 < static_cast<int>(lefts.size()); ++c) {
                const double cell_left = lefts[static_cast<std::size_t>(c)] + 2 * scale_;
                const double cell_width = lefts[static_cast<std::size_t>(c) + 1] -
                                          lefts[static_cast<std::size_t>(c)] - 4 * scale_;
                const int align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                // The metrics come from the painter's current font, so bold header cells are
                // shortened by their own width. Text that is too long ends in an ellipsis and
                // cannot run into the next column.
                painter_.drawText(QRectF(cell_left, y_, cell_width, row_height), align,
                                  painter_.fontMetrics().elidedText(cells[c], Qt::ElideRight,
                                                                    static_cast<int>(cell_width)));
            }
            if (is_header) {
                painter_.setPen(QPen(Qt::black, 0.8 * scale_));
                painter_.drawLine(QPointF(page_.left(), y_ + row_height),
                                  QPointF(page_.right(), y_ + row_height));
            }
            y_ += row_height;
        };
        // Asks for the header and one row together, so a header does not end up alone at the foot
        // of a page.
        if (!room_for(row_height * 2)) {
            return false;
        }
        draw_row(header, true, false);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Tested here and not through room_for, because a new page must also get the header
            // before the row.
            if (y_ + row_height > page_.bottom()) {
                if (!device_.newPage()) {
                    return false;
                }
                y_ = page_.top();
                draw_row(header, true, false);
            }
            draw_row(rows[r], false, r % 2 == 1);
        }
        return true;
    }

    // Gives the rectangle at the cursor without reserving it or moving on: call room_for before it
    // and skip after it, or the next item is painted on top.
    QRectF block(double points_high) {
        const double height = points_high * scale_;
        return QRectF(page_.left(), y_, page_.width(), height);
    }

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QRectF page_;
    double scale_;
    // The cursor, in device pixels from the top of the current page.
    double y_ = 0;
};

QString text_of(const std::string& cp1252) {
    return from_cp1252(cp1252);
}

} // namespace

bool paint_report(QPagedPaintDevice& device, const ClassReport& report,
                  const std::vector<std::size_t>& chosen, const ReportHeading& heading) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    PageWriter page(device, painter);
    bool ok = page.text(QString::fromLatin1(report_window_title), 18, true);
    // The three texts go in with a single arg call, so a percent sign and digit in the file name
    // are not taken for another placeholder.
    ok = ok && page.text(QStringLiteral("%1 \u00b7 score history %2 \u00b7 printed %3")
                             .arg(text_of(report_heading(report, chosen)), heading.history_file,
                                  heading.printed_on),
                         9);
    if (ok && report.left_out() > 0) {
        ok = page.text(text_of(left_out_summary(report)), 9, false, true);
    }
    page.skip(10);

    // The class at a glance: each pupil's overall figures and the average per level.
    ok = ok && page.text(QStringLiteral("The class: average of the last 10 games at each level"),
                         11, true);
    page.skip(3);
    QStringList header = {QStringLiteral("Pupil"), QStringLiteral("Games"),
                          QStringLiteral("First played"), QStringLiteral("Last played"),
                          QStringLiteral("Highest")};
    for (const int level : report_levels) {
        header << (level == -1 ? QStringLiteral("IQ") : QStringLiteral("L%1").arg(level));
    }
    std::vector<QStringList> rows;
    for (const std::size_t i : chosen) {
        const PupilReport& p = report.pupils[i];
        QStringList row = {text_of(p.name), QString::number(p.games),
                           QString::fromLatin1(iso_date(p.first_played).c_str()),
                           QString::fromLatin1(iso_date(p.last_played).c_str()),
                           p.highest_level == 0 ? QString() : QString::number(p.highest_level)};
        for (const int level : report_levels) {
            const auto& f = p.at_level(level);
            // A dash marks a level not played, which keeps it apart from an average of 0.
            row << (f ? QString::number(f->average_last_10) : QStringLiteral("\u2013"));
        }
        rows.push_back(row);
    }
    // Five shares for the fixed columns, then one for each report level, in step with the header
    // and the rows built above.
    std::vector<double> shares = {4.2, 1.3, 2.2, 2.2, 1.4};
    shares.insert(shares.end(), report_level_count, 1.0);
    ok = ok && page.table(header, rows, shares, 8.5);
    page.skip(12);
    // The chart takes 180 of these 190 points; the rest is the gap beneath it.
    ok = ok && page.room_for(190 * page.scale());
    if (ok) {
        paint_class_chart(painter, page.block(180), pupils_reaching(report, chosen),
                          static_cast<int>(chosen.size()), page.scale());
        page.skip(190);
    }

    for (const std::size_t i : chosen) {
        if (!ok) {
            break;
        }
        const PupilReport& p = report.pupils[i];
        std::vector<QStringList> level_rows;
        for (const auto& f : p.levels) {
            if (f) {
                level_rows.push_back({text_of(level_caption(f->level)), QString::number(f->games),
                                      QString::number(f->best), QString::number(f->average_last_10),
                                      text_of(f->rank_name)});
            }
        }
        // A pupil's part stays on one page where it can.
        const double needed =
            (60 + 16 * static_cast<double>(level_rows.size()) + 185) * page.scale();
        // An estimate: 60 points for name, details and table header, 16 for each level row and 185
        // for the chart, so 293 points with three levels. If it falls short, the checks of the
        // single steps below still break the page.
        ok = page.room_for(needed);
        page.skip(6);
        ok = ok && page.text(text_of(p.name), 13, true);
        QString about = QStringLiteral("%1 games and tests from %2 to %3")
                            .arg(p.games)
                            .arg(QString::fromLatin1(iso_date(p.first_played).c_str()),
                                 QString::fromLatin1(iso_date(p.last_played).c_str()));
        about += p.highest_level == 0 ? QStringLiteral("; IQ tests only")
                                      : QStringLiteral("; highest level %1").arg(p.highest_level);
        if (p.spellings.size() > 1) {
            QStringList others;
            // Starts at 1 because the first spelling is the name already printed as the heading.
            for (std::size_t s = 1; s < p.spellings.size(); ++s) {
                others << QStringLiteral("\u201c%1\u201d").arg(text_of(p.spellings[s]));
            }
            about += QStringLiteral("; also stored as %1").arg(others.join(QStringLiteral(", ")));
        }
        ok = ok && page.text(about + QLatin1Char('.'), 9);
        page.skip(3);
        ok = ok && page.table({QStringLiteral("Level"), QStringLiteral("Games"),
                               QStringLiteral("Best score"),
                               QStringLiteral("Average of the last 10"), QStringLiteral("Rank")},
                              level_rows, {2, 1, 1.3, 2, 3}, 8.5);
        page.skip(8);
        ok = ok && page.room_for(175 * page.scale());
        if (ok) {
            paint_score_chart(painter, page.block(170), p, page.scale());
            page.skip(178);
        }
    }
    // What the figures leave out, line by line, for whoever mends the file.
    if (ok && report.left_out() > 0) {
        // Under the same condition as the summary on the first page, so a reader sent on by that
        // line finds the details here.
        page.skip(10);
        ok = page.text(QStringLiteral("Left out of the figures"), 11, true);
        for (const std::string& line : left_out_details(report)) {
            ok = ok && page.text(text_of(line), 8);
        }
    }
    // end() stands first so that it runs even after a failure; the result is true only if both the
    // layout and the closing of the device succeeded.
    return painter.end() && ok;
}

QString write_report_pdf(const QString& path, const ClassReport& report,
                         const std::vector<std::size_t>& chosen, const ReportHeading& heading) {
    // Whole or not at all: the PDF is written beside the file and then renamed over it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("The file %1 could not be written: %2.")
            .arg(path, file.errorString());
    }
    {
        // The block ends the writer's life before commit, so nothing is still attached to the file
        // when it is put in place.
        QPdfWriter pdf(&file);
        pdf.setTitle(QString::fromLatin1(report_window_title));
        pdf.setCreator(QStringLiteral("Tallaroo"));
        pdf.setResolution(300);
        const bool american = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        // Must be set before painting starts, since PageWriter takes its page size from the layout
        // once, at construction.
        pdf.setPageLayout(QPageLayout(QPageSize(american ? QPageSize::Letter : QPageSize::A4),
                                      QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        if (!paint_report(pdf, report, chosen, heading)) {
            // The temporary file is given up, and a report already at this path stays as it was.
            file.cancelWriting();
            return QStringLiteral("The report could not be laid out as a PDF.");
        }
    }
    // Errors from earlier writes, such as a full disk, also surface here; until this succeeds the
    // path keeps its old content.
    if (!file.commit()) {
        return QStringLiteral("The file %1 could not be written: %2.")
            .arg(path, file.errorString());
    }
    return {};
}

} // namespace tallaroo
