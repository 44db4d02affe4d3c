// The IQ test through the real shell: twenty openings of states_iq2, the record, the summary,
// and a new test from the summary's replay button.
#include "iqtest/IqAnswer.h"
#include "iqtest/IqTestFixture.h"
#include "iqtest/IqTestScreen.h"
#include "shell/App.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tallaroo::testing {
namespace {

// Handles waiting events and then the deferred deletions, which processEvents alone may leave
// pending when no event loop is running. Without it a closed screen could still be found as the
// open window.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each turn answers and continues, and the shell must then have a new screen up for the next
// question.
TEST(IqTestFlow, TwentyQuestionsThroughTheShellEndOnTheSummaryAndReplayStartsAfresh) {
    TempFolder folder;
    folder.copy_fixture("iqtest_essay.txt", "states28.txt");
    FakeServices fakes;
    App app(fakes.services());
    GameState& state = app.context().state;
    // Replaces the whole state inside the app's context, so the player, level and subject have to
    // be set after it and before the first opening.
    state = load_test_catalogue();
    state.player_name = "Robin";
    state.greeting_name = "Robin";
    state.level_number = -1;
    state.subject_index = 7;

    app.open(ScreenId::IqTest);
    for (int q = 1; q <= 20; ++q) {
        // Fetched anew in each turn, since the screen of the question before has been closed.
        auto* screen = qobject_cast<IqTestScreen*>(app.window(ScreenId::IqTest));
        ASSERT_NE(screen, nullptr) << "question " << q;
        ASSERT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->findChild<QLabel*>("Problem_number_label")->text(),
                  QStringLiteral("Q %1 of 20").arg(q));
        const QString answer = QString::fromStdString(screen->question().answer_name);
        int right = -1;
        for (int i = 0; i < 50; ++i) {
            if (screen->answer_button(i)->text().toUpper() == answer) {
                right = i;
            }
        }
        ASSERT_GE(right, 0);
        // Every third answer is wrong: the button after the right one.
        const int chosen = q % 3 == 0 ? (right + 1) % 50 : right;
        QTest::mouseClick(screen->answer_button(chosen), Qt::LeftButton);
        QTest::mouseClick(screen->findChild<QPushButton*>("CONTINUE_COMMAND"), Qt::LeftButton);
        settle();
    }
    // Six of the twenty were wrong.
    EXPECT_EQ(state.last_game_score, 70);
    EXPECT_EQ(folder.read("tallaroo.txt"), "\"Robin\",\"11-02-2000\",-1,7,70\r\n");
    // The question window must be gone once the summary is up.
    EXPECT_EQ(app.window(ScreenId::IqTest), nullptr);
    QWidget* summary = app.window(ScreenId::ScoreSummary);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(fakes.messages.shown.empty());

    // The replay goes through the summary's own button, so it also shows that the finished test
    // left no question number or score behind.
    QTest::mouseClick(summary->findChild<QPushButton*>("PLAY_AGAIN_COMMAND"), Qt::LeftButton);
    settle();
    auto* again = qobject_cast<IqTestScreen*>(app.window(ScreenId::IqTest));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLabel*>("Problem_number_label")->text(), "Q 1 of 20");
    EXPECT_EQ(again->findChild<QLabel*>("total_game_score_label")->text(), "Total Score 0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

} // namespace
} // namespace tallaroo::testing
