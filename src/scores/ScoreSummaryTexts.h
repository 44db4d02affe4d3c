#pragma once

#include <string>
#include <vector>

namespace tallaroo {

// The summary's own way of writing a number: one blank before a value that is not negative,
// a minus sign before a negative one.
std::string signed_text(int value);

std::string summary_window_caption(int level_number, const std::string& subject_name);
// " IQ Game", or " LEVEL" and the level with its sign blank.
std::string level_number_caption(int level_number);
std::string last_games_caption(int recent_count); // "Your last  5 Game"
std::string rank_for_caption(int recent_count);   // "For Your Last  5 Games"
std::string high_scores_line(const std::vector<int>& best_scores);

// The next-level button is offered after game levels 1 to 6 only.
bool next_level_offered(int level_number);

} // namespace tallaroo
