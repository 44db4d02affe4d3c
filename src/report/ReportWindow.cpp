/*
 * Shows the class report in a window: a table of pupils with check marks, a chart of the current
 * pupil, a chart of the chosen pupils, and commands that print, export or change the score
 * history. The window owns the report; the table model and the pupil chart only point into it, so
 * a reload detaches them before the report is replaced. A sorting proxy stands between model and
 * table, and rows are mapped back through it before they index the report. The check marks decide
 * what is printed and exported, while the current row decides whom renaming and removing apply to.
 * Both of those rewrite the history file and then read it again, so the table shows what the file
 * holds.
 */
#include "ReportWindow.h"

#include "ReportCsv.h"
#include "ReportTexts.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/QtCp1252.h"
#include "platform/Settings.h"
#include "scores/HistoryRewrite.h"
#include "scores/SignIn.h"
#include "ui/Accessibility.h"
#include "ui/FocusFrameStyle.h"
#include "ui/WindowFit.h"
#include "ui/WindowScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace tallaroo {

namespace {

QString text_of(const std::string& cp1252) {
    return from_cp1252(cp1252);
}

// The message boxes take UTF-8, while the texts of the report are CP-1252; labels and table cells
// go through text_of() instead.
std::string utf8_of(const std::string& cp1252) {
    return cp1252_to_utf8(cp1252);
}

QString quoted(const std::string& cp1252) {
    return QStringLiteral("\u201c%1\u201d").arg(text_of(cp1252));
}

// Zero padding keeps the width fixed, as in 2024-03-05, so files named by day also sort by day.
std::string day_text(const Date& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

constexpr const char* report_zoom_key = "report/zoom";
// Text and charts at four times their size fill a projected screen; more only hides the table.
constexpr double largest_report_zoom = 4.0;

QPushButton* new_button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// ---- the table -------------------------------------------------------------------------

PupilTableModel::PupilTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Keeps the pointer, not a copy: the caller must hold the report alive until the next call. The
// resize gives one mark per pupil, with missing marks set to chosen and surplus ones dropped,
// because data() indexes the marks by row without a check. The signal comes after the reset, so
// its listeners already see the new rows.
void PupilTableModel::set_report(const ClassReport* report, std::vector<bool> chosen) {
    beginResetModel();
    report_ = report;
    chosen_ = std::move(chosen);
    chosen_.resize(report_ == nullptr ? 0 : report_->pupils.size(), true);
    endResetModel();
    emit chosen_changed();
}

void PupilTableModel::choose_all(bool chosen) {
    std::fill(chosen_.begin(), chosen_.end(), chosen);
    // Without rows there is no last index to name, since the row would be -1; the signal below is
    // still sent.
    if (!chosen_.empty()) {
        emit dataChanged(index(0, 0), index(static_cast<int>(chosen_.size()) - 1, 0),
                         {Qt::CheckStateRole, Qt::AccessibleTextRole});
    }
    emit chosen_changed();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int PupilTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || report_ == nullptr ? 0 : static_cast<int>(report_->pupils.size());
}

int PupilTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(report_columns().size());
}

// Answers for one cell of the report, where row and column index the pupils and report_columns()
// directly. These are the model's own rows, not the sorted ones on the screen.
QVariant PupilTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || report_ == nullptr) {
        return {};
    }
    const PupilReport& pupil = report_->pupils[static_cast<std::size_t>(index.row())];
    const ReportColumn& column = report_columns()[static_cast<std::size_t>(index.column())];
    const bool chosen = chosen_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text_of(cell_text(pupil, column));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        QString spoken = text_of(cell_spoken_text(pupil, column));
        // The check mark is a separate role, so the spoken text of the name carries it in words:
        // "Pupil Ada, chosen".
        if (column.kind == ColumnKind::Pupil) {
            spoken += chosen ? QStringLiteral(", chosen") : QStringLiteral(", not chosen");
        }
        return spoken;
    }
    // The role the proxy sorts by. Names are case-folded so that "ada" and "Ada" stand together;
    // the other columns give numbers. choose_current_row() finds a pupil by this same folded name.
    case Qt::UserRole:
        if (column.kind == ColumnKind::Pupil) {
            return text_of(pupil.name).toCaseFolded();
        }
        return QVariant::fromValue(cell_sort_value(pupil, column));
    case Qt::CheckStateRole:
        if (column.kind == ColumnKind::Pupil) {
            return chosen ? Qt::Checked : Qt::Unchecked;
        }
        // An empty value means no check box; a state returned here would draw one in every column.
        return {};
    case Qt::TextAlignmentRole:
        // Names and ranks are words and read from the left; figures and dates line up at the
        // right.
        return column.kind == ColumnKind::Pupil || column.kind == ColumnKind::LevelRank
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PupilTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and columns outside the list go to the base class, so the index below is always
    // in range.
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(report_columns().size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const ReportColumn& column = report_columns()[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        return text_of(column.header);
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        return text_of(column.full_name);
    }
    return {};
}

// The check mark belongs to the name column, the one column for which data() gives a check state.
Qt::ItemFlags PupilTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

// Ticking a box arrives here through the proxy, with the index already mapped to the model's own
// row. Only the check mark can be changed; names change through the history file.
bool PupilTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) {
        return false;
    }
    chosen_[static_cast<std::size_t>(index.row())] =
        static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    // The first signal redraws the cell, the second has the window count the chosen pupils again.
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::AccessibleTextRole});
    emit chosen_changed();
    return true;
}

// ---- the charts ------------------------------------------------------------------------

ReportChartView::ReportChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(260, 200);
    setFocusPolicy(Qt::TabFocus); // so a screen reader's user reaches its description
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ReportChartView::sizeHint() const {
    return QSize(420, 260) * zoom_;
}

// The minimum grows with the zoom, so enlarged text keeps its room: at 2 it is 520 x 400.
// updateGeometry() tells the layout that the size hint has changed, and update() repaints.
void ReportChartView::set_zoom(double zoom) {
    zoom_ = zoom;
    setMinimumSize(QSize(260, 200) * zoom_);
    updateGeometry();
    update();
}

// Keeps the pointer for painting later, so this must be called again, with null or a new pupil,
// before the report it points into is replaced.
void ReportChartView::show_pupil(const PupilReport* pupil) {
    pupil_ = pupil;
    class_chart_ = false;
    if (pupil == nullptr) {
        setAccessibleName(QStringLiteral("Scores of the chosen pupil"));
        // This sentence is also what paintEvent() draws in place of a chart.
        setAccessibleDescription(QStringLiteral("No pupil is chosen in the table."));
    } else {
        setAccessibleName(text_of(score_chart_title(*pupil)));
        setAccessibleDescription(text_of(score_chart_text(*pupil)));
    }
    setToolTip(accessibleDescription());
    update();
}

// The counts are copied, so unlike a pupil's chart this one does not depend on the report staying
// in place.
void ReportChartView::show_class(const std::array<int, report_level_count>& reaching, int pupils) {
    class_chart_ = true;
    reaching_ = reaching;
    pupils_ = pupils;
    setAccessibleName(QString::fromLatin1(class_chart_title));
    setAccessibleDescription(text_of(class_chart_text(reaching)));
    setToolTip(accessibleDescription());
    update();
}

// Paints whichever chart was set last, with the same functions that serve the printed pages.
void ReportChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Device pixels per point, enlarged by the zoom: a screen of 96 dpi gives 96 / 72 = 1.33, and
    // at a zoom of 1.5 the scale is 2.
    const double scale = logicalDpiY() / 72.0 * zoom_;
    const QRectF area = QRectF(rect()).adjusted(8 * zoom_, 6 * zoom_, -8 * zoom_, -4 * zoom_);
    if (class_chart_) {
        paint_class_chart(painter, area, reaching_, pupils_, scale);
    } else if (pupil_ != nullptr) {
        paint_score_chart(painter, area, *pupil_, scale);
    } else {
        painter.drawText(area, Qt::AlignCenter, accessibleDescription());
    }
    // Drawn last so that the chart does not cover it; it shows a keyboard user which chart has the
    // focus.
    if (hasFocus()) {
        FocusFrameStyle::draw_focus_frame(&painter, rect(), this);
    }
}

// ---- the window ------------------------------------------------------------------------

ReportWindow::ReportWindow(ReportServices services, std::string history_file, QWidget* parent)
    : QWidget(parent), services_(services), history_file_(std::move(history_file)) {
    setObjectName(QStringLiteral("class_report_form"));
    setWindowTitle(QString::fromLatin1(report_window_title));
    install_accessibility();

    history_label_ = new QLabel(this);
    history_label_->setObjectName(QStringLiteral("history_label"));
    history_label_->setWordWrap(true);
    // Plain text keeps a file name that contains markup characters from being read as rich text.
    history_label_->setTextFormat(Qt::PlainText);
    history_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Made in the order the keyboard goes through them, top to bottom.
    auto* open = new_button(QStringLiteral("&Open folder..."), "open_folder_command", this);
    auto* read_again = new_button(QStringLiteral("Read a&gain"), "reload_command", this);
    read_again->setToolTip(QStringLiteral("Reads the score history again, with the games saved "
                                          "since (F5)"));
    left_out_label_ = new QLabel(this);
    left_out_label_->setObjectName(QStringLiteral("left_out_label"));
    left_out_label_->setWordWrap(true);
    left_out_label_->setTextFormat(Qt::PlainText);
    left_out_button_ =
        new_button(QStringLiteral("Show the lines left out..."), "left_out_command", this);

    auto* sort_label = new QLabel(QStringLiteral("&Sort by:"), this);
    sort_combo_ = new QComboBox(this);
    sort_combo_->setObjectName(QStringLiteral("sort_column_combo"));
    sort_combo_->setAccessibleName(QStringLiteral("Sort by"));
    // The items follow report_columns(), so the position in the list is the column number that
    // sort_by() takes.
    for (const ReportColumn& column : report_columns()) {
        sort_combo_->addItem(text_of(column.full_name));
    }
    // Sends the label's Alt+S to the list, since a label cannot take the focus itself.
    sort_label->setBuddy(sort_combo_);
    descending_ = new QCheckBox(QStringLiteral("&Highest first"), this);
    descending_->setObjectName(QStringLiteral("descending_check"));
    auto* all = new_button(QStringLiteral("Choose &all"), "choose_all_command", this);
    auto* none = new_button(QStringLiteral("Choose &none"), "choose_none_command", this);

    model_ = new PupilTableModel(this);
    // The proxy orders the rows without moving anything in the report. A row number of the table
    // is therefore not an index into the pupils until mapToSource() has translated it.
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // Sorting by the displayed text would put a score of 112 before 75.
    sorted_->setSortRole(Qt::UserRole);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("pupil_table"));
    table_->setAccessibleName(QStringLiteral("Pupils"));
    table_->setAccessibleDescription(QStringLiteral(
        "One row per pupil. Space on a pupil's name chooses or leaves out the pupil."));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops typing from opening an editor in a cell; the check marks still work, as they do not
    // need one.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Tab then leaves the table for the next control instead of walking through every cell; the
    // arrow keys move inside it.
    table_->setTabKeyNavigation(false);
    // Lets eventFilter() see the table's keys before the table does.
    table_->installEventFilter(this);

    pupil_chart_ = new ReportChartView(this);
    pupil_chart_->setObjectName(QStringLiteral("pupil_chart"));
    class_chart_ = new ReportChartView(this);
    class_chart_->setObjectName(QStringLiteral("class_chart"));

    auto* print = new_button(QStringLiteral("&Print..."), "print_command", this);
    auto* pdf = new_button(QStringLiteral("Save as P&DF..."), "save_pdf_command", this);
    auto* csv = new_button(QStringLiteral("Save as &CSV..."), "save_csv_command", this);
    rename_button_ = new_button(QStringLiteral("&Rename or merge..."), "rename_command", this);
    remove_button_ = new_button(QStringLiteral("Re&move pupil..."), "remove_command", this);
    auto* close_button = new_button(QStringLiteral("Close"), "close_command", this);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("status_label"));
    status->setTextFormat(Qt::PlainText);
    announce_changes(status);

    auto* layout = new QVBoxLayout(this);
    auto* history_row = new QHBoxLayout;
    history_row->addWidget(history_label_, 1);
    history_row->addWidget(read_again);
    history_row->addWidget(open);
    layout->addLayout(history_row);
    auto* left_out_row = new QHBoxLayout;
    left_out_row->addWidget(left_out_label_, 1);
    left_out_row->addWidget(left_out_button_);
    layout->addLayout(left_out_row);
    auto* sort_row = new QHBoxLayout;
    sort_row->addWidget(sort_label);
    sort_row->addWidget(sort_combo_);
    sort_row->addWidget(descending_);
    sort_row->addStretch(1);
    sort_row->addWidget(all);
    sort_row->addWidget(none);
    layout->addLayout(sort_row);
    layout->addWidget(table_, 1);
    auto* charts = new QHBoxLayout;
    charts->addWidget(pupil_chart_, 3);
    charts->addWidget(class_chart_, 2);
    layout->addLayout(charts, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {print, pdf, csv, rename_button_, remove_button_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);
    layout->addWidget(status);

    // The label is a child of the window, so the pointer held in this function stays good for as
    // long as the window's own methods can call it.
    const auto say = [status](const QString& text) { status->setText(text); };
    connect(left_out_button_, &QPushButton::clicked, this, &ReportWindow::show_left_out);
    connect(all, &QPushButton::clicked, this, [this] { model_->choose_all(true); });
    connect(none, &QPushButton::clicked, this, [this] { model_->choose_all(false); });
    // activated comes only from a person's choice, not from setCurrentIndex(), so following a
    // header click does not start another sort.
    connect(sort_combo_, &QComboBox::activated, this, [this](int column) {
        sort_by(column, descending_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(descending_, &QCheckBox::toggled, this, [this](bool on) {
        sort_by(sort_combo_->currentIndex(), on ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // A click on a column's header sorts too; the controls follow it.
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                // Without the blocks, setting the check box would emit toggled and sort the table
                // a second time from inside the first sort's signal.
                const QSignalBlocker block_combo(sort_combo_);
                const QSignalBlocker block_check(descending_);
                sort_combo_->setCurrentIndex(column);
                descending_->setChecked(order == Qt::DescendingOrder);
            });
    connect(model_, &PupilTableModel::chosen_changed, this, &ReportWindow::refresh_charts);
    // setModel() gives the table a new selection model, so this connection has to be made after
    // it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReportWindow::refresh_charts);
    connect(open, &QPushButton::clicked, this, &ReportWindow::open_folder);
    connect(read_again, &QPushButton::clicked, this, &ReportWindow::reload);
    auto* reload_key = new QShortcut(QKeySequence::Refresh, this);
    connect(reload_key, &QShortcut::activated, this, &ReportWindow::reload);
    connect(print, &QPushButton::clicked, this, &ReportWindow::print_report);
    connect(pdf, &QPushButton::clicked, this, &ReportWindow::save_pdf);
    connect(csv, &QPushButton::clicked, this, &ReportWindow::save_csv);
    connect(rename_button_, &QPushButton::clicked, this, &ReportWindow::rename_pupil);
    connect(remove_button_, &QPushButton::clicked, this, &ReportWindow::remove_pupil);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    auto* print_key = new QShortcut(QKeySequence::Print, this);
    connect(print_key, &QShortcut::activated, this, &ReportWindow::print_report);
    auto* close_key = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close_key, &QShortcut::activated, this, &QWidget::close);
    add_zoom_keys(
        this, [this] { set_zoom(zoom_in(zoom_, largest_report_zoom)); },
        [this] { set_zoom(zoom_out(zoom_)); }, [this] { set_zoom(opening_factor(this)); });
    // The exclusive or flips the full-screen bit alone, so a maximized window is still maximized
    // when it comes back.
    add_full_screen_key(this, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    status_ = say;

    // Loading comes after the connections, so its signals reach the charts. It picks a current row
    // before the order by name is set, and sorting carries that row along with its pupil; choosing
    // again puts the start at the top row.
    reload();
    sort_by(0, Qt::AscendingOrder);
    choose_current_row({});
    refresh_charts();
    // The unscaled fonts are noted before the first zoom. Each later zoom starts from them, so
    // going up and down does not pile one factor on another.
    designed_font_ = font();
    // The header has a font of its own from the desktop's theme, which a window's font does
    // not reach.
    designed_header_font_ = table_->horizontalHeader()->font();
    // A missing or unreadable setting falls back to the factor fitted to the window, and a kept
    // value above the limit opens at 4. The opening zoom is applied without being saved, so only a
    // zoom the user picks is stored.
    const std::optional<std::string> kept = services_.settings.value(report_zoom_key);
    const std::optional<double> chosen = kept ? parse_zoom_setting(*kept) : std::nullopt;
    apply_zoom(chosen ? std::min(*chosen, largest_report_zoom) : opening_factor(this));
    // Roomy where the screen allows, within it where it is small (800 x 600 in many a class).
    const QRect room = screen()->availableGeometry();
    // With 800 x 600 available and a zoom of 1 this gives 780 x 560 instead of 980 x 700; the
    // margins leave some room for the window's frame.
    resize(std::min(static_cast<int>(980 * zoom_), room.width() - 20),
           std::min(static_cast<int>(700 * zoom_), room.height() - 40));
}

// Changes the looks only, without a message or a stored setting, which is why the constructor can
// use it. The header and the charts are told separately because the window's font does not scale
// them.
void ReportWindow::apply_zoom(double zoom) {
    zoom_ = zoom;
    setFont(scaled(designed_font_, zoom_));
    table_->horizontalHeader()->setFont(scaled(designed_header_font_, zoom_));
    pupil_chart_->set_zoom(zoom_);
    class_chart_->set_zoom(zoom_);
}

// The path of the zoom keys: clamps the factor, applies it, stores it for the next opening and
// reports it, so that 1.25 reads "Text at 125 %".
void ReportWindow::set_zoom(double zoom) {
    zoom = std::clamp(zoom, smallest_factor, largest_report_zoom);
    apply_zoom(zoom);
    services_.settings.set_value(report_zoom_key, zoom_setting_text(zoom));
    status_(QStringLiteral("Text at %1 %").arg(std::lround(zoom * 100)));
}

// The connection is cut first because set_report() emits chosen_changed, which would otherwise
// refresh the charts of a window that is being taken down.
ReportWindow::~ReportWindow() {
    // The table outlives the report it shows while the base class deletes the children.
    model_->disconnect(this);
    // The members, the report among them, are destroyed before QWidget deletes the table and its
    // model.
    model_->set_report(nullptr, {});
}

// Gives indexes into the report's pupils in the order shown. If the rows show the pupils at 2, 0
// and 1, the result is 2, 0, 1.
std::vector<std::size_t> ReportWindow::table_order() const {
    std::vector<std::size_t> order;
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        order.push_back(
            static_cast<std::size_t>(sorted_->mapToSource(sorted_->index(row, 0)).row()));
    }
    return order;
}

// Follows the table's order, so paper, PDF and CSV list the pupils as they are sorted on the
// screen.
std::vector<std::size_t> ReportWindow::chosen() const {
    std::vector<std::size_t> chosen;
    for (const std::size_t i : table_order()) {
        if (model_->chosen()[i]) {
            chosen.push_back(i);
        }
    }
    return chosen;
}

// Points into the report, so the result is good only until the next reload(); callers that reload
// copy what they need first. Null when no row is current, as in an empty table.
const PupilReport* ReportWindow::current_pupil() const {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) {
        return nullptr;
    }
    return &report_.pupils[static_cast<std::size_t>(sorted_->mapToSource(current).row())];
}

// Reads the history file again and carries the current pupil and the check marks over by name, as
// indexes may mean other pupils afterwards. It also runs when a rewrite has failed, to show the
// file as it stands.
void ReportWindow::reload() {
    const QString current_name =
        current_pupil() == nullptr ? QString() : text_of(current_pupil()->name);
    // The choice of pupils stays with their names across a reload.
    std::vector<std::string> left_out_names;
    for (std::size_t i = 0; i < report_.pupils.size(); ++i) {
        if (!model_->chosen()[i]) {
            left_out_names.push_back(report_.pupils[i].name);
        }
    }
    // This also emits chosen_changed, and refresh_charts() then finds no current row and takes the
    // old pupil away from the chart. Both pointers into the report are gone before the next line
    // overwrites it.
    model_->set_report(nullptr, {}); // the table lets go of the old report first
    report_ = read_class_report(history_file_);
    // Pupils who are new in the file start out chosen.
    std::vector<bool> chosen(report_.pupils.size(), true);
    for (std::size_t i = 0; i < report_.pupils.size(); ++i) {
        for (const std::string& name : left_out_names) {
            // The keys are compared, not the spellings, so a pupil stays left out even when the
            // name is now shown in another spelling with the same key.
            if (name_key(name) == name_key(report_.pupils[i].name)) {
                chosen[i] = false;
            }
        }
    }
    model_->set_report(&report_, chosen);

    const QString file = QString::fromLocal8Bit(history_file_.c_str());
    if (report_.status == FileStatus::Ok) {
        // Passing both texts to one arg() call fills the places in a single pass, so a "%2" inside
        // a file name stays as it is.
        history_label_->setText(
            QStringLiteral("Score history %1: %2.")
                .arg(file, text_of(report_heading(report_, all_pupils(report_)))));
    } else if (report_.status == FileStatus::Missing) {
        history_label_->setText(
            QStringLiteral("No game has been recorded in this folder yet: %1 does not exist.")
                .arg(file));
    } else {
        history_label_->setText(
            QStringLiteral("Tallaroo could not read the score history file %1: %2.")
                .arg(file, QString::fromStdString(describe(report_.status))));
    }
    history_label_->setAccessibleName(history_label_->text());
    left_out_label_->setText(text_of(left_out_summary(report_)));
    left_out_label_->setVisible(report_.left_out() > 0);
    left_out_button_->setVisible(report_.left_out() > 0);
    // The reset left the table without a current row. If the pupil is no longer there, the first
    // row is taken.
    choose_current_row(current_name);
    refresh_charts();
}

// Looks for the name without regard to case, as the sort role holds it folded. An empty or unknown
// name gives the first row, and an empty table is left without a current row.
void ReportWindow::choose_current_row(const QString& name) {
    int row = sorted_->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        if (!name.isEmpty() &&
            sorted_->index(r, 0).data(Qt::UserRole).toString() == name.toCaseFolded()) {
            row = r;
        }
    }
    if (row >= 0) {
        table_->setCurrentIndex(sorted_->index(row, 0));
    }
}

// Brings both charts and the two pupil buttons in line with the table. It runs after a change of
// the current row, of a check mark or of the report itself, and is harmless to repeat.
void ReportWindow::refresh_charts() {
    const PupilReport* pupil = current_pupil();
    pupil_chart_->show_pupil(pupil);
    const auto chosen_pupils = chosen();
    class_chart_->show_class(pupils_reaching(report_, chosen_pupils),
                             static_cast<int>(chosen_pupils.size()));
    // Renaming and removing act on the current row, whatever its check mark says.
    rename_button_->setEnabled(pupil != nullptr);
    remove_button_->setEnabled(pupil != nullptr);
}

// Sorting also moves the header's indicator, and the list and check box follow that signal, so
// callers need not set them.
void ReportWindow::sort_by(int column, Qt::SortOrder order) {
    table_->sortByColumn(column, order);
    refresh_charts();
}

ReportHeading ReportWindow::heading() const {
    return {QString::fromLocal8Bit(history_file_.c_str()),
            QString::fromStdString(day_text(services_.clock.today()))};
}

// Proposes a name such as class-report-2024-03-05.pdf in the documents folder, or in the home
// folder when the system names none or the named one does not exist.
QString ReportWindow::suggested_file(const QString& extension) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(
        QStringLiteral("class-report-%1.%2")
            .arg(QString::fromStdString(day_text(services_.clock.today())), extension));
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // The table keeps Escape for itself; there it closes the report, as everywhere else.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        // True ends the key's way here, so the table does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The text must already be UTF-8; texts from the report pass through utf8_of() first.
void ReportWindow::tell(const std::string& utf8_text, const char* title, MessageIcon icon) {
    services_.messages.show(utf8_text, title, icon, MessageButtons::Ok, MessageAnswer::Ok);
}

void ReportWindow::print_report() {
    const auto pupils = chosen();
    if (pupils.empty()) {
        tell("Choose at least one pupil in the table to print.", "Print", MessageIcon::Information);
        return;
    }
    // The printer service calls the function with the device it has set up, and the function's
    // result tells it whether the pages were accepted. The pupils were gathered beforehand, so the
    // pages and the message below speak of the same ones.
    const auto outcome = services_.printer.print(
        this, QString::fromLatin1(report_window_title), [&](QPagedPaintDevice& device) {
            return paint_report(device, report_, pupils, heading());
        });
    // A cancelled dialog matches neither case and passes without a message.
    if (outcome == ReportPrinter::Outcome::Failed) {
        tell("The report could not be printed: the printer refused the pages.", "Print",
             MessageIcon::Warning);
    } else if (outcome == ReportPrinter::Outcome::Printed) {
        status_(QStringLiteral("The report of %1 went to the printer.")
                    .arg(text_of(report_heading(report_, pupils))));
    }
}

void ReportWindow::save_pdf() {
    const auto pupils = chosen();
    auto path = services_.dialogs.save_file_name(
        this, QStringLiteral("Save the Class Report as PDF"), suggested_file(QStringLiteral("pdf")),
        QStringLiteral("PDF documents (*.pdf)"));
    if (!path) {
        return;
    }
    // Only a name without any ending gets one: "spring" becomes "spring.pdf", while "spring.old"
    // is kept as typed.
    if (QFileInfo(*path).suffix().isEmpty()) {
        *path += QStringLiteral(".pdf");
    }
    const QString problem = write_report_pdf(*path, report_, pupils, heading());
    // An empty text means success; otherwise it is the explanation to show.
    if (!problem.isEmpty()) {
        tell(problem.toStdString(), "Save as PDF", MessageIcon::Warning);
        return;
    }
    status_(QStringLiteral("Saved the report of %1 as %2.")
                .arg(text_of(report_heading(report_, pupils)), *path));
}

void ReportWindow::save_csv() {
    const auto pupils = chosen();
    auto path = services_.dialogs.save_file_name(
        this, QStringLiteral("Save the Class Report as CSV"), suggested_file(QStringLiteral("csv")),
        QStringLiteral("CSV spreadsheets (*.csv)"));
    if (!path) {
        return;
    }
    if (QFileInfo(*path).suffix().isEmpty()) {
        *path += QStringLiteral(".csv");
    }
    // save_file() takes the path as bytes, so it is encoded the way the system names files. As
    // with the PDF, an empty answer means that the file was written.
    const std::string problem =
        save_file(QFile::encodeName(*path).toStdString(), class_report_csv(report_, pupils));
    if (!problem.empty()) {
        tell(problem, "Save as CSV", MessageIcon::Warning);
        return;
    }
    status_(QStringLiteral("Saved the report of %1 as %2.")
                .arg(text_of(report_heading(report_, pupils)), *path));
}

// Gives every record of the current pupil a new name in the history file. If the new name belongs
// to another pupil, the same rewrite merges the two, and only the wording of the question differs.
void ReportWindow::rename_pupil() {
    const PupilReport* pupil = current_pupil();
    if (pupil == nullptr) {
        return;
    }
    const PupilReport chosen_pupil = *pupil; // the report is read again below
    const auto typed = services_.dialogs.new_name(
        this, QStringLiteral("Rename or Merge a Pupil"),
        QStringLiteral("New name for %1 (the name of another pupil merges the two):")
            .arg(quoted(chosen_pupil.name)),
        text_of(chosen_pupil.name));
    if (!typed) {
        return;
    }
    // The history stores CP-1252, so a name with a character outside it yields nothing here and is
    // refused like an empty one.
    const auto new_name = to_cp1252(*typed);
    if (!new_name || new_name->empty() || !name_is_storable(*new_name)) {
        tell(name_unstorable_message, "Rename", MessageIcon::Warning);
        return;
    }
    // Nothing to do only if the pupil has a single spelling and it was typed unchanged. A pupil
    // stored as both "ada" and "Ada" may be given "Ada" again, which brings the records to one
    // spelling.
    if (chosen_pupil.spellings.size() == 1 && chosen_pupil.spellings.front() == *new_name) {
        return;
    }
    const PupilReport* other = nullptr;
    for (const PupilReport& p : report_.pupils) {
        // The pupil's own entry is passed over, so changing "ada" to "Ada" counts as a rename and
        // not as a merge.
        if (p.name != chosen_pupil.name && name_key(p.name) == name_key(*new_name)) {
            other = &p;
        }
    }
    const QString games =
        QStringLiteral("%1 %2")
            .arg(chosen_pupil.games)
            .arg(chosen_pupil.games == 1 ? QStringLiteral("game") : QStringLiteral("games"));
    const QString question =
        other != nullptr
            ? QStringLiteral("Merge %1 into %2?\n\nThe %3 of %1 become games of %4 in the score "
                             "history.")
                  .arg(quoted(chosen_pupil.name), quoted(other->name), games, quoted(*new_name))
            : QStringLiteral("Rename %1 to %2?\n\nThe %3 of %1 are changed in the score history.")
                  .arg(quoted(chosen_pupil.name), quoted(*new_name), games);
    const QString backup =
        QStringLiteral("\n\nA copy of the file as it is now is kept beside it first.");
    // No is the preset answer, and anything but Yes leaves the file untouched.
    if (services_.messages.show((question + backup).toStdString(),
                                other != nullptr ? "Merge Pupils" : "Rename Pupil",
                                MessageIcon::Question, MessageButtons::YesNo,
                                MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    const std::vector<std::string> spellings = chosen_pupil.spellings;
    const std::string target = *new_name;
    // After a merge the row is looked up under the other pupil's present name, after a plain
    // rename under the new one.
    const std::string shown_after = other != nullptr ? other->name : target;
    const RewriteResult result = rewrite_history(
        history_file_,
        [&](std::string_view name) {
            // Stored names are compared exactly with the pupil's known spellings. Names outside
            // that list are kept, so in a merge the other pupil's records are not rewritten.
            for (const std::string& s : spellings) {
                if (s == name) {
                    return NameChange::rename_to(target);
                }
            }
            return NameChange::keep();
        },
        services_.clock.today());
    if (!result.rewritten()) {
        tell(rewrite_failure_message(result, history_file_), "Rename", MessageIcon::Warning);
        // Read again even after a failure, so the table does not go on showing a report that no
        // longer matches the file.
        reload();
        return;
    }
    reload();
    // reload() searched for the old name, which may be gone by now, so the row is chosen once more
    // by the name that remains.
    choose_current_row(text_of(shown_after));
    status_(QStringLiteral("%1 now stands as %2; the old file is kept as %3.")
                .arg(quoted(chosen_pupil.name), quoted(target),
                     QString::fromLocal8Bit(result.backup_file.c_str())));
}

// Drops every record stored under one of the current pupil's spellings, after a question that is
// preset to No. The check marks play no part.
void ReportWindow::remove_pupil() {
    const PupilReport* pupil = current_pupil();
    if (pupil == nullptr) {
        return;
    }
    // Copied because the pupil points into the report, which reload() replaces before the last
    // message uses the name.
    const std::vector<std::string> spellings = pupil->spellings;
    const std::string name = pupil->name;
    const QString question =
        QStringLiteral("Remove %1 and all %2 of their %3 from the score history?\n\nA copy of "
                       "the file as it is now is kept beside it first.")
            .arg(quoted(name))
            .arg(pupil->games)
            .arg(pupil->games == 1 ? QStringLiteral("game") : QStringLiteral("games"));
    if (services_.messages.show(question.toStdString(), "Remove Pupil", MessageIcon::Warning,
                                MessageButtons::YesNo, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    const RewriteResult result = rewrite_history(
        history_file_,
        [&](std::string_view stored) {
            // Only exact matches with the known spellings are removed; every other record is kept.
            for (const std::string& s : spellings) {
                if (s == stored) {
                    return NameChange::remove();
                }
            }
            return NameChange::keep();
        },
        services_.clock.today());
    if (!result.rewritten()) {
        tell(rewrite_failure_message(result, history_file_), "Remove Pupil", MessageIcon::Warning);
        reload();
        return;
    }
    // The removed name is not found again, so the first row becomes the current one.
    reload();
    status_(QStringLiteral("%1 is removed; the old file is kept as %2.")
                .arg(quoted(name), QString::fromLocal8Bit(result.backup_file.c_str())));
}

// Switches the window to the history file of another folder. A folder without such a file is
// accepted too, and the label then says that no game has been recorded there.
void ReportWindow::open_folder() {
    const QString current = QFileInfo(QString::fromLocal8Bit(history_file_.c_str())).absolutePath();
    const auto chosen = services_.dialogs.folder(
        this, QStringLiteral("Open the Score History of a Folder"), current);
    if (!chosen) {
        return;
    }
    history_file_ =
        QFile::encodeName(QDir(*chosen).filePath(QString::fromLatin1(history_file_name)))
            .toStdString();
    reload();
    // reload() would stay on a pupil of the same name in the new folder; another class starts at
    // its first row instead.
    choose_current_row({});
    refresh_charts();
}

// Joins the summary and the detail lines into one message, with an empty line between them. Each
// piece is converted from CP-1252 on its way in.
void ReportWindow::show_left_out() {
    std::string text = utf8_of(left_out_summary(report_)) + "\n";
    for (const std::string& line : left_out_details(report_)) {
        text.append("\n").append(utf8_of(line));
    }
    tell(text, "Lines Left Out", MessageIcon::Information);
}

} // namespace tallaroo

#include "moc_ReportWindow.cpp"
