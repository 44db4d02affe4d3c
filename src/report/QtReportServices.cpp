/*
 * Asks the user, through Qt's modal dialogs, where a report should go or what a name should be.
 * Each method blocks until its dialog closes and hands back the answer; a dismissed dialog is
 * reported apart from a failure, as Cancelled or as an empty optional.
 */
#include "ReportServices.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace tallaroo {

ReportPrinter::Outcome
QtReportPrinter::print(QWidget* parent, const QString& title,
                       const std::function<bool(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // The dialog works on this same printer, so the printer and paper the user picks are what
    // paint then sees.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the Class Report"));
    if (dialog.exec() != QDialog::Accepted) {
        return Outcome::Cancelled;
    }
    return paint(printer) ? Outcome::Printed : Outcome::Failed;
}

std::optional<QString> QtReportDialogs::save_file_name(QWidget* parent, const QString& caption,
                                                       const QString& suggested,
                                                       const QString& filter) {
    const QString name = QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> QtReportDialogs::new_name(QWidget* parent, const QString& caption,
                                                 const QString& label, const QString& current) {
    bool ok = false;
    const QString name =
        QInputDialog::getText(parent, caption, label, QLineEdit::Normal, current, &ok);
    // The flag decides, not the text: accepting an empty field returns an empty string, which the
    // caller must tell from nullopt.
    if (!ok) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> QtReportDialogs::folder(QWidget* parent, const QString& caption,
                                               const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption, start);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

} // namespace tallaroo
