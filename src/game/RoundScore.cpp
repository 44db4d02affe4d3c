/*
 * Adds up a level's best round; other levels return 0 before time_bonus_at_start is asked.
 */
#include "RoundScore.h"

#include "LevelTable.h"
#include "TimeBonus.h"

namespace tallaroo {

int best_round_score(int level_number) {
    if (level_number < first_game_level || level_number > last_game_level) {
        return 0;
    }
    return perfect_round_points + time_bonus_at_start(level_number) + zany_bonus_points;
}

} // namespace tallaroo
