#pragma once

#include "state/ScreenId.h"

#include <array>

namespace tallaroo {

struct GameState;
class RandomSource;

inline constexpr int max_slots = 6;
inline constexpr int max_positions = 12;
inline constexpr int max_region_members = 30;

// The round as dealt, per slot s = 1..N (slot 0 unused).
struct DealtRound {
    std::array<int, max_slots + 1> dealt_state{};
    std::array<int, max_slots + 1> card_a_position{}; // board positions 1..2N
    std::array<int, max_slots + 1> card_b_position{};
    std::array<int, max_slots + 1> dealt_clue{};
    std::array<int, max_slots + 1> second_clue{}; // game mode 5 only
    std::array<int, max_positions + 1> position_list{};
    int zany_state = 0;
    int zany_pick = 0;

    // The slot whose card A or card B lies at the board position, or 0.
    int slot_at_position(int position) const;
};

// Kept for the whole game, across the reopening of the screen between rounds; reset at a
// game's first round.
struct DealingMemory {
    int current_region = 1;
    int previous_region = 1;
    int region_dealt = 0;
    std::array<bool, max_region_members + 1> region_member_used{}; // member numbers 1..30
    bool last_round = false; // the round being dealt is the game's last
};

// Repeated draws give up after this many tries and take the first allowed value instead, so
// a catalogue that breaks the dealing's preconditions cannot hang the game.
inline constexpr int max_draw_tries = 10000;

int states_per_round(ScreenId screen);

// The game-long reset of the first round (with clear_state_used).
void start_dealing_memory(DealingMemory& memory, GameState& state);

// Deals dealt_state 1..N for the screen and subject: from the subject's region, or under All
// States region after region. Sets last_round when this round ends the game, and then starts
// the region count afresh (on states_tz also the states used).
void deal_states(ScreenId screen, GameState& state, DealingMemory& memory, DealtRound& round,
                 RandomSource& random);

// Random board positions: card A of slot s at position_list(s), card B at position_list(s + N).
void shuffle_positions(ScreenId screen, DealtRound& round, RandomSource& random);

// zany_state among slots 1 to 3, then zany_pick 1 or 2.
void draw_zany_question(DealtRound& round, RandomSource& random);

// dealt_clue (and in game mode 5 second_clue) of one slot.
void choose_clues(ScreenId screen, const GameState& state, int slot, DealtRound& round,
                  RandomSource& random);

} // namespace tallaroo
