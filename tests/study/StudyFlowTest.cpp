// The study level through the real shell: every page of a region, "Review Again", and on to
// game level 1, each move asking nothing.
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

// Also carries out pending deleteLater() calls, so a screen that was left no longer counts as open
// when the next check runs.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks the window up afresh on each call, since a click may have replaced it. With no study
// screen open the result is an empty string, which fails the comparison instead of crashing.
QString shown(App& app, const char* name) {
    QWidget* screen = app.window(ScreenId::Study);
    return screen == nullptr ? QString() : screen->findChild<QLabel*>(name)->text();
}

void click(App& app, ScreenId id, const char* button) {
    QWidget* screen = app.window(id);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
}

TEST(StudyFlow, ARegionsPagesThenReviewAgainThenTheFirstGameLevel) {
    TempFolder folder;
    FakeServices fakes;
    App app(fakes.services());
    // App::start() is not called, so no catalogue is read and the test fills the state itself
    // before opening a screen.
    GameState& state = app.context().state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    for (int n = 1; n <= max_states; ++n) {
        // States count from 1 but the list of names from 0, so state 1 takes element 0.
        state.state_name[n] = expected_state_names()[n - 1];
        state.clue_count[n] = 3;
        for (int k = 1; k <= 7; ++k) {
            state.clue_text[n][k] = "Clue " + std::to_string(k);
        }
    }
    state.player_name = "Robin";
    state.level_number = 0;
    state.subject_index = 7;
    state.rounds_played = 0;

    // Region 7 in catalogue order: Alaska, Arizona, California, Hawaii, New Mexico, Oregon,
    // Washington.
    const char* expected[] = {"ALASKA",     "ARIZONA", "CALIFORNIA", "HAWAII",
                              "NEW MEXICO", "OREGON",  "WASHINGTON"};
    app.open(ScreenId::Study);
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(shown(app, "capsule_title_0"), expected[p - 1]);
        EXPECT_EQ(shown(app, "Problem_number_label"), QStringLiteral("Essay %1 of 7").arg(p));
        // The seventh page is left standing, because there the same button means "Review Again"
        // and is tested as a step of its own.
        if (p < 7) {
            click(app, ScreenId::Study, "play_again_command");
        }
    }
    click(app, ScreenId::Study, "play_again_command"); // "Review Again"
    EXPECT_EQ(shown(app, "capsule_title_0"), "ALASKA");
    EXPECT_EQ(shown(app, "Problem_number_label"), "Essay 1 of 7");

    // Page 1 is already showing, so six clicks lead to page 7.
    for (int p = 2; p <= 7; ++p) {
        click(app, ScreenId::Study, "play_again_command");
    }
    EXPECT_EQ(shown(app, "capsule_title_0"), "WASHINGTON");
    click(app, ScreenId::Study, "play_first_level_command");
    // The study window has to be gone and not merely hidden; the level has moved from 0 to 1 with
    // the new screen.
    EXPECT_EQ(app.window(ScreenId::Study), nullptr);
    EXPECT_NE(app.window(ScreenId::ThreeObject), nullptr);
    EXPECT_EQ(state.level_number, 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

} // namespace
} // namespace tallaroo::testing
