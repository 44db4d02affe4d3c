/*
 * Exercises the game window's menu bar and its closing by triggering real Qt actions on a window
 * opened with start_game(), while a navigator records the screens opened and fakes stand in for
 * messages and sound. Closed windows are deleted later rather than at once, so the tests run
 * flush_deletes() before checking that the old window is gone or that a new one has replaced it.
 * An answer to the quit question is queued before the action that raises it. The last test goes
 * through App instead of the fixture's navigator.
 */
#include "GameScreenTestSupport.h"
#include "shell/App.h"

#include <QAction>
#include <QMenu>

namespace tallaroo::testing {
namespace {

using GameScreenMenus = GameScreenTest;

TEST_F(GameScreenMenus, MenuBarCarriesTheGameScreenCaptionsAndCheckMarks) {
    start_game(3, 2);
    PlayMenuBar* bar = screen().menu_bar();
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"Level ", "Subject ", "Settings ", "Help ", "Exit"}));
    // Level entries are offset by one and subject entries are not: level 3 checks entry 4, while
    // subject 2 checks entry 2.
    for (int e = 0; e < 9; ++e) {
        EXPECT_EQ(bar->level_entry(e)->isChecked(), e == 4) << e;
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(bar->subject_entry(k)->isChecked(), k == 2) << k;
    }
    EXPECT_TRUE(bar->sound_entry(0)->isChecked());

    // A plain close() counts as the player quitting and asks first; with this flag set the window
    // goes as part of a change of screen.
    context->state.switching_screens = true;
    screen().close();
    flush_deletes();
    start_game(5);
    QStringList six;
    for (QAction* action : screen().menu_bar()->actions()) {
        six << action->text();
    }
    // These captions have no trailing space, unlike those of the level 3 window, so a search by
    // caption depends on the level.
    EXPECT_EQ(six, (QStringList{"Level", "Subject", "Settings", "Help", "Exit"}));
    EXPECT_EQ(screen().menu_bar()->level_entry(0)->text(),
              QStringLiteral("IQ Test - 20 Questions"));
}

TEST_F(GameScreenMenus, LevelEntryClearsTheGameAndOpensTheOtherScreen) {
    start_game(2);
    // Two cards of different pairs cost 33 points, which leaves a score for the level change to
    // clear.
    click_card(card_a(1));
    click_card(card_b(2));
    ASSERT_EQ(model().values().total_score, -33);
    QPointer<GameScreenWindow> old = navigator.screen;
    // Held by reference before the switch, so the zero checked later is read from the same model
    // that scored -33.
    GameModel& three = model();
    screen().menu_bar()->level_entry(5)->trigger();
    flush_deletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened.back(), ScreenId::SixObject);
    EXPECT_EQ(state().level_number, 4);
    EXPECT_EQ(three.values().total_score, 0);
    ASSERT_TRUE(navigator.screen);
    EXPECT_EQ(screen().objectName(), QStringLiteral("states_tz"));
    EXPECT_TRUE(screen().windowTitle().contains(QStringLiteral("Level 4")));
    EXPECT_EQ(text_of("Problem_number_label"), QStringLiteral("Round 1 of 2"));
}

TEST_F(GameScreenMenus, SubjectEntryStartsTheLevelAfreshOnTheNewSubject) {
    start_game(1);
    // Reaching round 2 first lets the later count of 1 prove a restart; from round 1 it would look
    // the same as no change.
    play_round_to_review();
    click("play_again_command");
    flush_deletes();
    ASSERT_EQ(state().rounds_played, 2);
    screen().menu_bar()->subject_entry(6)->trigger();
    flush_deletes();
    EXPECT_EQ(navigator.opened.back(), ScreenId::ThreeObject);
    EXPECT_EQ(state().subject_index, 6);
    EXPECT_EQ(state().rounds_played, 1);
    EXPECT_TRUE(screen().windowTitle().endsWith(QStringLiteral("Rocky Mountain States")));
    EXPECT_EQ(text_of("Problem_number_label"), QStringLiteral("Round 1 of 2"));
    EXPECT_EQ(text_of("total_game_score_label"), QStringLiteral("Total Score 0"));
    EXPECT_TRUE(screen().menu_bar()->subject_entry(6)->isChecked());
}

TEST_F(GameScreenMenus, SoundOffSilencesTheGameAndHoldsForTheNextScreen) {
    start_game(2);
    screen().menu_bar()->sound_entry(1)->trigger();
    EXPECT_FALSE(state().sound_on);
    EXPECT_TRUE(screen().menu_bar()->sound_entry(1)->isChecked());
    EXPECT_FALSE(screen().menu_bar()->sound_entry(0)->isChecked());
    // With sound on, a wrong pair and a right pair each play something, so both are tried here.
    click_card(card_a(1));
    click_card(card_b(2));
    match(1);
    EXPECT_TRUE(fakes.sound.played.empty());

    // The next window has a menu bar of its own, so its check mark must come from the shared state
    // and not from the old menu.
    screen().menu_bar()->level_entry(6)->trigger();
    flush_deletes();
    EXPECT_TRUE(screen().menu_bar()->sound_entry(1)->isChecked());
}

TEST_F(GameScreenMenus, ClosingTheWindowAsksToQuitAndNoKeepsTheScreen) {
    start_game(3);
    click_card(card_a(1));
    fakes.messages.answers.push_back(MessageAnswer::No);
    // QWidget::close() returns false when the window refuses to close, which is how the answer No
    // shows up here.
    EXPECT_FALSE(screen().close());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Are You Sure You Want To Quit?");
    EXPECT_EQ(fakes.messages.shown[0].title, "Quit?");
    // Running the pending deletions makes sure that the refused close did not leave the window
    // marked for deletion.
    flush_deletes();
    ASSERT_TRUE(navigator.screen);
    EXPECT_TRUE(screen().isVisible());
    // The pick is still waiting.
    EXPECT_TRUE(frame(card_a(1))->isVisible());

    fakes.messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(screen().close());
    EXPECT_EQ(navigator.opened.back(), ScreenId::Goodbye);
}

TEST_F(GameScreenMenus, HelpOpensBesideTheGameAndLetsItsWindowCloseWithoutTheQuestion) {
    start_game(4);
    QMenu* help = nullptr;
    for (QAction* action : screen().menu_bar()->actions()) {
        if (action->text() == QStringLiteral("Help")) {
            help = action->menu();
        }
    }
    ASSERT_NE(help, nullptr);
    QAction* scoring = nullptr;
    for (QAction* entry : help->actions()) {
        if (entry->text() == QStringLiteral("Game Scoring")) {
            scoring = entry;
        }
    }
    ASSERT_NE(scoring, nullptr);
    scoring->trigger();
    EXPECT_EQ(navigator.opened.back(), ScreenId::Help);
    EXPECT_EQ(state().help_topic, 1);
    EXPECT_TRUE(screen().isVisible());
    // No answer is queued: once Help has been opened, the game window must close without asking
    // and without going to the goodbye screen.
    EXPECT_TRUE(screen().close());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_NE(navigator.opened.back(), ScreenId::Goodbye);
}

TEST_F(GameScreenMenus, ExitAnsweredYesClosesTheGameOnTheGoodbyeScreen) {
    start_game(1);
    QAction* exit = screen().menu_bar()->actions().back();
    ASSERT_EQ(exit->text(), QStringLiteral("Exit"));
    fakes.messages.answers.push_back(MessageAnswer::Yes);
    QPointer<GameScreenWindow> game = navigator.screen;
    exit->trigger();
    flush_deletes();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].default_button, MessageAnswer::No);
    EXPECT_EQ(navigator.opened.back(), ScreenId::Goodbye);
    EXPECT_TRUE(game.isNull());
}

TEST_F(GameScreenMenus, ReopeningForEveryRoundOfAFullGameLeavesNoWidgetsBehind) {
    start_game(1, 0);
    // Round 2 is the first window opened by "play again" rather than by start_game(), so its
    // widget count is the baseline that rounds 3 to 17 must match exactly.
    qsizetype widgets_in_round_two = 0;
    for (int round = 1; round <= 17; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(navigator.screen);
        ASSERT_EQ(state().rounds_played, round);
        if (round == 2) {
            widgets_in_round_two = QApplication::allWidgets().size();
        } else if (round > 2) {
            EXPECT_EQ(QApplication::allWidgets().size(), widgets_in_round_two);
        }
        play_round_to_review();
        click("play_again_command");
        // Without this the closed round's widgets would still be counted in the next pass.
        flush_deletes();
    }
    EXPECT_EQ(navigator.opened.back(), ScreenId::ScoreSummary);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

} // namespace
} // namespace tallaroo::testing

namespace tallaroo::testing {
namespace {

TEST(GameScreenFactory, TheProgramOpensEachGameScreenForItsLevels) {
    TempFolder folder;
    FakeServices fakes;
    App app(fakes.services());
    app.context().state = make_game_state();
    for (const auto& [level, id, name] : {std::tuple{1, ScreenId::ThreeObject, "states_ez"},
                                          std::tuple{7, ScreenId::SixObject, "states_tz"}}) {
        app.context().state.level_number = level;
        // Opening the screen starts a round by itself, which takes this count from 0 to 1.
        app.context().state.rounds_played = 0;
        app.open(screen_for_level(level));
        QWidget* window = app.window(id);
        ASSERT_NE(window, nullptr) << level;
        EXPECT_EQ(window->objectName(), QLatin1String(name));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(app.context().state.rounds_played, 1);
        // Level 1 to level 7 through the menu: the program closes one and opens the other.
        if (level == 1) {
            // Entry 8 is level 7, so the six-object window replaces the three-object one within
            // the first pass.
            static_cast<GameScreenWindow*>(window)->menu_bar()->level_entry(8)->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(app.window(ScreenId::ThreeObject), nullptr);
            ASSERT_NE(app.window(ScreenId::SixObject), nullptr);
            // The window opened from the menu is closed here so that the second pass finds one it
            // opened itself.
            app.context().state.switching_screens = true;
            app.window(ScreenId::SixObject)->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    app.context().state.switching_screens = true;
    app.window(ScreenId::SixObject)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tallaroo::testing
