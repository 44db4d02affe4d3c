#pragma once

namespace tallaroo {

// The game's conversion of a value computed in floating point (the time bonus, a place) to an
// integer: to the nearest, halves to even. A ratio of whole numbers (an average, a percentage)
// rounds exactly with average_half_even (scores/ScoreStatistics.h) instead.
int round_half_even(double value);

} // namespace tallaroo
