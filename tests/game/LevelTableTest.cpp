/*
 * Pins the level, round, caption and instruction lookups to literal values, so that a changed
 * entry fails here.
 */
#include "game/LevelTable.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(LevelTable, ModeNumbersDoNotFollowLevelNumbers) {
    // Indexed by level: level 1 has mode 3 and level 3 has mode 2, while modes 1, 2 and 5 serve
    // two levels apiece. The zeros at both ends stand for levels outside 1 to 7.
    const int expected[] = {0, 3, 1, 2, 1, 2, 5, 5, 0};
    for (int level = 0; level <= 8; ++level) {
        EXPECT_EQ(mode_for_level(level), expected[level]) << "level " << level;
    }
    EXPECT_EQ(mode_for_level(-1), 0);
}

TEST(LevelTable, RoundsAnnouncedPerScreenAndSubject) {
    // Indexed by subject: subject 4 takes 2 rounds on the three-object screen and 1 on the other.
    const int three[] = {17, 3, 3, 3, 2, 2, 2, 3};
    const int six[] = {9, 2, 2, 2, 1, 1, 1, 2};
    for (int subject = 0; subject <= 7; ++subject) {
        EXPECT_EQ(rounds_per_game(ScreenId::ThreeObject, subject), three[subject]);
        EXPECT_EQ(rounds_per_game(ScreenId::SixObject, subject), six[subject]);
    }
}

TEST(LevelTable, WindowCaptionSpacing) {
    EXPECT_EQ(game_window_caption(2, "All States"),
              " Tallaroo           Level 2          All States");
    EXPECT_EQ(game_window_caption(7, "Midwestern States Part One"),
              " Tallaroo           Level 7          Midwestern States Part One");
}

TEST(LevelTable, InstructionsOfEachMode) {
    EXPECT_EQ(instruction_for_mode(1), "Match the clue to the picture using the mouse.");
    EXPECT_EQ(instruction_for_mode(2), "Match the clue to the picture using the mouse.");
    EXPECT_EQ(instruction_for_mode(3), "Match the picture to its name using the mouse.");
    EXPECT_EQ(instruction_for_mode(5), "Match the pair of clues that describe each object.");
    // No level above uses mode 4, and its text is empty.
    EXPECT_EQ(instruction_for_mode(4), "");
}

} // namespace
} // namespace tallaroo
