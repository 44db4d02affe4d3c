/*
 * Checks that the sound switch gates both the sounds and the random draws behind them, and that
 * praise is picked evenly from five files. Each praise sound reseeds the generator and then takes
 * one draw.
 */
#include "content/Sounds.h"

#include "state/GameState.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

TEST(Sounds, NothingPlaysOrIsDrawnWhileSoundIsOff) {
    GameState state;
    state.sound_on = false;
    FakeServices fake;
    play_sound(state, fake.sound, sound_error);
    play_praise_sound(state, fake.sound, fake.random, fake.clock);
    EXPECT_TRUE(fake.sound.played.empty());
    EXPECT_EQ(fake.random.draws_taken, 0);
    EXPECT_EQ(fake.random.reseeds, 0);
}

// The draws sit on the edges of five equal parts: 0.19999 still falls in the first, 0.2 opens the
// second, and 0.8 and 0.99999 share the last.
TEST(Sounds, PraiseSoundIsDrawnFromFiveAfterReseeding) {
    GameState state;
    state.sound_on = true;
    FakeServices fake;
    fake.random = ScriptedRandom({0.0, 0.19999, 0.2, 0.5, 0.79, 0.8, 0.99999});
    for (int i = 0; i < 7; ++i) {
        play_praise_sound(state, fake.sound, fake.random, fake.clock);
    }
    const std::vector<std::string> expected = {"tada.wav",      "tada.wav", "good.wav",
                                               "excellent.wav", "yes2.wav", "greatjob.wav",
                                               "greatjob.wav"};
    EXPECT_EQ(fake.sound.played, expected);
    EXPECT_EQ(fake.random.reseeds, 7);
    EXPECT_EQ(fake.random.draws_taken, 7);
}

TEST(Sounds, PraiseSoundsComeUpAboutEquallyOften) {
    GameState state;
    state.sound_on = true;
    FakeSoundPlayer player;
    StdRandomSource random;
    FakeClock clock;
    std::map<std::string, int> counts;
    for (int i = 0; i < 5000; ++i) {
        // Every play reseeds, so the clock has to move between plays; a standing clock could bring
        // the same draw again and again.
        clock.seconds += 0.37;
        play_praise_sound(state, player, random, clock);
    }
    for (const auto& name : player.played) {
        ++counts[name];
    }
    // A sound that was not played has no entry in the map, so the loop below would miss it without
    // this check.
    ASSERT_EQ(counts.size(), 5u);
    for (const auto& [name, count] : counts) {
        EXPECT_NEAR(count, 1000, 150) << name;
    }
}

} // namespace
} // namespace tallaroo
