/*
 * Drives the help, about, goodbye and welcome screens with synthetic keys and clicks, and checks
 * the help texts and their wrapping for print without any window. ShellScreenTest gives each
 * screen a ScreenContext built on fake services and a navigator that records requests, so a test
 * acts on a control and then reads the shared state, the navigator or the fakes. Screens take the
 * topic, names and sound setting from that state, so tests set them before the screen is built or
 * used. The zoomed fixture adds a display setting that must be in place before a window is
 * constructed.
 */
#include "LabelFit.h"
#include "game/LevelTable.h"
#include "game/RoundScore.h"
#include "game/TimeBonus.h"
#include "scores/SignIn.h"
#include "shell/AboutScreen.h"
#include "shell/GoodbyeScreen.h"
#include "shell/HelpScreen.h"
#include "shell/HelpText.h"
#include "shell/WelcomeScreen.h"
#include "study/StudyPage.h"
#include "study/WrapForPrint.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "ui/ScreenContext.h"
#include "ui/WindowScale.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

// Splits at CR LF and drops the breaks. The rest after the last break is always added, so text
// ending in a break gives a last empty line and empty text gives one empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search result is assigned inside the condition, and the next search starts two
    // characters on, past the CR LF itself.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(HelpPrintWrapping, ALongParagraphBreaksAtTheFirstBlankAfterSeventyCharacters) {
    std::string paragraph;
    // Forty times five characters make exactly 200, with a blank at positions 4, 9, 14 and so on.
    while (paragraph.size() < 200) {
        paragraph += "word ";
    }
    paragraph.resize(200);
    const std::string printed = wrap_for_print(paragraph);
    const std::vector<std::string> lines = lines_of(printed);
    // The blank at 69 comes too early, so the first break falls before the one at 74. The next
    // line runs 75 characters, from that blank up to the one at 149, and 51 remain: 74 + 75 + 51 =
    // 200.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 74u);  // 71 characters counted, then up to the next blank
    EXPECT_EQ(lines[1].front(), ' '); // the blank starts the new line
    // The last line is left out because it may be short. Writing i + 1 < size avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(lines[i].size(), 71u) << i;
    }
    EXPECT_LT(lines.back().size(), lines[0].size());
    // Nothing is lost or moved: removing the breaks gives the text back.
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
    }
    EXPECT_EQ(joined, paragraph);
}

TEST(HelpPrintWrapping, LineEndsEveryFiftyCharactersAddNoBreaks) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
        // Each line is 24 + 1 + 25 = 50 characters before its CR LF. If the count ran on across
        // line ends, the second line's blank would have 76 characters before it and a break would
        // be added.
        text += std::string(24, 'a') + " " + std::string(25, 'b') + "\r\n";
    }
    EXPECT_EQ(wrap_for_print(text), text);
}

TEST(HelpPrintWrapping, TheLineEndsOwnCharactersCountOnTheNewLine) {
    // After CR LF the counter starts again with those two characters counted, so a line of
    // 68 letters and a blank is not broken yet, and one of 69 letters is.
    const std::string short_line = "\r\n" + std::string(68, 'x') + " y";
    // Two for CR LF and 68 letters make 70 before the blank, one short of the 71 that allow a
    // break.
    EXPECT_EQ(wrap_for_print(short_line), short_line);
    const std::string long_line = "\r\n" + std::string(69, 'x') + " y";
    // Here 2 + 69 = 71, so the break goes in before the blank, which is kept at the start of the
    // new line.
    EXPECT_EQ(wrap_for_print(long_line), "\r\n" + std::string(69, 'x') + "\r\n y");
    EXPECT_EQ(wrap_for_print(""), "");
}

TEST(HelpTexts, EveryTopicHasItsTitleAndSubstance) {
    EXPECT_STREQ(help_topic_title(0), "Instructions");
    EXPECT_STREQ(help_topic_title(1), "Scoring");
    EXPECT_STREQ(help_topic_title(2), "Features");
    EXPECT_STREQ(help_topic_title(3), "IQ Test");
    const std::string instructions = help_topic_text(0);
    EXPECT_NE(instructions.find("Tallaroo"), std::string::npos);
    EXPECT_NE(instructions.find("Level S"), std::string::npos);
    EXPECT_NE(instructions.find("All States"), std::string::npos);
    // Both searches must end at the same last heading, with an empty line before it. If the
    // heading were missing, npos + 2 would wrap round to 1 and not equal npos, so the test would
    // still fail.
    EXPECT_EQ(instructions.rfind("\n\nImportant!") + 2,
              instructions.rfind("Important!")); // the closing paragraph
    const std::string scoring = help_topic_text(1);
    EXPECT_LT(scoring.find("\nBonuses\n"), scoring.find("\nRanks\n"));
    EXPECT_NE(scoring.find("'Omnisage'"), std::string::npos);
    const std::string features = help_topic_text(2);
    std::size_t points = 0;
    // Stepping one byte on is enough to leave the bullet just found, as the search matches its
    // full byte sequence.
    for (std::size_t at = 0; (at = features.find("\u00B7 ", at)) != std::string::npos; ++at) {
        ++points;
    }
    EXPECT_EQ(points, 9u);
    // The last match starts exactly its own length before the end, so this sentence closes the
    // text with nothing after it, not even a line end.
    EXPECT_EQ(features.rfind("\u00B7 Includes \"zany\" clues that paint a vivid picture to help "
                             "you remember."),
              features.size() - std::string("\u00B7 Includes \"zany\" clues that paint a vivid "
                                            "picture to help you remember.")
                                    .size());
    const std::string iq = help_topic_text(3);
    EXPECT_LT(iq.find("\nFeatures\n"), iq.find("\nRecommended Use\n"));
    EXPECT_NE(iq.find("20 multiple-choice"), std::string::npos);
}

TEST(HelpTexts, ScoringTellsEachLevelsTimeBonusAndBestRoundFromTheGame) {
    const std::string scoring = help_topic_text(1);
    // The expected lines are built from the game's own functions, so a change to a level's time
    // bonus or best score fails here until the help text agrees.
    for (int level = first_game_level; level <= last_game_level; ++level) {
        SCOPED_TRACE(level);
        const std::string line = "   Level " + std::to_string(level) + ": starts at " +
                                 std::to_string(time_bonus_at_start(level)) +
                                 " points, so a round can score up to " +
                                 std::to_string(best_round_score(level)) + "\n";
        EXPECT_NE(scoring.find(line), std::string::npos) << scoring;
    }
    // The ranges over the levels: level 7 starts lowest, level 2 highest.
    EXPECT_NE(scoring.find("   Time Bonus: 26 to 56 points at the start of a round"),
              std::string::npos);
    // Both ends lie 105 points above the time bonus range: 26 + 105 = 131 and 56 + 105 = 161.
    EXPECT_NE(scoring.find("So the most one round can score is between 131 and 161 points"),
              std::string::npos);
    EXPECT_NE(scoring.find("   \"Zany Clue\" Bonus: 5 points\n"), std::string::npos);
    // What the game never did: a bonus of at most 20 and rounds of at most 125.
    EXPECT_EQ(scoring.find("125"), std::string::npos);
    // The blanks on both sides keep the search to the number standing alone, so a longer number
    // containing 20 does not match.
    EXPECT_EQ(scoring.find(" 20 "), std::string::npos);
}

TEST(HelpTexts, InstructionsTellTheZoomKeysAndFullScreen) {
    const std::string instructions = help_topic_text(0);
    for (const char* key : {"Ctrl+Plus", "Ctrl+Minus", "Ctrl+0", "F11"}) {
        EXPECT_NE(instructions.find(key), std::string::npos) << key;
    }
}

TEST(HelpTexts, InstructionsShowTheStudyLevelOneStateToAPage) {
    const std::string instructions = help_topic_text(0);
    EXPECT_NE(instructions.find("The study level, Level S, shows you the state essays one at a "
                                "time: each page shows one state"),
              std::string::npos);
    // The caption comes from the study page's constant, so renaming the button also calls for a
    // change in the instructions.
    EXPECT_NE(instructions.find(std::string("the \"") + next_essay_caption + "\" button"),
              std::string::npos);
    EXPECT_EQ(instructions.find("three of them"), std::string::npos);
}

// The fakes and the navigator are declared before the context because it is constructed from them,
// and members are built in that order.
struct ShellScreenTest : ::testing::Test {
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context{fakes.services(), navigator};

    // The level, subject and round count start away from zero so that a test can see a screen
    // reset them. The full name and the greeting name differ, which shows which of the two a
    // screen uses.
    ShellScreenTest() {
        context.state.player_name = "Mary Ann Lee";
        context.state.greeting_name = "Mary";
        context.state.sound_on = true;
        context.state.level_number = 4;
        context.state.subject_index = 5;
        context.state.rounds_played = 2;
    }
};

TEST_F(ShellScreenTest, HelpShowsTheChosenTopicOnly) {
    for (int topic = 0; topic < 4; ++topic) {
        context.state.help_topic = topic;
        // A new screen for each topic, created after the topic is set in the shared state.
        HelpScreen help(context);
        // isVisible() is false for any child of a window that is not shown, so the check on the
        // boxes needs this first.
        help.show();
        EXPECT_EQ(help.windowTitle(), QStringLiteral(" Tallaroo Help"));
        const auto* title = help.findChild<QLabel*>("definition_label");
        EXPECT_EQ(title->text(), QString::fromLatin1(help_topic_title(topic)));
        EXPECT_EQ(title->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_TRUE(title->font().bold());
        for (int i = 0; i < 4; ++i) {
            const auto* box =
                help.findChild<QPlainTextEdit*>(QStringLiteral("explanation_%1").arg(i));
            ASSERT_NE(box, nullptr);
            // All four boxes exist in every help screen, and the topic decides which single one is
            // visible.
            EXPECT_EQ(box->isVisible(), i == topic);
        }
        const auto* shown =
            help.findChild<QPlainTextEdit*>(QStringLiteral("explanation_%1").arg(topic));
        EXPECT_EQ(shown->geometry(), QRect(32, 47, 437, 251));
        // Decoded as UTF-8, unlike the titles, because the text holds characters beyond ASCII such
        // as the bullet.
        EXPECT_EQ(shown->toPlainText(), QString::fromUtf8(help_topic_text(topic)));
    }
}

TEST_F(ShellScreenTest, HelpPrintsTitleAndWrappedTextAsTheBoxNowHoldsIt) {
    context.state.help_topic = 2;
    HelpScreen help(context);
    auto* box = help.findChild<QPlainTextEdit*>("explanation_2");
    // Replaces the box's text from code, so the job printed shows whether printing reads the box
    // or the stored topic.
    box->setPlainText(QStringLiteral("\u00B7 One\nTwo \u2603"));
    QTest::mouseClick(help.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    ASSERT_EQ(fakes.printer.jobs.size(), 1u);
    EXPECT_EQ(fakes.printer.jobs[0].title, "Features");
    // The text goes to the printer as Latin-1 with CR LF line ends: the bullet becomes the single
    // byte B7, and the snowman, which Latin-1 lacks, becomes a question mark.
    EXPECT_EQ(fakes.printer.jobs[0].text, "\xB7 One\r\nTwo ?");

    // A failed print must reach the user as a message.
    fakes.printer.fail = true;
    help.print_help_text();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Printing");
}

TEST_F(ShellScreenTest, EscapeLeavesTheHelpAsOkDoesEvenFromItsTextBox) {
    HelpScreen help(context);
    help.show();
    QWidget* text = nullptr;
    for (auto* box : help.findChildren<QPlainTextEdit*>()) {
        // No topic is set here, so the test takes whichever box is showing.
        if (box->isVisible()) {
            text = box;
        }
    }
    ASSERT_NE(text, nullptr);
    // Sent to the text box and not the window, since a box that kept the key for itself would
    // leave the user unable to close the help from there.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"Musica.wav"});
}

TEST_F(ShellScreenTest, TheHelpTextIsReadNotTypedIntoAndTabLeavesItForPrintAndOk) {
    HelpScreen help(context);
    help.show();
    // Keyboard focus is tracked in the active window, so focusWidget() below depends on this.
    QApplication::setActiveWindow(&help);
    auto* text = help.findChild<QPlainTextEdit*>("explanation_0");
    const QString before = text->toPlainText();
    text->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(text, "abc");
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), before);
    // The text still selects and copies by keys.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    // From the very start to the end of the first line. The selection stays within one line, so it
    // holds no paragraph separators and can be compared with the plain text.
    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    const QString selected = text->textCursor().selectedText();
    EXPECT_FALSE(selected.isEmpty());
    EXPECT_TRUE(before.startsWith(selected)) << selected.toStdString();
    // An editor can take Tab as a character; here it has to move the focus on and leave the text
    // unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), help.findChild<QPushButton*>("Command2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), help.findChild<QPushButton*>("ok_button"));
    EXPECT_EQ(text->toPlainText(), before);
    // The active window is application-wide, so it is cleared before this help screen is
    // destroyed.
    QApplication::setActiveWindow(nullptr);
}

TEST_F(ShellScreenTest, FOneOnTheWelcomeScreenOpensTheInstructions) {
    WelcomeScreen welcome(context);
    welcome.show();
    QApplication::setActiveWindow(&welcome);
    // Starts at another topic, so that the zero seen after F1 must have been set by the key.
    context.state.help_topic = 2;
    QTest::keyClick(&welcome, Qt::Key_F1);
    EXPECT_EQ(context.state.help_topic, 0);
    EXPECT_EQ(navigator.opened.back(), ScreenId::Help);
    QApplication::setActiveWindow(nullptr);
}

TEST_F(ShellScreenTest, HelpOkPlaysItsSoundAndCloses) {
    HelpScreen help(context);
    help.show();
    QTest::mouseClick(help.findChild<QPushButton*>("ok_button"), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"Musica.wav"});
    context.state.sound_on = false;
    HelpScreen quiet(context);
    quiet.show();
    QTest::mouseClick(quiet.findChild<QPushButton*>("ok_button"), Qt::LeftButton);
    // The count is still the one from the first screen: with sound off, the same button plays
    // nothing.
    EXPECT_EQ(fakes.sound.played.size(), 1u);
}

TEST_F(ShellScreenTest, AboutClosesOnPictureTitleAndMakerOnly) {
    struct Case {
        const char* target; // null: the picture itself
        bool closes;
    };
    const Case cases[] = {
        {nullptr, true}, {"Label1", true}, {"Label4", true}, {"Label5", false}, {"Label6", false}};
    for (const Case& c : cases) {
        // A fresh screen for each case, because some of the clicks close it.
        AboutScreen about(context);
        about.show();
        if (c.target == nullptr) {
            // Near the lower left corner of the 536 by 284 window, so the click goes to the screen
            // itself and not to one of its labels.
            QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(5, 270));
        } else {
            auto* label = about.findChild<QLabel*>(c.target);
            ASSERT_NE(label, nullptr);
            // The click is delivered to the label, so closing depends on what the screen does with
            // clicks on that label, and two of the four must do nothing.
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        }
        EXPECT_EQ(about.isVisible(), !c.closes) << (c.target ? c.target : "picture");
    }
    AboutScreen about(context);
    EXPECT_EQ(about.findChild<QLabel*>("Label1")->text(), QStringLiteral("Tallaroo"));
    EXPECT_EQ(about.findChild<QLabel*>("Label4")->text(), QStringLiteral("Kestrand Software's"));
    EXPECT_EQ(about.findChild<QLabel*>("Label5")->text(), QStringLiteral("Version 2.0"));
    EXPECT_EQ(about.findChild<QLabel*>("Label6")->text(), QStringLiteral("Kestrand Software"));
    EXPECT_EQ(about.size(), QSize(536, 284));
}

// Without a title bar the About screen has no close box; Escape closes it from the keyboard.
TEST_F(ShellScreenTest, AboutClosesOnEscapeAndOnNoOtherKey) {
    AboutScreen about(context);
    about.show();
    QTest::keyClick(&about, Qt::Key_Space);
    QTest::keyClick(&about, Qt::Key_A);
    // Checked before Escape is sent, or a screen that closed on any key would pass.
    EXPECT_TRUE(about.isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(ShellScreenTest, WelcomeChoicesAreTabStopsThatArrowsVisitAndEnterOrSpaceChooses) {
    WelcomeScreen welcome(context);
    welcome.show();
    QApplication::setActiveWindow(&welcome);
    auto* study = welcome.findChild<QRadioButton*>("activity_optionbutton_0");
    auto* level_one = welcome.findChild<QRadioButton*>("activity_optionbutton_1");
    auto* iq = welcome.findChild<QRadioButton*>("activity_optionbutton_2");
    study->setFocus(Qt::TabFocusReason);
    QTest::keyClick(study, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), level_one);
    // Down moves from the second choice to the third. Choosing opens a screen at once, so the
    // arrows must move the focus without choosing.
    QTest::keyClick(level_one, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), iq);
    // Tab goes round the three choices, Shift+Tab back.
    QTest::keyClick(iq, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), study);
    // Qt reports Shift+Tab as a key of its own, Backtab.
    QTest::keyClick(study, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), iq);
    QTest::keyClick(iq, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), level_one);
    // Moving between the choices chooses nothing; Enter does.
    EXPECT_TRUE(navigator.opened.empty());
    QTest::keyClick(level_one, Qt::Key_Return);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
}

TEST_F(ShellScreenTest, GoodbyeGreetsByFirstNameAndEndsTheProgram) {
    {
        // The inner block destroys this screen before the second one is built.
        GoodbyeScreen goodbye(context);
        goodbye.show();
        EXPECT_EQ(goodbye.windowTitle(), QStringLiteral("  Tallaroo"));
        EXPECT_EQ(goodbye.findChild<QLabel*>("goodbye_label")->text(),
                  QStringLiteral("Goodbye, Mary!!!"));
        EXPECT_EQ(goodbye.findChild<QLabel*>("enjoy_label")->text(),
                  QStringLiteral("Hope you enjoyed playing!"));
        auto* exit = goodbye.findChild<QPushButton*>("CONTINUE_COMMAND");
        EXPECT_EQ(exit->text(), QStringLiteral("Exit"));
        QTest::mouseClick(exit, Qt::LeftButton);
        EXPECT_TRUE(navigator.ended);
    }
    // Cleared so that the second half proves by itself that closing the window ends the program
    // just as the button does.
    navigator.ended = false;
    GoodbyeScreen goodbye(context);
    goodbye.show();
    EXPECT_TRUE(goodbye.close());
    EXPECT_TRUE(navigator.ended);
    // Neither way out asks for confirmation; the question comes earlier, at the welcome screen's
    // exit menu.
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShellScreenTest, WelcomeOpensWithNoChoiceMade) {
    WelcomeScreen welcome(context);
    welcome.show();
    EXPECT_EQ(welcome.windowTitle(), QStringLiteral(" Welcome to Tallaroo !"));
    const auto* label = welcome.findChild<QLabel*>("welcome_label");
    // The welcome uses the full player name, where the goodbye uses the shorter greeting name.
    EXPECT_EQ(label->text(), QStringLiteral("Welcome to Tallaroo Mary Ann Lee"));
    EXPECT_EQ(label->font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 14.25);
    EXPECT_TRUE(label->font().bold());
    const char* const captions[] = {"Study by reading states essays",
                                    "Play Tallaroo Game (Level One)", "Take States IQ Test"};
    for (int i = 0; i < 3; ++i) {
        const auto* option =
            welcome.findChild<QRadioButton*>(QStringLiteral("activity_optionbutton_%1").arg(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), QString::fromLatin1(captions[i]));
        // A choice acts as soon as it is clicked, so none is shown as already taken.
        EXPECT_FALSE(option->isChecked());
    }
    EXPECT_EQ(welcome.findChild<QLabel*>("Label4")->text(),
              QStringLiteral("To learn more please access the help menus "));
}

// Also run at 120 dpi, where the interface fonts grow.
TEST_F(ShellScreenTest, CaptionsFitTheirLabelsEvenForALongName) {
    // A long name from an older history, and one at the sign-in's cap in the widest letters.
    std::string widest;
    while (widest.size() < max_name_length) {
        // Puts a blank at every tenth place, giving words of nine letters, so the name is as wide
        // as possible yet can still wrap.
        widest += widest.size() % 10 == 9 ? ' ' : 'W';
    }
    for (const std::string& name :
         {std::string("Maximiliana Bartholomew Featherstonehaugh"), widest}) {
        context.state.player_name = name;
        // Derived by the program's own function, so the goodbye screen is tested with the name it
        // would really greet.
        context.state.greeting_name = greeting_name_of(name);
        WelcomeScreen welcome(context);
        welcome.show();
        expect_every_label_fits(welcome);
        // The greeting wraps, if it must, above the choices.
        EXPECT_LT(welcome.findChild<QLabel*>("welcome_label")->geometry().bottom(),
                  welcome.findChild<QLabel*>("Label1")->geometry().top());
        GoodbyeScreen goodbye(context);
        expect_every_label_fits(goodbye);
    }
    AboutScreen about(context);
    expect_every_label_fits(about);
    for (int topic = 0; topic < 4; ++topic) {
        context.state.help_topic = topic;
        HelpScreen help(context);
        expect_every_label_fits(help);
    }
}

TEST_F(ShellScreenTest, WelcomeChoiceStartsAllStatesAtItsLevel) {
    struct Case {
        int option;
        int level;
        ScreenId expected;
    };
    // The option's index is also the level for the first two choices. The IQ test leaves the level
    // at -1, which lies outside the game's levels.
    const Case cases[] = {
        {0, 0, ScreenId::Study}, {1, 1, ScreenId::ThreeObject}, {2, -1, ScreenId::IqTest}};
    for (const Case& c : cases) {
        // Set anew for each case, because the case before has left the counters at zero and the
        // switching flag on.
        context.state.rounds_played = 2;
        context.state.subject_index = 5;
        context.state.switching_screens = false;
        navigator.opened.clear();
        WelcomeScreen welcome(context);
        welcome.show();
        QTest::mouseClick(welcome.findChild<QRadioButton*>(
                              QStringLiteral("activity_optionbutton_%1").arg(c.option)),
                          Qt::LeftButton);
        // Here the welcome closes itself, unlike on the way to the goodbye screen, where it stays
        // open.
        EXPECT_FALSE(welcome.isVisible());
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{c.expected});
        EXPECT_EQ(context.state.level_number, c.level);
        EXPECT_EQ(context.state.subject_index, 0);
        EXPECT_EQ(context.state.rounds_played, 0);
        EXPECT_TRUE(context.state.switching_screens);
    }
}

TEST_F(ShellScreenTest, WelcomeHelpDoesNotCloseAnOpenHelp) {
    WelcomeScreen welcome(context);
    // The menu's order is not the topics' order: the second entry opens topic 2, Features, and the
    // third opens topic 1, Scoring.
    const int topics[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        navigator.opened.clear();
        welcome.findChild<QAction*>(QStringLiteral("help_menu_%1").arg(i))->trigger();
        EXPECT_EQ(context.state.help_topic, topics[i]);
        EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Help});
    }
    // Checked after all four entries: each asks the navigator to open the help, and none asks it
    // to close one.
    EXPECT_EQ(navigator.help_closed, 0);
    navigator.opened.clear();
    welcome.findChild<QAction*>("about_menu")->trigger();
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::About});
}

TEST_F(ShellScreenTest, WelcomeExitAsksAndLeavesTheWelcomeOpen) {
    WelcomeScreen welcome(context);
    welcome.show();
    QAction* exit = welcome.findChild<QAction*>("exit_menu");
    // The fake gives its answer from this list, so it has to be filled before the menu is
    // triggered.
    fakes.messages.answers = {MessageAnswer::No};
    exit->trigger();
    // After a No nothing is opened, so the goodbye seen below belongs to the second question.
    EXPECT_TRUE(navigator.opened.empty());
    fakes.messages.answers = {MessageAnswer::Yes};
    exit->trigger();
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Goodbye});
    EXPECT_TRUE(welcome.isVisible());
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].text, "Are You Sure You Want To Quit?");
}

// Every control placed in designed units stands at its rectangle times the window's factor.
void expect_placed_at_factor(const QWidget& window, double factor) {
    EXPECT_DOUBLE_EQ(scale_of(&window), factor) << window.objectName().toStdString();
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QVariant design = widget->property("tallaroo_design_rect");
        // Two kinds of widget are skipped: those with no designed rectangle, such as the inner
        // parts Qt makes for itself, and those sized to their text, whose geometry need not follow
        // the factor.
        if (!design.isValid() || widget->property("tallaroo_fit_to_text").toBool()) {
            continue;
        }
        // The expected rectangle is computed by the shared scaled() function, so rounding to whole
        // pixels is the same on both sides.
        EXPECT_EQ(widget->geometry(), scaled(design.toRect(), factor))
            << window.objectName().toStdString() << ": " << widget->objectName().toStdString();
    }
}

struct ZoomedShellScreenTest : ShellScreenTest {
    // Runs after the base constructor has built the context and before the test body creates a
    // window, which is when the zoom has to be known.
    void SetUp() override {
        set_display_settings(&fakes.settings);
        fakes.settings.set_value("display/zoom", "1.50");
    }
    // The setting is a process-wide pointer into this fixture's fakes. It must be cleared before
    // they are destroyed, and tests that follow then run without the zoom.
    void TearDown() override { set_display_settings(nullptr); }
};

TEST_F(ZoomedShellScreenTest, AtOneAndAHalfTheScreensKeepTheirLayoutAndTheirText) {
    HelpScreen help(context);
    expect_placed_at_factor(help, 1.5);
    EXPECT_EQ(help.size(), QSize(752, 534));
    expect_every_label_fits(help);
    GoodbyeScreen goodbye(context);
    expect_placed_at_factor(goodbye, 1.5);
    expect_every_label_fits(goodbye);
    // The welcome window with its menu bar is a little too tall for 1.5 on the 800-pixel
    // offscreen screen: it takes the largest factor that fits.
    WelcomeScreen welcome(context);
    // The factor is read back instead of written down here, because it depends on how much height
    // the menu bar takes. The bounds ask for a window clearly enlarged but below the zoom
    // requested.
    const double f = scale_of(&welcome);
    EXPECT_GT(f, 1.3);
    EXPECT_LT(f, 1.5);
    // Whatever factor was picked, the controls must all have been placed with that same one.
    expect_placed_at_factor(welcome, f);
    expect_every_label_fits(welcome);
}

TEST_F(ZoomedShellScreenTest, KeysAndClicksReachTheSameControlsWhenZoomed) {
    WelcomeScreen welcome(context);
    welcome.show();
    QApplication::setActiveWindow(&welcome);
    auto* study = welcome.findChild<QRadioButton*>("activity_optionbutton_0");
    study->setFocus(Qt::TabFocusReason);
    QTest::keyClick(study, Qt::Key_Tab);
    // Sent to whichever control has the focus, so the result also shows that Tab moved from the
    // study choice to Level One.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});

    HelpScreen help(context);
    // childAt() finds visible children only, so the window has to be shown before the point is
    // looked up.
    help.show();
    auto* ok = help.findChild<QPushButton*>("ok_button");
    // Where the button is drawn at 1.5 is where the click lands.
    const QPoint centre = scaled(QRect(379, 310, 90, 30), 1.5).center();
    // A simulated click goes to the widget it is given, wherever that stands. Looking the widget
    // up by position is what proves that the button lies there with nothing covering it.
    ASSERT_EQ(help.childAt(centre), ok);
    QTest::mouseClick(help.childAt(centre), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
}

} // namespace
} // namespace tallaroo
