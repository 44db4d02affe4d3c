#pragma once

#include "ClassReport.h"
#include "ReportPainting.h"
#include "ReportServices.h"
#include "platform/MessageBoxes.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tallaroo {

// The pupils of the report as a table: one row per pupil, the report's columns; the first
// column's check box says whether the pupil is chosen for the charts, printing and saving.
class PupilTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PupilTableModel(QObject* parent = nullptr);
    void set_report(const ClassReport* report, std::vector<bool> chosen);
    const std::vector<bool>& chosen() const { return chosen_; }
    void choose_all(bool chosen);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void chosen_changed();

private:
    const ClassReport* report_ = nullptr;
    std::vector<bool> chosen_;
};

// A chart painted by the report's own code; its accessible name is its title and its
// description says in words what it shows.
class ReportChartView : public QWidget {
    Q_OBJECT
public:
    explicit ReportChartView(QWidget* parent = nullptr);
    void show_pupil(const PupilReport* pupil);
    void show_class(const std::array<int, report_level_count>& reaching, int pupils);
    QSize sizeHint() const override;
    // Draws the chart's text, lines and margins this many times their size.
    void set_zoom(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double zoom_ = 1;
    const PupilReport* pupil_ = nullptr;
    bool class_chart_ = false;
    std::array<int, report_level_count> reaching_{};
    int pupils_ = 0;
};

// The class report's window (class_report_form): the table of pupils, the chart of the
// current pupil and the class chart, and the commands to choose, sort, print, save, rename
// and remove.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(ReportServices services, std::string history_file, QWidget* parent = nullptr);
    ~ReportWindow() override;

    const ClassReport& report() const { return report_; }
    // The chosen pupils (indexes into report().pupils) in the table's order.
    std::vector<std::size_t> chosen() const;
    // The pupil of the table's current row, if any.
    const PupilReport* current_pupil() const;

    void reload();
    void sort_by(int column, Qt::SortOrder order);
    void print_report();
    void save_pdf();
    void save_csv();
    void rename_pupil();
    void remove_pupil();
    void show_left_out();
    // Shows the report of another folder's history (a class's shared play folder).
    void open_folder();
    // The size of the window's text and charts against the interface font, 1 for as designed.
    // Ctrl+Plus, Ctrl+Minus and Ctrl+0 change it, F11 toggles full screen (for a projector);
    // it is kept in the settings. Opens at the game windows' comfortable factor.
    double zoom() const { return zoom_; }
    void set_zoom(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh_charts();
    void choose_current_row(const QString& name);
    std::vector<std::size_t> table_order() const;
    ReportHeading heading() const;
    QString suggested_file(const QString& extension) const;
    void tell(const std::string& utf8_text, const char* title, MessageIcon icon);
    void apply_zoom(double zoom);

    ReportServices services_;
    std::string history_file_;
    QFont designed_font_;
    QFont designed_header_font_;
    double zoom_ = 1;
    ClassReport report_;
    PupilTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QLabel* history_label_;
    QLabel* left_out_label_;
    QPushButton* left_out_button_;
    QComboBox* sort_combo_;
    QCheckBox* descending_;
    QTableView* table_;
    ReportChartView* pupil_chart_;
    ReportChartView* class_chart_;
    QPushButton* rename_button_;
    QPushButton* remove_button_;
    std::function<void(const QString&)> status_; // what the status line says
};

} // namespace tallaroo
