/*
 * Judges the answers of the IQ test, keeps the running score in the session and closes a finished
 * test by moving that score into the game state and the score history. answer_question adds points
 * one question at a time; finish_test then takes the sum and clears it, so it belongs after the
 * last answer.
 */
#include "IqAnswer.h"

#include "IqQuestion.h"
#include "IqTestSession.h"
#include "content/Sounds.h"
#include "scores/ScoreHistory.h"
#include "state/GameState.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tallaroo {

// The sorted copy is made on the first call and shared from then on, so an index into it stays
// valid.
const std::array<const char*, 50>& answer_button_captions() {
    static const std::array<const char*, 50> captions = [] {
        std::array<const char*, 50> sorted = state_names_as_written();
        std::sort(sorted.begin(), sorted.end(),
                  [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        return sorted;
    }();
    return captions;
}

namespace {
// toupper is undefined for negative values, hence the cast for letters beyond ASCII.
std::string upper_case(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}
} // namespace

IqAnswer answer_question(IqTestSession& session, const IqQuestion& question,
                         const std::string& caption, const GameState& state, SoundPlayer& sound,
                         RandomSource& random, const Clock& clock) {
    IqAnswer answer;
    const std::string chosen = upper_case(caption);
    // answer_name is upper case, so the caption is raised before the comparison. With answer_state
    // 0 no caption is right.
    answer.right = question.answer_state != 0 && chosen == question.answer_name;
    if (answer.right) {
        answer.correct_answer_text = question.answer_name + " is correct.";
        play_praise_sound(state, sound, random, clock);
        session.iq_score += iq_points_per_answer;
    } else {
        play_sound(state, sound, sound_error);
        answer.incorrect_answer_text = "Oops! " + chosen + " is wrong.";
        answer.correct_answer_text = question.answer_name + " is the correct answer.";
    }
    return answer;
}

AppendResult finish_test(IqTestSession& session, GameState& state, const Date& today) {
    // Copied before the reset, because the record below is written from last_game_score.
    state.last_game_score = session.iq_score;
    session.iq_score = 0;
    state.level_number = -1;
    // The summary shows the score from last_game_score, recorded or not.
    const AppendResult recorded =
        append_record(state.player_name, -1, state.subject_index, state.last_game_score, today);
    session.question_number = 0;
    return recorded;
}

std::string iq_window_caption(const std::string& subject_name) {
    return std::string(" Tallaroo ") + "          IQ Test " + "          " + subject_name;
}

std::string question_counter_text(int question_number) {
    return "Q " + std::to_string(question_number) + " of " + std::to_string(iq_question_total);
}

std::string total_score_text(int iq_score) {
    return "Total Score " + std::to_string(iq_score);
}

} // namespace tallaroo
