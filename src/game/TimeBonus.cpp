/*
 * Computes the points a fast round earns: the screen and game mode select a rate and a time limit,
 * and the bonus is the rate times the seconds left, rounded half to even. An unknown mode gets a
 * rule of zeros.
 */
#include "TimeBonus.h"

#include "LevelTable.h"
#include "Rounding.h"
#include "state/ScreenId.h"

namespace tallaroo {

TimeBonusRule time_bonus_rule(ScreenId screen, int game_mode) {
    if (screen == ScreenId::ThreeObject) {
        switch (game_mode) {
        case mode_picture_names:
            return {3, 15};
        case mode_named_pictures:
            return {2, 28};
        case mode_unnamed_pictures:
            return {2, 23};
        case mode_clue_pairs:
            return {2, 25};
        default:
            return {};
        }
    }
    switch (game_mode) {
    case mode_named_pictures:
        return {1, 42};
    case mode_unnamed_pictures:
        return {1, 35};
    case mode_picture_names:
        return {2, 18};
    case mode_clue_pairs:
        return {0.29, 90};
    default:
        return {};
    }
}

int compute_time_bonus(ScreenId screen, int game_mode, float elapsed_seconds, int wrong_tries,
                       MoreTime more_time) {
    const TimeBonusRule rule = time_bonus_rule(screen, game_mode);
    // Dividing by 1 leaves a single exactly as it is, so Off is the bonus as it always was.
    const int factor = more_time_factor(more_time);
    // A factor of 0 means no limit, so no time counts at all.
    const float counted = factor == 0 ? 0.0f : elapsed_seconds / static_cast<float>(factor);
    // The limit itself already gives 0.
    if (wrong_tries != 0 || !(counted < rule.limit_seconds)) {
        return 0;
    }
    const float remaining = static_cast<float>(rule.limit_seconds) - counted;
    // Named pictures on the three-object screen after 10 seconds: 2 * (28 - 10) = 36.
    return round_half_even(rule.k * static_cast<double>(remaining));
}

int time_bonus_at_start(int level_number) {
    return compute_time_bonus(screen_for_level(level_number), mode_for_level(level_number), 0.0f,
                              0);
}

} // namespace tallaroo
