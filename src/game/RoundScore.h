#pragma once

namespace tallaroo {

// A round without a wrong answer scores this plus its time bonus; a right zany answer adds
// the zany bonus on top.
inline constexpr int perfect_round_points = 100;
inline constexpr int zany_bonus_points = 5;

// The most one round of game level 1..7 can score: perfect, finished at once, with the zany
// bonus. 0 for any other level.
int best_round_score(int level_number);

} // namespace tallaroo
