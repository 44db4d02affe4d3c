#pragma once

#include <string>

namespace tallaroo {

struct GameState;
struct IqTestSession;
class RandomSource;
class Clock;

// One drawn question, valid while it is on screen.
struct IqQuestion {
    int question_number = 0;
    int question_region = 0;
    int pick = 0;         // 1..H over the region's ordinary clues
    int answer_state = 0; // 0 only when the region has no ordinary clue at all
    int clue_number = 0;
    std::string answer_name;   // upper case, as the catalogue has it
    std::string question_text; // the clue's text (CP-1252)
    int essay_paragraph = 0;
    int essay_sentence = 0;
};

// The region a question is drawn from: the subject's own region, or for All States the fixed
// order 1,1,1, 2,2,2, 3,3,3, 4,4, 5,5,5, 6,6,6, 7,7,7.
int question_region_of(int subject_index, int question_number);

// H: the ordinary clues of all states of the region together.
int region_clue_total(const GameState& state, int region);

struct CluePosition {
    int state = 0; // 0: the pick is beyond the region's clues
    int clue = 0;
};

// The pick-th ordinary clue of the region, counting through the region's states in catalogue
// order and within a state in clue order.
CluePosition find_clue(const GameState& state, int region, int pick);

// Moves the session to the next question and draws it: reseeds from the time of day, draws a
// pick, redraws it while three passes over the earlier picks find it taken, and finds the clue.
IqQuestion ask_next_question(IqTestSession& session, const GameState& state, RandomSource& random,
                             const Clock& clock);

} // namespace tallaroo
