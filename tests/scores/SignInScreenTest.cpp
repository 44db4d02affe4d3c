/*
 * Tests signing in from the rules up to the screen. The first tests call judge_new_name, sign_in
 * and resume_last_game directly on plain values. The others use a fixture whose open() writes a
 * history, loads its names into the shared state and shows a SignInScreen, which is then driven by
 * key and mouse events. The outcome is read from the fakes, which record messages and sounds, from
 * the navigator, which records the screens opened, and from the state and the files in the
 * temporary folder.
 */
#include "scores/SignInScreen.h"

#include "scores/PlayerSettings.h"
#include "scores/ScoreHistory.h"
#include "scores/SignIn.h"
#include "shell/LabelFit.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/ScreenContext.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

// Names are CP-1252 bytes, and letter case is ignored beyond ASCII too: \xC9 matches the known
// \xE9. The whole name is compared, so "Ann" and "Ann Lee " with its trailing blank are both new
// beside "Ann Lee". A name of exactly max_name_length characters still passes.
TEST(JudgeNewName, RefusesEmptyUnstorableAndKnownNames) {
    const std::vector<std::string> known = {"Ann Lee", "Jos\xE9", "Bo"};
    struct Case {
        std::optional<std::string> typed;
        NewNameVerdict verdict;
    };
    const Case cases[] = {
        {std::string(), NewNameVerdict::Empty},
        {std::string("ann lee"), NewNameVerdict::AlreadyKnown},
        {std::string("ANN LEE"), NewNameVerdict::AlreadyKnown},
        {std::string("JOS\xC9"), NewNameVerdict::AlreadyKnown},
        {std::string("Ann"), NewNameVerdict::Accepted},
        {std::string(max_name_length, 'W'), NewNameVerdict::Accepted},
        {std::string(max_name_length + 1, 'W'), NewNameVerdict::TooLong},
        {std::string(10000, 'a'), NewNameVerdict::TooLong},
        {std::string("Ann Lee "), NewNameVerdict::Accepted},
        {std::string("   "), NewNameVerdict::Accepted},
        {std::string("Jo\"Jo"), NewNameVerdict::Unstorable},
        {std::string("Tab\tName"), NewNameVerdict::Unstorable},
        {std::string("Line\r\nEnd"), NewNameVerdict::Unstorable},
        {std::string("Odd\x81"), NewNameVerdict::Unstorable},
        {std::nullopt, NewNameVerdict::Unstorable}, // a character CP-1252 lacks
    };
    for (const Case& c : cases) {
        // A missing value means the typed text could not be converted, so it gets a placeholder in
        // the failure message.
        EXPECT_EQ(judge_new_name(c.typed, known), c.verdict) << c.typed.value_or("<none>");
    }
    EXPECT_EQ(judge_new_name(std::string("Ann Lee"), {}), NewNameVerdict::Accepted);
}

// The greeting is what stands before the first blank. A name that starts with a blank therefore
// has an empty greeting, while player_name keeps the name unchanged.
TEST(SignIn, GreetingNameIsTheFirstWord) {
    struct Case {
        const char* name;
        const char* greeting;
    };
    const Case cases[] = {{"Mary Ann Lee", "Mary"}, {"Bo", "Bo"}, {" Bo", ""}, {"", ""}};
    for (const Case& c : cases) {
        GameState state;
        sign_in(state, c.name);
        EXPECT_EQ(state.player_name, c.name);
        EXPECT_EQ(state.greeting_name, c.greeting);
    }
}

// The last matching record in file order decides, and the empty dates show that dates play no
// part. Unlike the check of a new name, this match heeds letter case: "bo" is another player than
// "Bo".
TEST(SignIn, ReturningPlayerResumesAtHisLastRecord) {
    struct Case {
        const char* what;
        std::vector<ScoreRecord> records;
        int level, subject;
    };
    const Case cases[] = {
        {"last record wins", {{"Bo", "", 3, 2, 80}, {"Bo", "", 5, 7, 90}}, 5, 7},
        {"IQ test last", {{"Bo", "", 3, 2, 80}, {"Bo", "", -1, 4, 60}}, -1, 4},
        {"study level in the file", {{"Bo", "", 0, 1, 0}}, 0, 1},
        {"other players and other letter case do not count",
         {{"Bo", "", 2, 3, 80}, {"bo", "", 7, 0, 80}, {"Bo Bo", "", 6, 5, 80}},
         2,
         3},
        {"no record keeps the level", {{"Al", "", 7, 7, 1}}, 1, 1},
    };
    for (const Case& c : cases) {
        GameState state;
        state.level_number = 1;
        state.subject_index = 1;
        // sign_in has to come first: resume_last_game is given no name and finds the player's
        // records by the name in the state.
        sign_in(state, "Bo");
        resume_last_game(state, c.records);
        EXPECT_EQ(state.level_number, c.level) << c.what;
        EXPECT_EQ(state.subject_index, c.subject) << c.what;
    }
}

// Member order matters. The context is built from the fakes and the navigator, so they are
// declared before it, and the form comes last so that it is destroyed while the context it was
// built on still exists.
struct SignInScreenTest : ::testing::Test {
    TempFolder folder;
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context{fakes.services(), navigator};
    std::unique_ptr<SignInScreen> form;

    // The names must be in the state before the screen is built, because its list is filled from
    // them. Level and subject start at 1 so that a test can tell whether a sign-in changed them.
    // Tests may call this repeatedly; messages, opened screens and the player name carry over from
    // one call to the next.
    void open(const std::string& history = {}) {
        folder.write(history_file_name, history);
        context.state.level_number = 1;
        context.state.subject_index = 1;
        context.state.sound_on = true;
        read_player_names(context.state);
        form = std::make_unique<SignInScreen>(context);
        form->show();
    }
    // Widgets are found by type and object name. If either changes in the screen, findChild
    // returns null and the tests that use the pointer crash.
    QLineEdit* box() const { return form->findChild<QLineEdit*>("player_name_textbox"); }
    QPushButton* ok() const { return form->findChild<QPushButton*>("ok_button"); }
    QListWidget* list() const { return form->findChild<QListWidget*>("player_name_list"); }
    QPushButton* exit() const { return form->findChild<QPushButton*>("exit_command"); }
    QComboBox* more_time() const { return form->findChild<QComboBox*>("more_time_box"); }
    // Gives an empty text when nothing was shown, so a comparison fails instead of reading past an
    // empty list.
    std::string last_message() const {
        return fakes.messages.shown.empty() ? "" : fakes.messages.shown.back().text;
    }
};

// Four records of three players, not in sorted order. Once listed, row 0 is Ann Lee, row 1 is Bo
// and row 2 is zed, and tests below select players by these rows. Ann Lee has two records, and her
// later one, level 5 and subject 6, is where she resumes.
const char* const three_players = "\"zed\",\"11-02-2000\",2,0,80\r\n"
                                  "\"Ann Lee\",\"11-02-2000\",3,2,90\r\n"
                                  "\"Bo\",\"11-03-2000\",-1,4,75\r\n"
                                  "\"Ann Lee\",\"11-04-2000\",5,6,101\r\n";

TEST_F(SignInScreenTest, OpensWithTheSortedPlayersAndOkDisabled) {
    open(three_players);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tallaroo"));
    EXPECT_FALSE(ok()->isEnabled());
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("Bo"));
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("zed"));
    EXPECT_EQ(box()->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(box()->font().pointSizeF(), 12.0);
    EXPECT_EQ(list()->font().pointSizeF(), 12.0);
    EXPECT_FALSE(box()->accessibleName().isEmpty());
    EXPECT_FALSE(list()->accessibleName().isEmpty());
}

// Also run at 120 dpi, where the interface fonts grow.
TEST_F(SignInScreenTest, CaptionsFitTheirLabels) {
    open(three_players);
    expect_every_label_fits(*form);
}

TEST_F(SignInScreenTest, EnterInTheEmptyBoxAsksForAName) {
    open();
    // OK is disabled while the box is empty, yet Return must still be answered, here with a
    // warning.
    QTest::keyClick(box(), Qt::Key_Return);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(last_message(), "You must enter your name to play!");
    EXPECT_EQ(fakes.messages.shown[0].title, "Name");
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(navigator.opened.empty());
}

TEST_F(SignInScreenTest, TypingEnablesOkAndARefusalDisablesItAgain) {
    open(three_players);
    QTest::keyClicks(box(), "ANN LEE");
    EXPECT_TRUE(ok()->isEnabled());
    // The match ignores letter case, so the typed capitals hit the listed "Ann Lee". The refused
    // text stays in the box to be corrected, and OK stays disabled until the text is edited, as
    // the Backspace below shows.
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_EQ(last_message(), "Sorry, your first name is already being used by another "
                              "player.  Please enter your first and last name.");
    EXPECT_EQ(fakes.messages.shown.back().title, "Name Error");
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_EQ(box()->text(), QStringLiteral("ANN LEE"));
    EXPECT_TRUE(navigator.opened.empty());
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_TRUE(ok()->isEnabled());
}

TEST_F(SignInScreenTest, NamesThatCannotBeStoredAreRefusedAndNothingIsWritten) {
    for (const QString& name : {QStringLiteral("Jo \"Ace\" Lee"), QStringLiteral("Snow\u2603man"),
                                QStringLiteral("Tab\tbed")}) {
        // Reopening writes the history anew for each name, so the file check at the end of the
        // loop covers this attempt alone.
        open(three_players);
        // The text is set directly because a typed Tab key would move the focus instead of
        // entering a character.
        box()->setText(name);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(last_message(), name_unstorable_message);
        EXPECT_EQ(fakes.messages.shown.back().title, "Name");
        EXPECT_TRUE(navigator.opened.empty());
        EXPECT_TRUE(context.state.player_name.empty());
        // The sound belongs to an accepted sign-in. Sound is on here, so silence shows that the
        // refusal came first.
        EXPECT_TRUE(fakes.sound.played.empty());
        EXPECT_EQ(folder.read(history_file_name), three_players);
    }
}

// A 10,000-character name was once accepted and made every record of that player as long.
TEST_F(SignInScreenTest, ANameLongerThanTheScreensShowIsRefusedWithAMessage) {
    open(three_players);
    box()->setText(QString(static_cast<int>(max_name_length) + 1, QLatin1Char('a')));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(last_message(), name_too_long_message);
    EXPECT_EQ(fakes.messages.shown.back().title, "Name");
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_TRUE(navigator.opened.empty());
    EXPECT_TRUE(context.state.player_name.empty());
    // One character fewer is exactly the limit. The same form must accept it, so the refusal left
    // nothing behind that blocks a second try.
    box()->setText(QString(static_cast<int>(max_name_length), QLatin1Char('a')));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Welcome});
}

TEST_F(SignInScreenTest, NewPlayerGoesOnToTheWelcomeScreen) {
    open(three_players);
    QTest::keyClicks(box(), "Mary Ann Lee");
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(context.state.player_name, "Mary Ann Lee");
    EXPECT_EQ(context.state.greeting_name, "Mary");
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"Musica.wav"});
    // The form closes itself here, and the empty message list above shows that this way of closing
    // does not ask whether to quit.
    EXPECT_TRUE(form->closing_by_program());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Welcome});
    EXPECT_EQ(context.state.level_number, 1); // the welcome screen chooses
}

TEST_F(SignInScreenTest, NewPlayerWithSoundOffHearsNothing) {
    open();
    // Set after open(), which turns sound on. The screen has to look at the setting when the
    // player signs in, not when it is built.
    context.state.sound_on = false;
    QTest::keyClicks(box(), "Al");
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_TRUE(fakes.sound.played.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Welcome});
}

TEST_F(SignInScreenTest, ReturningPlayerGoesStraightToHisLastLevel) {
    struct Case {
        int row;
        bool by_enter;
        ScreenId expected;
        int level, subject;
    };
    // Levels lead to screens: zed's level 2 opens ThreeObject, Ann Lee's level 5 opens SixObject,
    // and Bo's level -1 opens IqTest. Both Return and a double click are covered.
    const Case cases[] = {{0, true, ScreenId::SixObject, 5, 6},
                          {1, false, ScreenId::IqTest, -1, 4},
                          {2, true, ScreenId::ThreeObject, 2, 0}};
    for (const Case& c : cases) {
        open(three_players);
        // The navigator outlives the form, so the previous case's screen has to be cleared or the
        // exact comparison below fails.
        navigator.opened.clear();
        list()->setCurrentRow(c.row);
        if (c.by_enter) {
            QTest::keyClick(list(), Qt::Key_Return);
        } else {
            // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not
            // to the list itself.
            const QRect item = list()->visualItemRect(list()->item(c.row));
            // A double click as the system delivers it: a click, then the second press.
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, item.center());
        }
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{c.expected}) << c.row;
        EXPECT_EQ(context.state.level_number, c.level);
        EXPECT_EQ(context.state.subject_index, c.subject);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(fakes.messages.shown.empty());
    }
    // The loop ended with row 2, so the state holds that player. A name without a blank is its own
    // greeting.
    EXPECT_EQ(context.state.player_name, "zed");
    EXPECT_EQ(context.state.greeting_name, "zed");
}

TEST_F(SignInScreenTest, AListedNameTheHistoryCannotStoreIsRefusedWithAMessage) {
    // Names another program or a hand edit left in the file: the reader takes them, the
    // writer could never record a game under them.
    const std::string odd[] = {"Tab\there", "Odd\x81", "Odd\x8D", "Odd\x8F", "Odd\x90", "Odd\x9D"};
    std::string history = "\"Good\",\"11-02-2000\",3,0,87\r\n";
    for (const auto& name : odd) {
        history += "\"" + name + "\",\"11-02-2000\",4,0,50\r\n";
    }
    open(history);
    // Six odd names and one good one: a name that cannot be stored is still listed, and the
    // refusal comes at sign-in.
    ASSERT_EQ(list()->count(), 7);
    for (int row = 0; row < list()->count(); ++row) {
        if (list()->item(row)->text() == QStringLiteral("Good")) {
            continue;
        }
        // Cleared for each row so that the count of one proves that this row, and not an earlier
        // one, brought up the message.
        fakes.messages.shown.clear();
        list()->setCurrentRow(row);
        QTest::keyClick(list(), Qt::Key_Return);
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << row;
        EXPECT_EQ(last_message(), listed_name_unstorable_message);
        EXPECT_EQ(fakes.messages.shown.back().title, name_unstorable_title);
        EXPECT_TRUE(navigator.opened.empty());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(context.state.player_name.empty());
    }
    // "Good" sorts before "Odd" and "Tab", so it is row 0. Signing in with it on the same form
    // shows that six refusals did not block the screen.
    list()->setCurrentRow(0);
    ASSERT_EQ(list()->currentItem()->text(), QStringLiteral("Good"));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
    EXPECT_EQ(context.state.player_name, "Good");
}

TEST_F(SignInScreenTest, AReturningPlayerWhoseHistoryCannotBeReadIsToldAndStartsAtTheDefaults) {
    open(three_players);
    // The list was filled while the file was good. Putting a folder in its place afterwards makes
    // the second read fail, the one at sign-in that looks for the last game.
    std::filesystem::remove(folder.path() / history_file_name);
    std::filesystem::create_directory(folder.path() / history_file_name);
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, history_unreadable_title);
    // Bo's last record would have led to IqTest at level -1. Without it the sign-in goes on after
    // the message, with level 1 and subject 1 from open().
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
    EXPECT_EQ(context.state.player_name, "Bo");
    EXPECT_EQ(context.state.level_number, 1);
    EXPECT_EQ(context.state.subject_index, 1);
}

TEST_F(SignInScreenTest, ReturningPlayerAtTheStudyLevelOpensTheStudyScreen) {
    open("\"Cy Young\",\"11-02-2000\",0,3,0\r\n");
    list()->setCurrentRow(0);
    // Key_Enter is the keypad key and Key_Return the main one; the list has to take both.
    QTest::keyClick(list(), Qt::Key_Enter);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});
    EXPECT_EQ(context.state.greeting_name, "Cy");
}

TEST_F(SignInScreenTest, MoreTimeShowsEachListedPlayersSettingAndKeepsTheOneSignedInWith) {
    // Stored before the screen opens, as a setting left by an earlier session. The fixture's
    // folder already exists at this point, so the setting lands there.
    ASSERT_TRUE(write_more_time("Bo", MoreTime::Quadruple));
    open(three_players);
    ASSERT_NE(more_time(), nullptr);
    EXPECT_EQ(more_time()->accessibleName(), QStringLiteral("More time"));
    EXPECT_EQ(more_time()->currentText(), QStringLiteral("Off"));
    QStringList captions;
    for (int i = 0; i < more_time()->count(); ++i) {
        captions << more_time()->itemText(i);
    }
    EXPECT_EQ(captions, (QStringList{"Off", "x2", "x4", "No limit"}));

    list()->setCurrentRow(1); // Bo
    EXPECT_EQ(more_time()->currentText(), QStringLiteral("x4"));
    // A player without a stored setting must bring the box back to Off; otherwise Bo's x4 would be
    // saved for the next player to sign in.
    list()->setCurrentRow(0); // Ann Lee, never set
    EXPECT_EQ(more_time()->currentText(), QStringLiteral("Off"));
    // Index 3 is "No limit". The choice is stored under the name signed in with, so Bo's setting
    // must come through unchanged.
    more_time()->setCurrentIndex(3);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(context.state.more_time, MoreTime::NoLimit);
    EXPECT_EQ(read_more_time("Ann Lee"), MoreTime::NoLimit);
    EXPECT_EQ(read_more_time("Bo"), MoreTime::Quadruple);
    // The history's records stay as they were.
    EXPECT_EQ(folder.read(history_file_name), three_players);
}

TEST_F(SignInScreenTest, ANewPlayerChoosesMoreTimeByKeysBeforeSigningIn) {
    open();
    // Keyboard focus follows the active window; without one, focusWidget() can be null and the Tab
    // presses would have no target.
    QApplication::setActiveWindow(form.get());
    box()->setFocus();
    QTest::keyClicks(box(), "Cy");
    // Tab from the name box: OK (enabled by typing), the list, then the setting.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), more_time());
    // Two steps down from Off: first x2, then x4.
    QTest::keyClick(more_time(), Qt::Key_Down);
    QTest::keyClick(more_time(), Qt::Key_Down);
    EXPECT_EQ(more_time()->currentText(), QStringLiteral("x4"));
    ok()->click();
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Welcome});
    EXPECT_EQ(context.state.more_time, MoreTime::Quadruple);
    EXPECT_EQ(read_more_time("Cy"), MoreTime::Quadruple);
    // The active window is state of the whole application, so it is reset before the fixture
    // destroys the form.
    QApplication::setActiveWindow(nullptr);
}

TEST_F(SignInScreenTest, EnterInTheListWithoutASelectionDoesNothing) {
    open(three_players);
    // clearSelection leaves the current item as it is, so Return has to go by the selection; a
    // handler that went by the current item could sign in a player nobody chose.
    list()->clearSelection();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(navigator.opened.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(context.state.player_name.empty());
}

TEST_F(SignInScreenTest, ExitAsksAndYesShowsGoodbyeWithTheSignInBehind) {
    open();
    // The fake gives these answers to the question. With No, the sound has already played but no
    // screen opens.
    fakes.messages.answers = {MessageAnswer::No};
    QTest::mouseClick(exit(), Qt::LeftButton);
    EXPECT_EQ(last_message(), "Are You Sure You Want To Quit?");
    // No is the default button, so a stray Return keeps the program running.
    EXPECT_EQ(fakes.messages.shown.back().default_button, MessageAnswer::No);
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"Musica.wav"});
    EXPECT_TRUE(navigator.opened.empty());
    fakes.messages.answers = {MessageAnswer::Yes};
    QTest::mouseClick(exit(), Qt::LeftButton);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Goodbye});
    // After Yes the sign-in screen stays visible behind the goodbye screen, unlike after a
    // sign-in, where it closes.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SignInScreenTest, CloseBoxAsksWithoutASound) {
    open();
    fakes.messages.answers = {MessageAnswer::No};
    // close() returns false when the window refuses to close, which is how the answer No shows
    // here, and true once Yes lets it go.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    // open() turned sound on, so the silence is particular to the close box; the exit button plays
    // Musica.wav before the same decision.
    EXPECT_TRUE(fakes.sound.played.empty());
    fakes.messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Goodbye});
    // Two attempts, two messages: closing after Yes must not ask a second time.
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
}

} // namespace
} // namespace tallaroo
