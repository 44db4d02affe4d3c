/*
 * Formats the texts of the score summary and decides whether a next level is offered. The
 * functions keep no state, and level -1 selects the IQ wording.
 */
#include "ScoreSummaryTexts.h"

namespace tallaroo {

// A leading blank takes the place of the minus sign: 42 gives " 42", -5 gives "-5". This is why "
// LEVEL" needs no space of its own.
std::string signed_text(int value) {
    std::string text = value < 0 ? std::string() : std::string(" ");
    text += std::to_string(value);
    return text;
}

std::string summary_window_caption(int level_number, const std::string& subject_name) {
    const std::string middle = level_number == -1
                                   ? std::string("       IQ Game ")
                                   : "          Level " + std::to_string(level_number);
    return " Tallaroo " + middle + "          " + subject_name + "         Review Screen";
}

std::string level_number_caption(int level_number) {
    return level_number == -1 ? " IQ Game" : " LEVEL" + signed_text(level_number);
}

std::string last_games_caption(int recent_count) {
    return "Your last " + signed_text(recent_count) + " Game";
}

std::string rank_for_caption(int recent_count) {
    return "For Your Last " + signed_text(recent_count) + " Games";
}

// An empty list leaves just the heading.
std::string high_scores_line(const std::vector<int>& best_scores) {
    std::string line = "Your Highest Scores:  ";
    for (int score : best_scores) {
        line += ' ';
        line += std::to_string(score);
        line += "   ";
    }
    return line;
}

// Level 6 can still advance, to 7; level 7 and the IQ game cannot.
bool next_level_offered(int level_number) {
    return level_number >= 1 && level_number <= 6;
}

} // namespace tallaroo
