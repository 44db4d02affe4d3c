#include "ui/WindowFit.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

// Openbox's default frame: a title bar of 22 and borders of 1 (measured under Xvfb).
constexpr FrameMargins openbox{1, 22, 1, 1};
constexpr FrameMargins no_frame{0, 0, 0, 0};
// A panel of 30 along the bottom, as a desktop's task bar takes it from the work area.
constexpr int panel = 30;

struct FitCase {
    const char* screen;
    PixelRect available;
    PixelSize design;
    FrameMargins frame;
    double factor;
};

TEST(WindowFit, OpensEachWindowAtTheComfortableFactorOrTheLargestThatFits) {
    const PixelSize board = board_design_size;
    const PixelSize sign_in{640, 480};
    const PixelSize splash{536, 284};
    const FitCase cases[] = {
        // The designed display: everything at its own size.
        {"800 x 600", {0, 0, 800, 600}, board, openbox, 1.0},
        {"800 x 600, sign-in", {0, 0, 800, 600}, sign_in, openbox, 1.0},
        // Small laptops: still the designed size, which fits.
        {"1280 x 720", {0, 0, 1280, 720}, board, openbox, 1.0},
        {"1366 x 768 with a panel", {0, 0, 1366, 768 - panel}, board, openbox, 1.0},
        // Full HD: the board at 1.5, 825 of 1080 high with its frame.
        {"1920 x 1080", {0, 0, 1920, 1080}, board, openbox, 1.5},
        {"1920 x 1080 with a panel", {0, 0, 1920, 1080 - panel}, board, openbox, 1.5},
        // Smaller windows share the factor rather than each filling the screen.
        {"1920 x 1080, sign-in", {0, 0, 1920, 1080}, sign_in, openbox, 1.5},
        {"1920 x 1080, splash", {0, 0, 1920, 1080}, splash, no_frame, 1.5},
        // 4K at scale 1, and full HD at a device pixel ratio of 1.25 (1536 x 864 logical).
        {"3840 x 2160", {0, 0, 3840, 2160}, board, openbox, 3.0},
        {"1920 x 1080 at 120 dpi", {0, 0, 1536, 864}, board, openbox, 1.25},
        // Full HD at QT_SCALE_FACTOR=2 is 960 x 540: 1 no longer fits, so a little less.
        {"960 x 540", {0, 0, 960, 540}, board, openbox, 0.96},
        {"960 x 540, sign-in", {0, 0, 960, 540}, sign_in, openbox, 1.0},
        // A narrow, tall screen is held by its width.
        {"1080 x 1920 portrait", {0, 0, 1080, 1920}, board, openbox, 1.0},
        // A tiny screen still gets a window, at the smallest factor.
        {"320 x 240", {0, 0, 320, 240}, board, openbox, smallest_factor},
    };
    for (const FitCase& c : cases) {
        EXPECT_DOUBLE_EQ(window_factor({c.design, c.frame, c.available, std::nullopt, false}),
                         c.factor)
            << c.screen;
    }
}

TEST(WindowFit, TheChosenWindowFitsWithItsFrameInsideTheArea) {
    const PixelRect areas[] = {{0, 0, 800, 600},   {0, 0, 1280, 720},  {0, 0, 1366, 738},
                               {0, 0, 1920, 1080}, {0, 0, 960, 540},   {0, 0, 3840, 2160},
                               {0, 0, 1536, 864},  {0, 0, 1920, 1050}, {0, 0, 1024, 768}};
    for (const PixelRect& area : areas) {
        const double f = window_factor({board_design_size, openbox, area, std::nullopt, false});
        EXPECT_LE(board_design_size.width * f + openbox.left + openbox.right, area.width);
        EXPECT_LE(board_design_size.height * f + openbox.top + openbox.bottom, area.height);
        if (area.height >= 1080) {
            EXPECT_GE((board_design_size.height * f + openbox.top) / area.height, 0.6)
                << area.width << " x " << area.height;
        }
    }
}

TEST(WindowFit, ARememberedZoomIsKeptWhileItFitsAndHeldAtTheFitBeyond) {
    const PixelRect full_hd{0, 0, 1920, 1080};
    EXPECT_DOUBLE_EQ(window_factor({board_design_size, openbox, full_hd, 1.0, false}), 1.0);
    EXPECT_DOUBLE_EQ(window_factor({board_design_size, openbox, full_hd, 0.75, false}), 0.75);
    EXPECT_DOUBLE_EQ(window_factor({board_design_size, openbox, full_hd, 3.0, false}), 1.97);
}

TEST(WindowFit, FullScreenTakesTheLargestFactorThatFitsTheWholeScreen) {
    const PixelRect full_hd{0, 0, 1920, 1080};
    EXPECT_DOUBLE_EQ(window_factor({board_design_size, no_frame, full_hd, std::nullopt, true}),
                     2.02);
    EXPECT_DOUBLE_EQ(window_factor({{640, 480}, no_frame, full_hd, std::nullopt, true}), 2.25);
    // A zoom chosen in full screen is kept there too, below the fit.
    EXPECT_DOUBLE_EQ(window_factor({board_design_size, no_frame, full_hd, 1.5, true}), 1.5);
}

TEST(WindowFit, ZoomKeysStepThroughTheStepsAndStopAtTheEnds) {
    EXPECT_DOUBLE_EQ(zoom_in(1.0, 4.0), 1.25);
    EXPECT_DOUBLE_EQ(zoom_in(1.5, 4.0), 1.75);
    // From a factor between steps to the next step.
    EXPECT_DOUBLE_EQ(zoom_in(0.96, 4.0), 1.0);
    EXPECT_DOUBLE_EQ(zoom_out(0.96), 0.9);
    // Held at the fit, and still once there.
    EXPECT_DOUBLE_EQ(zoom_in(1.75, 1.97), 1.97);
    EXPECT_DOUBLE_EQ(zoom_in(1.97, 1.97), 1.97);
    // Never smaller than it already is when it does not fit even now.
    EXPECT_DOUBLE_EQ(zoom_in(1.0, 0.96), 1.0);
    EXPECT_DOUBLE_EQ(zoom_out(1.0), 0.9);
    EXPECT_DOUBLE_EQ(zoom_out(smallest_factor), smallest_factor);
    EXPECT_DOUBLE_EQ(zoom_in(6.0, 8.0), 6.0);
}

TEST(WindowFit, TheRememberedZoomReadsBackAndIgnoresWhatIsNotAFactor) {
    EXPECT_EQ(zoom_setting_text(std::nullopt), "auto");
    EXPECT_EQ(zoom_setting_text(1.5), "1.50");
    EXPECT_EQ(parse_zoom_setting("1.50"), 1.5);
    EXPECT_EQ(parse_zoom_setting(zoom_setting_text(0.96)), 0.96);
    for (const char* bad : {"auto", "", "2x", "0.1", "100", "nan", "inf", "-1", " 1.5", "1.5 "}) {
        EXPECT_EQ(parse_zoom_setting(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace tallaroo
