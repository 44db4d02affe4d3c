#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace tallaroo {

class Clock;
class MessageBoxes;
class Settings;

// Where the report asks a person: the printer in the toolkit's print dialog, and names of
// files and pupils in dialogs. Tests give fakes; main() the real ones.
class ReportPrinter {
public:
    enum class Outcome { Printed, Cancelled, Failed };
    virtual ~ReportPrinter() = default;
    // Lets the teacher choose a printer, then has `paint` lay the pages out on it.
    virtual Outcome print(QWidget* parent, const QString& title,
                          const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
};

class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;
    // A file to save to, or nothing when the teacher cancels. filter: "CSV files (*.csv)".
    virtual std::optional<QString> save_file_name(QWidget* parent, const QString& caption,
                                                  const QString& suggested,
                                                  const QString& filter) = 0;
    // A new name for a pupil, or nothing when the teacher cancels.
    virtual std::optional<QString> new_name(QWidget* parent, const QString& caption,
                                            const QString& label, const QString& current) = 0;
    // A folder (a class's play folder), or nothing when the teacher cancels.
    virtual std::optional<QString> folder(QWidget* parent, const QString& caption,
                                          const QString& start) = 0;
};

struct ReportServices {
    Clock& clock;
    MessageBoxes& messages;
    ReportPrinter& printer;
    ReportDialogs& dialogs;
    Settings& settings; // the window's text size is kept there
};

// The real ones: QPrintDialog, QFileDialog and QInputDialog.
class QtReportPrinter : public ReportPrinter {
public:
    Outcome print(QWidget* parent, const QString& title,
                  const std::function<bool(QPagedPaintDevice&)>& paint) override;
};

class QtReportDialogs : public ReportDialogs {
public:
    std::optional<QString> save_file_name(QWidget* parent, const QString& caption,
                                          const QString& suggested, const QString& filter) override;
    std::optional<QString> new_name(QWidget* parent, const QString& caption, const QString& label,
                                    const QString& current) override;
    std::optional<QString> folder(QWidget* parent, const QString& caption,
                                  const QString& start) override;
};

} // namespace tallaroo
