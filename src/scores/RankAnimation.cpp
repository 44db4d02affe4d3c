/*
 * Steps two independent lists of eight rows through one shared visibility array, each with its own
 * tick counter.
 */
#include "RankAnimation.h"

namespace tallaroo {

RankAnimation::RankAnimation(int this_game_rank, int average_rank)
    : this_game_rank_(this_game_rank), average_rank_(average_rank) {
    visible_.fill(true);
}

void RankAnimation::tick() {
    step(this_game_ticks_, this_game_rank_, 0);
    step(average_ticks_, average_rank_, 8);
}

void RankAnimation::step(int& ticks, int rank, int first_row) {
    const int t = ++ticks;
    if (t <= rank) {
        visible_[first_row + t - 1] = false;
        if (t >= 2) {
            visible_[first_row + t - 2] = true;
        }
        return;
    }
    if (rank > 0) {
        visible_[first_row + rank - 1] = true;
    }
    // With rank 2, tick 3 shows row 2, tick 4 hides it, and so on by parity.
    visible_[first_row + rank] = t % 2 != 0;
}

} // namespace tallaroo
