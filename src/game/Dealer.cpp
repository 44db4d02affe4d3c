/*
 * Deals a round in steps: deal_states picks a state for each slot, after which shuffle_positions
 * spreads the two cards of each slot over the board, and choose_clues and draw_zany_question work
 * from the states dealt. A subject of 0 walks through the regions in order; another subject stays
 * in its own region. DealingMemory and the used flags in GameState carry what was dealt from round
 * to round, so start_dealing_memory has to run before a game's first deal. Random choices are
 * redrawn until they fit, with a fixed fallback. Slots, states, members and positions count from
 * 1, and 0 stands for none.
 */
#include "Dealer.h"

#include "LevelTable.h"
#include "platform/RandomSource.h"
#include "state/GameState.h"

#include <cmath>

namespace tallaroo {

namespace {

// A number 1..count from one draw r: the whole part of count x r, plus 1; a count below 1
// still gives 1.
int draw_number(RandomSource& random, int count) {
    // Drawn before the test, so a count below 1 still uses up one number of the random sequence.
    const double r = random.next_uniform();
    if (count < 1) {
        return 1;
    }
    const int k = static_cast<int>(std::floor(count * r));
    // With count 6, r = 0.5 gives k = 3 and the result 4. Should r be 1.0, k would be 6 and is cut
    // to 5, keeping the result at 6.
    return 1 + (k >= count ? count - 1 : k);
}

// Draws numbers 1..count until one is accepted. Gives up after max_draw_tries and takes the
// lowest accepted number, or 0 when no number is acceptable.
template <class Accept> int draw_until(RandomSource& random, int count, Accept accept) {
    for (int attempt = 0; attempt < max_draw_tries; ++attempt) {
        const int value = draw_number(random, count);
        if (accept(value)) {
            return value;
        }
    }
    // The accept test may rule out every value, so the scan in order settles whether one is left.
    for (int value = 1; value <= count; ++value) {
        if (accept(value)) {
            return value;
        }
    }
    return 0;
}

bool dealt_before(const DealtRound& round, int last_slot, int state_number) {
    for (int s = 1; s <= last_slot; ++s) {
        if (round.dealt_state[s] == state_number) {
            return true;
        }
    }
    return false;
}

// A state of the round's choice when the catalogue leaves no state the rules allow: the first
// state not yet in this round, preferring the region.
int fallback_state(const GameState& state, const DealtRound& round, int slot, int region) {
    // Holds the lowest undealt state outside the region, used when the region has none left. The
    // used flags are ignored here; only a repeat within the round is avoided, and state 1 is the
    // last resort.
    int any = 0;
    for (int t = 1; t <= state.state_count; ++t) {
        if (dealt_before(round, slot - 1, t)) {
            continue;
        }
        if (state.state_region[t] == region) {
            return t;
        }
        if (any == 0) {
            any = t;
        }
    }
    return any != 0 ? any : 1;
}

// The state that is member number `member` of the region (its states in increasing number).
int member_state(const GameState& state, int region, int member) {
    int count = 0;
    for (int t = 1; t <= state.state_count; ++t) {
        // The count goes up only for states of the region, because && skips the increment
        // otherwise. If the region holds states 3, 7 and 9, member 2 is state 7; a member past the
        // end gives 0.
        if (state.state_region[t] == region && ++count == member) {
            return t;
        }
    }
    return 0;
}

// Maps the member numbers of slots first..last to their states and marks them dealt.
void map_members(GameState& state, DealtRound& round, int region,
                 const std::array<int, max_slots + 1>& member, int first, int last) {
    for (int s = first; s <= last; ++s) {
        int t = member_state(state, region, member[s]);
        // The check starts from slot 1 even when first is later, so a round made of two regions
        // gets no repeat either.
        if (t == 0 || dealt_before(round, s - 1, t)) {
            t = fallback_state(state, round, s, region);
        }
        round.dealt_state[s] = t;
        state.state_used[t] = true;
    }
}

int draw_unused_member(RandomSource& random, DealingMemory& memory, int region_size) {
    // The flag array ends at member 30, so members beyond that are not drawn.
    const int n = region_size < max_region_members ? region_size : max_region_members;
    int m = draw_until(random, n, [&](int v) { return !memory.region_member_used[v]; });
    // Zero means that each member up to n is used. A repeat is accepted then, and map_members
    // replaces it if its state is already in this round.
    if (m == 0) {
        m = draw_number(random, n);
    }
    memory.region_member_used[m] = true;
    return m;
}

void deal_one_region(ScreenId screen, GameState& state, DealingMemory& memory, DealtRound& round,
                     RandomSource& random) {
    const int k = state.subject_index;
    const int n = states_per_round(screen);
    for (int s = 1; s <= n; ++s) {
        int t = draw_until(random, state.state_count, [&](int v) {
            return state.state_region[v] == k && !state.state_used[v];
        });
        if (t == 0 || dealt_before(round, s - 1, t)) {
            t = fallback_state(state, round, s, k);
        }
        state.state_used[t] = true;
        ++memory.region_dealt;
        round.dealt_state[s] = t;
        // The region is used up. Clearing the flags lets the slots left repeat states of earlier
        // rounds, and marking this round's states again keeps those out. With 8 states and 6
        // slots, slot 2 of the second round reaches 8 and slots 3 to 6 repeat. The count then runs
        // on past 8, so this branch is not entered twice.
        if (memory.region_dealt == state.region_size[k]) {
            memory.last_round = true;
            clear_state_used(state);
            for (int d = 1; d <= s; ++d) {
                state.state_used[round.dealt_state[d]] = true;
            }
        }
    }
}

// Deals three slots from a single region. Members are drawn first by number and turned into states
// at the end, and a finished region is left only after the round, so a round never begins a second
// region.
void deal_all_states_three(GameState& state, DealingMemory& memory, DealtRound& round,
                           RandomSource& random) {
    const int region = memory.current_region;
    const int n = state.region_size[region];
    // The round that finished a region only moved current_region on. The new region's count and
    // flags are reset here, before its first draw.
    if (memory.current_region != memory.previous_region) {
        memory.region_dealt = 0;
        for (int m = 1; m <= n && m <= max_region_members; ++m) {
            memory.region_member_used[m] = false;
        }
    }
    memory.previous_region = memory.current_region;

    std::array<int, max_slots + 1> member{};
    bool exhausted = false;
    for (int s = 1; s <= 3; ++s) {
        member[s] = draw_unused_member(random, memory, n);
        ++memory.region_dealt;
        // With 7 members, two rounds deal 6 and slot 1 of the third deals the last, so slots 2 and
        // 3 are filled with repeats.
        if (memory.region_dealt == n) {
            exhausted = true;
            // The slots left repeat states of this region dealt in earlier rounds.
            for (int rest = s + 1; rest <= 3; ++rest) {
                int m = draw_until(random, n, [&](int v) {
                    for (int q = 1; q < rest; ++q) {
                        if (member[q] == v) {
                            return false;
                        }
                    }
                    return true;
                });
                // When the round already holds every member, 1 is a duplicate, which map_members
                // swaps for a fallback state.
                member[rest] = m != 0 ? m : 1;
            }
            break;
        }
    }
    map_members(state, round, region, member, 1, 3);

    // This ends the game even when regions are left.
    if (state.rounds_played == 17) {
        memory.last_round = true;
    }
    if (exhausted) {
        ++memory.current_region;
        if (memory.current_region > state.region_count) {
            memory.last_round = true;
            // Region 0 is no region to deal from; start_dealing_memory sets it back to 1 for the
            // next game.
            memory.current_region = 0;
            memory.region_dealt = 0;
            for (int m = 1; m <= n && m <= max_region_members; ++m) {
                memory.region_member_used[m] = false;
            }
        }
    }
}

// Deals six slots and, unlike the three-slot deal, moves on to the next region in mid-round. If
// the first region has 8 members, slot 2 of the second round finishes it and slots 3 to 6 come
// from region 2.
void deal_all_states_six(GameState& state, DealingMemory& memory, DealtRound& round,
                         RandomSource& random) {
    int n = state.region_size[memory.current_region];
    std::array<int, max_slots + 1> member{};
    for (int s = 1; s <= 6; ++s) {
        member[s] = draw_unused_member(random, memory, n);
        ++memory.region_dealt;
        if (memory.region_dealt != n) {
            continue;
        }
        // Flags go by member number, so they must be cleared before the next region's members are
        // drawn. The slots so far are mapped before current_region changes, since their numbers
        // mean nothing in another region.
        memory.region_member_used.fill(false);
        map_members(state, round, memory.current_region, member, 1, s);
        ++memory.current_region;
        if (memory.current_region > state.region_count) {
            // The last region is done: the slots left take states of the other regions.
            memory.last_round = true;
            clear_state_used(state);
            for (int rest = s + 1; rest <= 6; ++rest) {
                int t = draw_until(random, state.state_count, [&](int v) {
                    // Clearing the flags also unmarked this round's states of the last region, so
                    // the region test is what keeps them from being drawn again.
                    return state.state_region[v] != state.region_count && !state.state_used[v];
                });
                if (t == 0 || dealt_before(round, rest - 1, t)) {
                    t = fallback_state(state, round, rest, 0);
                }
                state.state_used[t] = true;
                round.dealt_state[rest] = t;
            }
        } else {
            memory.region_dealt = 0;
            // The draws below must be bounded by the new region's size.
            n = state.region_size[memory.current_region];
            for (int rest = s + 1; rest <= 6; ++rest) {
                member[rest] = draw_unused_member(random, memory, n);
                ++memory.region_dealt;
            }
            map_members(state, round, memory.current_region, member, s + 1, 6);
        }
        // Both branches have filled the slots left; the mapping after the loop serves rounds in
        // which no region ended.
        return;
    }
    map_members(state, round, memory.current_region, member, 1, 6);
}

} // namespace

int DealtRound::slot_at_position(int position) const {
    for (int s = 1; s <= max_slots; ++s) {
        // Unused slots hold position 0, so without this test a search for 0 would find one of
        // them.
        if (position != 0 && (card_a_position[s] == position || card_b_position[s] == position)) {
            return s;
        }
    }
    return 0;
}

int states_per_round(ScreenId screen) {
    return screen == ScreenId::ThreeObject ? 3 : 6;
}

void start_dealing_memory(DealingMemory& memory, GameState& state) {
    // With both regions equal, the three-slot deal sees no change of region in the first round, so
    // the flags and the count have to be reset here.
    memory.current_region = 1;
    memory.previous_region = 1;
    clear_state_used(state);
    memory.region_member_used.fill(false);
    memory.last_round = false;
    memory.region_dealt = 0;
}

void deal_states(ScreenId screen, GameState& state, DealingMemory& memory, DealtRound& round,
                 RandomSource& random) {
    if (state.subject_index != 0) {
        deal_one_region(screen, state, memory, round, random);
    } else if (screen == ScreenId::ThreeObject) {
        deal_all_states_three(state, memory, round, random);
    } else {
        deal_all_states_six(state, memory, round, random);
    }
    // The reset waits until the deal is done because the count steers it. The last_round flag
    // stays set until start_dealing_memory clears it.
    if (memory.last_round) {
        memory.region_dealt = 0;
        if (screen == ScreenId::SixObject) {
            clear_state_used(state);
        }
    }
}

// Needs position_list zeroed, as in a fresh DealtRound. The test looks at later entries too, so
// with a complete list left over, each entry could only draw its own old value again.
void shuffle_positions(ScreenId screen, DealtRound& round, RandomSource& random) {
    const int n = states_per_round(screen);
    const int positions = 2 * n;
    for (int p = 1; p <= positions; ++p) {
        const int v = draw_until(random, positions, [&](int value) {
            for (int q = 1; q <= positions; ++q) {
                if (q != p && round.position_list[q] == value) {
                    return false;
                }
            }
            return true;
        });
        round.position_list[p] = v;
    }
    for (int s = 1; s <= n; ++s) {
        // With n = 3 and the list 5, 2, 6, 1, 4, 3, slot 1 gets card A at position 5 and card B at
        // position 1.
        round.card_a_position[s] = round.position_list[s];
        round.card_b_position[s] = round.position_list[s + n];
    }
}

void draw_zany_question(DealtRound& round, RandomSource& random) {
    // Slots 1 to 3 are filled on both screens, so the same range serves a round of six.
    round.zany_state = round.dealt_state[draw_number(random, 3)];
    round.zany_pick = draw_number(random, 2);
}

void choose_clues(ScreenId screen, const GameState& state, int slot, DealtRound& round,
                  RandomSource& random) {
    const int t = round.dealt_state[slot];
    const int count = state.clue_count[t];
    round.dealt_clue[slot] = draw_number(random, count);
    // Level 1 draws again from the first two clues, whatever the state's clue count.
    if (screen == ScreenId::ThreeObject && state.level_number == 1) {
        round.dealt_clue[slot] = draw_number(random, 2);
    }
    // This mode replaces the clue drawn above. Both numbers are redrawn after a match, so neither
    // clue is favoured.
    if (state.game_mode == mode_clue_pairs) {
        for (int attempt = 0; attempt < max_draw_tries; ++attempt) {
            round.dealt_clue[slot] = draw_number(random, count);
            round.second_clue[slot] = draw_number(random, count);
            if (round.dealt_clue[slot] != round.second_clue[slot]) {
                return;
            }
        }
        // A state with a single clue cannot show two different ones.
        round.dealt_clue[slot] = 1;
        round.second_clue[slot] = count >= 2 ? 2 : 1;
    }
}

} // namespace tallaroo
