#pragma once

#include <string>

namespace tallaroo {

struct GameState;

// The essays of a subject: 50 for All States, the region's size for a region.
int essay_total(int subject_index);

// The state on page p (1-based): state p for All States, else the p-th state of the region in
// catalogue order; 0 when there is none.
int state_for_page(const GameState& state, int subject_index, int page);

// What one opening of the study screen shows.
struct StudyPage {
    int page = 0;
    int essay_total = 0;
    int shown_state = 0;
    std::string state_name;       // upper case
    std::string shown_essay_text; // the essay file's whole text, kept for printing
    bool last_page = false;
};

// The opening steps' share of the game state: the subject name and game mode, the flag, and
// the next page counted in rounds_played. Reads the page's essay.
StudyPage open_study_page(GameState& state);

// "Next Essay" on a page before the last: the screen is about to close itself.
void go_to_next_page(GameState& state);
// "Review Again" on the last page: the reopened screen shows page 1.
void review_again(GameState& state);
// "Play First Game Level": the study ends and game level 1 is about to open.
void leave_for_first_level(GameState& state);

std::string study_window_caption(const std::string& subject_name);
std::string essay_counter_text(int page, int total); // "Essay 3 of 8"

inline constexpr const char* next_essay_caption = "Next Essay";
inline constexpr const char* review_again_caption = "Review Again";

} // namespace tallaroo
