#pragma once

#include "game/GameModel.h"
#include "game/LevelTable.h"
#include "state/GameState.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tallaroo::testing {

// The fixed geography with the real state names and a small made-up catalogue: clue n of state
// t reads "clue n of NAME" and points at paragraph n (sentence 1).
inline GameState make_game_state(int clues_per_state = 6) {
    GameState state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    for (int t = 1; t <= max_states; ++t) {
        const std::string name = expected_state_names()[t - 1];
        state.state_name[t] = name;
        state.clue_count[t] = clues_per_state;
        for (int n = 1; n <= clues_per_state; ++n) {
            state.clue_text[t][n] = "clue " + std::to_string(n) + " of " + name;
            state.clue_essay_paragraph[t][n] = n;
            state.clue_essay_sentence[t][n] = 1;
        }
        for (int pair = 1; pair <= 2; ++pair) {
            state.zany_question[t][pair] = "question " + std::to_string(pair) + " of " + name;
            state.zany_answer[t][pair] = "answer " + std::to_string(pair) + " of " + name;
        }
    }
    state.player_name = "Ada Lovelace";
    return state;
}

// A random draw r that deals the value v (1..count): the whole part of count x r is v - 1.
inline double draw_for(int value, int count) {
    return (value - 0.5) / count;
}

// One game screen's model over fakes, with helpers that play it by slot.
struct GameDriver {
    GameState state;
    FakeClock clock;
    ScriptedRandom random;
    FakeSoundPlayer sound;
    std::unique_ptr<GameModel> model;

    explicit GameDriver(ScreenId screen, int level, int subject = 1,
                        GameState initial = make_game_state())
        : state(std::move(initial)) {
        state.level_number = level;
        state.subject_index = subject;
        state.rounds_played = 0;
        model = std::make_unique<GameModel>(screen, state, clock, random, sound);
        model->set_essay_source(
            [](int t) { return "Essay heading\r\n\r\nEssay " + std::to_string(t) + "."; });
    }

    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    const GameView& view() const { return model->view(); }
    const GameValues& values() const { return model->values(); }
    int n() const { return model->states_per_round(); }
    int card_a(int slot) const { return model->dealt().card_a_position[slot] - 1; }
    int card_b(int slot) const { return model->dealt().card_b_position[slot] - 1; }
    const CardView& card(int index) const { return view().cards[index]; }
    const ReviewEntryView& entry(int index) const { return view().review.entries[index]; }

    void open() { model->open_round(); }
    void tick1(int count = 1) {
        for (int i = 0; i < count; ++i) {
            model->timer1_tick();
        }
    }
    void tick2(int count = 1) {
        for (int i = 0; i < count; ++i) {
            model->timer2_tick();
        }
    }
    void click(int index) { model->click_card(index); }

    // A right pair of the slot (and in game mode 5 its right name).
    void match(int slot) {
        click(card_a(slot));
        click(card_b(slot));
        if (state.game_mode == mode_clue_pairs) {
            choose_name(slot);
        }
    }
    void choose_name(int slot) {
        const std::string& name = state.state_name[model->dealt().dealt_state[slot]];
        for (int b = 0; b < 3; ++b) {
            if (view().correct_choice[b].caption == name) {
                model->click_name_button(b);
                return;
            }
        }
        ADD_FAILURE() << "no name button offers " << name;
    }
    // A wrong name button for the slot waiting for its name.
    int wrong_name_button(int slot) const {
        const std::string& name = state.state_name[model->dealt().dealt_state[slot]];
        for (int b = 0; b < 3; ++b) {
            if (view().correct_choice[b].caption != name && view().correct_choice[b].enabled) {
                return b;
            }
        }
        return -1;
    }
    // A wrong pair of slots 2 and 3, alternating so that every call picks idle cards.
    int mismatches = 0;
    void mismatch() {
        const bool even = mismatches++ % 2 == 0;
        click(card_a(even ? 2 : 3));
        click(card_b(even ? 3 : 2));
    }
    // Timer1 ticks until the zany question shows (at most `limit`); returns the ticks taken.
    int ticks_until_zany(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            tick1();
            if (view().zany_q.visible) {
                return i;
            }
        }
        return -1;
    }
    int zany_slot() const {
        for (int s = 1; s <= 3; ++s) {
            if (model->dealt().dealt_state[s] == model->dealt().zany_state) {
                return s;
            }
        }
        return 0;
    }
    void answer_zany(bool right) {
        const int slot = zany_slot();
        click(right ? slot + 3 : (slot % 3) + 4);
    }
    // From the zany answer to the review or the Game Over banner's end.
    void continue_to_review() {
        model->click_zany_continue();
        tick2();
        for (int i = 0; i < 100 && view().game_over.visible; ++i) {
            tick1();
        }
    }
};

} // namespace tallaroo::testing
