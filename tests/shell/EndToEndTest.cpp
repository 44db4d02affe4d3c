// The whole run through the real shell, with fake services: splash, sign-in of a new player,
// welcome, a two-round game of level 1, the score summary, a replay, and quitting on the
// goodbye screen.
#include "game/GameModel.h"
#include "game/GameScreenWindow.h"
#include "scores/ScoreSummaryScreen.h"
#include "shell/App.h"
#include "shell/StartupScreen.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"
#include "ui/PlayMenuBar.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
        for (int t = 1; t <= max_states; ++t) {
            folder.copy_fixture("gamescreens_lrd.bmp", std::to_string(t) + "_lrd.bmp");
            folder.copy_fixture("gamescreens_srd.bmp", std::to_string(t) + "_srd.bmp");
            folder.copy_fixture("game_essay.txt", "states" + std::to_string(t) + ".txt");
        }
    }

    GameScreenWindow* game() {
        auto* screen = qobject_cast<GameScreenWindow*>(app.window(ScreenId::ThreeObject));
        if (screen != nullptr) {
            // The test ticks the timers itself.
            screen->timer1().stop();
            screen->timer2().stop();
        }
        return screen;
    }
    template <typename T = QWidget> T* on_board(const QString& name) {
        T* found = game()->board()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void click_card(int position) {
        click(on_board(QStringLiteral("capsule_title_%1").arg(position - 1)));
    }
    // Every pair right, the zany question answered right, through the review to the next
    // opening (or to the score summary after the last round).
    void play_perfect_round() {
        GameScreenWindow* screen = game();
        ASSERT_NE(screen, nullptr);
        const DealtRound& dealt = screen->model().dealt();
        for (int slot = 1; slot <= 3; ++slot) {
            click_card(dealt.card_a_position[slot]);
            click_card(dealt.card_b_position[slot]);
        }
        for (int i = 0; i < 200 && !on_board("zany_q")->isVisible(); ++i) {
            screen->timer1_tick();
        }
        ASSERT_TRUE(on_board("zany_q")->isVisible());
        for (int slot = 1; slot <= 3; ++slot) {
            if (dealt.dealt_state[slot] == dealt.zany_state) {
                // The zany answers stand on the cards below the question, slot for slot.
                click(on_board(QStringLiteral("capsule_title_%1").arg(slot + 3)));
            }
        }
        click(on_board("CONTINUE_COMMAND"));
        screen->timer2_tick();
        for (int i = 0; i < 100 && on_board("GAME_OVER")->isVisible(); ++i) {
            screen->timer1_tick();
        }
        click(on_board("play_again_command"));
        settle();
    }

    TempFolder folder;
    FakeServices fakes;
    App app{fakes.services()};
};

TEST_F(EndToEnd, NewPlayerSignsInPlaysReachesTheSummaryReplaysAndQuits) {
    GameState& state = app.context().state;
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(fakes.messages.shown.empty());
    StartupScreen* splash = app.splash();
    splash->timer().stop();
    splash->tick();
    splash->tick();
    EXPECT_EQ(app.window(ScreenId::SignIn), nullptr);
    splash->tick();
    settle();

    // Sign-in: an empty history, so only typing leads on.
    QWidget* sign_in = app.window(ScreenId::SignIn);
    ASSERT_NE(sign_in, nullptr);
    ASSERT_TRUE(sign_in->isVisible());
    EXPECT_FALSE(splash->isVisible());
    auto* name_box = sign_in->findChild<QLineEdit*>("player_name_textbox");
    QTest::keyClicks(name_box, "Mary Ann Lee");
    QTest::keyClick(name_box, Qt::Key_Return);
    settle();
    EXPECT_EQ(app.window(ScreenId::SignIn), nullptr);
    EXPECT_EQ(state.player_name, "Mary Ann Lee");

    // Welcome: the new player picks the game.
    QWidget* welcome = app.window(ScreenId::Welcome);
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->findChild<QLabel*>("welcome_label")->text(),
              QStringLiteral("Welcome to Tallaroo Mary Ann Lee"));
    click(welcome->findChild<QRadioButton*>("activity_optionbutton_1"));
    settle();
    EXPECT_EQ(app.window(ScreenId::Welcome), nullptr);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(state.level_number, 1);
    EXPECT_EQ(state.subject_index, 0);
    EXPECT_EQ(state.rounds_played, 1);

    // A region of six states makes a game of two rounds; the Subject menu starts it afresh.
    game()->menu_bar()->subject_entry(4)->trigger();
    settle();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(state.subject_index, 4);
    EXPECT_EQ(state.rounds_played, 1);
    play_perfect_round();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(state.rounds_played, 2);
    play_perfect_round();

    // The summary of the recorded game.
    EXPECT_EQ(app.window(ScreenId::ThreeObject), nullptr);
    auto* summary = qobject_cast<ScoreSummaryScreen*>(app.window(ScreenId::ScoreSummary));
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->isVisible());
    summary->rank_timer().stop();
    const std::string record = folder.read("tallaroo.txt");
    EXPECT_EQ(record.rfind("\"Mary Ann Lee\",\"11-02-2000\",1,4,", 0), 0u) << record;
    EXPECT_EQ(summary->statistics().matching_count(), 1);
    EXPECT_EQ(summary->findChild<QLabel*>("player_score")->text(),
              QString::fromStdString(" " + std::to_string(state.last_game_score)));
    EXPECT_GE(state.last_game_score, 105); // perfect rounds with the zany bonus
    EXPECT_FALSE(summary->findChild<QWidget*>("last_panel")->isVisibleTo(summary));
    EXPECT_TRUE(fakes.messages.shown.empty());

    // Replay: the same level and subject from round 1.
    QTest::mouseClick(summary->findChild<QPushButton*>("PLAY_AGAIN_COMMAND"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.window(ScreenId::ScoreSummary), nullptr);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(state.level_number, 1);
    EXPECT_EQ(state.subject_index, 4);
    EXPECT_EQ(state.rounds_played, 1);
    EXPECT_EQ(game()->model().values().total_score, 0);

    // Quit from the game's Exit menu; the goodbye screen ends the program.
    fakes.messages.answers = {MessageAnswer::Yes};
    game()->findChild<QAction*>("exit_menu")->trigger();
    settle();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(app.window(ScreenId::ThreeObject), nullptr);
    QWidget* goodbye = app.window(ScreenId::Goodbye);
    ASSERT_NE(goodbye, nullptr);
    EXPECT_EQ(goodbye->findChild<QLabel*>("goodbye_label")->text(),
              QStringLiteral("Goodbye, Mary!!!"));
    QTest::mouseClick(goodbye->findChild<QPushButton*>("CONTINUE_COMMAND"), Qt::LeftButton);
    EXPECT_FALSE(goodbye->isVisible());
    EXPECT_EQ(fakes.messages.shown.size(), 1u); // nothing more was asked
    // The history holds the one game; the replay was left unfinished.
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 1);
    EXPECT_EQ(folder.read("tallaroo.txt"), record);
}

TEST_F(EndToEnd, ReturningPlayerResumesAndHelpAndAboutOpenBesideThePlayScreen) {
    folder.write("tallaroo.txt", "\"Bo\",\"11-02-2000\",5,6,101\r\n");
    ASSERT_TRUE(app.start());
    for (int i = 0; i < 3; ++i) {
        app.splash()->tick();
    }
    settle();
    QWidget* sign_in = app.window(ScreenId::SignIn);
    ASSERT_NE(sign_in, nullptr);
    auto* list = sign_in->findChild<QWidget*>("player_name_list");
    QTest::keyClick(list, Qt::Key_Down); // selects the first name
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    QWidget* six = app.window(ScreenId::SixObject);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(app.context().state.level_number, 5);
    EXPECT_EQ(app.context().state.subject_index, 6);
    EXPECT_EQ(app.window(ScreenId::Welcome), nullptr);

    // Help from the play screen: it opens beside, and a second entry replaces the first.
    six->findChild<QAction*>("scoring_menu")->trigger();
    settle();
    QWidget* help = app.window(ScreenId::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->findChild<QLabel*>("definition_label")->text(), QStringLiteral("Scoring"));
    six->findChild<QAction*>("iq_test_menu")->trigger();
    settle();
    QWidget* second = app.window(ScreenId::Help);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->findChild<QLabel*>("definition_label")->text(), QStringLiteral("IQ Test"));
    EXPECT_TRUE(six->isVisible());
    six->findChild<QAction*>("about_menu")->trigger();
    settle();
    ASSERT_NE(app.window(ScreenId::About), nullptr);
    EXPECT_TRUE(six->isVisible());

    // After a Help entry the play screen closes without the question.
    EXPECT_TRUE(six->close());
    EXPECT_TRUE(fakes.messages.shown.empty());
    settle();
    EXPECT_EQ(app.window(ScreenId::Goodbye), nullptr);
}

TEST_F(EndToEnd, HelpFromTheWelcomeScreenBringsTheOpenHelpForwardUnchanged) {
    ASSERT_TRUE(app.start());
    app.context().state.player_name = "Al";
    app.open(ScreenId::Welcome);
    QWidget* welcome = app.window(ScreenId::Welcome);
    welcome->findChild<QAction*>("help_menu_1")->trigger(); // Game Features
    settle();
    QWidget* help = app.window(ScreenId::Help);
    ASSERT_NE(help, nullptr);
    welcome->findChild<QAction*>("help_menu_3")->trigger(); // IQ Test
    settle();
    EXPECT_EQ(app.window(ScreenId::Help), help);
    EXPECT_EQ(help->findChild<QLabel*>("definition_label")->text(), QStringLiteral("Features"));
    EXPECT_EQ(app.context().state.help_topic, 3);
}

TEST_F(EndToEnd, AboutAndGoodbyeOpenOnceHoweverOftenTheyAreAskedFor) {
    ASSERT_TRUE(app.start());
    app.context().state.player_name = "Al";
    app.open(ScreenId::Welcome);
    QWidget* welcome = app.window(ScreenId::Welcome);
    auto shown = [](const char* name) {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            count += w->isVisible() && w->objectName() == QLatin1String(name) ? 1 : 0;
        }
        return count;
    };
    welcome->findChild<QAction*>("about_menu")->trigger();
    welcome->findChild<QAction*>("about_menu")->trigger();
    settle();
    EXPECT_EQ(shown("about_form"), 1);
    fakes.messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    welcome->findChild<QAction*>("exit_menu")->trigger();
    welcome->findChild<QAction*>("exit_menu")->trigger();
    settle();
    EXPECT_EQ(shown("Good_bye_form"), 1);
    // Once the About screen has been clicked away, About opens it anew.
    QTest::mouseClick(app.window(ScreenId::About), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(shown("about_form"), 0);
    welcome->findChild<QAction*>("about_menu")->trigger();
    settle();
    EXPECT_EQ(shown("about_form"), 1);
}

// Runs the steps one after the other inside the real event loop, each as soon as the loop is
// idle; returns how many ran before the loop ended, and what it returned.
std::pair<int, int> run_in_event_loop(const std::vector<std::function<void()>>& steps) {
    int ran = 0;
    std::function<void()> next = [&] {
        if (ran == static_cast<int>(steps.size())) {
            return;
        }
        steps[ran++]();
        QTimer::singleShot(0, next);
    };
    QTimer::singleShot(0, next);
    // A program that never ends would hang the test; this ends it with a code of its own.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    const int code = QApplication::exec();
    settle();
    return {ran, code};
}

// The steps from the splash screen to the welcome screen of a new player named Lee, followed
// by the given ones.
std::vector<std::function<void()>>
after_new_player_signs_in(App& app, std::vector<std::function<void()>> then) {
    std::vector<std::function<void()>> steps = {
        [&app] {
            for (int i = 0; i < 3; ++i) {
                app.splash()->tick();
            }
        },
        [&app] {
            auto* box = app.window(ScreenId::SignIn)->findChild<QLineEdit*>("player_name_textbox");
            QTest::keyClicks(box, "Lee");
            QTest::keyClick(box, Qt::Key_Return);
        },
    };
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

TEST_F(EndToEnd, TheProgramRunsOnWhileScreensReplaceEachOtherUntilGoodbyeIsLeft) {
    ASSERT_TRUE(app.start());
    app.splash()->timer().stop();
    fakes.messages.answers = {MessageAnswer::Yes};
    bool left = false;
    const auto [ran, code] = run_in_event_loop(after_new_player_signs_in(
        app, {
                 [&] {
                     QTest::mouseClick(app.window(ScreenId::Welcome)
                                           ->findChild<QRadioButton*>("activity_optionbutton_0"),
                                       Qt::LeftButton);
                 },
                 [&] { app.window(ScreenId::Study)->findChild<QAction*>("exit_menu")->trigger(); },
                 [&] {
                     left = true;
                     QTest::mouseClick(
                         app.window(ScreenId::Goodbye)->findChild<QPushButton*>("CONTINUE_COMMAND"),
                         Qt::LeftButton);
                 },
             }));
    EXPECT_TRUE(left);
    EXPECT_EQ(ran, 5);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

TEST_F(EndToEnd, TheGoodbyeScreenBlocksTheWelcomeBehindItAndLeavesOnEnter) {
    ASSERT_TRUE(app.start());
    app.splash()->timer().stop();
    fakes.messages.answers = {MessageAnswer::Yes};
    bool blocked = false;
    const auto [ran, code] = run_in_event_loop(after_new_player_signs_in(
        app,
        {
            [&] { app.window(ScreenId::Welcome)->findChild<QAction*>("exit_menu")->trigger(); },
            [&] {
                QWidget* goodbye = app.window(ScreenId::Goodbye);
                ASSERT_NE(goodbye, nullptr);
                EXPECT_EQ(QApplication::activeModalWidget(), goodbye);
                // A level 1 game chosen on the welcome screen behind it does not start. The click
                // goes in through the window, as a real one does, where modality applies.
                QWidget* welcome = app.window(ScreenId::Welcome);
                auto* level_one = welcome->findChild<QRadioButton*>("activity_optionbutton_1");
                QTest::mouseClick(welcome->windowHandle(), Qt::LeftButton, {},
                                  level_one->mapTo(welcome, level_one->rect().center()));
                settle();
                blocked = app.window(ScreenId::ThreeObject) == nullptr;
                // Enter works at once, with no Tab first.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            },
        }));
    EXPECT_TRUE(blocked);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(code, 0);
}

TEST_F(EndToEnd, ClosingTheLastWindowEndsTheProgramWithoutGoodbye) {
    ASSERT_TRUE(app.start());
    app.splash()->timer().stop();
    const auto [ran, code] = run_in_event_loop({
        [&] {
            for (int i = 0; i < 3; ++i) {
                app.splash()->tick();
            }
        },
        [&] {
            auto* box = app.window(ScreenId::SignIn)->findChild<QLineEdit*>("player_name_textbox");
            QTest::keyClicks(box, "Lee");
            QTest::keyClick(box, Qt::Key_Return);
        },
        [&] { app.window(ScreenId::Welcome)->close(); },
    });
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(app.window(ScreenId::Goodbye), nullptr);
}

TEST_F(EndToEnd, AnOpenHelpOrAboutWindowKeepsTheProgramRunningAfterTheWelcomeCloses) {
    for (const ScreenId beside : {ScreenId::About, ScreenId::Help}) {
        SCOPED_TRACE(static_cast<int>(beside));
        ASSERT_TRUE(app.start());
        app.splash()->timer().stop();
        bool still_running = false;
        const auto [ran, code] = run_in_event_loop({
            [&] {
                for (int i = 0; i < 3; ++i) {
                    app.splash()->tick();
                }
            },
            [&] {
                auto* box =
                    app.window(ScreenId::SignIn)->findChild<QLineEdit*>("player_name_textbox");
                QTest::keyClicks(box, "Lee");
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] { app.open(beside); },
            [&] { app.window(ScreenId::Welcome)->close(); },
            [&] {
                still_running = true;
                app.window(beside)->close();
            },
        });
        EXPECT_TRUE(still_running);
        EXPECT_EQ(ran, 5);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(app.window(ScreenId::Goodbye), nullptr);
    }
}

} // namespace
} // namespace tallaroo
