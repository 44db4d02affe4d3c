#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallaroo {

// Sizes here are in the windowing system's logical pixels, as the screen reports them.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the window manager adds around a window's client area: borders and title bar.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The factors the zoom keys step through; the start-up factor is one of them too, so that
// pictures and lines land on whole pixels as often as they can.
const std::vector<double>& zoom_steps();
inline constexpr double smallest_factor = 0.5;

// The largest factor at which a window of the designed size, with its frame, lies inside the
// area, in hundredths (rounded down, so that the scaled window never spills over).
double largest_fitting_factor(PixelSize design, FrameMargins frame, PixelRect area);

// The designed size of the largest window, a game board with its menu bar, that the
// comfortable factor is measured by.
inline constexpr PixelSize board_design_size{780, 534};

// The factor a window opens at on a screen with this available area when the player has
// chosen none: the board window at no more than 80 % of the area's height (and 90 % of its
// width), so that a panel, the desktop's edge and the help window beside it stay in sight,
// rounded down to a zoom step. Every window shares it, so the screens keep the sizes they
// have against each other.
double comfortable_factor(PixelRect available);

struct ScaleRequest {
    PixelSize design;             // the window's content at factor 1 (menu bar included)
    FrameMargins frame;           // zero in full screen
    PixelRect available;          // the work area, or the whole screen in full screen
    std::optional<double> chosen; // the player's zoom, when one is remembered
    bool full_screen = false;
};

// The factor of one window: the player's choice or the comfortable factor (in full screen,
// the largest that fits), but never more than fits, and never below 1 where 1 fits unless
// the player asked for less.
double window_factor(const ScaleRequest& request);

// The next zoom step up, held at `fit`; the window stays as it is when it is there already.
double zoom_in(double current, double fit);
// The next zoom step down, at least `smallest_factor`.
double zoom_out(double current);

// The remembered zoom as a settings value ("auto" or a number such as "1.5"), and back;
// anything that does not read as a factor in range is taken as "auto".
std::string zoom_setting_text(std::optional<double> chosen);
std::optional<double> parse_zoom_setting(const std::string& text);

} // namespace tallaroo
