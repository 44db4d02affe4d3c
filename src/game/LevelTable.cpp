/*
 * Lookups from a level, mode or subject to a round's settings, with no state kept between calls.
 * Unknown levels, modes and subjects give 0 or empty text, while the caption takes its level
 * unchecked.
 */
#include "LevelTable.h"

#include "state/GameState.h"

namespace tallaroo {

int mode_for_level(int level_number) {
    // Indexed by level itself, so entry 0 is only a filler: level 4 gives mode 1.
    static constexpr int modes[] = {0, 3, 1, 2, 1, 2, 5, 5};
    if (level_number < 1 || level_number > 7) {
        return 0;
    }
    return modes[level_number];
}

std::string instruction_for_mode(int game_mode) {
    switch (game_mode) {
    case mode_named_pictures:
    case mode_unnamed_pictures:
        return "Match the clue to the picture using the mouse.";
    case mode_picture_names:
        return "Match the picture to its name using the mouse.";
    case mode_clue_pairs:
        return "Match the pair of clues that describe each object.";
    default:
        return {};
    }
}

int rounds_per_game(ScreenId screen, int subject_index) {
    static constexpr int three_object[] = {17, 3, 3, 3, 2, 2, 2, 3};
    static constexpr int six_object[] = {9, 2, 2, 2, 1, 1, 1, 2};
    // Both tables have eight entries, so max_regions must not exceed 7; raising it means extending
    // both.
    if (subject_index < 0 || subject_index > max_regions) {
        return 0;
    }
    return screen == ScreenId::ThreeObject ? three_object[subject_index]
                                           : six_object[subject_index];
}

std::string game_window_caption(int level_number, const std::string& subject_name) {
    const std::string gap(10, ' ');
    return " Tallaroo " + gap + "Level " + std::to_string(level_number) + gap + subject_name;
}

} // namespace tallaroo
