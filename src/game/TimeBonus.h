#pragma once

#include "state/GameState.h"
#include "state/ScreenId.h"

namespace tallaroo {

// The bonus is k points a second, falling from k * T at the start of the round to 0 at T
// seconds.
struct TimeBonusRule {
    double k = 0;
    double limit_seconds = 0; // T
};

TimeBonusRule time_bonus_rule(ScreenId screen, int game_mode);

// The time bonus t seconds into a round: 0 after any wrong try or from T seconds on.
// t is held in single precision, as the bonus has always been computed.
// More time stretches T by its factor: the bonus falls from the same start, k * T, to 0 at
// factor * T seconds; with no limit it stays at its start until a wrong try.
int compute_time_bonus(ScreenId screen, int game_mode, float elapsed_seconds, int wrong_tries,
                       MoreTime more_time = MoreTime::Off);

// The time bonus a round of game level 1..7 starts at, on the level's own screen and game mode;
// 0 for any other level.
int time_bonus_at_start(int level_number);

} // namespace tallaroo
