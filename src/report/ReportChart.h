#pragma once

#include "ClassReport.h"

#include <cstddef>
#include <vector>

namespace tallaroo {

// An axis from low to high in round steps (1, 2 or 5 times a power of ten) with at most
// max_ticks + 1 ticks; low and high are the first and last tick.
struct Axis {
    int low = 0;
    int high = 1;
    int step = 1;
    std::vector<int> ticks;
};
Axis round_axis(int smallest, int largest, int max_ticks);

// A pupil's scores at one level, x the pupil's game number counted from 1 over all levels.
struct ChartPoint {
    double x = 0;
    double y = 0;
};
struct ChartSeries {
    int level = 0;
    std::vector<ChartPoint> points;
};

// One series per level played, in the report's order, each of at most max_points points: a
// long run of games becomes the means of runs of consecutive games, so a line still shows the
// pupil's progress where there are more games than the chart has room for.
std::vector<ChartSeries> score_series(const PupilReport& pupil, std::size_t max_points);

} // namespace tallaroo
