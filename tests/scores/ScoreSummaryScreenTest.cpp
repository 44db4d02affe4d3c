/*
 * Checks the score summary window as a player meets it after a game: its texts, lists, timers,
 * sounds, menus and the ways out of it. Each test goes through the fixture's open, which writes a
 * history file, fills the shared game state and then shows the screen, since the screen takes its
 * figures from both. Widgets are found by object name, and messages, sounds and navigation end up
 * in fakes that record them. Animation steps and the end of a promotion are called directly, so
 * the tests need not wait for real timers.
 */
#include "scores/ScoreSummaryScreen.h"

#include "scores/ScoreHistory.h"
#include "shell/LabelFit.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/PlayMenuBar.h"
#include "ui/ScreenContext.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

// Produces history lines through format_record, the same function whose byte format is pinned in
// the history tests, so these files cannot drift away from it.
std::string history_of(const std::string& name, int level, int subject,
                       const std::vector<int>& scores) {
    std::string bytes;
    for (int s : scores) {
        bytes += format_record({name, "11-02-2000", level, subject, s});
    }
    return bytes;
}

// Members are declared in order of dependence: the context is built from the fakes and the
// navigator, so both must come before it. They are also destroyed after it.
struct SummaryTest : ::testing::Test {
    TempFolder folder;
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context{fakes.services(), navigator};
    // A QPointer turns null when the form is deleted elsewhere, as happens in a test that closes
    // it with delete-on-close set. The deletes in the destructor and in open then do nothing.
    QPointer<ScoreSummaryScreen> form;

    // The form goes first, while the context, the fakes and the folder it uses still exist.
    ~SummaryTest() override { delete form.data(); }

    // The summary as a game at this level and subject leaves it: its record is the last one.
    ScoreSummaryScreen& open(int level, int subject, const std::vector<int>& scores,
                             const std::string& others = {}) {
        // Removing the former screen first lets one test call open several times, each time with a
        // fresh file and state.
        delete form.data();
        // Other players' records come before this one's, so that the last line of the file is the
        // game just played.
        folder.write(history_file_name, others + history_of("Ann Lee", level, subject, scores));
        GameState& s = context.state;
        s.player_name = "Ann Lee";
        s.greeting_name = "Ann";
        s.level_number = level;
        s.subject_index = subject;
        s.subject_name = subject_name_of(subject);
        // Calling back() on an empty vector is undefined, hence the 0 for no scores.
        s.last_game_score = scores.empty() ? 0 : scores.back();
        s.sound_on = true;
        // A count other than 0 makes it visible later that starting a new game resets it.
        s.rounds_played = 3;
        form = new ScoreSummaryScreen(context);
        form->show();
        return *form;
    }
    QString text(const char* name) const {
        const QLabel* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        // A wrong name yields a text that no caption has, so the comparison fails with a readable
        // message instead of crashing on a null pointer.
        return label == nullptr ? QStringLiteral("<missing>") : label->text();
    }
    QWidget* widget(const char* name) const {
        return form->findChild<QWidget*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const {
        return form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // isHidden tells whether the widget itself was hidden, whatever its parents do. The name must
    // exist, as the pointer is not tested.
    bool shown(const char* name) const { return !widget(name)->isHidden(); }
};

TEST_F(SummaryTest, FirstGameShowsNoAverageAndItsOwnScoreAsTheHighest) {
    // Bo's 125 at the same level and subject must not become Ann's highest score.
    ScoreSummaryScreen& f = open(3, 0, {87}, history_of("Bo", 3, 0, {125}));
    EXPECT_EQ(
        f.windowTitle(),
        QStringLiteral(" Tallaroo           Level 3          All States         Review Screen"));
    EXPECT_EQ(text("score_summary_header"), QStringLiteral("Score Summary"));
    EXPECT_EQ(text("player_score"), QStringLiteral(" 87"));
    EXPECT_EQ(text("player_highest_score"), QStringLiteral(" 87"));
    EXPECT_EQ(text("high_scores_label"), QStringLiteral("Your Highest Scores:   87   "));
    EXPECT_EQ(text("level_number_label"), QStringLiteral(" LEVEL 3"));
    // With one game there is an average in the statistics, but it would merely repeat the score,
    // and both average panels stay hidden.
    EXPECT_FALSE(shown("last_panel"));
    EXPECT_FALSE(shown("your_last_10_game_container"));
    EXPECT_TRUE(shown("play_next_level_command"));
    EXPECT_FALSE(shown("Promotion_screen_container"));
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"5applaus.wav"});
    EXPECT_TRUE(f.rank_timer().isActive());
    EXPECT_EQ(f.rank_timer().interval(), 500);
    // 87 lies between 80 and 89, the second row of the Game table, counted from 0.
    EXPECT_EQ(f.this_game_rank(), 1);
    EXPECT_EQ(button("PLAY_AGAIN_COMMAND")->text(), QStringLiteral("Play the same level again."));
    EXPECT_EQ(button("play_next_level_command")->text(),
              QStringLiteral("Advance to the next level."));
    EXPECT_EQ(text("Label1"),
              QStringLiteral("To play again at a different level, use the menu at the top."));
}

TEST_F(SummaryTest, AHistoryThatCannotBeReadIsToldAndTheSummaryShowsThisGame) {
    // A folder put where the history was after start-up: the game just played still shows.
    open(3, 0, {87});
    EXPECT_TRUE(fakes.messages.shown.empty());
    delete form.data();
    std::filesystem::remove(folder.path() / history_file_name);
    // The folder takes the file's name, so the path exists and yet cannot be read. The context
    // still holds the state that open filled in, which is where the 87 below comes from.
    std::filesystem::create_directory(folder.path() / history_file_name);
    form = new ScoreSummaryScreen(context);
    form->show();
    // One message is expected, although the screen goes on to open.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, history_unreadable_title);
    EXPECT_NE(fakes.messages.shown[0].text.find("tallaroo.txt: it is a folder"), std::string::npos)
        << fakes.messages.shown[0].text;
    EXPECT_EQ(text("player_score"), QStringLiteral(" 87"));
}

TEST_F(SummaryTest, FiveGamesAverageAllFiveAndNameTheCount) {
    open(2, 4, {80, 90, 100, 110, 121});
    EXPECT_TRUE(shown("last_panel"));
    EXPECT_TRUE(shown("your_last_10_game_container"));
    EXPECT_EQ(text("your_last_10_game_label"), QStringLiteral("Your last  5 Game"));
    EXPECT_EQ(text("your_last_10_game_black"), QStringLiteral("Your last  5 Game"));
    EXPECT_EQ(text("rank_for_10_label"), QStringLiteral("For Your Last  5 Games"));
    // The sum 501 over five games is 100.2, shown as 100, which is rank 3. The last score, 121, is
    // rank 6 by itself.
    EXPECT_EQ(text("player_average_score"), QStringLiteral(" 100"));
    EXPECT_EQ(text("player_highest_score"), QStringLiteral(" 121"));
    EXPECT_EQ(text("high_scores_label"),
              QStringLiteral("Your Highest Scores:   121    110    100    90    80   "));
    EXPECT_EQ(form->average_rank(), 3);
    EXPECT_EQ(form->this_game_rank(), 6);
}

// The figures take no focus, so the announcer says them once, as the window comes up: the
// boxes, the rank rows that blink, the best scores, and a promotion first of all.
TEST_F(SummaryTest, AScreenReaderHearsTheWholeSummaryOnceAsTheWindowComesUp) {
    // The announcer counts as heard when it is present and not hidden within the form. Otherwise
    // the marker text comes back, which is distinct from an announcer whose text is empty.
    auto heard = [&] {
        const QLabel* announcer = form->findChild<QLabel*>(QStringLiteral("announcer"));
        return announcer != nullptr && announcer->isVisibleTo(form.data())
                   ? announcer->text().toStdString()
                   : std::string("(nothing)");
    };
    // The spoken sentences use single blanks, not the padded ones of the labels. Average texts are
    // left out after a first game. The rank rows are spoken as the lists show them, so the
    // promotion case says "Advanced Learner" for the new rank and "90 Master Learner" for the row.
    const struct {
        const char* name;
        int level;
        std::vector<int> scores;
        std::string said;
    } cases[] = {
        {"a first game",
         3,
         {87},
         "This Game 87. Your Highest Score 87. Rank, This Game: 80 Learner. "
         "Your Highest Scores: 87."},
        {"five games",
         2,
         {80, 90, 100, 110, 121},
         "This Game 121. Your Highest Score 121. Your last 5 Game Average 100. "
         "Rank, This Game: 120 Master Geographer. Rank, For Your Last 5 Games: 100 Junior "
         "Geographer. "
         "Your Highest Scores: 121 110 100 90 80."},
        {"a promotion",
         4,
         {88, 88, 88, 88, 88, 88, 88, 88, 88, 88, 118},
         "Congratulations, Ann!!!! You've been promoted... Your old rank was Learner. Your new "
         "rank is Advanced Learner. Keep up the good work!!! This Game 118. Your Highest Score "
         "118. Your last 10 Game Average 91. Rank, This Game: 115 Senior Geographer. Rank, "
         "For Your Last 10 Games: 90 Master Learner. Your Highest Scores: 118 88 88 88 88 88 "
         "88 88 88 88."},
    };
    for (const auto& c : cases) {
        open(c.level, 0, c.scores);
        EXPECT_EQ(heard(), "(nothing)") << c.name << ": said before the window is up";
        // Showing the form does not speak yet; becoming the active window does. Activating it by
        // hand makes that moment certain and independent of the window system.
        QApplication::setActiveWindow(form.data());
        EXPECT_EQ(heard(), c.said) << c.name;
    }
    // Coming back to the window says nothing again.
    QLabel* announcer = form->findChild<QLabel*>(QStringLiteral("announcer"));
    // Emptying the text first makes a second announcement detectable, since the same sentence
    // again would otherwise look unchanged.
    announcer->setText(QString());
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form.data());
    EXPECT_EQ(heard(), "");
}

TEST_F(SummaryTest, EveryCaptionHasItsBlackCopyOnePixelRightAndDown) {
    open(3, 0, {95, 101});
    // The first of each pair is the coloured caption, the second its black shadow. Both ends of
    // the rank rows, 0 and 15, stand for the rows between.
    const char* const pairs[][2] = {{"player_score", "player_score_black"},
                                    {"player_highest_score", "player_highest_score_black"},
                                    {"player_average_score", "player_average_score_black"},
                                    {"your_last_10_game_label", "your_last_10_game_black"},
                                    {"rank_for_10_label", "rank_for_10_black"},
                                    {"level_number_label", "level_number_black"},
                                    {"score_summary_header", "score_summary_black"},
                                    {"rank_name_label_0", "rank_name_background_0"},
                                    {"rank_name_label_15", "rank_name_background_15"}};
    for (const auto& pair : pairs) {
        const QLabel* blue = form->findChild<QLabel*>(pair[0]);
        const QLabel* black = form->findChild<QLabel*>(pair[1]);
        ASSERT_NE(blue, nullptr) << pair[0];
        ASSERT_NE(black, nullptr) << pair[1];
        EXPECT_EQ(black->text(), blue->text()) << pair[0];
        EXPECT_EQ(black->pos(), blue->pos() + QPoint(1, 1)) << pair[0];
    }
    // The pair check holds even if both labels move together, so one absolute position is pinned
    // as well.
    EXPECT_EQ(form->findChild<QLabel*>("player_score")->x(), 127);
}

TEST_F(SummaryTest, RankListsShowTheGameTableWithItsQuirk) {
    open(3, 0, {88, 89, 90, 91, 92, 93});
    // Labels 0 to 7 are the list for this game and 8 to 15 the list for the average. Labels 0 and
    // 8 are both the lowest rank but differ in their leading blanks.
    EXPECT_EQ(text("rank_name_label_0"), QStringLiteral("  0   Novice"));
    EXPECT_EQ(text("rank_name_label_8"), QStringLiteral(" 0   Novice"));
    EXPECT_EQ(text("rank_name_label_2"), QStringLiteral("  90   Master Learner"));
    EXPECT_EQ(text("rank_name_label_14"), QStringLiteral("  120    Master Geographer"));
    EXPECT_EQ(form->average_rank(), 2); // average 91
}

TEST_F(SummaryTest, IqTestUsesTheIqTableAndOffersNoNextLevel) {
    // The scores add up to 490, an average of 98, which is rank 6 because rank 7 begins at 99 in
    // the Iq table. The last game, 100, reaches rank 7.
    ScoreSummaryScreen& f = open(-1, 6, {95, 100, 100, 95, 100}); // average 98
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Tallaroo        IQ Game           Rocky Mountain "
                                              "States         Review Screen"));
    EXPECT_EQ(text("level_number_label"), QStringLiteral(" IQ Game"));
    EXPECT_FALSE(shown("play_next_level_command"));
    EXPECT_EQ(text("rank_name_label_0"), QStringLiteral("  0   Novice"));
    EXPECT_EQ(text("rank_name_label_8"), QStringLiteral(" 0   Novice"));
    // The number in a row's caption is display text; the rank is worked out separately by
    // rank_index.
    EXPECT_EQ(text("rank_name_label_7"), QStringLiteral("  98 Omnisage"));
    EXPECT_EQ(text("rank_name_background_9"), QStringLiteral(" 20 Learner"));
    EXPECT_EQ(f.average_rank(), 6);
    EXPECT_EQ(text("rank_name_label_14"), QStringLiteral("  90 Master Geographer"));
    EXPECT_EQ(f.this_game_rank(), 7);
}

TEST_F(SummaryTest, TicksMoveTheGapAndBlinkTheRankRowOnBothCopies) {
    ScoreSummaryScreen& f = open(3, 0, {50, 100}); // this game rank 3, average 75: rank 0
    // Compares the coloured row with its black copy on every call, so a row that hides just one of
    // them fails here, and then returns the common state.
    auto row_shown = [&](int row) {
        const bool blue =
            !form->findChild<QLabel*>(QStringLiteral("rank_name_label_%1").arg(row))->isHidden();
        const bool black =
            !form->findChild<QLabel*>(QStringLiteral("rank_name_background_%1").arg(row))
                 ->isHidden();
        EXPECT_EQ(blue, black) << row;
        return blue;
    };
    // Calling tick directly stands in for the 500 ms timer. The first tick hides row 0 of the
    // first list, the second moves the gap to row 1 and hides the average's row 8.
    f.tick();
    EXPECT_FALSE(row_shown(0));
    EXPECT_TRUE(row_shown(8)); // rank 0 blinks at once, shown on odd ticks
    f.tick();
    EXPECT_TRUE(row_shown(0));
    EXPECT_FALSE(row_shown(1));
    EXPECT_FALSE(row_shown(8));
}

TEST_F(SummaryTest, PromotionShowsForTenSecondsOnItsOwnTimer) {
    // Games 1-10 average 88 (Learner), games 2-11 average 91.
    std::vector<int> scores(10, 88);
    scores.push_back(118);
    ScoreSummaryScreen& f = open(4, 0, scores);
    EXPECT_EQ(f.statistics().previous_average, 88);
    EXPECT_EQ(f.statistics().recent_average, 91);
    ASSERT_TRUE(f.promotion().due);
    EXPECT_TRUE(shown("Promotion_screen_container"));
    EXPECT_EQ(text("congratulations_label"), QStringLiteral("Congratulations, Ann!!!!"));
    EXPECT_EQ(text("old_rank_label"), QStringLiteral("Your old rank was Learner."));
    EXPECT_EQ(text("new_rank_label"), QStringLiteral("Your new rank is Advanced Learner."));
    EXPECT_EQ(text("promotion_label"), QStringLiteral("You've been promoted..."));
    EXPECT_EQ(text("good_work_label"), QStringLiteral("Keep up the good work!!!"));
    // The sound is played a second time for the promotion; an ordinary summary plays it once.
    EXPECT_EQ(fakes.sound.played, (std::vector<std::string>{"5applaus.wav", "5applaus.wav"}));
    EXPECT_TRUE(f.promotion_timer().isActive());
    // Single shot, because the panel has to go away once and not be ended again every ten seconds.
    EXPECT_TRUE(f.promotion_timer().isSingleShot());
    EXPECT_EQ(f.promotion_timer().interval(), 10000);
    // The animation runs behind the panel; the blinking average row is "Master Learner".
    EXPECT_EQ(text("rank_name_label_10"), QStringLiteral("  90   Master Learner"));
    f.tick();
    // Ending the promotion hides the panel but must leave the rank animation running, as the two
    // have separate timers.
    f.end_promotion();
    EXPECT_FALSE(shown("Promotion_screen_container"));
    EXPECT_TRUE(f.rank_timer().isActive());
}

TEST_F(SummaryTest, NoPromotionForTheSameRankOrALowerAverage) {
    // The sum of the last ten games is 9 * 91 + 131 = 950. An average of 95 is higher than 91 but
    // still in the rank that runs from 90 to 99.
    open(4, 0, {91, 91, 91, 91, 91, 91, 91, 91, 91, 91, 131}); // 91 -> 95
    EXPECT_FALSE(form->promotion().due);
    EXPECT_FALSE(shown("Promotion_screen_container"));
    EXPECT_FALSE(form->promotion_timer().isActive());
    // Here the last ten add up to 9 * 95 + 75 = 930, so the average falls from 95 to 93.
    open(4, 0, {95, 95, 95, 95, 95, 95, 95, 95, 95, 95, 75}); // 95 -> 93
    EXPECT_FALSE(form->promotion().due);
}

TEST_F(SummaryTest, ClosingDuringThePromotionIsSafe) {
    // Games 1 to 10 average 88 and games 2 to 11 average 94, so the window closes while a
    // promotion is showing and its timer is still pending.
    std::vector<int> scores = {58, 88, 88, 88, 88, 88, 88, 88, 88, 118, 118};
    open(4, 0, scores);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The answer is queued beforehand for the quit question that close() asks.
    fakes.messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Goodbye});
    // Delete-on-close posts a deferred deletion, and a test without a running event loop has to
    // deliver that event itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // Handles what is still queued after the form is gone, so that a leftover event aimed at it
    // would show up here.
    QCoreApplication::processEvents();
}

TEST_F(SummaryTest, OpensWithTheKeyboardOnPlayAgain) {
    open(3, 0, {90});
    QPushButton* again = button("PLAY_AGAIN_COMMAND");
    // The focus must be there from the start, without a Tab or a click, so that Space alone begins
    // the next game.
    EXPECT_EQ(form->focusWidget(), again);
    QTest::keyClick(again, Qt::Key_Space);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
}

TEST_F(SummaryTest, EnterOnAFocusedButtonGoesOnAsAClickDoes) {
    // Starting at level 1, both buttons lead to the three-object screen, as level 2 is played
    // there too.
    for (const auto& [name, expected] :
         {std::pair{"PLAY_AGAIN_COMMAND", ScreenId::ThreeObject},
          std::pair{"play_next_level_command", ScreenId::ThreeObject}}) {
        navigator.opened.clear();
        open(1, 0, {90});
        QPushButton* chosen = button(name);
        // Play Again has the focus when the screen opens, so the other button must be given it.
        // Return is tested apart from Space because a Qt push button answers it only when it is a
        // default or auto-default button.
        chosen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chosen, Qt::Key_Return);
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{expected}) << name;
    }
}

TEST_F(SummaryTest, PlayAgainReopensTheSameLevelAndNextLevelTheNext) {
    struct Case {
        int level;
        const char* button;
        ScreenId expected;
        int new_level;
    };
    // Levels 1 to 3 use the three-object screen and levels 4 to 7 the six-object one, so advancing
    // from 3 to 4 changes the screen. The IQ game reopens its own.
    const Case cases[] = {{3, "PLAY_AGAIN_COMMAND", ScreenId::ThreeObject, 3},
                          {5, "PLAY_AGAIN_COMMAND", ScreenId::SixObject, 5},
                          {-1, "PLAY_AGAIN_COMMAND", ScreenId::IqTest, -1},
                          {6, "play_next_level_command", ScreenId::SixObject, 7},
                          {1, "play_next_level_command", ScreenId::ThreeObject, 2},
                          {3, "play_next_level_command", ScreenId::SixObject, 4}};
    for (const Case& c : cases) {
        open(c.level, 2, {90});
        navigator.opened.clear();
        // Leftovers of the last game are planted in the state. The new game must clear the used
        // mark and the round count, or states already asked would be missing from it.
        context.state.state_count = 50;
        context.state.state_used[7] = true;
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        // Going on to another game closes the window from the program's side, which must not bring
        // up the quit question that the close box asks.
        EXPECT_TRUE(fakes.messages.shown.empty());
        EXPECT_TRUE(form->closing_by_program());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{c.expected}) << c.level << c.button;
        EXPECT_EQ(context.state.level_number, c.new_level);
        EXPECT_EQ(context.state.subject_index, 2);
        EXPECT_EQ(context.state.rounds_played, 0);
        EXPECT_FALSE(context.state.state_used[7]);
    }
}

TEST_F(SummaryTest, MenusCarryTheSummarysOwnNamesAndMarks) {
    open(5, 3, {90});
    PlayMenuBar* bar = form->menu_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->kind(), ScreenId::ScoreSummary);
    // The entry number is not the level number: level 5 is marked at entry 6.
    EXPECT_TRUE(bar->level_entry(6)->isChecked());
    EXPECT_TRUE(bar->subject_entry(3)->isChecked());
    EXPECT_TRUE(bar->sound_entry(0)->isChecked());
    EXPECT_NE(form->findChild<QAction*>("sound_control_menu_1"), nullptr);
    // A Subject entry opens the level just played with the new subject, without a question.
    bar->subject_entry(0)->trigger();
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::SixObject});
    EXPECT_EQ(context.state.subject_index, 0);
}

TEST_F(SummaryTest, CloseBoxAsksTheQuitQuestion) {
    open(3, 0, {90});
    fakes.messages.answers = {MessageAnswer::No};
    // Answering No rejects the close, and the summary must go on as before, its animation
    // included.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->rank_timer().isActive());
    fakes.messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Goodbye});
}

// Also run at 120 dpi, where the interface fonts grow.
TEST_F(SummaryTest, CaptionsFitTheirLabelsWithTenGamesAndAPromotion) {
    // This history gives the two-digit game count and opens the promotion panel, so its labels are
    // measured too. The IQ screen that follows has other captions and the subject "Rocky Mountain
    // States".
    std::vector<int> scores(10, 88);
    scores.push_back(118);
    open(4, 0, scores);
    ASSERT_TRUE(form->promotion().due);
    EXPECT_EQ(text("your_last_10_game_label"), QStringLiteral("Your last  10 Game"));
    expect_every_label_fits(*form);
    open(-1, 6, {85, 90, 100, 95, 100});
    expect_every_label_fits(*form);
}

TEST_F(SummaryTest, MoreThanTenThousandMatchingGamesJustWork) {
    // The last ten games are nine of 100 and one of 125, while the highest score is looked for
    // among all 10050. Level 7 is the last one, so there is no next level to offer.
    std::vector<int> scores(10050, 100);
    scores.back() = 125;
    open(7, 0, scores);
    EXPECT_EQ(form->statistics().matching_count(), 10050);
    EXPECT_EQ(text("player_highest_score"), QStringLiteral(" 125"));
    EXPECT_EQ(text("player_average_score"), QStringLiteral(" 102")); // 1025 / 10 rounds to even
    EXPECT_FALSE(shown("play_next_level_command"));
}

} // namespace
} // namespace tallaroo
