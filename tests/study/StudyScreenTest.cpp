/*
 * Drives the study window through its real widgets, while fakes record print jobs, message boxes
 * and requests to open a screen. Each screen a test opens reads the shared context.state and
 * counts one page in rounds_played, so the state has to be prepared before open_screen. A button
 * that leaves the page closes the window and hands a ScreenId to the navigator, which only records
 * it. The test then calls open_screen again to see the page that follows from the changed state.
 */
#include "study/StudyScreen.h"

#include "study/WrapForPrint.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tallaroo::testing {
namespace {

class StudyScreenTest : public ::testing::Test {
protected:
    StudyScreenTest() : context(fakes.services(), navigator) {
        set_fixed_geography(context.state);
        set_startup_defaults(context.state);
        for (int n = 1; n <= max_states; ++n) {
            context.state.state_name[n] = expected_state_names()[n - 1];
        }
        context.state.level_number = 0;
        context.state.subject_index = 0;
        context.state.rounds_played = 0;
        // Only state 1 gets an essay and a picture here, so tests that compare real content stay
        // on page 1, and later pages run without these files.
        folder.copy_fixture("study_essay.txt", "states1.txt");
        // A picture of another size than the box, so that stretching shows.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(QString::fromStdString((folder.path() / "1_lrd.bmp").string()), "BMP");
    }

    // The caller owns the window, so a closed screen still exists and can be asked whether it is
    // visible. Each call counts a page: with rounds_played at 0, the first call shows page 1 and
    // the second page 2.
    std::unique_ptr<StudyScreen> open_screen() {
        auto screen = std::make_unique<StudyScreen>(context);
        screen->show();
        return screen;
    }
    // Finds a widget by its object name, so renaming one in the screen breaks these tests.
    // EXPECT_NE is used because ASSERT_NE returns without a value, which a function with a result
    // cannot do.
    template <typename T> static T* child(QWidget* screen, const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* button(QWidget* screen, const char* name) {
        return child<QPushButton>(screen, name);
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The order of these members matters. They are built from top to bottom, and context takes its
    // services from fakes and also takes navigator, so both must be declared before it.
    TempFolder folder;
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context;
};

TEST_F(StudyScreenTest, TheFirstPageShowsTheNamePictureAndWholeEssay) {
    auto screen = open_screen();
    EXPECT_EQ(screen->objectName(), "states_ez_study");
    EXPECT_EQ(screen->windowTitle(),
              QString::fromStdString(" Tallaroo " + std::string(11, ' ') + "Level S Study" +
                                     std::string(11, ' ') + "All States"));
    EXPECT_EQ(child<QLabel>(screen.get(), "capsule_title_0")->text(), "ALASKA");
    EXPECT_EQ(child<QLabel>(screen.get(), "game_level_label")->text(), "Level S");
    EXPECT_EQ(child<QLabel>(screen.get(), "Problem_number_label")->text(), "Essay 1 of 50");
    auto* essay = child<RichTextBox>(screen.get(), "fact_list_rich");
    EXPECT_EQ(essay->view_text(), folder.read("states1.txt"));
    // The essay must appear as plain text, with no part of it picked out in bold.
    EXPECT_TRUE(essay->bold_text().isEmpty());
    auto* picture = child<QLabel>(screen.get(), "Image1_0");
    EXPECT_TRUE(picture->hasScaledContents());
    EXPECT_FALSE(picture->pixmap().isNull());
    // The label keeps its own size although the picture file is 40 x 30; scaled contents stretch
    // the picture to fill it.
    EXPECT_EQ(picture->size(), QSize(161, 149));
    EXPECT_FALSE(picture->accessibleName().isEmpty());
    EXPECT_EQ(button(screen.get(), "play_again_command")->text(), "Next Essay");
    EXPECT_TRUE(button(screen.get(), "play_again_command")->isVisible());
    EXPECT_EQ(button(screen.get(), "Print_essay_command")->text(), "Print Essay");
    EXPECT_TRUE(button(screen.get(), "Print_essay_command")->isVisible());
    EXPECT_FALSE(button(screen.get(), "play_first_level_command")->isVisible());
    // The two menus are indexed differently: level_number 0 ticks level entry 1, while
    // subject_index 0 ticks subject entry 0.
    EXPECT_TRUE(screen->menu_bar()->level_entry(1)->isChecked());
    EXPECT_TRUE(screen->menu_bar()->subject_entry(0)->isChecked());
    EXPECT_EQ(context.state.game_mode, 1);
}

TEST_F(StudyScreenTest, ThePageLayoutPlacesFramePictureNameAndEssay) {
    auto screen = open_screen();
    const QRect frame = child<QWidget>(screen.get(), "Shape1_0")->geometry();
    EXPECT_EQ(frame.topLeft(), QPoint(20, 50));
    EXPECT_EQ(frame.width(), 736);
    const QRect picture = child<QLabel>(screen.get(), "Image1_0")->geometry();
    // 20 + 368 - 80 puts the left edge at 308, so a picture 161 wide is centred in the frame.
    EXPECT_EQ(picture.topLeft(), QPoint(20 + 736 / 2 - 80, 78));
    const QRect name = child<QLabel>(screen.get(), "capsule_title_0")->geometry();
    EXPECT_EQ(name.left(), picture.left());
    EXPECT_EQ(name.top(), picture.top() - 20);
    const QRect essay = child<RichTextBox>(screen.get(), "fact_list_rich")->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A picture 149 high from
    // row 78 ends at row 226, so the essay starts at 237 after a gap of 10.
    EXPECT_EQ(essay.top(), picture.bottom() + 1 + 10);
    EXPECT_EQ(essay.left(), frame.left() + 8);
    EXPECT_EQ(essay.width(), frame.width() - 10);
    EXPECT_EQ(essay.height(), 250);
    EXPECT_TRUE(frame.contains(essay));
    // The first-level button is hidden on page 1 but still has its place, so its geometry can be
    // checked here as well.
    for (const char* name_of_button :
         {"Print_essay_command", "play_again_command", "play_first_level_command"}) {
        const QRect b = button(screen.get(), name_of_button)->geometry();
        EXPECT_TRUE(frame.contains(b)) << name_of_button;
        EXPECT_FALSE(b.intersects(picture)) << name_of_button;
        EXPECT_FALSE(b.intersects(essay)) << name_of_button;
    }
    // Room for a title bar on an 800 x 600 display.
    EXPECT_LE(screen->width(), 800);
    EXPECT_LE(screen->height(), 560);
}

TEST_F(StudyScreenTest, NextEssayClosesAndReopensForTheNextPage) {
    auto screen = open_screen();
    click(button(screen.get(), "play_again_command"));
    EXPECT_FALSE(screen->isVisible());
    // Closing the window by hand asks whether to quit. Leaving through a button must not, so no
    // message box may have been shown.
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});
    auto next = open_screen();
    EXPECT_EQ(child<QLabel>(next.get(), "capsule_title_0")->text(), "CONNECTICUT");
    EXPECT_EQ(child<QLabel>(next.get(), "Problem_number_label")->text(), "Essay 2 of 50");
    EXPECT_FALSE(context.state.switching_screens);
}

TEST_F(StudyScreenTest, AScreenReaderHearsWhichStateCameUpAndWhatItsPictureShows) {
    // Descriptions are indexed by state number and set before the screen opens.
    context.state.picture_description[1] = "A huge land in the far northwest";
    context.state.picture_description[2] = "A small state with a southern shore";
    auto screen = open_screen();
    auto* next = button(screen.get(), "play_again_command");
    // This button has the focus when the page opens, so a screen reader that announces the focused
    // control also tells which state came up.
    EXPECT_EQ(next->accessibleDescription(), "Showing ALASKA, essay 1 of 50");
    EXPECT_EQ(child<QLabel>(screen.get(), "Image1_0")->accessibleDescription(),
              "A huge land in the far northwest");
    EXPECT_EQ(child<RichTextBox>(screen.get(), "fact_list_rich")->accessibleName(),
              "Essay about ALASKA");
    click(next);
    auto second = open_screen();
    EXPECT_EQ(button(second.get(), "play_again_command")->accessibleDescription(),
              "Showing CONNECTICUT, essay 2 of 50");
    EXPECT_EQ(child<QLabel>(second.get(), "Image1_0")->accessibleDescription(),
              "A small state with a southern shore");
}

TEST_F(StudyScreenTest, EnterOnAFocusedButtonActsAsAClick) {
    auto first = open_screen();
    // The later checks rely on the focus: without a click or Tab, Enter must already lead to the
    // next essay.
    ASSERT_EQ(first->focusWidget(), button(first.get(), "play_again_command"));
    QTest::keyClick(button(first.get(), "play_again_command"), Qt::Key_Return);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});

    auto second = open_screen();
    QPushButton* print = button(second.get(), "Print_essay_command");
    print->setFocus();
    // Key_Enter is the key on the number pad and Key_Return the main one; both have to work.
    QTest::keyClick(print, Qt::Key_Enter);
    EXPECT_EQ(fakes.printer.jobs.size(), 1u);

    // The Study request from the first screen is still recorded and would make the exact
    // comparison below fail.
    navigator.opened.clear();
    // A counter of 49 opens page 50, the last one, where the first-level button is shown.
    context.state.rounds_played = 49;
    auto last = open_screen();
    QPushButton* first_level = button(last.get(), "play_first_level_command");
    first_level->setFocus();
    QTest::keyClick(first_level, Qt::Key_Return);
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
}

TEST_F(StudyScreenTest, TheLastPageOffersReviewAgainWhichStartsOver) {
    context.state.rounds_played = 49;
    auto last = open_screen();
    EXPECT_EQ(child<QLabel>(last.get(), "capsule_title_0")->text(), "SOUTH DAKOTA");
    EXPECT_EQ(child<QLabel>(last.get(), "Problem_number_label")->text(), "Essay 50 of 50");
    EXPECT_EQ(button(last.get(), "play_again_command")->text(), "Review Again");
    EXPECT_TRUE(button(last.get(), "play_first_level_command")->isVisible());
    EXPECT_FALSE(button(last.get(), "play_again_command")
                     ->geometry()
                     .intersects(button(last.get(), "play_first_level_command")->geometry()));
    // Set after opening, so the check below shows that the click cleared it.
    context.state.state_used[3] = true;
    click(button(last.get(), "play_again_command"));
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});
    EXPECT_FALSE(context.state.state_used[3]);

    auto first = open_screen();
    EXPECT_EQ(child<QLabel>(first.get(), "Problem_number_label")->text(), "Essay 1 of 50");
    EXPECT_EQ(button(first.get(), "play_again_command")->text(), "Next Essay");
    EXPECT_FALSE(button(first.get(), "play_first_level_command")->isVisible());
}

TEST_F(StudyScreenTest, PlayFirstGameLevelOpensTheThreeObjectScreenAtLevelOne) {
    context.state.subject_index = 6;
    // Region 6 has six states, so a counter of 5 opens its last page.
    context.state.rounds_played = 5;
    auto last = open_screen();
    ASSERT_TRUE(button(last.get(), "play_first_level_command")->isVisible());
    click(button(last.get(), "play_first_level_command"));
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::ThreeObject});
    EXPECT_EQ(context.state.level_number, 1);
    EXPECT_EQ(context.state.rounds_played, 0);
    // The subject is kept, so the first level is played with the region just studied.
    EXPECT_EQ(context.state.subject_index, 6);
}

TEST_F(StudyScreenTest, PrintEssaySendsTheNameAnEmptyLineAndTheWrappedTextAsOneJob) {
    auto screen = open_screen();
    click(button(screen.get(), "Print_essay_command"));
    ASSERT_EQ(fakes.printer.jobs.size(), 1u);
    EXPECT_EQ(fakes.printer.jobs[0].title, "ALASKA");
    const std::string file = folder.read("states1.txt");
    // The expected text comes from the same wrapping function, so the next check compares a
    // literal as well: 70 letters, four characters of " bbb", the line break and " c" make 78.
    EXPECT_EQ(fakes.printer.jobs[0].text, wrap_for_print(file));
    // The fixture's first line is 200 characters with spaces at 71 and 75.
    EXPECT_EQ(fakes.printer.jobs[0].text.substr(0, 78), std::string(70, 'a') + " bbb\r\n c");
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(StudyScreenTest, APrinterThatFailsIsToldAndThePageStays) {
    // Makes the fake printer return false without recording a job.
    fakes.printer.fail = true;
    auto screen = open_screen();
    click(button(screen.get(), "Print_essay_command"));
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(screen->isVisible());
    // Still 1 from the opening: a failed print neither counts a page nor goes back one.
    EXPECT_EQ(context.state.rounds_played, 1);
}

TEST_F(StudyScreenTest, ASubjectChangeInTheMiddleRestartsAtPageOneOfTheNewSubject) {
    context.state.rounds_played = 2;
    auto screen = open_screen();
    EXPECT_EQ(child<QLabel>(screen.get(), "Problem_number_label")->text(), "Essay 3 of 50");
    // The counter stands at 3 here. Carried over to region 4 it would open essay 4 of 6, so the
    // "Essay 1 of 6" below shows that the change of subject resets it.
    screen->menu_bar()->subject_entry(4)->trigger();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(navigator.opened, std::vector<ScreenId>{ScreenId::Study});
    auto reopened = open_screen();
    EXPECT_EQ(child<QLabel>(reopened.get(), "Problem_number_label")->text(), "Essay 1 of 6");
    EXPECT_EQ(child<QLabel>(reopened.get(), "capsule_title_0")->text(), "ILLINOIS");
    EXPECT_TRUE(reopened->windowTitle().endsWith("Midwestern States Part One"));
}

TEST_F(StudyScreenTest, ClosingTheWindowAsksTheQuitQuestion) {
    auto screen = open_screen();
    // Queued before close(), because the fake answers while the window is closing; with no
    // scripted answer it would return the box's default button.
    fakes.messages.answers.push_back(MessageAnswer::No);
    // close() returns false when the window refuses the close event, which is how the answer No
    // keeps the page open.
    EXPECT_FALSE(screen->close());
    EXPECT_TRUE(screen->isVisible());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Quit?");
}

TEST_F(StudyScreenTest, AMissingEssayAndPictureLeaveThePageUsableAndSayWhatIsMissing) {
    // A counter of 9 opens page 10, for which the fixture wrote neither essay nor picture.
    context.state.rounds_played = 9;
    auto screen = open_screen();
    EXPECT_EQ(child<QLabel>(screen.get(), "capsule_title_0")->text(), "ARKANSAS");
    const std::string shown = child<RichTextBox>(screen.get(), "fact_list_rich")->view_text();
    // Compares only the start of the notice, up to the fixed part of the file name.
    EXPECT_NE(shown.find("This essay cannot be shown: the file states"), std::string::npos)
        << shown;
    click(button(screen.get(), "Print_essay_command"));
    // Printing still works without the essay file and sends one job titled with the state's name.
    ASSERT_EQ(fakes.printer.jobs.size(), 1u);
    EXPECT_EQ(fakes.printer.jobs[0].title, "ARKANSAS");
}

} // namespace
} // namespace tallaroo::testing
