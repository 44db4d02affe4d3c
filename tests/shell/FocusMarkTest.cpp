// The focus mark of every screen, measured in pixels: each screen is built by the program's
// own factory over the bundled content, a control takes the keyboard focus, and the window is
// grabbed with and without it. The mark must be at least 2 pixels deep on every side of the
// control and differ from what is there without it by at least 3:1 (WCAG 2.4.11 and 2.4.13).
// Run at 96 dpi and again at 120 dpi.
#include "content/ClueCatalogue.h"
#include "content/PictureDescriptions.h"
#include "game/CardFocus.h"
#include "platform/ContentFiles.h"
#include "scores/ScoreHistory.h"
#include "shell/ScreenFactory.h"
#include "state/GameState.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/ScreenContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is first
// turned from its sRGB value into linear light, then weighted by how bright the eye finds it.
// Alpha is ignored.
double luminance(QRgb rgb) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal colours to
// 21 for black on white: (1 + 0.05) / (0 + 0.05). The 0.05 also keeps the divisor above zero.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct MarkMeasure {
    int depth = 0;          // lines of the weakest side that change by 3:1 or more
    double contrast = 0;    // the weakest side's median contrast over those lines
    double surrounding = 0; // the mark against the pixels just outside the control
};

// Per side, walks from the control's edge inward (at most 8 lines) and takes the deepest run
// of lines in which 90 % of the pixels change by at least 3:1 between the two grabs.
MarkMeasure measure(const QImage& focused, const QImage& unfocused, const QRect& r) {
    // Starts above any real reading, so that the minimum over the sides takes over. A side without
    // a strong line brings depth and contrast to 0; surrounding keeps 1e9 if no side has room
    // outside.
    MarkMeasure result{1 << 20, 1e9, 1e9};
    // Top, bottom, left, right; the first two numbers are the step from that edge inward.
    const int sides[4][4] = {{0, 1, 1, 0}, {0, -1, 1, 0}, {1, 0, 0, 1}, {-1, 0, 0, 1}};
    for (const auto& side : sides) {
        const int in_x = side[0];
        const int in_y = side[1];
        const int length = in_x != 0 ? r.height() : r.width();
        int best_depth = 0;
        int run = 0;
        double best_contrast = 0;
        std::vector<double> run_values;
        for (int d = 0; d < 8; ++d) {
            std::vector<double> values;
            // An eighth of the side is left out at each end, so that corners don't count. A side
            // of 80 pixels is read from 10 to 69, and 54 of those 60 must change strongly.
            for (int k = length / 8; k < length - length / 8; ++k) {
                const int x = in_x > 0 ? r.left() + d : in_x < 0 ? r.right() - d : r.left() + k;
                const int y = in_y > 0 ? r.top() + d : in_y < 0 ? r.bottom() - d : r.top() + k;
                values.push_back(contrast(focused.pixel(x, y), unfocused.pixel(x, y)));
            }
            const auto strong =
                std::count_if(values.begin(), values.end(), [](double c) { return c >= 3.0; });
            if (!values.empty() && strong * 10 >= static_cast<long>(values.size()) * 9) {
                ++run;
                run_values.insert(run_values.end(), values.begin(), values.end());
                // The run need not begin at the edge, so a mark drawn slightly inset still counts.
                // The median covers the pixels of all lines in the run, and of equally deep runs
                // the outer one is kept.
                if (run > best_depth) {
                    best_depth = run;
                    std::vector<double> sorted = run_values;
                    std::sort(sorted.begin(), sorted.end());
                    best_contrast = sorted[sorted.size() / 2];
                }
            } else {
                run = 0;
                run_values.clear();
            }
        }
        result.depth = std::min(result.depth, best_depth);
        result.contrast = std::min(result.contrast, best_contrast);
        // The outer ring against what lies just outside the control, where there is room.
        const int ox = in_x > 0 ? r.left() - 1 : in_x < 0 ? r.right() + 1 : r.center().x();
        const int oy = in_y > 0 ? r.top() - 1 : in_y < 0 ? r.bottom() + 1 : r.center().y();
        const int mx = in_x > 0 ? r.left() : in_x < 0 ? r.right() : r.center().x();
        const int my = in_y > 0 ? r.top() : in_y < 0 ? r.bottom() : r.center().y();
        if (focused.rect().contains(ox, oy)) {
            // One sample at the middle of the side. The better of the outermost pixel and the one
            // two further in is taken, so a mark of two colours passes on whichever stands out
            // from the surroundings.
            const double outside = std::max(
                contrast(focused.pixel(mx, my), focused.pixel(ox, oy)),
                contrast(focused.pixel(mx + in_x * 2, my + in_y * 2), focused.pixel(ox, oy)));
            result.surrounding = std::min(result.surrounding, outside);
        }
    }
    return result;
}

void settle() {
    // Handling one event can post others, such as a repaint after a focus change, so one pass may
    // not be enough before a grab.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// One control to measure. before changes the state ahead of building the window, for screens that
// depend on it; then acts on the window once it is shown. Either may be left empty.
struct Case {
    const char* what;
    ScreenId screen;
    const char* control;
    std::function<void(GameState&)> before = {};
    std::function<void(QWidget* window)> then = {};
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; failures
// then show the name of the case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Sets up a signed-in player over the bundled content and owns the one window a case creates. The
// members are built in the order declared: the context needs the fakes and the navigator, and the
// factory needs the context.
class FocusMark : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        set_content_folders({TALLAROO_DATA_DIR});
        set_fixed_geography(context.state);
        ASSERT_TRUE(load_clue_catalogue(context.state).usable());
        set_startup_defaults(context.state);
        load_picture_descriptions(context.state);
        // Written before the names are read, so that the player set below is one the history
        // knows.
        folder.write(history_file_name, "\"Kim Lee\",\"11-02-2000\",1,0,120\r\n");
        read_player_names(context.state);
        context.state.player_name = "Kim Lee";
        context.state.greeting_name = "Kim";
        context.state.level_number = 1;
        context.state.subject_index = 0;
        context.state.last_game_score = 120;
    }
    void TearDown() override {
        // This setting and the content folders outlive the fixture, so both are put back for the
        // next test. The window is null when a case stopped before creating it.
        CardFocus::set_keyboard_in_use(false);
        if (window != nullptr) {
            context.state.switching_screens = true;
            window->close();
            delete window;
        }
        set_content_folders({});
    }

    TempFolder folder;
    FakeServices fakes;
    RecordingNavigator navigator;
    ScreenContext context{fakes.services(), navigator};
    ScreenFactory factory{context};
    QWidget* window = nullptr;
};

TEST_P(FocusMark, IsTwoPixelsDeepAndThreeToOneOnEverySide) {
    const Case& c = GetParam();
    if (c.before) {
        c.before(context.state);
    }
    window = factory.create(c.screen);
    ASSERT_NE(window, nullptr);
    window->show();
    // A control only gets the keyboard focus in the active window; otherwise the hasFocus() check
    // below fails.
    QApplication::setActiveWindow(window);
    settle();
    if (c.then) {
        c.then(window);
        settle();
    }
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    ASSERT_TRUE(control->isVisible()) << c.control;
    // Set before the focus moves and left on for both grabs, so that they differ by the focus and
    // not by this setting.
    CardFocus::set_keyboard_in_use(true);
    control->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(control->hasFocus());
    const QImage focused = window->grab().toImage();
    // The mark is measured where it is drawn: the focus frame laid over the control, or the
    // control itself where it draws its own (the cards).
    const QWidget* frame = window->findChild<QWidget*>(QStringLiteral("focus_frame"));
    const QWidget* marked = frame != nullptr && frame->isVisible() ? frame : control;
    const QRect where(marked->mapTo(window, QPoint(0, 0)), marked->size());
    // Both rectangles are in window coordinates, like the grabs. A frame still lying over some
    // other control would fail here rather than be measured.
    ASSERT_TRUE(where.contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())));
    control->clearFocus();
    settle();
    const QImage unfocused = window->grab().toImage();
    const MarkMeasure m = measure(focused, unfocused, where);
    // Optional output: the variable names a folder for the two grabs, for example
    // sign-in_name_box.png, and the readings are printed. The contrast with the surroundings is
    // only reported here, not tested.
    if (qEnvironmentVariableIsSet("TALLAROO_FOCUS_SHOTS")) {
        const QString base = qEnvironmentVariable("TALLAROO_FOCUS_SHOTS") + "/" +
                             QString::fromLatin1(c.what).replace(' ', '_');
        focused.save(base + ".png");
        unfocused.save(base + "_unfocused.png");
        std::printf("focus mark %-36s %4.0f dpi  depth %d px  contrast %.2f:1  against "
                    "surroundings %.2f:1\n",
                    c.what, static_cast<double>(control->logicalDpiY()), m.depth, m.contrast,
                    m.surrounding);
    }
    EXPECT_GE(m.depth, 2) << c.what;
    EXPECT_GE(m.contrast, 3.0) << c.what;
}

// Used as the then step of a case. It returns nothing because ASSERT_NE needs a void function, and
// a failure leaves only this helper, not the test.
void answer_first_iq_question(QWidget* window) {
    auto* first = window->findChild<QAbstractButton*>(QStringLiteral("states_option_0"));
    ASSERT_NE(first, nullptr);
    first->click();
}

// SetUp leaves the level at 1, so only the screens for another level set it themselves: -1 for the
// IQ test, 0 for study, 4 for the six-object game. Names must still differ once case_name has
// dropped their spaces and hyphens.
const Case cases[] = {
    {"sign-in name box", ScreenId::SignIn, "player_name_textbox"},
    {"sign-in player list", ScreenId::SignIn, "player_name_list"},
    {"sign-in more time", ScreenId::SignIn, "more_time_box"},
    {"sign-in exit", ScreenId::SignIn, "exit_command"},
    {"welcome study choice", ScreenId::Welcome, "activity_optionbutton_0"},
    {"welcome game choice", ScreenId::Welcome, "activity_optionbutton_1"},
    {"iq test first answer", ScreenId::IqTest, "states_option_0",
     [](GameState& s) { s.level_number = -1; }},
    {"iq test continue", ScreenId::IqTest, "CONTINUE_COMMAND",
     [](GameState& s) { s.level_number = -1; }, answer_first_iq_question},
    {"study next essay", ScreenId::Study, "play_again_command",
     [](GameState& s) { s.level_number = 0; }},
    {"study print essay", ScreenId::Study, "Print_essay_command",
     [](GameState& s) { s.level_number = 0; }},
    {"study essay text", ScreenId::Study, "fact_list_rich",
     [](GameState& s) { s.level_number = 0; }},
    {"summary play again", ScreenId::ScoreSummary, "PLAY_AGAIN_COMMAND"},
    {"summary next level", ScreenId::ScoreSummary, "play_next_level_command"},
    {"goodbye exit", ScreenId::Goodbye, "CONTINUE_COMMAND"},
    {"help print", ScreenId::Help, "Command2"},
    {"help ok", ScreenId::Help, "ok_button"},
    {"help text", ScreenId::Help, "explanation_0"},
    {"level 1 card", ScreenId::ThreeObject, "card_focus_0"},
    {"level 4 card", ScreenId::SixObject, "card_focus_0", [](GameState& s) { s.level_number = 4; }},
};

// GoogleTest allows only letters, digits and underscores in these names. Spaces and hyphens are
// dropped and the next character is made upper case: "sign-in name box" becomes SignInNameBox,
// "level 1 card" becomes Level1Card.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '-') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FocusMark, ::testing::ValuesIn(cases), case_name);

} // namespace
} // namespace tallaroo
