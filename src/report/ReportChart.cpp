/*
 * Turns a pupil's figures into the numbers a chart needs: axes with round steps, and game scores
 * thinned to a limited number of points. Nothing is painted and no state is kept between calls.
 */
#include "ReportChart.h"

#include <algorithm>
#include <cmath>

namespace tallaroo {

Axis round_axis(int smallest, int largest, int max_ticks) {
    if (largest < smallest) {
        std::swap(smallest, largest);
    }
    if (largest == smallest) {
        ++largest;
    }
    max_ticks = std::max(max_ticks, 1);
    const long long span = static_cast<long long>(largest) - smallest;
    long long step = 1;
    for (long long power = 1;; power *= 10) {
        const long long candidates[] = {power, 2 * power, 5 * power};
        bool found = false;
        for (const long long c : candidates) {
            // This is the span divided by c, rounded up. For 0 to 137 and max_ticks 6, a step of
            // 20 needs 7 steps and 50 needs 3, so the step is 50 and the axis ends at 150.
            if ((span + c - 1) / c <= max_ticks) {
                step = c;
                found = true;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    const auto floor_to = [step](long long v) {
        // Integer division cuts towards zero, so negatives are rounded down by hand: -7 at step 5
        // gives -10.
        return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step;
    };
    Axis axis;
    axis.step = static_cast<int>(step);
    axis.low = static_cast<int>(floor_to(smallest));
    axis.high = static_cast<int>(floor_to(largest) == largest ? largest : floor_to(largest) + step);
    // Rounding both ends can add a tick beyond max_ticks; a wider step then fits.
    if ((axis.high - axis.low) / axis.step > max_ticks) {
        // From -5 to 110 with max_ticks 6, step 20 gives -20 to 120, seven steps; the second pass
        // settles on -50 to 150 in steps of 50.
        return round_axis(axis.low, axis.high, max_ticks);
    }
    for (int v = axis.low; v <= axis.high; v += axis.step) {
        axis.ticks.push_back(v);
    }
    return axis;
}

std::vector<ChartSeries> score_series(const PupilReport& pupil, std::size_t max_points) {
    std::vector<ChartSeries> all;
    max_points = std::max<std::size_t>(max_points, 1);
    for (const int level : report_levels) {
        const auto& figures = pupil.at_level(level);
        if (!figures) {
            continue;
        }
        ChartSeries series;
        series.level = level;
        const std::size_t count = static_cast<std::size_t>(figures->games);
        // Runs of `run` games, the last run perhaps shorter.
        const std::size_t run = (count + max_points - 1) / max_points;
        // With 250 games and max_points 100, run is 3: 83 full runs and one single game make 84
        // points.
        double sum_x = 0;
        double sum_y = 0;
        std::size_t in_run = 0;
        for (std::size_t i = 0; i < pupil.history.size(); ++i) {
            const PupilGame& game = pupil.history[i];
            if (game.level != level) {
                continue;
            }
            // The position counts games at other levels too, so the series of different levels
            // share one x axis.
            sum_x += static_cast<double>(i + 1);
            sum_y += game.score;
            if (++in_run == run) {
                series.points.push_back(
                    {sum_x / static_cast<double>(run), sum_y / static_cast<double>(run)});
                sum_x = sum_y = 0;
                in_run = 0;
            }
        }
        if (in_run > 0) {
            series.points.push_back(
                {sum_x / static_cast<double>(in_run), sum_y / static_cast<double>(in_run)});
        }
        all.push_back(std::move(series));
    }
    return all;
}

} // namespace tallaroo
