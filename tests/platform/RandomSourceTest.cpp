/*
 * Checks that a seed fixes the sequence of draws, each from 0 to just under 1, and that draw_index
 * spreads such a draw evenly over an inclusive range.
 */
#include "platform/RandomSource.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(StdRandomSource, SameSeedGivesTheSameDraws) {
    StdRandomSource a;
    StdRandomSource b;
    a.reseed(36000.25);
    b.reseed(36000.25);
    for (int i = 0; i < 100; ++i) {
        const double r = a.next_uniform();
        EXPECT_EQ(r, b.next_uniform());
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    b.reseed(36000.5);
    a.reseed(36000.25);
    EXPECT_NE(a.next_uniform(), b.next_uniform());
}

TEST(DrawIndex, MapsTheUnitIntervalOntoTheRange) {
    // Three values take a third each: 0.33 * 3 = 0.99 stays in the first, 0.34 * 3 = 1.02 reaches
    // the second.
    testing::ScriptedRandom random({0.0, 0.33, 0.34, 0.999999, 1.0});
    EXPECT_EQ(draw_index(random, 1, 3), 1);
    EXPECT_EQ(draw_index(random, 1, 3), 1);
    EXPECT_EQ(draw_index(random, 1, 3), 2);
    EXPECT_EQ(draw_index(random, 1, 3), 3);
    EXPECT_EQ(draw_index(random, 1, 3), 3); // never past the range
}

} // namespace
} // namespace tallaroo
