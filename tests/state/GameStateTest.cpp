/*
 * Checks the rules that work on GameState and its tables without any screen: level to screen, name
 * to greeting, the fixed geography, the start-up defaults and the subject names. Tests that need
 * regions call set_fixed_geography first on a GameState of their own. States and regions count
 * from 1, while subject 0 stands for all states.
 */
#include "state/GameState.h"

#include "state/ScreenId.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(ScreenForLevel, MapsEveryLevelToItsScreen) {
    // The rows for -2 and 8 lie just outside the valid range. Level 6 goes back to three objects
    // between 5 and 7, so the mapping cannot be a simple threshold.
    const struct {
        int level;
        ScreenId screen;
    } cases[] = {
        {-2, ScreenId::None},       {-1, ScreenId::IqTest},     {0, ScreenId::Study},
        {1, ScreenId::ThreeObject}, {2, ScreenId::ThreeObject}, {3, ScreenId::ThreeObject},
        {4, ScreenId::SixObject},   {5, ScreenId::SixObject},   {6, ScreenId::ThreeObject},
        {7, ScreenId::SixObject},   {8, ScreenId::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen_for_level(c.level), c.screen) << "level " << c.level;
    }
}

TEST(GreetingName, IsTheNameBeforeTheFirstBlank) {
    const struct {
        const char* name;
        const char* greeting;
    } cases[] = {
        {"Ann Marie Lee", "Ann"}, {"Zed", "Zed"}, {" Leading", ""}, {"", ""},
        {"Two  Blanks", "Two"},
    };
    // In " Leading" the first blank is at position 0, so the greeting is empty; leading blanks are
    // not skipped.
    for (const auto& c : cases) {
        EXPECT_EQ(greeting_name_of(c.name), c.greeting) << c.name;
    }
}

TEST(FixedGeography, RegionSizesCountTheRegionTable) {
    GameState state;
    set_fixed_geography(state);
    EXPECT_EQ(state.state_count, 50);
    EXPECT_EQ(state.region_count, 7);
    // Eight slots let regions 1 to 7 be used as indexes directly; slot 0 stays unused. The two
    // ASSERT lines below keep a bad region number from writing outside the array.
    int counted[8] = {};
    for (int n = 1; n <= 50; ++n) {
        ASSERT_GE(state.state_region[n], 1);
        ASSERT_LE(state.state_region[n], 7);
        ++counted[state.state_region[n]];
    }
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(counted[r], state.region_size[r]) << "region " << r;
    }
    EXPECT_EQ(state.state_region[1], 7);  // Alaska
    EXPECT_EQ(state.state_region[34], 3); // Texas
    EXPECT_EQ(state.state_region[50], 5); // South Dakota
}

TEST(StartupDefaults, StartAtLevelOneOfTheFirstRegionWithSoundOn) {
    GameState state;
    set_startup_defaults(state);
    EXPECT_EQ(state.level_number, 1);
    EXPECT_EQ(state.subject_index, 1);
    EXPECT_EQ(state.game_mode, 1);
    EXPECT_TRUE(state.sound_on);
    EXPECT_TRUE(state.player_name.empty());
    EXPECT_TRUE(state.greeting_name.empty());
}

TEST(ClearStateUsed, ForgetsEveryDealtState) {
    GameState state;
    set_fixed_geography(state);
    // The first and last states are marked, so a clearing loop that stops one short at either end
    // is noticed.
    state.state_used[1] = true;
    state.state_used[50] = true;
    clear_state_used(state);
    for (int n = 1; n <= 50; ++n) {
        EXPECT_FALSE(state.state_used[n]);
    }
}

TEST(SubjectNames, FollowTheSubjectIndex) {
    EXPECT_EQ(subject_name_of(0), "All States");
    EXPECT_EQ(subject_name_of(4), "Midwestern States Part One");
    EXPECT_EQ(subject_name_of(7), "Pacific States and Southwestern States");
    EXPECT_EQ(subject_name_of(8), "");
    GameState state;
    set_fixed_geography(state);
    // State 34 is in region 3, so it belongs to subject 3 and to subject 0, but not to subject 4.
    EXPECT_TRUE(state_in_subject(state, 34, 0));
    EXPECT_TRUE(state_in_subject(state, 34, 3));
    EXPECT_FALSE(state_in_subject(state, 34, 4));
}

} // namespace
} // namespace tallaroo
