#pragma once

#include <string>

namespace tallaroo {

// Game levels 1 to 7 rank on one table, the IQ test (levels below 1) on the other.
enum class RankTableKind { Game, Iq };

inline constexpr int rank_count = 8;

RankTableKind rank_table_for_level(int level_number);

// The row 0..7 whose range holds the value.
int rank_index(RankTableKind table, int value);

// The name the promotion announces. It differs from the row caption on purpose in one
// place: game row 2 is announced "Advanced Learner" but listed "Master Learner".
std::string rank_name(RankTableKind table, int index);

// The caption of the row in the first (this game) or the second (average) rank list.
std::string rank_row_caption(RankTableKind table, int index, bool second_list);

struct Promotion {
    bool due = false;
    std::string old_rank_name;
    std::string new_rank_name;
};

// A promotion needs a previous average (from the 11th game on) that is lower than the
// recent one and ranks under another name.
Promotion promotion_for(RankTableKind table, int previous_average, int recent_average);

} // namespace tallaroo
