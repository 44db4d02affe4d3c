#pragma once

#include "state/ScreenId.h"

#include <string>

namespace tallaroo {

// The game modes stored in game_mode; there is no mode 4.
inline constexpr int mode_named_pictures = 1;   // levels 2 and 4
inline constexpr int mode_unnamed_pictures = 2; // levels 3 and 5
inline constexpr int mode_picture_names = 3;    // level 1
inline constexpr int mode_clue_pairs = 5;       // levels 6 and 7

// The game levels; the study level is 0 and the IQ test -1.
inline constexpr int first_game_level = 1;
inline constexpr int last_game_level = 7;

// game_mode of a game level 1..7; 0 for any other level.
int mode_for_level(int level_number);

// The instruction_label text of a game mode; empty for an unknown mode.
std::string instruction_for_mode(int game_mode);

// Rounds announced for a game of the subject on the screen (the Problem_number_label total).
int rounds_per_game(ScreenId screen, int subject_index);

// " Tallaroo " + ten spaces + "Level " + level + ten spaces + subject name.
std::string game_window_caption(int level_number, const std::string& subject_name);

// Ten spaces and "Review Screen", appended to the caption on states_ez after the zany answer.
inline constexpr const char* review_caption_suffix = "          Review Screen";

// Texts of the game screens.
inline constexpr const char* text_continue = "Continue";
inline constexpr const char* text_show_scores = "Show Scores Summary";
inline constexpr const char* text_pick_name = "Now click on correct choice.";
inline constexpr const char* text_wrong_name = "Oops! Wrong answer! Try again.";
inline constexpr const char* text_one_hundred = "100 Percent Correct!!!";
inline constexpr const char* text_game_over = "Game Over";
inline constexpr const char* text_reward = "!!!   CORRECT   !!!";
inline constexpr const char* text_zany_label = "Zany Bonus Question:";
inline constexpr const char* text_essay = "Essay";
inline constexpr const char* text_go_back = "Go Back";

} // namespace tallaroo
