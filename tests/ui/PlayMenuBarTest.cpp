/*
 * Tests the menu bar shared by the play screens: its captions, its check marks, and what its
 * entries, its keys and a closing window do to the game state and to navigation. Each test opens a
 * MenuScreen through the fixture, triggers entries or keys, and then reads the results from the
 * shared state, the recording navigator, the fake message box and the screen's own counters. Most
 * rules differ by kind of screen, so many tests run over a table of kinds. The state and the fakes
 * outlive each screen within a test, so loops reset what an earlier turn may have left behind.
 */
#include "ui/PlayMenuBar.h"

#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "ui/PlayMenus.h"
#include "ui/ScreenContext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tallaroo;
using namespace tallaroo::testing;

namespace {

// A play screen reduced to what the menu bar needs: it forwards its close to the bar.
class MenuScreen : public QWidget {
public:
    // The hooks are the bar's way back into the screen. They capture this, so they may be called
    // only while the screen lives.
    MenuScreen(ScreenId kind, ScreenContext& context) {
        PlayMenuBar::Hooks hooks;
        hooks.clear_running_values = [this] { ++cleared; };
        hooks.set_closing_by_program = [this](bool v) { closing_by_program = v; };
        hooks.closing_by_program = [this] { return closing_by_program; };
        bar = new PlayMenuBar(kind, context.play_context(), this, hooks);
    }
    // The bar decides whether the event is accepted, and with it whether close() succeeds.
    void closeEvent(QCloseEvent* event) override {
        ++close_events;
        bar->handle_close_event(event);
    }

    // Created with this screen as its parent, which is why the screen holds a plain pointer.
    PlayMenuBar* bar = nullptr;
    int cleared = 0;
    // The screen's own mark for a close started by the program, written and read through the
    // hooks; the shared counterpart is switching_screens in the game state.
    bool closing_by_program = false;
    int close_events = 0;
};

// The order of the members matters: the context is built from the fakes and the navigator, and the
// screen, declared last, is destroyed first, while everything its bar refers to still exists.
struct MenuBarTest : ::testing::Test {
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context{fakes.services(), navigator};
    std::unique_ptr<MenuScreen> screen;

    // Puts the state at level 2, subject 3, round 4 with sound on, then replaces the current
    // screen. The previous screen is destroyed here, so a reference from an earlier call must not
    // be used again. The switching flag, the help topic, the messages and the navigator's record
    // are left as they were.
    MenuScreen& open_screen(ScreenId kind) {
        context.state.level_number = 2;
        context.state.subject_index = 3;
        context.state.rounds_played = 4;
        context.state.sound_on = true;
        screen = std::make_unique<MenuScreen>(kind, context);
        screen->bar->update_check_marks();
        screen->show();
        return *screen;
    }
    // Looks the entry up by object name and gives null when there is none, so tests check names
    // that vary by screen before using the result.
    QAction* action(const char* name) const {
        return screen->findChild<QAction*>(QString::fromLatin1(name));
    }
    // A missing menu gives a text that no caption equals, so the comparison fails readably instead
    // of crashing on null.
    QString menu_title(const char* name) const {
        const QMenu* menu = screen->findChild<QMenu*>(QString::fromLatin1(name));
        return menu == nullptr ? QStringLiteral("<missing>") : menu->title();
    }
};

// The kinds of screen that the looping tests go through.
const std::vector<ScreenId> all_kinds = {ScreenId::ThreeObject, ScreenId::Study,
                                         ScreenId::SixObject, ScreenId::IqTest,
                                         ScreenId::ScoreSummary};

} // namespace

TEST_F(MenuBarTest, CaptionsAndNamesFollowEachScreensTable) {
    struct Row {
        ScreenId kind;
        const char* level;
        const char* subject;
        const char* settings_name;
        const char* settings;
        const char* sound_name;
        const char* sound_on_name;
        const char* help_name;
        const char* help;
        const char* scoring_name;
        const char* exit_name;
        const char* iq_caption;
        const char* subject_4;
    };
    // Spaces count in these captions: two kinds end their menu titles with one, and all but Study
    // have two spaces inside the subject 4 caption. The score summary also has object names of its
    // own.
    const Row rows[] = {
        {ScreenId::ThreeObject, "Level ", "Subject ", "settings_m", "Settings ", "sound_m",
         "sound_menu_0", "help_m", "Help ", "scoring_menu", "exit_menu",
         "IQ Test - Answer 20 Questions", "North Central  States Part One"},
        {ScreenId::Study, "Level ", "Subject ", "settings_m", "Settings ", "sound_m",
         "sound_menu_0", "help_m", "Help ", "scoring_menu", "exit_menu",
         "IQ Test - Answer 20 Questions", "North Central States Part One"},
        {ScreenId::SixObject, "Level", "Subject", "settings_m", "Settings", "sound_m",
         "sound_menu_0", "help_m", "Help", "scoring_menu", "exit_menu", "IQ Test - 20 Questions",
         "North Central  States Part One"},
        {ScreenId::IqTest, "Level", "Subject", "settings_m", "Settings", "sound_m", "sound_menu_0",
         "help_m", "Help", "scoring_menu", "exit_menu",
         "IQ Test - Answer 20 multiple-choice questions", "North Central  States Part One"},
        {ScreenId::ScoreSummary, "Level", "Subject Area", "settings_menu", "Settings", "sound_menu",
         "sound_control_menu_0", "Help_menu", "Help", "Scoring_menu", "Exit_menu", "IQ Test",
         "North Central  States Part One"},
    };
    for (const Row& row : rows) {
        open_screen(row.kind);
        SCOPED_TRACE(row.iq_caption);
        EXPECT_EQ(menu_title("level_m"), QString::fromLatin1(row.level));
        EXPECT_EQ(menu_title("subject_m"), QString::fromLatin1(row.subject));
        EXPECT_EQ(menu_title(row.settings_name), QString::fromLatin1(row.settings));
        EXPECT_EQ(menu_title(row.sound_name), QStringLiteral("Sound"));
        EXPECT_EQ(menu_title(row.help_name), QString::fromLatin1(row.help));
        ASSERT_NE(action(row.sound_on_name), nullptr);
        EXPECT_EQ(action(row.sound_on_name)->text(), QStringLiteral("On"));
        ASSERT_NE(action(row.scoring_name), nullptr);
        EXPECT_EQ(action(row.scoring_name)->text(), QStringLiteral("Game Scoring"));
        ASSERT_NE(action(row.exit_name), nullptr);
        EXPECT_EQ(action(row.exit_name)->text(), QStringLiteral("Exit"));
        // Level entries are numbered one above the level they start: entry 0 is the IQ test at
        // level -1, entry 1 is Study at level 0, and entry 8 is level 7.
        EXPECT_EQ(action("level_menu_0")->text(), QString::fromLatin1(row.iq_caption));
        EXPECT_EQ(action("level_menu_1")->text(), QStringLiteral("Level S - Study State Essays"));
        EXPECT_EQ(action("level_menu_8")->text(),
                  QStringLiteral("Level 7- Match 6 clues to 6 different clues, then select name"));
        EXPECT_EQ(action("subject_menu_4")->text(), QString::fromLatin1(row.subject_4));
        EXPECT_EQ(action("instructions_menu")->text(), QStringLiteral("Game Instructions"));
        EXPECT_EQ(action("features_menu")->text(), QStringLiteral("Game Features"));
        EXPECT_EQ(action("iq_test_menu")->text(), QStringLiteral("IQ Test"));
        EXPECT_EQ(action("about_menu")->text(), QStringLiteral("About"));
    }
}

TEST_F(MenuBarTest, CheckMarksFollowTheGameState) {
    MenuScreen& s = open_screen(ScreenId::ThreeObject);
    // The fixture's level 2 marks entry 3, and no other.
    for (int e = 0; e < 9; ++e) {
        EXPECT_EQ(s.bar->level_entry(e)->isChecked(), e == 3) << e;
    }
    // Subjects need no such shift: index 3 marks entry 3.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(s.bar->subject_entry(k)->isChecked(), k == 3) << k;
    }
    // Sound entry 0 is On and entry 1 is Off.
    EXPECT_TRUE(s.bar->sound_entry(0)->isChecked());
    EXPECT_FALSE(s.bar->sound_entry(1)->isChecked());

    context.state.level_number = -1;
    context.state.subject_index = 0;
    context.state.sound_on = false;
    // The state was changed behind the bar's back, so the bar has to be told to read it again.
    s.bar->update_check_marks();
    EXPECT_TRUE(s.bar->level_entry(0)->isChecked());
    EXPECT_FALSE(s.bar->level_entry(3)->isChecked());
    EXPECT_TRUE(s.bar->subject_entry(0)->isChecked());
    EXPECT_FALSE(s.bar->sound_entry(0)->isChecked());
    EXPECT_TRUE(s.bar->sound_entry(1)->isChecked());
}

TEST_F(MenuBarTest, SoundEntriesSwitchTheSoundAndMoveTheMark) {
    MenuScreen& s = open_screen(ScreenId::ScoreSummary);
    s.bar->sound_entry(1)->trigger();
    EXPECT_FALSE(context.state.sound_on);
    EXPECT_FALSE(s.bar->sound_entry(0)->isChecked());
    EXPECT_TRUE(s.bar->sound_entry(1)->isChecked());
    // Triggering a checkable action outside an exclusive group toggles it, so a second choice
    // would clear the mark unless the bar sets it again.
    s.bar->sound_entry(1)->trigger(); // choosing the checked entry again keeps its mark
    EXPECT_TRUE(s.bar->sound_entry(1)->isChecked());
    s.bar->sound_entry(0)->trigger();
    EXPECT_TRUE(context.state.sound_on);
    EXPECT_TRUE(s.bar->sound_entry(0)->isChecked());
    EXPECT_FALSE(s.bar->sound_entry(1)->isChecked());
    // Switching the sound neither leaves the screen nor opens another.
    EXPECT_TRUE(navigator.opened.empty());
    EXPECT_TRUE(s.isVisible());
}

TEST_F(MenuBarTest, LevelEntryStartsThatLevelOnItsScreenWithoutAsking) {
    struct Row {
        int entry;
        ScreenId expected;
    };
    // The level alone picks the screen. Entry 5 starts level 4 on the six-object screen, entry 7
    // starts level 6 on the three-object screen, and entry 8 starts level 7 on the six-object
    // screen again.
    const Row rows[] = {{0, ScreenId::IqTest},      {1, ScreenId::Study},
                        {2, ScreenId::ThreeObject}, {3, ScreenId::ThreeObject},
                        {5, ScreenId::SixObject},   {7, ScreenId::ThreeObject},
                        {8, ScreenId::SixObject}};
    for (ScreenId kind : all_kinds) {
        for (const Row& row : rows) {
            MenuScreen& s = open_screen(kind);
            // The flag outlives the screen. Left set by a three-object, study or six-object turn,
            // it would fail the checks that the IQ test and the score summary leave it alone.
            context.state.switching_screens = false;
            navigator.opened.clear();
            fakes.messages.shown.clear();
            s.bar->level_entry(row.entry)->trigger();
            EXPECT_EQ(context.state.level_number, row.entry - 1);
            EXPECT_EQ(context.state.rounds_played, 0);
            // Choosing a level keeps the subject but starts again at round 0, from the fixture's
            // 4.
            EXPECT_EQ(context.state.subject_index, 3);
            // The counter belongs to the new screen, so 1 means the running values were cleared
            // exactly once for this choice.
            EXPECT_EQ(s.cleared, 1);
            // The screen is closed but not destroyed, since the fixture still owns it; that is why
            // s can be read after the entry was triggered.
            EXPECT_FALSE(s.isVisible());
            // The close came from the menu, so the quit question must not appear.
            EXPECT_TRUE(fakes.messages.shown.empty());
            ASSERT_EQ(navigator.opened.size(), 1u);
            EXPECT_EQ(navigator.opened[0], row.expected);
            // Each screen marks its own close as the program's; the IQ test needs no mark.
            if (kind == ScreenId::ScoreSummary) {
                EXPECT_TRUE(s.closing_by_program);
                EXPECT_FALSE(context.state.switching_screens);
            } else if (kind == ScreenId::IqTest) {
                EXPECT_FALSE(context.state.switching_screens);
            } else {
                EXPECT_TRUE(context.state.switching_screens);
            }
        }
    }
}

TEST_F(MenuBarTest, SubjectEntryReopensTheCurrentLevelWithTheNewSubject) {
    struct Row {
        ScreenId kind;
        int level;
        ScreenId expected;
    };
    // The score summary has no level of its own, so what reopens depends on the state: level -1
    // leads to the IQ test and level 5 to the six-object screen.
    const Row rows[] = {{ScreenId::IqTest, -1, ScreenId::IqTest},
                        {ScreenId::ScoreSummary, -1, ScreenId::IqTest},
                        {ScreenId::ScoreSummary, 5, ScreenId::SixObject},
                        {ScreenId::Study, 0, ScreenId::Study},
                        {ScreenId::ThreeObject, 6, ScreenId::ThreeObject}};
    for (const Row& row : rows) {
        MenuScreen& s = open_screen(row.kind);
        // Set after opening, because open_screen writes level 2.
        context.state.level_number = row.level;
        navigator.opened.clear();
        s.bar->subject_entry(6)->trigger();
        EXPECT_EQ(context.state.subject_index, 6);
        // Only the subject changes; the level stays and the rounds start again from 0.
        EXPECT_EQ(context.state.level_number, row.level);
        EXPECT_EQ(context.state.rounds_played, 0);
        EXPECT_EQ(s.cleared, 1);
        EXPECT_FALSE(s.isVisible());
        ASSERT_EQ(navigator.opened.size(), 1u);
        EXPECT_EQ(navigator.opened[0], row.expected);
    }
}

TEST_F(MenuBarTest, HelpEntriesCloseTheOpenHelpAndSetTheTopic) {
    struct Topic {
        const char* entry;
        int topic;
    };
    for (ScreenId kind : all_kinds) {
        // The summary's entry differs from the others in its capital letter, and object names are
        // matched by case.
        const char* scoring = kind == ScreenId::ScoreSummary ? "Scoring_menu" : "scoring_menu";
        const Topic topics[] = {
            {"instructions_menu", 0}, {"features_menu", 2}, {scoring, 1}, {"iq_test_menu", 3}};
        for (const Topic& t : topics) {
            MenuScreen& s = open_screen(kind);
            context.state.switching_screens = false;
            navigator.opened.clear();
            navigator.help_closed = 0;
            action(t.entry)->trigger();
            EXPECT_EQ(context.state.help_topic, t.topic) << t.entry;
            // The navigator reports that no help is open, yet the close is still requested once,
            // so the bar does not make it depend on that answer.
            EXPECT_EQ(navigator.help_closed, 1);
            ASSERT_EQ(navigator.opened.size(), 1u);
            EXPECT_EQ(navigator.opened[0], ScreenId::Help);
            // Help opens beside the play screen, which stays open even on the kinds that set the
            // switching flag.
            EXPECT_TRUE(s.isVisible());
            const bool marks = kind == ScreenId::ThreeObject || kind == ScreenId::SixObject ||
                               kind == ScreenId::Study;
            EXPECT_EQ(context.state.switching_screens, marks);
        }
    }
}

TEST_F(MenuBarTest, FOneOpensTheHelpTopicOfTheScreenAsItsEntryDoes) {
    const struct {
        ScreenId kind;
        int topic;
    } cases[] = {{ScreenId::ThreeObject, 0},
                 {ScreenId::SixObject, 0},
                 {ScreenId::Study, 0},
                 {ScreenId::IqTest, 3},
                 {ScreenId::ScoreSummary, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MenuScreen& s = open_screen(c.kind);
        // Window shortcuts work only in the active window, and showing a window does not promise
        // that it becomes active.
        QApplication::setActiveWindow(&s);
        context.state.switching_screens = false;
        // No screen has topic -1, so an F1 that did nothing cannot pass, not even where topic 0 is
        // expected.
        context.state.help_topic = -1;
        navigator.opened.clear();
        navigator.help_closed = 0;
        QTest::keyClick(&s, Qt::Key_F1);
        EXPECT_EQ(context.state.help_topic, c.topic);
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Help});
        EXPECT_EQ(navigator.help_closed, 1);
        // The expectation comes from the program's own rule for help entries, so the key and the
        // menu are held to the same one.
        EXPECT_EQ(context.state.switching_screens, help_marks_switching(c.kind));
        // Given up before the next turn destroys this screen.
        QApplication::setActiveWindow(nullptr);
    }
}

TEST_F(MenuBarTest, AboutOpensBesideTheScreen) {
    MenuScreen& s = open_screen(ScreenId::IqTest);
    action("about_menu")->trigger();
    ASSERT_EQ(navigator.opened.size(), 1u);
    EXPECT_EQ(navigator.opened[0], ScreenId::About);
    EXPECT_TRUE(s.isVisible());
    // Unlike the help entries, About leaves an open help window alone.
    EXPECT_EQ(navigator.help_closed, 0);
}

TEST_F(MenuBarTest, ExitAsksAndOnYesEndsOnTheGoodbyeScreen) {
    for (ScreenId kind : all_kinds) {
        const char* exit_name = kind == ScreenId::ScoreSummary ? "Exit_menu" : "exit_menu";
        // No: nothing happens.
        MenuScreen& s = open_screen(kind);
        context.state.switching_screens = false;
        navigator.opened.clear();
        fakes.messages.shown.clear();
        fakes.messages.answers = {MessageAnswer::No};
        action(exit_name)->trigger();
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text, "Are You Sure You Want To Quit?");
        EXPECT_EQ(fakes.messages.shown[0].title, "Quit?");
        // The default is No, so pressing Enter without reading does not quit.
        EXPECT_EQ(fakes.messages.shown[0].default_button, MessageAnswer::No);
        EXPECT_TRUE(s.isVisible());
        EXPECT_TRUE(navigator.opened.empty());
        EXPECT_FALSE(context.state.switching_screens);

        // Yes: flag, close without a second question, goodbye.
        fakes.messages.answers = {MessageAnswer::Yes};
        // The same screen is used again, since the answer No left it open.
        action(exit_name)->trigger();
        // One question for each time Exit was chosen. A third would mean that the close following
        // Yes had asked again.
        EXPECT_EQ(fakes.messages.shown.size(), 2u);
        EXPECT_FALSE(s.isVisible());
        ASSERT_EQ(navigator.opened.size(), 1u);
        EXPECT_EQ(navigator.opened[0], ScreenId::Goodbye);
        // The summary marks its own flag; the other kinds, here including the IQ test, mark the
        // shared one.
        if (kind == ScreenId::ScoreSummary) {
            EXPECT_TRUE(s.closing_by_program);
        } else {
            EXPECT_TRUE(context.state.switching_screens);
        }
    }
}

TEST_F(MenuBarTest, UserCloseFollowsEachScreensRule) {
    struct Row {
        ScreenId kind;
        bool switching_screens;
        bool closing_by_program;
        MessageAnswer answer;
        bool asks;
        bool closes;
    };
    // A screen asks unless the flag it listens to is set. The IQ test closes without asking even
    // with both flags clear, and its answer No would show up if it were ever used.
    const Row rows[] = {
        {ScreenId::ThreeObject, false, false, MessageAnswer::Yes, true, true},
        {ScreenId::ThreeObject, false, false, MessageAnswer::No, true, false},
        {ScreenId::ThreeObject, true, false, MessageAnswer::No, false, true},
        {ScreenId::SixObject, false, false, MessageAnswer::No, true, false},
        {ScreenId::SixObject, true, false, MessageAnswer::No, false, true},
        {ScreenId::Study, false, false, MessageAnswer::Yes, true, true},
        {ScreenId::Study, true, false, MessageAnswer::No, false, true},
        {ScreenId::IqTest, false, false, MessageAnswer::No, false, true},
        {ScreenId::ScoreSummary, false, false, MessageAnswer::No, true, false},
        {ScreenId::ScoreSummary, false, false, MessageAnswer::Yes, true, true},
        // The summary listens to its own flag, not to the shared one.
        {ScreenId::ScoreSummary, true, false, MessageAnswer::No, true, false},
        {ScreenId::ScoreSummary, false, true, MessageAnswer::No, false, true},
    };
    for (const Row& row : rows) {
        MenuScreen& s = open_screen(row.kind);
        context.state.switching_screens = row.switching_screens;
        // Set on the new screen, whose own flag starts out false.
        s.closing_by_program = row.closing_by_program;
        navigator.opened.clear();
        fakes.messages.shown.clear();
        fakes.messages.answers = {row.answer};
        // close() returns whether the close event was accepted, so it reports the bar's decision.
        const bool closed = s.close();
        EXPECT_EQ(closed, row.closes);
        EXPECT_EQ(!fakes.messages.shown.empty(), row.asks);
        EXPECT_EQ(s.isVisible(), !row.closes);
        // The goodbye screen follows only a question answered with Yes. A close that needed no
        // question, such as the IQ test's, opens nothing.
        const bool goodbye = row.asks && row.closes;
        EXPECT_EQ(navigator.opened,
                  goodbye ? std::vector<ScreenId>{ScreenId::Goodbye} : std::vector<ScreenId>{});
    }
}

TEST_F(MenuBarTest, TheClientAreaShowsItsColourWithoutGivingItsControlsAPaletteOfTheirOwn) {
    // The style caches the painting of buttons and scroll bars under keys that hold their
    // palette's identity, and the pixmap cache keeps every key it was given. Controls of each
    // new window must therefore share the palette of the ones before, or every round and
    // question leaves its keys behind for good.
    const QColor back(0, 64, 128);
    // The first index is the window, the second the control: 0 for the button, 1 for the scroll
    // bar. Only the keys are kept, because opening the second window destroys the first.
    qint64 keys[2][2] = {};
    for (int window = 0; window < 2; ++window) {
        MenuScreen& screen = open_screen(ScreenId::IqTest);
        QWidget* client = add_play_client_area(&screen, screen.bar, QStringLiteral("client_area"),
                                               QSize(200, 100), back);
        auto* button = new QPushButton(QStringLiteral("Answer"), client);
        button->setGeometry(10, 10, 80, 24);
        auto* scroll_bar = new QScrollBar(Qt::Vertical, client);
        scroll_bar->setGeometry(180, 0, 16, 100);
        screen.show();
        const QImage shown = client->grab().toImage();
        // The point lies beyond the button, which ends at x 89 and y 33, and left of the scroll
        // bar at x 180, so it shows bare background.
        EXPECT_EQ(shown.pixelColor(150, 80), back);
        keys[window][0] = button->palette().cacheKey();
        keys[window][1] = scroll_bar->palette().cacheKey();
    }
    // Like is compared with like across the windows; a button and a scroll bar may well have
    // different palettes.
    EXPECT_EQ(keys[0][0], keys[1][0]);
    EXPECT_EQ(keys[0][1], keys[1][1]);
}

namespace tallaroo::testing {
namespace {

TEST_F(MenuBarTest, FTenPutsTheMenuBarUnderTheKeyboardAndTheArrowsGoOn) {
    for (ScreenId kind : all_kinds) {
        MenuScreen& shown = open_screen(kind);
        QApplication::setActiveWindow(&shown);
        // Nothing is marked beforehand, so the mark found below must come from F10.
        ASSERT_EQ(shown.bar->activeAction(), nullptr);
        QTest::keyClick(&shown, Qt::Key_F10);
        EXPECT_EQ(QApplication::focusWidget(), shown.bar);
        EXPECT_EQ(shown.bar->activeAction(), shown.bar->actions().first());
        // Down opens the marked menu; Escape closes it again.
        QTest::keyClick(shown.bar, Qt::Key_Down);
        QMenu* level_menu = shown.bar->actions().first()->menu();
        ASSERT_NE(level_menu, nullptr);
        EXPECT_TRUE(level_menu->isVisible());
        QTest::keyClick(level_menu, Qt::Key_Escape);
        EXPECT_FALSE(level_menu->isVisible());
        // Left from the first menu wraps round to Exit, which Enter chooses.
        fakes.messages.answers = {MessageAnswer::No};
        // The messages are not cleared between turns, so the test looks for one more than before.
        const std::size_t asked = fakes.messages.shown.size();
        // Sent to whichever widget has the focus, as a real key press would be, so this also shows
        // that closing the menu left the keyboard with the bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(shown.bar->activeAction()->text(), QStringLiteral("Exit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(fakes.messages.shown.size(), asked + 1) << "Exit asks the quit question";
        // Destroys the screen now, so the next turn starts without its active window or keyboard
        // focus.
        screen.reset();
    }
}

} // namespace
} // namespace tallaroo::testing
