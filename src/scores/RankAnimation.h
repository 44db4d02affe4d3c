#pragma once

#include <array>

namespace tallaroo {

// The two rank lists of the score summary, rows 0..7 (this game) and 8..15 (the average).
// Each tick walks a gap down a list to the row above its rank, then blinks the rank's row.
class RankAnimation {
public:
    static constexpr int row_count = 16;

    RankAnimation(int this_game_rank, int average_rank);

    void tick();
    bool row_visible(int row) const { return visible_[row]; }
    int this_game_ticks() const { return this_game_ticks_; }
    int average_ticks() const { return average_ticks_; }

private:
    void step(int& ticks, int rank, int first_row);

    int this_game_rank_;
    int average_rank_;
    int this_game_ticks_ = 0;
    int average_ticks_ = 0;
    std::array<bool, row_count> visible_{};
};

} // namespace tallaroo
