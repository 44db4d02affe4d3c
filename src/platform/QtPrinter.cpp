#include "QtCp1252.h"
#include "QtServices.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace tallaroo {

bool QtPrinter::print_job(const std::string& title, const std::string& text) {
    std::unique_ptr<QPrinter> printer;
    if (pdf_file_.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            return false;
        }
        printer = std::make_unique<QPrinter>(info);
    } else {
        printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf_file_);
    }
    printer->setDocName(from_cp1252(title));
    // The page size is the printer's own; the margins and the font make a printout that
    // reads like a page of a book.
    printer->setPageMargins(
        QMarginsF(print_margin_mm, print_margin_mm, print_margin_mm, print_margin_mm),
        QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(printer.get())) {
        return false;
    }
    painter.setFont(print_font());
    QString body = from_cp1252(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    QStringList lines;
    lines << from_cp1252(title) << QString() << body.split(QChar('\n'));

    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const int line_height = painter.fontMetrics().lineSpacing();
    int y = 0;
    for (const QString& line : lines) {
        // The text comes already broken into lines; one that is still wider than the page
        // (a very long word) goes on below rather than off the edge.
        const QRect needed = line.isEmpty()
                                 ? QRect(0, 0, page.width(), line_height)
                                 : painter.boundingRect(QRect(0, 0, page.width(), page.height()),
                                                        Qt::TextWordWrap, line);
        if (y > 0 && y + needed.height() > page.height()) {
            if (!printer->newPage()) {
                painter.end();
                return false;
            }
            y = 0;
        }
        painter.drawText(QRect(0, y, page.width(), needed.height()), Qt::TextWordWrap, line);
        y += needed.height();
    }
    return painter.end();
}

QFont print_font() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(print_font_points);
    return font;
}

} // namespace tallaroo
