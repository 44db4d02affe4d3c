/*
 * Works out which essay the study screen shows and prepares the shared state for what follows. The
 * page counter lives in rounds_played, and open_study_page advances it, so each opening of the
 * screen shows the next essay. The button handlers therefore only adjust the state; the page turns
 * when the screen is opened again.
 */
#include "StudyPage.h"

#include "content/EssayReader.h"
#include "state/GameState.h"

namespace tallaroo {

int essay_total(int subject_index) {
    // Entries 1 to 7 must match the region table in set_fixed_geography, because last_page depends
    // on them.
    static constexpr int totals[max_regions + 1] = {50, 9, 8, 8, 6, 6, 6, 7};
    if (subject_index < 0 || subject_index > max_regions) {
        return 0;
    }
    return totals[subject_index];
}

int state_for_page(const GameState& state, int subject_index, int page) {
    if (page < 1) {
        return 0;
    }
    if (subject_index == 0) {
        return page <= max_states ? page : 0;
    }
    int seen = 0;
    for (int n = 1; n <= max_states; ++n) {
        // The counter advances only for states of the subject, as && skips it for others. For
        // region 3, page 2, state 5 counts as 1 and state 10 as 2, so 10 is returned.
        if (state.state_region[n] == subject_index && ++seen == page) {
            return n;
        }
    }
    return 0;
}

StudyPage open_study_page(GameState& state) {
    state.switching_screens = false;
    state.subject_name = subject_name_of(state.subject_index);
    state.game_mode = 1;

    StudyPage page;
    page.essay_total = essay_total(state.subject_index);
    // A counter left beyond the subject's essays (by a caller that forgot to reset it) starts
    // the subject over instead of showing no state.
    if (state.rounds_played < 0 || state.rounds_played >= page.essay_total) {
        state.rounds_played = 0;
    }
    page.page = ++state.rounds_played;
    page.shown_state = state_for_page(state, state.subject_index, page.page);
    // Without a state, as for an unknown subject, no essay is read and both texts stay empty.
    if (page.shown_state != 0) {
        page.state_name = state.state_name[page.shown_state];
        page.shown_essay_text = read_essay_text(page.shown_state);
    }
    page.last_page = page.page == page.essay_total;
    return page;
}

void go_to_next_page(GameState& state) {
    // The counter is left alone, since the next opening advances it.
    state.switching_screens = true;
}

void review_again(GameState& state) {
    // From 0 the next opening counts to page 1.
    state.rounds_played = 0;
    clear_state_used(state);
    state.switching_screens = true;
}

void leave_for_first_level(GameState& state) {
    state.rounds_played = 0;
    // No state counts as dealt when level 1 begins.
    clear_state_used(state);
    state.level_number = 1;
    state.switching_screens = true;
}

std::string study_window_caption(const std::string& subject_name) {
    return std::string(" Tallaroo ") + "           Level S Study           " + subject_name;
}

std::string essay_counter_text(int page, int total) {
    return "Essay " + std::to_string(page) + " of " + std::to_string(total);
}

} // namespace tallaroo
