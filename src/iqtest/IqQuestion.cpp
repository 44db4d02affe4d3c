/*
 * Draws the questions of the IQ test. The question number and subject give a region, the clues of
 * that region's states are counted as one long list, and a random pick in that list is turned back
 * into a state and one of its clues. Picks are kept in the session so that later questions can be
 * compared with them.
 */
#include "IqQuestion.h"

#include "IqTestSession.h"
#include "platform/RandomSource.h"
#include "state/GameState.h"

#include <algorithm>

namespace tallaroo {

int question_region_of(int subject_index, int question_number) {
    if (subject_index >= 1 && subject_index <= max_regions) {
        return subject_index;
    }
    // Entry 0 is unused, so the question number is the index: question 10 draws from region 4 and
    // question 12 from region 5. The clamp keeps a number outside 1 to 20 within the table.
    static constexpr int all_states_regions[iq_question_total + 1] = {
        0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7};
    return all_states_regions[std::clamp(question_number, 1, iq_question_total)];
}

int region_clue_total(const GameState& state, int region) {
    int total = 0;
    for (int n = 1; n <= max_states; ++n) {
        if (state.state_region[n] == region) {
            total += state.clue_count[n];
        }
    }
    return total;
}

CluePosition find_clue(const GameState& state, int region, int pick) {
    int before = 0;
    for (int n = 1; n <= max_states; ++n) {
        if (state.state_region[n] != region) {
            continue;
        }
        const int count = state.clue_count[n];
        // With clue counts 4, 6 and 5, pick 7 passes the first state (before becomes 4) and falls
        // in the second, as 4 < 7 and 10 >= 7. The result is that state's clue 7 - 4 = 3.
        if (before < pick && before + count >= pick) {
            return {n, pick - before};
        }
        before += count;
    }
    return {};
}

namespace {

int draw_pick(RandomSource& random, int total) {
    return draw_index(random, 1, total);
}

// Three passes over the taken picks; each hit draws the pick again, so a repeat is avoided as
// far as the passes reach, not always.
template <typename Taken>
int avoid_repeats(int pick, const Taken& taken, int first, int last, RandomSource& random,
                  int total) {
    // A redrawn pick may equal an entry this pass has already gone by; the following passes look
    // at those entries again.
    for (int pass = 0; pass < 3; ++pass) {
        for (int j = first; j <= last; ++j) {
            if (taken[j] == pick) {
                pick = draw_pick(random, total);
            }
        }
    }
    return pick;
}

} // namespace

IqQuestion ask_next_question(IqTestSession& session, const GameState& state, RandomSource& random,
                             const Clock& clock) {
    // A session left past the last question (it cannot happen through the screens) starts a
    // new test rather than write beyond the picks.
    if (session.question_number < 0 || session.question_number >= iq_question_total) {
        session.restart();
    }
    IqQuestion question;
    const int q = ++session.question_number;
    question.question_number = q;
    question.question_region = question_region_of(state.subject_index, q);
    const int total = region_clue_total(state, question.question_region);

    reseed_from_time_of_day(random, clock);
    int pick = draw_pick(random, total);
    if (state.subject_index >= 1 && state.subject_index <= max_regions) {
        pick = avoid_repeats(pick, session.question_picks, 1, q - 1, random, total);
        session.question_picks[q] = pick;
    } else {
        // Questions 1 to 4 use slots 1 to 4, question 5 slot 1 again, and question 8 slot 4.
        const int g = q % 4 == 0 ? 4 : q % 4;
        pick = avoid_repeats(pick, session.slot_picks, 1, g - 1, random, total);
        session.question_picks[q] = pick;
        session.slot_picks[g] = pick;
    }
    question.pick = pick;

    const CluePosition found = find_clue(state, question.question_region, pick);
    // If no clue was found, the answer fields keep their zeros and empty texts, which callers
    // recognise by answer_state 0.
    if (found.state != 0) {
        question.answer_state = found.state;
        question.clue_number = found.clue;
        question.answer_name = state.state_name[found.state];
        question.question_text = state.clue_text[found.state][found.clue];
        question.essay_paragraph = state.clue_essay_paragraph[found.state][found.clue];
        question.essay_sentence = state.clue_essay_sentence[found.state][found.clue];
    }
    return question;
}

} // namespace tallaroo
