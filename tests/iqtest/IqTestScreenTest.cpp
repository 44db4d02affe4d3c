/*
 * Drives the IQ test screen with real clicks and keys, over fake services and a navigator that
 * records which screens are asked for. A screen lives for one question: opening it draws the clue,
 * an answer brings up the verdict and the essay, and Continue asks for the next screen. The
 * question count and the score live in a session that the fixture owns, so a test goes on only
 * when the same session is handed to the next screen. A draw that fixes the clue has to be pushed
 * before the screen is opened.
 */
#include "iqtest/IqTestScreen.h"

#include "iqtest/IqAnswer.h"
#include "iqtest/IqTestFixture.h"
#include "iqtest/IqTestSession.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tallaroo::testing {
namespace {

// Both numbers are indexes into the alphabetical answer buttons, which run down columns of ten: 36
// is the seventh button of the fourth column.
constexpr int new_mexico_button = 30;
constexpr int oregon_button = 36;

// Each test gets its own folder, fakes and session. The screens are locals of the tests, so they
// are gone before the members they refer to.
class IqTestScreenTest : public ::testing::Test {
protected:
    // The context is built from the fakes and the navigator, which is why both are declared before
    // it below.
    IqTestScreenTest() : context(fakes.services(), navigator) {
        // Oregon's essay is looked for under this name, so the fixture file is copied in under it.
        folder.copy_fixture("iqtest_essay.txt", "states28.txt");
        context.state = load_test_catalogue();
        // Level -1 is the IQ test. The menu's level entries are one ahead of the levels: entry 0
        // stands for -1 and entry 1 for 0.
        context.state.level_number = -1;
        context.state.subject_index = 7;
        context.state.player_name = "Pat";
    }

    // Opens the screen for the next question, drawing Oregon's first clue.
    std::unique_ptr<IqTestScreen> open_oregon_question() {
        // Pick 15 of region 7's 19 clues is the first of Oregon's. The draw is (15 - 0.5) / 19,
        // about 0.763, the middle of that pick's share, so rounding cannot tip it into a
        // neighbour.
        fakes.random.push(draw_for_pick(15, 19));
        return open_screen();
    }
    std::unique_ptr<IqTestScreen> open_screen() {
        // The same context and session go to every screen of a test, which is how the score and
        // the question number carry over.
        auto screen = std::make_unique<IqTestScreen>(context, session);
        screen->show();
        return screen;
    }
    // Finds a widget by type and object name. A missing one is reported by its name here, before
    // the caller uses the pointer.
    template <typename T> static T* child(QWidget* screen, const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString text_of(QWidget* screen, const char* name) {
        return child<QLabel>(screen, name)->text();
    }
    // Sends mouse press and release events to the button, unlike a direct call of its click().
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Members are destroyed from the bottom up, so the session and the context go before the fakes
    // and the navigator the context was made from.
    TempFolder folder;
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context;
    IqTestSession session;
};

// The state before an answer: everything that belongs to the verdict exists already but is hidden,
// and Continue has no caption yet.
TEST_F(IqTestScreenTest, AnUnansweredQuestionShowsTheClueAndFiftyHandButtons) {
    auto screen = open_oregon_question();
    EXPECT_EQ(screen->objectName(), "states_iq2");
    EXPECT_EQ(screen->windowTitle(),
              " Tallaroo           IQ Test           Pacific States and Southwestern States");
    EXPECT_EQ(context.state.subject_name, "Pacific States and Southwestern States");
    EXPECT_FALSE(context.state.switching_screens);
    EXPECT_EQ(text_of(screen.get(), "question_label"), "Clue 1 of Oregon");
    EXPECT_EQ(text_of(screen.get(), "game_level_label"), " IQ Level");
    EXPECT_EQ(text_of(screen.get(), "Problem_number_label"), "Q 1 of 20");
    EXPECT_EQ(text_of(screen.get(), "total_game_score_label"), "Total Score 0");
    for (int i = 0; i < 50; ++i) {
        QPushButton* button = screen->answer_button(i);
        EXPECT_EQ(button->objectName(), QStringLiteral("states_option_%1").arg(i));
        EXPECT_EQ(button->text(), QString::fromLatin1(answer_button_captions()[i]));
        EXPECT_TRUE(button->isVisible()) << i;
        EXPECT_TRUE(shows_hand(button)) << i;
    }
    for (const char* hidden : {"incorrect_answer_label", "correct_answer_label", "reward"}) {
        EXPECT_FALSE(child<QLabel>(screen.get(), hidden)->isVisible()) << hidden;
    }
    EXPECT_FALSE(child<RichTextBox>(screen.get(), "fact_list_rich")->isVisible());
    auto* continue_command = child<QPushButton>(screen.get(), "CONTINUE_COMMAND");
    EXPECT_FALSE(continue_command->isVisible());
    EXPECT_TRUE(continue_command->text().isEmpty());
    // Level -1 shows as entry 0, while subjects use their own number: subject 7 is entry 7.
    EXPECT_TRUE(screen->menu_bar()->level_entry(0)->isChecked());
    EXPECT_TRUE(screen->menu_bar()->subject_entry(7)->isChecked());
}

// The layout is checked by comparing buttons with each other, so it may move or change size as
// long as the grid holds.
TEST_F(IqTestScreenTest, TheButtonsStandInFiveColumnsOfTenThatFitTheWindow) {
    auto screen = open_oregon_question();
    for (int i = 0; i < 50; ++i) {
        const QRect here = screen->answer_button(i)->geometry();
        // Integer division gives the head of the column and the remainder gives the same row in
        // the first column: button 36 is compared with 30 for its left edge and with 6 for its
        // top.
        const QRect top_of_column = screen->answer_button(i / 10 * 10)->geometry();
        const QRect first_row = screen->answer_button(i % 10)->geometry();
        EXPECT_EQ(here.left(), top_of_column.left()) << i;
        EXPECT_EQ(here.top(), first_row.top()) << i;
        if (i % 10 > 0) {
            // Strictly below the button above, so neighbours in a column share no pixel row; the
            // check on the right edge does the same for columns.
            EXPECT_GT(here.top(), screen->answer_button(i - 1)->geometry().bottom()) << i;
        }
        if (i >= 10) {
            EXPECT_GT(here.left(), screen->answer_button(i - 10)->geometry().right()) << i;
        }
        EXPECT_TRUE(screen->answer_button(i)->parentWidget()->rect().contains(here)) << i;
    }
    // The window with its menu bar leaves room for a title bar on an 800 x 600 display.
    EXPECT_LE(screen->width(), 800);
    // 560 of the 600 pixels leaves 40 for the title bar.
    EXPECT_LE(screen->height(), 560);
}

// The essay is loaded and marked when the screen opens, while its box is still hidden, so it can
// be examined without answering.
TEST_F(IqTestScreenTest, TheEssayIsFilledAtOpeningWithTheCluesSentenceBold) {
    auto screen = open_oregon_question();
    auto* essay = child<RichTextBox>(screen.get(), "fact_list_rich");
    EXPECT_EQ(essay->geometry().top(), 72);
    // The bold run starts with the space that parts the sentence from the one before it.
    EXPECT_EQ(essay->bold_text(), " Crater Lake is the deepest lake in the country.");
    EXPECT_EQ(essay->view_text().substr(0, 6), "Oregon");
    EXPECT_EQ(essay->view_text().find("1859.\r\n"), std::string::npos);
    // The caret goes 1000 past the clue's paragraph, which the short essay clamps to its end.
    EXPECT_EQ(essay->caret_offset_in_view(), static_cast<int>(essay->view_text().size()));
}

TEST_F(IqTestScreenTest, TheCaretStandsAThousandPastTheCluesParagraphInALongEssay) {
    // Replaces the short essay with one long enough that the caret is not clamped to its end.
    folder.copy_fixture("iqtest_essay_long.txt", "states1.txt");
    fakes.random.push(draw_for_pick(1, 19)); // Alaska's first clue: paragraph 2, sentence 2
    auto screen = open_screen();
    ASSERT_EQ(screen->question().answer_name, "ALASKA");
    auto* essay = child<RichTextBox>(screen.get(), "fact_list_rich");
    const std::string first_paragraph = essay->view_text().substr(0, essay->view_text().find('\r'));
    // The second paragraph starts four characters after the end of the first, the length of two
    // \r\n pairs. With a first paragraph of 6 characters it would start at 10, and the caret would
    // stand at 1010.
    const int paragraph_offset = static_cast<int>(first_paragraph.size()) + 4;
    // Stops the test if the essay is too short, since the caret would then be clamped and the next
    // check would say nothing about the distance of 1000.
    ASSERT_GT(static_cast<int>(essay->view_text().size()), paragraph_offset + 1000);
    EXPECT_EQ(essay->caret_offset_in_view(), paragraph_offset + 1000);
    EXPECT_EQ(essay->bold_text(),
              " Paragraph 2 sentence 2 tells one more thing about the far north.");
    // Once shown, the box has scrolled away from the top towards the caret, and the clue's
    // sentence is in sight.
    click(screen->answer_button(0));
    // The scroll position is read only after the queued events have run, because the box has only
    // just been shown.
    QCoreApplication::processEvents();
    EXPECT_GT(essay->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(essay->bold_in_view());
}

// The caret and the bold sentence pull the view to different places here; the sentence has to win.
TEST_F(IqTestScreenTest, AnsweringShowsTheEssayWithTheCluesSentenceInSight) {
    // Long paragraphs: the caret 1000 past the clue's paragraph lies well below the sentence.
    folder.copy_fixture("ui_essay_long_paragraphs.txt", "states1.txt");
    fakes.random.push(draw_for_pick(1, 19)); // Alaska's first clue: paragraph 2, sentence 2
    auto screen = open_screen();
    ASSERT_EQ(screen->question().answer_name, "ALASKA");
    auto* essay = child<RichTextBox>(screen.get(), "fact_list_rich");
    click(screen->answer_button(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(essay->isVisible());
    EXPECT_TRUE(essay->bold_in_view());
}

// The guard concerns keys on the button that has the focus at opening. Mouse clicks are not held
// back: other tests click straight after opening and are answered.
TEST_F(IqTestScreenTest,
       TheKeyboardStartsOnTheFirstAnswerButAKeyPressedRightAfterOpeningAnswersNothing) {
    auto screen = open_oregon_question();
    // QApplication::focusWidget() reports a widget only in the active window, so the window is
    // made active first.
    QApplication::setActiveWindow(screen.get());
    ASSERT_EQ(QApplication::focusWidget(), screen->answer_button(0));
    // The key that went on from the last question, pressed once too often, answers nothing.
    QTest::keyClick(screen->answer_button(0), Qt::Key_Space);
    QTest::keyClick(screen->answer_button(0), Qt::Key_Return);
    EXPECT_TRUE(screen->answer_button(0)->isVisible());
    // Either label would show that an answer had been taken, so both are checked.
    EXPECT_FALSE(child<QLabel>(screen.get(), "correct_answer_label")->isVisible());
    EXPECT_FALSE(child<QLabel>(screen.get(), "incorrect_answer_label")->isVisible());
    // A moment later Space answers.
    fakes.clock.advance(IqTestScreen::answer_key_guard_seconds + 0.05);
    // Button 0 is a wrong answer, but the line with the correct state appears after right and
    // wrong answers alike.
    QTest::keyClick(screen->answer_button(0), Qt::Key_Space);
    EXPECT_TRUE(child<QLabel>(screen.get(), "correct_answer_label")->isVisible());
    // The active window belongs to the whole application, so it is cleared and not left to the
    // next test.
    QApplication::setActiveWindow(nullptr);
}

// The clock is not moved in this test: once the focus has left the button it started on, Space no
// longer has to wait.
TEST_F(IqTestScreenTest, AStateReachedByItsLettersAnswersAtOnce) {
    auto screen = open_oregon_question();
    QApplication::setActiveWindow(screen.get());
    // Arrows and letters work at once, and a state reached by them is answered at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen->answer_button(1));
    QTest::keyClicks(QApplication::focusWidget(), "oreg");
    // Typing has to go past \"o\" to reach Oregon, because Ohio and Oklahoma come before it.
    ASSERT_EQ(QApplication::focusWidget(), screen->answer_button(oregon_button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The reward appears only for a right answer, so this also proves that Space answered Oregon.
    EXPECT_TRUE(child<QLabel>(screen.get(), "reward")->isVisible());
    QApplication::setActiveWindow(nullptr);
}

TEST_F(IqTestScreenTest, AWrongClickShowsBothLinesTheEssayAndContinue) {
    auto screen = open_oregon_question();
    click(screen->answer_button(new_mexico_button));
    EXPECT_EQ(text_of(screen.get(), "incorrect_answer_label"), "Oops! NEW MEXICO is wrong.");
    EXPECT_EQ(text_of(screen.get(), "correct_answer_label"), "OREGON is the correct answer.");
    EXPECT_TRUE(child<QLabel>(screen.get(), "incorrect_answer_label")->isVisible());
    EXPECT_TRUE(child<QLabel>(screen.get(), "correct_answer_label")->isVisible());
    EXPECT_FALSE(child<QLabel>(screen.get(), "reward")->isVisible());
    EXPECT_TRUE(child<RichTextBox>(screen.get(), "fact_list_rich")->isVisible());
    auto* continue_command = child<QPushButton>(screen.get(), "CONTINUE_COMMAND");
    EXPECT_TRUE(continue_command->isVisible());
    EXPECT_EQ(continue_command->text(), "Continue");
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(screen->answer_button(i)->isVisible()) << i;
        // The hand cursor is taken away as well as the button itself.
        EXPECT_FALSE(shows_hand(screen->answer_button(i))) << i;
    }
    EXPECT_EQ(text_of(screen.get(), "total_game_score_label"), "Total Score 0");
    // Comparing the whole list proves that the error sound was played exactly once and nothing
    // else with it.
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"M_Error.wav"});
}

TEST_F(IqTestScreenTest, ARightClickShowsTheRewardAndRaisesTheScore) {
    auto screen = open_oregon_question();
    click(screen->answer_button(oregon_button));
    EXPECT_EQ(text_of(screen.get(), "correct_answer_label"), "OREGON is correct.");
    auto* reward = child<QLabel>(screen.get(), "reward");
    EXPECT_TRUE(reward->isVisible());
    EXPECT_EQ(reward->text(), "!!!   CORRECT   !!!");
    EXPECT_DOUBLE_EQ(reward->font().pointSizeF(), 10.0);
    EXPECT_FALSE(child<QLabel>(screen.get(), "incorrect_answer_label")->isVisible());
    EXPECT_EQ(text_of(screen.get(), "total_game_score_label"), "Total Score 5");
    // A right answer is worth 5 points, so twenty of them make 100.
    EXPECT_EQ(session.iq_score, 5);
    ASSERT_EQ(fakes.sound.played.size(), 1u);
    // Which sound rewards a right answer is left open; it only must not be the error sound.
    EXPECT_NE(fakes.sound.played[0], "M_Error.wav");
}

TEST_F(IqTestScreenTest, ASecondClickAfterAnsweringIsIgnored) {
    auto screen = open_oregon_question();
    click(screen->answer_button(oregon_button));
    // The answer buttons are hidden by now, so click() is called directly: it works on a hidden
    // button as long as it is enabled. Neither a repeat of the right answer nor a wrong one may
    // change the score, the sounds or the verdict.
    screen->answer_button(oregon_button)->click();
    screen->answer_button(new_mexico_button)->click();
    EXPECT_EQ(session.iq_score, 5);
    EXPECT_EQ(fakes.sound.played.size(), 1u);
    EXPECT_EQ(text_of(screen.get(), "correct_answer_label"), "OREGON is correct.");
}

TEST_F(IqTestScreenTest, ContinueBeforeTheLastQuestionReopensTheScreenForTheNextOne) {
    auto screen = open_oregon_question();
    click(screen->answer_button(oregon_button));
    click(child<QPushButton>(screen.get(), "CONTINUE_COMMAND"));
    EXPECT_FALSE(screen->isVisible());
    // The navigator only records the request, so the test has to open the next screen itself.
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::IqTest});
    // The session counts finished questions and the label shows one more: 0 gives \"Q 1\", and 1
    // gives \"Q 2\" below.
    EXPECT_EQ(session.question_number, 1);

    auto next = open_screen();
    EXPECT_EQ(text_of(next.get(), "Problem_number_label"), "Q 2 of 20");
    EXPECT_EQ(text_of(next.get(), "total_game_score_label"), "Total Score 5");
}

TEST_F(IqTestScreenTest, EnterOnTheFocusedContinueGoesOnAsAClickDoes) {
    auto screen = open_oregon_question();
    click(screen->answer_button(oregon_button));
    auto* continue_command = child<QPushButton>(screen.get(), "CONTINUE_COMMAND");
    // This asks the screen for its own focus child, which Qt keeps even while the window is not
    // active, so no activation is needed here.
    ASSERT_EQ(screen->focusWidget(), continue_command);
    QTest::keyClick(continue_command, Qt::Key_Return);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::IqTest});
}

// Answers twenty questions on twenty openings of the screen.
void play_test(const std::function<std::unique_ptr<IqTestScreen>()>& open, bool right) {
    // Each pass opens a fresh screen and destroys it after Continue; only the session behind them
    // connects the twenty questions.
    for (int q = 1; q <= 20; ++q) {
        auto screen = open();
        int chosen = -1;
        for (int i = 0; i < 50; ++i) {
            // The answer's name is in capitals and the captions are not, so \"Oregon\" is raised
            // to \"OREGON\" before comparing.
            const bool matches = screen->answer_button(i)->text().toUpper() ==
                                 QString::fromStdString(screen->question().answer_name);
            // With right set, this stops at the answer's button; otherwise it stops at the first
            // button that is not the answer, which is 0 or, when 0 is the answer, 1.
            if (matches == right) {
                chosen = i;
                break;
            }
        }
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_GE(chosen, 0);
        QTest::mouseClick(screen->answer_button(chosen), Qt::LeftButton);
        QTest::mouseClick(screen->findChild<QPushButton*>("CONTINUE_COMMAND"), Qt::LeftButton);
    }
}

TEST_F(IqTestScreenTest, ATestThatCannotBeRecordedSaysSoAndTheSummaryStillOpens) {
    // A directory that bears the record file's name keeps that file from being opened for writing,
    // which forces the failure.
    std::filesystem::create_directory(folder.path() / "tallaroo.txt");
    play_test([this] { return open_screen(); }, true);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    const auto& shown = fakes.messages.shown.back();
    EXPECT_EQ(shown.title, not_recorded_title);
    EXPECT_NE(shown.text.find("Your score was not saved."), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("tallaroo.txt"), std::string::npos) << shown.text;
    EXPECT_EQ(shown.icon, MessageIcon::Warning);
    EXPECT_EQ(navigator.opened.back(), ScreenId::ScoreSummary);
    // The score still reaches the summary although it could not be saved.
    EXPECT_EQ(context.state.last_game_score, 100);
}

TEST_F(IqTestScreenTest, AfterTheTwentiethQuestionTheTestIsRecordedAndTheSummaryOpens) {
    // The second pass runs on the session the first one left behind, so it also proves that a
    // finished test resets it.
    for (bool right : {true, false}) {
        navigator.opened.clear();
        play_test([this] { return open_screen(); }, right);
        ASSERT_EQ(navigator.opened.size(), 20u);
        EXPECT_EQ(navigator.opened.back(), ScreenId::ScoreSummary);
        // Nineteen Continues ask for the next question and the twentieth for the summary.
        EXPECT_EQ(std::count(navigator.opened.begin(), navigator.opened.end(), ScreenId::IqTest),
                  19);
        // The session is back at zero by now, so the result is passed on in last_game_score: 20
        // times 5, or 0.
        EXPECT_EQ(context.state.last_game_score, right ? 100 : 0);
        EXPECT_EQ(context.state.level_number, -1);
        EXPECT_EQ(session.question_number, 0);
        EXPECT_EQ(session.iq_score, 0);
    }
    EXPECT_TRUE(fakes.messages.shown.empty());
    // Tests are appended in the order they were played, one line each, ending in level, subject
    // and score.
    EXPECT_EQ(folder.read("tallaroo.txt"), "\"Pat\",\"11-02-2000\",-1,7,100\r\n"
                                           "\"Pat\",\"11-02-2000\",-1,7,0\r\n");
    // The next test starts again at question 1.
    auto screen = open_screen();
    EXPECT_EQ(text_of(screen.get(), "Problem_number_label"), "Q 1 of 20");
    EXPECT_EQ(text_of(screen.get(), "total_game_score_label"), "Total Score 0");
}

// Three questions are answered and a fourth is open when the subject changes, so there is a count
// and a score to lose.
TEST_F(IqTestScreenTest, ASubjectChangeInTheMiddleStartsANewTestAtQuestionOne) {
    for (int q = 1; q <= 3; ++q) {
        // Oregon's three clues, so that no redraw is needed.
        fakes.random.push(draw_for_pick(14 + q, 19));
        auto screen = open_screen();
        click(screen->answer_button(oregon_button));
        click(child<QPushButton>(screen.get(), "CONTINUE_COMMAND"));
    }
    // Three right answers at 5 points each; without this check the zeros below could be zeros that
    // were never anything else.
    EXPECT_EQ(session.iq_score, 15);
    // Which clue comes up does not matter here, because this question is left unanswered.
    auto screen = open_oregon_question();
    // Drops the three requests made by Continue, so that the list below holds only what the menu
    // asked for.
    navigator.opened.clear();
    screen->menu_bar()->subject_entry(2)->trigger();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::IqTest});
    EXPECT_EQ(context.state.subject_index, 2);
    EXPECT_EQ(session.question_number, 0);
    EXPECT_EQ(session.iq_score, 0);
    EXPECT_TRUE(fakes.messages.shown.empty());

    auto reopened = open_screen();
    EXPECT_EQ(text_of(reopened.get(), "Problem_number_label"), "Q 1 of 20");
    EXPECT_EQ(text_of(reopened.get(), "total_game_score_label"), "Total Score 0");
    // The new question is drawn from the newly chosen region, not from the one the test began
    // with.
    EXPECT_EQ(context.state.state_region[reopened->question().answer_state], 2);
    // The points of the abandoned test must not reach the record file.
    EXPECT_TRUE(folder.read("tallaroo.txt").empty());
}

// Answering first gives the session a score of 5, so the zeros at the end show a real reset. Entry
// 1 sets level 0, which belongs to the study screen and not to the IQ test.
TEST_F(IqTestScreenTest, ALevelChangeDropsTheTestUnrecorded) {
    auto screen = open_oregon_question();
    click(screen->answer_button(oregon_button));
    screen->menu_bar()->level_entry(1)->trigger();
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});
    EXPECT_EQ(context.state.level_number, 0);
    EXPECT_EQ(session.question_number, 0);
    EXPECT_EQ(session.iq_score, 0);
}

TEST_F(IqTestScreenTest, ClosingTheWindowAsksNothing) {
    auto screen = open_oregon_question();
    // close() returns true only if the window accepted the closing.
    EXPECT_TRUE(screen->close());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_TRUE(navigator.opened.empty());
}

TEST_F(IqTestScreenTest, ArrowsMoveInTheGridOfFiveColumnsOfTen) {
    auto screen = open_oregon_question();
    QApplication::setActiveWindow(screen.get());
    screen->answer_button(0)->setFocus(Qt::TabFocusReason);
    // Gives -1 when the focus is on no answer button, which matches none of the expected targets.
    auto focused_index = [&] {
        for (int i = 0; i < 50; ++i) {
            if (QApplication::focusWidget() == screen->answer_button(i)) {
                return i;
            }
        }
        return -1;
    };
    // Down and Up step by 1, Right and Left by 10. Moves stop at the edges and do not wrap: Down
    // from 9 stays at 9 and does not go on to 10, the head of the next column, while Right from 39
    // still reaches the last column at 49.
    const struct {
        Qt::Key key;
        int from, to;
    } moves[] = {{Qt::Key_Down, 0, 1},  {Qt::Key_Right, 1, 11},  {Qt::Key_Up, 11, 10},
                 {Qt::Key_Left, 10, 0}, {Qt::Key_Up, 0, 0},      {Qt::Key_Left, 0, 0},
                 {Qt::Key_Down, 9, 9},  {Qt::Key_Right, 49, 49}, {Qt::Key_Right, 39, 49}};
    for (const auto& m : moves) {
        // The focus is put in place for every row of the table, so one wrong move does not upset
        // the rows after it.
        screen->answer_button(m.from)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(screen->answer_button(m.from), m.key);
        EXPECT_EQ(focused_index(), m.to) << "from " << m.from;
    }
}

TEST_F(IqTestScreenTest, TypingTheFirstLettersOfAStateMovesTheFocusToIt) {
    auto screen = open_oregon_question();
    QApplication::setActiveWindow(screen.get());
    screen->answer_button(0)->setFocus(Qt::TabFocusReason);
    auto focused_text = [] {
        // The cast gives null when the focus is on something other than a push button; the empty
        // text then fails the comparison.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return button != nullptr ? button->text() : QString();
    };
    QTest::keyClicks(QApplication::focusWidget(), "wy");
    EXPECT_EQ(focused_text(), "Wyoming");
    // After a pause a new prefix starts; the same letter again goes on to the next state.
    fakes.clock.advance(2);
    QTest::keyClicks(QApplication::focusWidget(), "n");
    EXPECT_EQ(focused_text(), "Nebraska");
    // No time passes between the two keys, yet they are not taken as the prefix \"nn\", which no
    // state has.
    QTest::keyClicks(QApplication::focusWidget(), "n");
    EXPECT_EQ(focused_text(), "Nevada");
    fakes.clock.advance(2);
    // The space in \"New Mexico\" is not typed. The fourth letter is needed because four states
    // begin with \"New\".
    QTest::keyClicks(QApplication::focusWidget(), "newm");
    EXPECT_EQ(focused_text(), "New Mexico");
    // Space answers, as a click does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(child<QPushButton>(screen.get(), "CONTINUE_COMMAND")->isVisible());
}

// A screen reader hears the question when its window comes up, and the new score after a
// right answer; the answer's focus goes straight to "Continue", past no other answer.
TEST_F(IqTestScreenTest, TheAnnouncerSaysTheQuestionOnceAndARightAnswersScore) {
    auto screen = open_oregon_question();
    QLabel* announcer = child<QLabel>(screen.get(), "announcer");
    // isVisibleTo() tells whether the label itself is hidden, apart from the state of its window.
    // The screen has been shown but not yet made active, so nothing is announced.
    EXPECT_FALSE(announcer->isVisibleTo(screen.get())) << "nothing said before the window is up";
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(announcer->isVisibleTo(screen.get()));
    EXPECT_EQ(announcer->text(), "Q 1 of 20. Clue 1 of Oregon.");
    QApplication::setActiveWindow(nullptr);
    // Emptying the text makes a second announcement detectable: it would fill the label again when
    // the window comes back.
    announcer->setText(QString());
    QApplication::setActiveWindow(screen.get());
    EXPECT_EQ(announcer->text(), QString()) << "the question is said once, not at every return";

    int answers_focused = 0;
    const auto counter =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            for (int i = 0; i < 50; ++i) {
                // Adds 1 whenever the focus arrives on an answer button, and 0 otherwise.
                answers_focused += now != nullptr && now == screen->answer_button(i);
            }
        });
    screen->answer_button(oregon_button)->setFocus(Qt::TabFocusReason);
    // Putting the focus on Oregon has itself been counted, so the count starts again from here.
    answers_focused = 0;
    fakes.clock.advance(1); // past the moment the answer keys wait after opening
    QTest::keyClick(screen->answer_button(oregon_button), Qt::Key_Space);
    // The lambda holds references to locals of this test, so it is disconnected before they go out
    // of scope; destroying the screen can change the focus once more.
    QObject::disconnect(counter);
    // Qt moves the focus on when the focused widget is hidden. If the answers were hidden before
    // Continue took the focus, it could pass over other answers, and a screen reader would read
    // them out.
    EXPECT_EQ(answers_focused, 0);
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(screen.get(), "CONTINUE_COMMAND"));
    EXPECT_EQ(announcer->text(), text_of(screen.get(), "total_game_score_label"));
    // Rules out a match between two labels that both still show the score from before the answer.
    EXPECT_NE(announcer->text(), "Total Score 0");
}

TEST_F(IqTestScreenTest, AScreenReaderReadsTheQuestionAndTheVerdicts) {
    auto screen = open_oregon_question();
    // Qt's accessibility cache owns the interfaces returned here, so the test does not delete
    // them.
    QAccessibleInterface* question =
        QAccessible::queryAccessibleInterface(child<QLabel>(screen.get(), "question_label"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(QAccessible::Name), "Clue 1 of Oregon");
    EXPECT_EQ(question->role(), QAccessible::Notification);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(screen.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), screen->windowTitle());
    click(screen->answer_button(new_mexico_button));
    QAccessibleInterface* wrong = QAccessible::queryAccessibleInterface(
        child<QLabel>(screen.get(), "incorrect_answer_label"));
    EXPECT_EQ(wrong->role(), QAccessible::Notification);
    EXPECT_EQ(wrong->text(QAccessible::Name), text_of(screen.get(), "incorrect_answer_label"));
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(wrong->text(QAccessible::Name).isEmpty());
}

} // namespace
} // namespace tallaroo::testing
