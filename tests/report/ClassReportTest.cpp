// The class report's figures over a hand-made class history, checked against numbers worked
// out by hand: four pupils (two of them stored under two spellings), every level, IQ tests,
// damaged lines and a record of a level the game does not have.
#include "report/ClassReport.h"

#include "report/ReportChart.h"
#include "report/ReportCsv.h"
#include "report/ReportTexts.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tallaroo {
namespace {

using testing::fixture_path;

// Each test reads the fixture afresh, so none depends on another; the figures expected below all
// belong to this one file.
ClassReport fixture_report() {
    return read_class_report(fixture_path("report_class_history.txt").string());
}

// What one pupil should show at one level. Level -1 stands for the IQ tests, and the average
// covers at most the last 10 games.
struct Expected {
    int level;
    int games;
    int best;
    int average;
    const char* rank;
};

// Compares the listed levels with the pupil's figures, then makes sure no others are filled in.
// ASSERT_TRUE leaves only this helper when a level is absent; the calling test goes on with its
// next check.
void expect_levels(const PupilReport& pupil, std::initializer_list<Expected> expected) {
    int played = 0;
    for (const Expected& e : expected) {
        const auto& f = pupil.at_level(e.level);
        ASSERT_TRUE(f) << pupil.name << " level " << e.level;
        EXPECT_EQ(f->games, e.games) << pupil.name << " level " << e.level;
        EXPECT_EQ(f->best, e.best) << pupil.name << " level " << e.level;
        EXPECT_EQ(f->average_last_10, e.average) << pupil.name << " level " << e.level;
        EXPECT_EQ(f->rank_name, e.rank) << pupil.name << " level " << e.level;
        ++played;
    }
    // Counts the levels that hold figures, so a level the pupil never played but that got figures
    // anyway fails too.
    int present = 0;
    for (const auto& f : pupil.levels) {
        present += f ? 1 : 0;
    }
    EXPECT_EQ(present, played) << pupil.name;
}

TEST(ClassReport, FiguresOfAHandMadeClassHistory) {
    const ClassReport report = fixture_report();
    ASSERT_EQ(report.status, FileStatus::Ok);
    ASSERT_EQ(report.pupils.size(), 4u);

    // In order of first appearance; spellings that differ only in case are one pupil.
    const PupilReport& ada = report.pupils[0];
    EXPECT_EQ(ada.name, "Ada Park");
    EXPECT_EQ(ada.spellings, (std::vector<std::string>{"Ada Park", "ada park"}));
    // 2 + 3 + 1 games at levels 1 to 3 and 2 IQ tests, from both spellings together.
    EXPECT_EQ(ada.games, 8);
    EXPECT_EQ(iso_date(ada.first_played), "2026-08-30"); // the earliest day, not the first line
    EXPECT_EQ(iso_date(ada.last_played), "2026-09-08");
    EXPECT_EQ(ada.highest_level, 3);
    // Level 2: (95 + 101 + 102) / 3 = 99.3; the IQ test: (60 + 75) / 2 = 67.5, halves to even.
    expect_levels(ada, {{1, 2, 90, 85, "Learner"},
                        {2, 3, 102, 99, "Advanced Learner"},
                        {3, 1, 110, 110, "Geographer"},
                        {-1, 2, 75, 68, "Junior Geographer"}});

    const PupilReport& ben = report.pupils[1];
    EXPECT_EQ(ben.name, "Ben Cole");
    EXPECT_EQ(ben.games, 8); // the level 9 record is left out
    // The highest level is the highest one played, whatever the score: the 79 at level 7 counts.
    EXPECT_EQ(ben.highest_level, 7);
    expect_levels(ben, {{1, 1, 100, 100, "Junior Geographer"},
                        {2, 1, 100, 100, "Junior Geographer"},
                        {3, 2, 102, 102, "Junior Geographer"}, // 101.5 to even
                        {4, 1, 115, 115, "Senior Geographer"},
                        {5, 1, 120, 120, "Master Geographer"},
                        {6, 1, 123, 123, "Omnisage"},
                        {7, 1, 79, 79, "Novice"}});

    const PupilReport& dev = report.pupils[2];
    EXPECT_EQ(dev.name, "Dev Rao");
    EXPECT_EQ(dev.spellings.size(), 2u);
    // IQ tests do not count as a level, so a pupil with nothing else stays at 0.
    EXPECT_EQ(dev.highest_level, 0);
    EXPECT_EQ(iso_date(dev.first_played), "2026-10-02");
    // 97.5 rounds to 98, which the IQ table still ranks Master Geographer.
    expect_levels(dev, {{-1, 2, 100, 98, "Master Geographer"}});

    const PupilReport& cleo = report.pupils[3];
    EXPECT_EQ(cleo.games, 12);
    // The last 10 of 12: nine 110s and the 120; the first game's 50 is not among them.
    expect_levels(cleo, {{4, 12, 120, 111, "Geographer"}});
    // The same 12 games split by subject, each with a last 10 of its own. Subject 0 has 11 games,
    // the 50 and ten 110s; the 50 drops out and the average is 110. The single 120 of subject 5 is
    // ranked alone.
    ASSERT_EQ(cleo.by_subject.size(), 2u);
    EXPECT_EQ(cleo.by_subject[0].subject, 0);
    EXPECT_EQ(cleo.by_subject[0].games, 11);
    EXPECT_EQ(cleo.by_subject[0].average_last_10, 110);
    EXPECT_EQ(cleo.by_subject[1].subject, 5);
    EXPECT_EQ(cleo.by_subject[1].rank_name, "Master Geographer");

    // Left out and listed: a garbage line and an impossible date (an empty line is neither);
    // apart, the level 9 record the reader sets apart and a study level record, which no game
    // writes.
    EXPECT_EQ(report.records, 30u);
    EXPECT_EQ(report.unread_count, 2u);
    ASSERT_EQ(report.unread_lines.size(), 2u);
    EXPECT_EQ(report.unread_lines[0].number, 5u);
    EXPECT_EQ(report.unread_lines[1].number, 19u);
    EXPECT_EQ(report.out_of_range_count, 2u);
    EXPECT_EQ(left_out_summary(report),
              "2 lines could not be read; 2 records have a level or subject the game does not "
              "have. They are left out of the figures and kept in the file.");
    const auto details = left_out_details(report);
    // The two unread lines come first, then the two records out of range.
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details[0], "Line 5: garbage line");
    EXPECT_EQ(details[2], "Ben Cole: level 9, subject 0, score 100");
    EXPECT_EQ(details[3], "Dev Rao: level 0, subject 0, score 0");

    // Reaching a level means having played it or a higher one: Cleo played only level 4 yet counts
    // at levels 1 to 3, which gives 3 pupils there with Ada and Ben. The last place holds the
    // pupils with IQ tests, here Ada and Dev.
    EXPECT_EQ(pupils_reaching(report, all_pupils(report)),
              (std::array<int, report_level_count>{3, 3, 3, 2, 1, 1, 1, 2}));
    // The second argument picks pupils by their index in the report; 2 is Dev, who has only IQ
    // tests.
    EXPECT_EQ(pupils_reaching(report, {2}),
              (std::array<int, report_level_count>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(ClassReport, AHistoryThatCannotBeReadGivesAnEmptyReportThatSaysWhy) {
    testing::TempFolder folder;
    EXPECT_EQ(read_class_report("tallaroo.txt").status, FileStatus::Missing);
    std::filesystem::create_directory("folder.txt");
    const ClassReport report = read_class_report("folder.txt");
    EXPECT_NE(report.status, FileStatus::Ok);
    EXPECT_TRUE(report.pupils.empty());
}

TEST(ClassReport, TableCellsReadAndSortAsATeacherExpects) {
    const ClassReport report = fixture_report();
    const PupilReport& ada = report.pupils[0];
    const PupilReport& dev = report.pupils[2];
    const auto& columns = report_columns();
    // Five columns describe the pupil as a whole, and each level, the IQ tests included, adds
    // four.
    ASSERT_EQ(columns.size(), 5u + 4u * report_level_count);
    // Finds a column by kind and level, where level 0 serves the columns that belong to no level.
    // A lambda that returns a value cannot use ASSERT, so a miss is recorded as a failure and the
    // first column stands in to let the test go on.
    const auto column = [&](ColumnKind kind, int level = 0) {
        for (const auto& c : columns) {
            if (c.kind == kind && c.level == level) {
                return c;
            }
        }
        ADD_FAILURE() << "no such column";
        return columns[0];
    };
    EXPECT_EQ(cell_text(ada, column(ColumnKind::LevelAverage, 2)), "99");
    EXPECT_EQ(cell_text(ada, column(ColumnKind::LevelRank, -1)), "Junior Geographer");
    EXPECT_EQ(cell_text(ada, column(ColumnKind::FirstPlayed)), "2026-08-30");
    // A level not played leaves the cell blank, while the spoken text below says so in words.
    EXPECT_EQ(cell_text(ada, column(ColumnKind::LevelBest, 7)), "");
    EXPECT_EQ(cell_spoken_text(ada, column(ColumnKind::LevelAverage, 2)),
              "Ada Park, Level 2 average of the last 10 games: 99");
    EXPECT_EQ(cell_spoken_text(ada, column(ColumnKind::LevelBest, 7)),
              "Ada Park, Level 7 best score: not played");
    EXPECT_EQ(cell_spoken_text(dev, column(ColumnKind::HighestLevel)),
              "Dev Rao, Highest level reached: IQ tests only");
    // A level not played sorts below any score, negative ones included.
    EXPECT_LT(cell_sort_value(ada, column(ColumnKind::LevelBest, 7)), -32768);
    EXPECT_LT(cell_sort_value(ada, column(ColumnKind::FirstPlayed)),
              cell_sort_value(dev, column(ColumnKind::FirstPlayed)));
    // Ranks sort by standing: Junior Geographer comes below Master Geographer.
    EXPECT_LT(cell_sort_value(ada, column(ColumnKind::LevelRank, -1)),
              cell_sort_value(dev, column(ColumnKind::LevelRank, -1)));
}

TEST(ClassReport, ChartsSayInWordsWhatTheyShow) {
    const ClassReport report = fixture_report();
    // A level with one game says "scored" in place of a range, and levels never played are left
    // out.
    EXPECT_EQ(score_chart_text(report.pupils[0]),
              "Scores of Ada Park over 8 games, from 2026-08-30 to 2026-09-08. Level 1: 2 games, "
              "scores from 80 to 90, the last 90. Level 2: 3 games, scores from 95 to 102, the "
              "last 102. Level 3: 1 game, scored 110. IQ test: 2 tests, scores from 60 to 75, the "
              "last 75.");
    // Unlike the text for one pupil, this one names every level, and the noun follows the count.
    EXPECT_EQ(class_chart_text(pupils_reaching(report, all_pupils(report))),
              "Pupils who reached each level: Level 1, 3 pupils; Level 2, 3 pupils; Level 3, 3 "
              "pupils; Level 4, 2 pupils; Level 5, 1 pupil; Level 6, 1 pupil; Level 7, 1 pupil; "
              "IQ test, 2 pupils.");
}

TEST(ReportChart, SeriesFollowTheGamesAndThinLongRunsToTheirMeans) {
    const ClassReport report = fixture_report();
    // The second argument limits the points; with 100 allowed, the 8 games stay single points,
    // grouped into one series per level.
    const auto series = score_series(report.pupils[0], 100);
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].level, 1);
    ASSERT_EQ(series[0].points.size(), 2u);
    // Games are numbered in the order of the file, not by date: the level 2 game of 2026-08-30 is
    // earlier than both level 1 games, yet those are numbers 1 and 2.
    EXPECT_DOUBLE_EQ(series[0].points[1].x, 2); // the pupil's second game
    EXPECT_DOUBLE_EQ(series[0].points[1].y, 90);
    EXPECT_EQ(series[3].level, -1);
    // Numbering runs across all levels, so the first IQ test is game 7, after the 6 games at
    // levels 1 to 3.
    EXPECT_DOUBLE_EQ(series[3].points[0].x, 7);

    // 12 games in at most 5 points need runs of 3, since runs of 2 would make 6 points. Each point
    // lies at the mean of its run, both ways: games 1 to 3 give x = 2 and y = 90.
    const auto thin = score_series(report.pupils[3], 5); // 12 games in runs of 3
    ASSERT_EQ(thin.size(), 1u);
    ASSERT_EQ(thin[0].points.size(), 4u);
    EXPECT_DOUBLE_EQ(thin[0].points[0].x, 2);
    EXPECT_DOUBLE_EQ(thin[0].points[0].y, (50 + 110 + 110) / 3.0);
    EXPECT_DOUBLE_EQ(thin[0].points[3].y, (110 + 110 + 120) / 3.0);
}

TEST(ReportChart, AxesRunInRoundStepsOverTheScores) {
    const struct {
        int smallest, largest, max_ticks;
        int low, high, step;
    } cases[] = {
        {80, 123, 6, 80, 130, 10},      {-40, 110, 6, -50, 150, 50}, {0, 0, 5, 0, 1, 1},
        {1, 33000, 5, 0, 40000, 10000}, {60, 75, 8, 60, 76, 2},      {7, 7, 4, 7, 8, 1},
    };
    for (const auto& c : cases) {
        const Axis axis = round_axis(c.smallest, c.largest, c.max_ticks);
        EXPECT_LE(axis.low, c.smallest);
        EXPECT_GE(axis.high, c.largest);
        // The limit counts steps, so there may be one more tick than that: 60 to 76 in steps of 2
        // has 9 ticks for a limit of 8.
        EXPECT_LE(static_cast<int>(axis.ticks.size()), c.max_ticks + 1) << c.smallest;
        EXPECT_EQ(axis.ticks.front(), axis.low);
        EXPECT_EQ(axis.ticks.back(), axis.high);
        EXPECT_EQ(axis.step, c.step) << c.smallest << ".." << c.largest;
    }
}

TEST(ReportCsv, WritesOneRowPerPupilLevelAndSubjectAndEscapesNames) {
    const ClassReport report = fixture_report();
    // Only the pupils at indexes 0 and 3 are written, Ada and Cleo.
    const std::string csv = class_report_csv(report, {0, 3});
    std::istringstream in(csv);
    std::vector<std::string> rows;
    // getline splits at the line feed and leaves the carriage return, so each row can be checked
    // for its full CRLF ending before that is removed.
    for (std::string row; std::getline(in, row);) {
        ASSERT_FALSE(row.empty());
        ASSERT_EQ(row.back(), '\r');
        row.pop_back();
        rows.push_back(row);
    }
    // The header, five rows for Ada (levels 1 to 3 with one subject each, the IQ test with two)
    // and two for Cleo.
    ASSERT_EQ(rows.size(), 1u + 5u + 2u);
    EXPECT_EQ(rows[0],
              "pupil,level,subject,games,first_played,last_played,best,average_last_10,rank");
    EXPECT_EQ(rows[1], "Ada Park,1,All States,2,2026-09-01,2026-09-02,90,85,Learner");
    EXPECT_EQ(rows[2], "Ada Park,2,All States,3,2026-08-30,2026-09-05,102,99,Advanced Learner");
    EXPECT_EQ(rows[3],
              "Ada Park,3,South Central States,1,2026-09-06,2026-09-06,110,110,Geographer");
    EXPECT_EQ(rows[4], "Ada Park,IQ,All States,1,2026-09-07,2026-09-07,60,60,Junior Geographer");
    // Figures and rank belong to the row's own games: this single 75 makes Geographer, while both
    // IQ tests together average 68 and make Junior Geographer.
    EXPECT_EQ(rows[5],
              "Ada Park,IQ,South Atlantic States,1,2026-09-08,2026-09-08,75,75,Geographer");
    EXPECT_EQ(rows[7], "Cleo Diaz,4,Midwestern States Part Two,1,2026-10-12,2026-10-12,120,120,"
                       "Master Geographer");

    EXPECT_EQ(csv_field("plain"), "plain");
    // A comma or a quote puts the field in quotes, with inner quotes doubled; blanks at the ends
    // stay and need no quoting.
    EXPECT_EQ(csv_field("Park, Ada"), "\"Park, Ada\"");
    EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csv_field(" blank "), " blank ");
}

// A pupil can type a name that a spreadsheet would run as a formula (=HYPERLINK(...),
// +1+cmd, @SUM(...)); the report writes such a name as text, and every other name as stored.
TEST(ReportCsv, ANameASpreadsheetWouldRunAsAFormulaIsWrittenAsText) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"Ada\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"Ada\"\")\""},
        {"+1+2", "'+1+2"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"Ada=1", "Ada=1"},
        {"Mary-Jo", "Mary-Jo"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The order matters: the apostrophe goes in first, so it ends up inside any quotes
        // csv_field adds. Only the first character decides, which leaves Ada=1 and Mary-Jo as they
        // are.
        EXPECT_EQ(csv_field(spreadsheet_text(c.name)), c.field) << c.name;
    }
}

TEST(ReportCsv, SavesAFileWholeOrLeavesTheOldOne) {
    testing::TempFolder folder;
    // An empty result means the file was saved; a failure returns a message.
    EXPECT_EQ(save_file("report.csv", "a,b\r\n"), "");
    EXPECT_EQ(folder.read("report.csv"), "a,b\r\n");
    // The new text is shorter than the old, so leftovers of the first save would show.
    EXPECT_EQ(save_file("report.csv", "c\r\n"), "");
    EXPECT_EQ(folder.read("report.csv"), "c\r\n");
    EXPECT_NE(save_file("no-such-folder/report.csv", "x"), "");
    // A folder already holds this name, so the save must fail and leave it in place. The final
    // count then finds two entries, report.csv and this folder; a leftover temporary file would
    // make three.
    std::filesystem::create_directory("taken");
    EXPECT_NE(save_file("taken", "x"), "");
    EXPECT_TRUE(std::filesystem::is_directory("taken"));
    // Nothing half written is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              2);
}

} // namespace
} // namespace tallaroo
