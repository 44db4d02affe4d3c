// The class report's window as real widgets: what each cell and chart says, choosing and
// sorting pupils by keyboard, printing through a fake printer, saving, and renaming, merging
// and removing pupils with their confirmations.
#include "report/ReportWindow.h"

#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using testing::FakeClock;
using testing::FakeMessageBoxes;
using testing::TempFolder;
namespace fs = std::filesystem;

// Stands in for the print dialog and the printer. A test sets answer before it clicks, then reads
// jobs and pages afterwards.
class FakeReportPrinter : public ReportPrinter {
public:
    // Anything but Printed is returned before paint is called, so pages keeps the count of the
    // last job that was laid out.
    Outcome answer = Outcome::Printed;
    int pages = 0;
    // Counts every call, including cancelled and failed ones, so zero proves that the window never
    // reached the printer.
    int jobs = 0;
    Outcome print(QWidget*, const QString&,
                  const std::function<bool(QPagedPaintDevice&)>& paint) override {
        ++jobs;
        if (answer != Outcome::Printed) {
            return answer;
        }
        // The pages are laid out for real, on a PDF in memory.
        QByteArray bytes;
        // The buffer writes straight into bytes, and both are declared before the writer so that
        // they outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        if (!paint(pdf)) {
            return Outcome::Failed;
        }
        // The line end belongs to the search text: it keeps the page tree's "/Type /Pages" entry
        // from being counted as one more page. Either kind of line end is accepted.
        pages = static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"));
        return Outcome::Printed;
    }
};

// Answers the file, folder and name dialogs from queues, one entry per call in the order the test
// put them. A nullopt entry plays a cancelled dialog, and so does an empty queue, so a dialog the
// test did not expect changes nothing.
class FakeReportDialogs : public ReportDialogs {
public:
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QString>> names;
    std::deque<std::optional<QString>> folders;
    // The name offered in the latest save dialog, kept so that a test can check it even when the
    // answer is a different path.
    QString suggested;
    std::optional<QString> save_file_name(QWidget*, const QString&, const QString& offered,
                                          const QString&) override {
        suggested = offered;
        // The answer is copied out before the pop, since pop_front destroys the entry that front
        // refers to.
        auto answer = files.empty() ? std::nullopt : files.front();
        if (!files.empty()) {
            files.pop_front();
        }
        return answer;
    }
    std::optional<QString> folder(QWidget*, const QString&, const QString&) override {
        auto answer = folders.empty() ? std::nullopt : folders.front();
        if (!folders.empty()) {
            folders.pop_front();
        }
        return answer;
    }
    std::optional<QString> new_name(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        auto answer = names.empty() ? std::nullopt : names.front();
        if (!names.empty()) {
            names.pop_front();
        }
        return answer;
    }
};

// Five records but four pupils: "Ben Cole" and "ben cole" differ only in case and count as one,
// while "Ada P" and "Ada Park" stay apart until a test merges them. Ben's second record is the
// only one with level -1, which the charts count as an IQ test.
const std::string class_history = "\"Ada Park\",\"09-01-2026\",1,0,80\r\n"
                                  "\"Ada P\",\"09-02-2026\",1,0,90\r\n"
                                  "\"Ben Cole\",\"09-02-2026\",4,0,115\r\n"
                                  "\"ben cole\",\"09-03-2026\",-1,0,60\r\n"
                                  "\"Cy, the Kid\",\"09-04-2026\",2,0,101\r\n";

// A window on a temporary folder with all its services faked. The window is declared last, so it
// is destroyed first, while the fakes handed to it still exist.
struct Fixture {
    TempFolder folder;
    FakeClock clock;
    FakeMessageBoxes messages;
    FakeReportPrinter printer;
    FakeReportDialogs dialogs;
    testing::FakeSettings settings;
    std::unique_ptr<ReportWindow> window;

    explicit Fixture(const std::string& history = class_history) {
        // The date has to be fixed before anything is saved: it turns up in the offered file name,
        // 2026-12-20, and in the backup names, 20261220.
        clock.date = Date{2026, 12, 20};
        folder.write("tallaroo.txt", history);
        open();
    }
    // Builds a fresh window on the same folder and settings, as a second start would. The previous
    // window is destroyed here, so widget pointers found before the call must be looked up again.
    void open() {
        window = std::make_unique<ReportWindow>(
            ReportServices{clock, messages, printer, dialogs, settings},
            (folder.path() / "tallaroo.txt").string());
        // Without show, isVisible would be false for every child, and the checks on labels and
        // buttons rely on it.
        window->show();
    }
    // Finds a widget by object name and type; a base type such as QWidget matches too, which is
    // how the charts are found. ASSERT cannot be used in a function that returns a value, so a
    // miss is reported by name and null is returned.
    template <typename T> T* find(const char* name) const {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTableView* table() const { return find<QTableView>("pupil_table"); }
    std::vector<std::string> chosen_names() const {
        std::vector<std::string> names;
        // chosen() gives indexes into report().pupils, not table rows, so the names must be looked
        // up in the report and not in the model, which sorting rearranges.
        for (const std::size_t i : window->chosen()) {
            names.push_back(window->report().pupils[i].name);
        }
        return names;
    }
    // Sends a real mouse click instead of calling the command, so the button's connection to its
    // action is tested as well.
    void click(const char* button) const {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }
    QString status() const { return find<QLabel>("status_label")->text(); }
};

const std::string cy = "Cy, the Kid"; // a comma the CSV must quote

TEST(ReportWindow, EveryCellAndChartSaysWhatItShows) {
    // The two spellings of Ada make one row with two games. The damaged line stands fourth, which
    // is the line number the message must give at the end of the test.
    Fixture f("\"Ada Park\",\"09-01-2026\",1,0,80\r\n"
              "\"ada park\",\"09-03-2026\",-1,0,60\r\n"
              "\"Ben Cole\",\"09-02-2026\",4,0,115\r\n"
              "damaged\r\n");
    QTableView* table = f.table();
    // Two rows from three readable records. It is an ASSERT because the checks below index rows 0
    // and 1.
    ASSERT_EQ(table->model()->rowCount(), 2);
    // Every cell of the table has a name a screen reader can speak.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString spoken =
                table->model()->index(row, column).data(Qt::AccessibleTextRole).toString();
            EXPECT_FALSE(spoken.isEmpty()) << row << "," << column;
        }
    }
    // All pupils are chosen when the window opens, and the name column says so in words because
    // its check mark cannot be heard.
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
              "Pupil Ada Park, chosen");
    EXPECT_EQ(table->model()->index(0, 1).data(Qt::AccessibleTextRole).toString(),
              "Ada Park, Games played: 2");
    // And Qt's accessible table passes it on.
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "Ada Park, Games played: 2");

    auto* pupil_chart = f.find<QWidget>("pupil_chart");
    auto* class_chart = f.find<QWidget>("class_chart");
    // Nobody has selected a row yet, so this also shows that the first pupil is current as soon as
    // the window opens.
    EXPECT_EQ(pupil_chart->accessibleName(), "Scores of Ada Park, game by game");
    EXPECT_TRUE(pupil_chart->accessibleDescription().startsWith(
        "Scores of Ada Park over 2 games, from 2026-09-01 to 2026-09-03."));
    EXPECT_EQ(class_chart->accessibleName(), "Pupils who reached each level");
    // Ben's single game at level 4 gives the singular "1 pupil", and the semicolon ends the entry
    // so that a longer wording would not match.
    EXPECT_TRUE(class_chart->accessibleDescription().contains("Level 4, 1 pupil;"));

    // Moving to Ben's row shows his chart.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(pupil_chart->accessibleName(), "Scores of Ben Cole, game by game");

    EXPECT_TRUE(f.find<QLabel>("left_out_label")->isVisible());
    EXPECT_EQ(f.find<QLabel>("left_out_label")->text(),
              "1 line could not be read. They are left out of the figures and kept in the file.");
    f.click("left_out_command");
    // The size is asserted first because the next line reads shown[0].
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_NE(f.messages.shown[0].text.find("Line 4: damaged"), std::string::npos);
}

TEST(ReportWindow, ChoosesAndSortsPupilsByKeyboard) {
    Fixture f;
    EXPECT_EQ(f.chosen_names(), (std::vector<std::string>{"Ada P", "Ada Park", "Ben Cole", cy}));
    // Space on the current pupil's name leaves the pupil out of the charts and the files.
    QTableView* table = f.table();
    table->setFocus();
    // Row 2 is Ben Cole in the opening order by name. Column 0 is the one with the check mark, so
    // Space must be pressed there.
    table->setCurrentIndex(table->model()->index(2, 0));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(f.chosen_names(), (std::vector<std::string>{"Ada P", "Ada Park", cy}));
    // Ben's 60 is the only IQ test in the class, so leaving him out brings that count from one to
    // zero.
    EXPECT_TRUE(
        f.find<QWidget>("class_chart")->accessibleDescription().contains("IQ test, 0 pupils"));

    auto* sort = f.find<QComboBox>("sort_column_combo");
    sort->setFocus();
    // Sort by games played, highest first: Ben Cole (left out) would lead.
    QTest::keyClick(sort, Qt::Key_Down);
    EXPECT_EQ(sort->currentText(), "Games played");
    // Space on the focused check box turns descending on, as it would for a user without a mouse.
    QTest::keyClick(f.find<QCheckBox>("descending_check"), Qt::Key_Space);
    // Reads the names from the model afresh at each call, so one helper serves before and after
    // every sort.
    const auto order = [&] {
        std::vector<QString> names;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            names.push_back(table->model()->index(row, 0).data().toString());
        }
        return names;
    };
    // Ben has two games and the others one each, so only the first place is certain. He still
    // leads though he is left out: the choice affects charts and files, not the table.
    EXPECT_EQ(order().front(), "Ben Cole");
    // A click on a header sorts as well, and the controls follow.
    table->sortByColumn(2, Qt::AscendingOrder);
    // Column 2 holds the first day played. Both controls must change, since the combo stood at
    // games played and the box was ticked.
    EXPECT_EQ(sort->currentText(), "First day played");
    EXPECT_FALSE(f.find<QCheckBox>("descending_check")->isChecked());
    // Ada Park played first, on 1 September; Ada P and Ben began on the 2nd and Cy on the 4th.
    EXPECT_EQ(order().front(), "Ada Park");

    f.click("choose_none_command");
    EXPECT_TRUE(f.chosen_names().empty());
    // With nobody chosen the command stops at a message and never opens the print dialog, so jobs
    // stays at zero.
    f.click("print_command");
    EXPECT_EQ(f.printer.jobs, 0);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    f.click("choose_all_command");
    // Ben is back as well: choosing all also undoes the single choice made with Space.
    EXPECT_EQ(f.chosen_names().size(), 4u);

    // Escape closes the report, from the table as well.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Escape);
    // The fixture still owns the window after it closes, so its visibility can be asked.
    EXPECT_FALSE(f.window->isVisible());
}

TEST(ReportWindow, PrintsThroughThePrintDialogAndSavesPdfAndCsv) {
    Fixture f;
    f.click("print_command");
    EXPECT_EQ(f.printer.jobs, 1);
    EXPECT_GE(f.printer.pages, 2); // the class page, then the pupils
    // Counts records, not rows: Ben's IQ test is one of the five.
    EXPECT_EQ(f.status(), "The report of 4 pupils, 5 games and tests went to the printer.");
    f.printer.answer = ReportPrinter::Outcome::Cancelled;
    f.click("print_command");
    // Cancelling is the user's own decision and must not bring up a message, unlike the failure
    // that follows.
    EXPECT_TRUE(f.messages.shown.empty());
    f.printer.answer = ReportPrinter::Outcome::Failed;
    f.click("print_command");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].title, "Print");

    const QString csv = QString::fromStdString((f.folder.path() / "class").string());
    // Two answers for two clicks: the first saves, the second cancels.
    f.dialogs.files = {csv, std::nullopt};
    f.click("save_csv_command");
    // The day comes from the fake clock. Only the end is compared, so a folder may stand in front
    // of the name.
    EXPECT_TRUE(f.dialogs.suggested.endsWith("class-report-2026-12-20.csv"));
    const std::string written = f.folder.read("class.csv"); // the extension is added
    EXPECT_TRUE(written.starts_with("pupil,level,subject,")) << written;
    // Without the quotes the comma in Cy's name would push his level 2 into the next column.
    EXPECT_NE(written.find("\"Cy, the Kid\",2,All States,1,"), std::string::npos) << written;
    EXPECT_TRUE(f.status().endsWith("class.csv.")) << f.status().toStdString();
    f.click("save_csv_command"); // cancelled: nothing happens
    // Still the one message from the failed print, so neither saving nor cancelling added another.
    EXPECT_EQ(f.messages.shown.size(), 1u);

    // The second path lies in a folder that does not exist, which makes the save fail without any
    // fake.
    f.dialogs.files = {QString::fromStdString((f.folder.path() / "class.pdf").string()),
                       QString::fromStdString((f.folder.path() / "no/such/folder.pdf").string())};
    f.click("save_pdf_command");
    // The fake printer is still set to Failed, so a real file here also shows that saving a PDF
    // does not go through the printer.
    EXPECT_TRUE(f.folder.read("class.pdf").starts_with("%PDF-"));
    f.click("save_pdf_command");
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[1].title, "Save as PDF");
}

TEST(ReportWindow, RenamesMergesAndRemovesPupilsOnlyWhenConfirmed) {
    Fixture f;
    QTableView* table = f.table();
    table->setCurrentIndex(table->model()->index(0, 0)); // "Ada P"
    // Guards the rest of the test: if the order of rows changed, the merge would run on the wrong
    // pupil.
    ASSERT_EQ(f.window->current_pupil()->name, "Ada P");

    // Merging "Ada P" into "Ada Park" (typed in another case): asked first; No changes nothing.
    f.dialogs.names = {QString("ada park"), QString("ada park")};
    f.messages.answers = {MessageAnswer::No};
    f.click("rename_command");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].title, "Merge Pupils");
    // No is the default, so pressing Enter without reading cannot merge two pupils.
    EXPECT_EQ(f.messages.shown[0].default_button, MessageAnswer::No);
    // The question names the target as the history shows it, "Ada Park", though "ada park" was
    // typed, so the user sees which pupil is meant.
    EXPECT_NE(f.messages.shown[0].text.find("Merge \u201cAda P\u201d into \u201cAda Park\u201d?"),
              std::string::npos)
        << f.messages.shown[0].text;
    EXPECT_EQ(f.folder.read("tallaroo.txt"), class_history);

    f.messages.answers = {MessageAnswer::Yes};
    f.click("rename_command");
    // The backup holds the bytes from before the merge and carries the clock's date in its name.
    EXPECT_EQ(f.folder.read("tallaroo.txt.bak-20261220"), class_history);
    const std::string merged = f.folder.read("tallaroo.txt");
    // The file gets the name exactly as typed, while date, level and score of the record stay as
    // they were.
    EXPECT_NE(merged.find("\"ada park\",\"09-02-2026\",1,0,90"), std::string::npos) << merged;
    ASSERT_EQ(f.window->report().pupils.size(), 3u);
    // One game from each of the two old names. The merged pupil also stays current, so the user
    // does not lose the place.
    EXPECT_EQ(f.window->current_pupil()->games, 2);
    EXPECT_EQ(f.window->current_pupil()->name, "Ada Park");

    // A name the history cannot store is refused before anything is asked.
    f.dialogs.names = {QString("Ada \"P\"")};
    f.click("rename_command");
    EXPECT_EQ(f.messages.shown.back().title, "Rename");

    // Removing Ben Cole takes both his spellings.
    table->setCurrentIndex(table->model()->index(1, 0));
    // After the merge the rows are Ada Park, Ben Cole and Cy, so row 1 is Ben.
    ASSERT_EQ(f.window->current_pupil()->name, "Ben Cole");
    f.messages.answers = {MessageAnswer::Yes};
    f.click("remove_command");
    EXPECT_EQ(f.messages.shown.back().title, "Remove Pupil");
    EXPECT_EQ(f.window->report().pupils.size(), 2u);
    EXPECT_EQ(f.folder.read("tallaroo.txt").find("en Cole"), std::string::npos);
    // The merge already made a backup today, so this one takes the suffix -2 and the earlier one
    // is kept.
    EXPECT_TRUE(fs::exists(f.folder.path() / "tallaroo.txt.bak-20261220-2"));
    EXPECT_TRUE(f.status().contains("is removed")) << f.status().toStdString();
}

TEST(ReportWindow, NeverRewritesAHistoryItCannotReadWhole) {
    // 30 February is no date, so the added line has the right shape but cannot be read.
    const std::string damaged = class_history + "\"Dee\",\"02-30-2026\",1,0,5\r\n";
    Fixture f(damaged);
    f.table()->setCurrentIndex(f.table()->model()->index(0, 0));
    f.messages.answers = {MessageAnswer::Yes};
    f.click("remove_command");
    // First the confirmation, answered Yes, then the refusal. A rewrite is built from the records
    // that were read, so going on would drop the unreadable line.
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_NE(f.messages.shown[1].text.find("1 line of it could not be read"), std::string::npos);
    EXPECT_EQ(f.folder.read("tallaroo.txt"), damaged);
    // No backup either: the refusal comes before any file is touched.
    EXPECT_FALSE(fs::exists(f.folder.path() / "tallaroo.txt.bak-20261220"));
}

TEST(ReportWindow, OpensTheHistoryOfAClassFolderAndWorksOnIt) {
    Fixture f;
    fs::create_directory(f.folder.path() / "class 4B");
    f.folder.write("class 4B/tallaroo.txt", "\"Zed\",\"09-01-2026\",5,0,118\r\n");
    // The first answer is a cancel, to show that the old history stays open, and the second is the
    // folder itself.
    f.dialogs.folders = {std::nullopt,
                         QString::fromStdString((f.folder.path() / "class 4B").string())};
    f.click("open_folder_command"); // cancelled
    EXPECT_EQ(f.window->report().pupils.size(), 4u);
    f.click("open_folder_command");
    ASSERT_EQ(f.window->report().pupils.size(), 1u);
    EXPECT_TRUE(f.find<QLabel>("history_label")->text().contains("class 4B/tallaroo.txt"));
    EXPECT_EQ(f.find<QWidget>("pupil_chart")->accessibleName(), "Scores of Zed, game by game");
    // Pupils play on while the report is open: reading again shows their games.
    ASSERT_TRUE(append_record("Yan", 1, 0, 90, f.clock.date,
                              (f.folder.path() / "class 4B/tallaroo.txt").string()));
    f.click("reload_command");
    EXPECT_EQ(f.window->report().pupils.size(), 2u);
    EXPECT_EQ(f.window->current_pupil()->name, "Zed"); // the row stays where it was
    // What follows works on that folder's history.
    f.messages.answers = {MessageAnswer::Yes};
    f.click("remove_command");
    // Zed's line is gone and Yan's is left whole, with the clock's day written month first.
    EXPECT_EQ(f.folder.read("class 4B/tallaroo.txt"), "\"Yan\",\"12-20-2026\",1,0,90\r\n");
    EXPECT_TRUE(fs::exists(f.folder.path() / "class 4B/tallaroo.txt.bak-20261220"));
    // The history opened first is untouched, so the window did not keep its old path for
    // rewriting.
    EXPECT_EQ(f.folder.read("tallaroo.txt"), class_history);
}

TEST(ReportWindow, AFolderWithoutHistoryOrWithAFolderInItsPlaceSaysSo) {
    {
        // The fixture always writes a history, so the file is removed and the window opened again.
        // Each case has its own block so that one folder is gone before the next is made.
        Fixture f;
        fs::remove(f.folder.path() / "tallaroo.txt");
        f.open();
        EXPECT_TRUE(
            f.find<QLabel>("history_label")->text().startsWith("No game has been recorded"));
        EXPECT_EQ(f.table()->model()->rowCount(), 0);
        // With no rows there is no current pupil for these commands to work on.
        EXPECT_FALSE(f.find<QPushButton>("rename_command")->isEnabled());
        EXPECT_FALSE(f.find<QPushButton>("remove_command")->isEnabled());
    }
    {
        Fixture f;
        fs::remove(f.folder.path() / "tallaroo.txt");
        // A folder under the history's name exists but cannot be read as a file, which must not be
        // mistaken for a class that has not played yet.
        fs::create_directory(f.folder.path() / "tallaroo.txt");
        f.open();
        EXPECT_TRUE(f.find<QLabel>("history_label")->text().contains("could not read"));
    }
}

// For a projector: the keys size the text and the charts, the size is kept, and a kept size
// that cannot be a zoom opens at the one the game's windows would have.
TEST(ReportWindow, ZoomKeysSizeTextAndChartsAndTheSizeIsKept) {
    Fixture f;
    // The offscreen screen is 800 x 600 unless the run gives it 1920 x 1080.
    const bool full_hd = f.window->screen()->size().width() >= 1920;
    // Checks the guess from the screen against the platform setting, so a run that failed to get
    // its large screen does not pass unnoticed.
    EXPECT_EQ(full_hd, qgetenv("QT_QPA_PLATFORM").contains("1920x1080"));
    const double opening = full_hd ? 1.5 : 1.0;
    EXPECT_DOUBLE_EQ(f.window->zoom(), opening);
    auto* chart = f.find<QWidget>("pupil_chart");
    // Dividing by the opening zoom gives the size at 100 %, and the expected values below are
    // built from it on either screen.
    const double designed_points = f.table()->font().pointSizeF() / opening;
    const double designed_header_points =
        f.table()->horizontalHeader()->font().pointSizeF() / opening;
    const QSize designed_chart = chart->minimumSize() / opening;
    // The keys are the window's shortcuts, which take the active window.
    QApplication::setActiveWindow(f.window.get());

    QTest::keyClick(f.window.get(), Qt::Key_Plus, Qt::ControlModifier);
    // One step up is 0.25 here: 1.0 to 1.25, or 1.5 to 1.75.
    const double up = full_hd ? 1.75 : 1.25;
    EXPECT_DOUBLE_EQ(f.window->zoom(), up);
    EXPECT_NEAR(f.table()->font().pointSizeF(), designed_points * up, 0.01);
    // The header has a font of its own, so it could stay small while the cells grow.
    EXPECT_NEAR(f.table()->horizontalHeader()->font().pointSizeF(), designed_header_points * up,
                0.01);
    EXPECT_EQ(chart->minimumSize(), designed_chart * up);
    EXPECT_EQ(f.settings.value("report/zoom"), full_hd ? "1.75" : "1.25");
    EXPECT_EQ(f.status(),
              full_hd ? QStringLiteral("Text at 175 %") : QStringLiteral("Text at 125 %"));

    QTest::keyClick(f.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(f.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    // Two steps down from 1.25 pass 1.0 and reach 0.9, so the steps below 100 % are smaller; from
    // 1.75 they reach 1.25.
    EXPECT_DOUBLE_EQ(f.window->zoom(), full_hd ? 1.25 : 0.9);
    QTest::keyClick(f.window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f.window->zoom(), opening);

    QTest::keyClick(f.window.get(), Qt::Key_F11);
    EXPECT_TRUE(f.window->windowState() & Qt::WindowFullScreen);
    QTest::keyClick(f.window.get(), Qt::Key_F11);
    EXPECT_FALSE(f.window->windowState() & Qt::WindowFullScreen);

    struct Kept {
        const char* text;
        double opens_at;
    };
    // "6" is taken as a zoom and held to the largest, 4.0, while "99" is too far off to be one and
    // opens at the screen's own size, as text without a number does.
    for (const Kept kept : {Kept{"2", 2.0}, Kept{"6", 4.0}, Kept{"0.75", 0.75},
                            Kept{"huge", opening}, Kept{"99", opening}, Kept{"", opening}}) {
        f.settings.set_value("report/zoom", kept.text);
        // The setting is read when a window opens, so each value needs a new one. The chart found
        // above belonged to the first window and must not be used from here on.
        f.open();
        EXPECT_DOUBLE_EQ(f.window->zoom(), kept.opens_at) << kept.text;
    }
    QApplication::setActiveWindow(nullptr);
    // At twice the size every button still shows its whole caption.
    f.settings.set_value("report/zoom", "2");
    f.open();
    for (const QPushButton* button : f.window->findChildren<QPushButton*>()) {
        // Hidden buttons are skipped, since their width need not come from the layout.
        if (!button->isVisible()) {
            continue;
        }
        // The ampersand marks the shortcut letter and is not drawn, so it must not count towards
        // the caption's width.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')),
                  button->width())
            << button->objectName().toStdString();
    }
}

} // namespace
} // namespace tallaroo
