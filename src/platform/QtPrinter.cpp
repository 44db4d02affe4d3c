#include "QtCp1252.h"
#include "QtServices.h"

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

    QPainter painter;
    if (!painter.begin(printer.get())) {
        return false;
    }
    QString body = from_cp1252(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    QStringList lines;
    lines << from_cp1252(title) << QString() << body.split(QChar('\n'));

    const QRect page = painter.viewport();
    const int line_height = painter.fontMetrics().lineSpacing();
    int y = line_height;
    for (const QString& line : lines) {
        if (y > page.height()) {
            if (!printer->newPage()) {
                painter.end();
                return false;
            }
            y = line_height;
        }
        painter.drawText(0, y, line);
        y += line_height;
    }
    return painter.end();
}

} // namespace tallaroo
