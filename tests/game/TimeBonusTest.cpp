/*
 * Tests the arithmetic behind the scores without a game: rounding halves to even, the time bonus
 * for a screen and game mode, the best score a level allows, and the more-time setting. A bonus is
 * k points for each second left of a limit T, rounded to a whole number, and a single wrong try
 * makes it 0. The more-time setting stretches T by its factor but leaves the starting bonus as it
 * is.
 */
#include "game/TimeBonus.h"

#include "game/LevelTable.h"
#include "game/RoundScore.h"
#include "game/Rounding.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(Rounding, HalvesGoToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {{22.5, 22},  {23.5, 24},   {23.5002, 24}, {162.5, 162}, {107.6667, 108},
                 {0.5, 0},    {1.5, 2},     {-0.5, 0},     {-1.5, -2},   {-2.5, -2},
                 {2.4999, 2}, {-33.0, -33}, {154.5, 154}};
    // Negative halves matter as well, because scores can drop below zero: -1.5 and -2.5 both go to
    // -2.
    for (const auto& c : cases) {
        EXPECT_EQ(round_half_even(c.value), c.expected) << c.value;
    }
}

TEST(TimeBonus, StartValuesOfEveryScreenAndMode) {
    const struct {
        ScreenId screen;
        int mode;
        // The start value is k x limit: 3 x 15 = 45, 2 x 28 = 56, and 0.29 x 90 = 26.1, rounded to
        // 26.
        int at_start;
        double limit;
    } cases[] = {
        {ScreenId::ThreeObject, 3, 45, 15}, {ScreenId::ThreeObject, 1, 56, 28},
        {ScreenId::ThreeObject, 2, 46, 23}, {ScreenId::ThreeObject, 5, 50, 25},
        {ScreenId::SixObject, 1, 42, 42},   {ScreenId::SixObject, 2, 35, 35},
        {ScreenId::SixObject, 3, 36, 18},   {ScreenId::SixObject, 5, 26, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Four points of the rule: the full bonus at time 0, nothing exactly at the limit, no
        // negative bonus after it, and nothing after one wrong try even with time left.
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, 0.0f, 0), c.at_start);
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, static_cast<float>(c.limit), 0), 0);
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, static_cast<float>(c.limit) + 5, 0), 0);
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, 1.0f, 1), 0);
    }
}

TEST(TimeBonus, EachLevelStartsAtItsScreensBonusAndBoundsTheRoundScore) {
    // Level -> start bonus and best round (100 + start bonus + 5 for the zany answer).
    const struct {
        int level;
        int at_start;
        int best_round;
    } cases[] = {{1, 45, 150}, {2, 56, 161}, {3, 46, 151}, {4, 42, 147},
                 {5, 35, 140}, {6, 50, 155}, {7, 26, 131}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(time_bonus_at_start(c.level), c.at_start);
        EXPECT_EQ(best_round_score(c.level), c.best_round);
    }
    // Outside levels 1 to 7 the best round is 0 as well, not the 105 that the sum with a bonus of
    // 0 would give.
    for (int level : {-1, 0, 8}) {
        EXPECT_EQ(time_bonus_at_start(level), 0) << level;
        EXPECT_EQ(best_round_score(level), 0) << level;
    }
}

TEST(TimeBonus, WorkedExamplesRoundHalvesToEven) {
    EXPECT_EQ(compute_time_bonus(ScreenId::ThreeObject, 1, 4.3f, 0), 47);    // 47.4 rounded
    EXPECT_EQ(compute_time_bonus(ScreenId::ThreeObject, 3, 7.5f, 0), 22);    // 22.5, half to even
    EXPECT_EQ(compute_time_bonus(ScreenId::ThreeObject, 3, 7.1666f, 0), 24); // 23.5002 rounded
    EXPECT_EQ(compute_time_bonus(ScreenId::ThreeObject, 3, 6.5f, 0), 26);    // 25.5, half to even
    EXPECT_EQ(compute_time_bonus(ScreenId::SixObject, 5, 10.0f, 0), 23);     // 23.2 rounded
}

TEST(TimeBonus, MoreTimeStretchesTheLimitAndKeepsTheStart) {
    // Level 1 (k 3, T 15) and level 7 (k 0.29, T 90): the bonus starts at k * T whatever the
    // setting, reaches 0 at factor * T and is still cancelled by a wrong try.
    const struct {
        ScreenId screen;
        int mode;
        MoreTime more_time;
        float elapsed;
        int expected;
    } cases[] = {
        {ScreenId::ThreeObject, 3, MoreTime::Off, 15.8f, 0},
        {ScreenId::ThreeObject, 3, MoreTime::Double, 0.0f, 45},
        {ScreenId::ThreeObject, 3, MoreTime::Double, 15.0f, 22}, // 22.5, half to even
        {ScreenId::ThreeObject, 3, MoreTime::Double, 15.8f, 21}, // 3 x 7.1
        {ScreenId::ThreeObject, 3, MoreTime::Double, 29.9f, 0},  // 0.15 rounds to 0
        {ScreenId::ThreeObject, 3, MoreTime::Double, 30.0f, 0},
        {ScreenId::ThreeObject, 3, MoreTime::Quadruple, 16.6f, 33}, // 3 x 10.85 = 32.55
        {ScreenId::ThreeObject, 3, MoreTime::Quadruple, 30.0f, 22},
        {ScreenId::ThreeObject, 3, MoreTime::Quadruple, 60.0f, 0},
        {ScreenId::ThreeObject, 3, MoreTime::NoLimit, 0.0f, 45},
        {ScreenId::ThreeObject, 3, MoreTime::NoLimit, 3600.0f, 45},
        {ScreenId::SixObject, 5, MoreTime::Quadruple, 40.0f, 23}, // 0.29 x 80
        {ScreenId::SixObject, 5, MoreTime::Quadruple, 360.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(more_time_caption(c.more_time)) + " at " +
                     std::to_string(c.elapsed));
        // The results fit dividing the elapsed time by the factor before taking it from T: Double
        // at 15.8 s gives 3 x (15 - 7.9) = 21.3, so 21. NoLimit keeps the full 45 even after an
        // hour.
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, c.elapsed, 0, c.more_time), c.expected);
        EXPECT_EQ(compute_time_bonus(c.screen, c.mode, c.elapsed, 1, c.more_time), 0);
    }
}

TEST(TimeBonus, OffGivesTheBonusOfEveryReadingUnchanged) {
    // The setting's default must be today's computation to the last rounding.
    for (const int mode : {1, 2, 3, 5}) {
        for (const ScreenId screen : {ScreenId::ThreeObject, ScreenId::SixObject}) {
            for (int tenth = 0; tenth <= 950; ++tenth) {
                const float t = static_cast<float>(tenth) * 0.1f;
                const TimeBonusRule rule = time_bonus_rule(screen, mode);
                // The order of the casts matters: the subtraction is done in float and only its
                // result is widened to double. Subtracting in double could put a value on the
                // other side of a half and change the rounded bonus.
                const int expected =
                    t < rule.limit_seconds
                        ? round_half_even(rule.k * static_cast<double>(
                                                       static_cast<float>(rule.limit_seconds) - t))
                        : 0;
                // ASSERT stops at the first reading that differs; with 4 x 2 x 951 readings an
                // EXPECT could print thousands of failures.
                ASSERT_EQ(compute_time_bonus(screen, mode, t, 0, MoreTime::Off), expected)
                    << mode << " " << t;
            }
        }
    }
}

TEST(MoreTimeSetting, CaptionsReadBackAndUnknownTextIsOff) {
    for (const MoreTime setting : all_more_time_settings) {
        EXPECT_EQ(more_time_from_caption(more_time_caption(setting)), setting);
    }
    EXPECT_EQ(more_time_factor(MoreTime::Off), 1);
    EXPECT_EQ(more_time_factor(MoreTime::Double), 2);
    EXPECT_EQ(more_time_factor(MoreTime::Quadruple), 4);
    // 0 marks the absence of a limit and is not a factor to divide by.
    EXPECT_EQ(more_time_factor(MoreTime::NoLimit), 0);
    // Text that matches no caption exactly falls back to Off and raises no error; a change of case
    // is enough for that.
    for (const char* text : {"", "x3", "X2", "no limit", "Off "}) {
        EXPECT_EQ(more_time_from_caption(text), MoreTime::Off) << text;
    }
}

} // namespace
} // namespace tallaroo
