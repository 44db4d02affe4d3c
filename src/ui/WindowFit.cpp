/*
 * Works out the factor a window is scaled by from plain numbers, without touching a widget or a
 * screen. window_factor finds the largest factor that fits, picks the wanted one and bounds it by
 * the first; the zoom functions walk the same list of steps, which must stay in ascending order.
 * The epsilon keeps rounding errors from costing a step or a hundredth.
 */
#include "WindowFit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tallaroo {

namespace {
constexpr double largest_factor = 8.0;
constexpr double step_epsilon = 1e-6;
constexpr double comfortable_height_share = 0.8;
constexpr double comfortable_width_share = 0.9;

double floor_hundredths(double value) {
    // 1.15 * 100 comes out just under 115; without the epsilon it would be cut to 1.14.
    return std::floor(value * 100.0 + step_epsilon) / 100.0;
}
} // namespace

const std::vector<double>& zoom_steps() {
    static const std::vector<double> steps = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.25, 1.5,
                                              1.75, 2.0,  2.5,  3.0, 3.5, 4.0, 5.0,  6.0};
    return steps;
}

double largest_fitting_factor(PixelSize design, FrameMargins frame, PixelRect area) {
    if (design.width <= 0 || design.height <= 0) {
        return 1.0;
    }
    const double room_x = area.width - frame.left - frame.right;
    const double room_y = area.height - frame.top - frame.bottom;
    // The 780 x 534 board in 1920 x 1040 with borders of 4 and a title bar of 30 has 1912 x 1006
    // left: 2.45 across, 1.88 down, so 1.88.
    const double fit = std::min(room_x / design.width, room_y / design.height);
    return std::clamp(floor_hundredths(fit), 0.0, largest_factor);
}

double comfortable_factor(PixelRect available) {
    // For 1920 x 1040 the height allows 1.558 and the width 2.215, so the step is 1.5.
    const double wanted =
        std::min(comfortable_height_share * available.height / board_design_size.height,
                 comfortable_width_share * available.width / board_design_size.width);
    double chosen = smallest_factor;
    for (double step : zoom_steps()) {
        if (step <= wanted + step_epsilon) {
            chosen = step;
        }
    }
    return chosen;
}

double window_factor(const ScaleRequest& request) {
    const double fit = largest_fitting_factor(request.design, request.frame, request.available);
    double wanted = 0;
    if (request.chosen) {
        wanted = *request.chosen;
    } else if (request.full_screen) {
        wanted = fit;
    } else {
        wanted = std::max(comfortable_factor(request.available), 1.0);
    }
    // The lower bound comes last and wins: in a very small area the window may be larger than the
    // area.
    return std::max(std::min(wanted, fit), smallest_factor);
}

double zoom_in(double current, double fit) {
    for (double step : zoom_steps()) {
        if (step > current + step_epsilon) {
            // From 1.5 with a fit of 1.6 the step 1.75 is held at 1.6. The max keeps zooming in
            // from shrinking a window already past the fit.
            return std::max(current, std::min(step, fit));
        }
    }
    return current;
}

double zoom_out(double current) {
    double lower = current;
    for (double step : zoom_steps()) {
        if (step < current - step_epsilon) {
            lower = step;
        }
    }
    return std::max(lower, smallest_factor);
}

std::string zoom_setting_text(std::optional<double> chosen) {
    if (!chosen) {
        return "auto";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *chosen);
    return text;
}

std::optional<double> parse_zoom_setting(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "1.5x" is refused, as is "auto".
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < smallest_factor ||
        value > largest_factor) {
        return std::nullopt;
    }
    return value;
}

} // namespace tallaroo
