#pragma once

#include "scores/ScoreHistory.h"

#include <array>
#include <string>

namespace tallaroo {

struct GameState;
struct IqQuestion;
struct IqTestSession;
struct Date;
class SoundPlayer;
class RandomSource;
class Clock;

// The captions of the fifty answer buttons: the state names as written, alphabetical. Their order
// has nothing to do with the catalogue's: an answer is judged by name.
const std::array<const char*, 50>& answer_button_captions();

struct IqAnswer {
    bool right = false;
    std::string incorrect_answer_text; // empty when right
    std::string correct_answer_text;
};

// Judges a click on the button with this caption, plays the error or a praise sound, and adds
// the points of a right answer to the session's score.
IqAnswer answer_question(IqTestSession& session, const IqQuestion& question,
                         const std::string& caption, const GameState& state, SoundPlayer& sound,
                         RandomSource& random, const Clock& clock);

// After the last question: stores the score as the game just recorded, appends the test's
// record (level -1) and leaves the session ready for a new test.
AppendResult finish_test(IqTestSession& session, GameState& state, const Date& today);

inline constexpr const char* iq_reward_text = "!!!   CORRECT   !!!";

std::string iq_window_caption(const std::string& subject_name);
std::string question_counter_text(int question_number); // "Q 3 of 20"
std::string total_score_text(int iq_score);             // "Total Score 15"

} // namespace tallaroo
