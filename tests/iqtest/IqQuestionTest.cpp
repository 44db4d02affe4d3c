/*
 * Checks how the next question of a test is chosen: its region, its clue and its protection
 * against repeats. A draw becomes a pick among the region's clues, and find_clue turns the pick
 * into a state and a clue number. Scripted draws are queued before each question, so a test can
 * force a collision and count the redraws it costs. The session remembers earlier picks, so the
 * order of the questions within a test matters. Fixed tables for the real generator close the file
 * and pin the whole chain.
 */
#include "iqtest/IqQuestion.h"

#include "iqtest/IqTestFixture.h"
#include "iqtest/IqTestSession.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>
#include <vector>

namespace tallaroo::testing {
namespace {

class IqQuestionTest : public ::testing::Test {
protected:
    // Advances the shared session by one question, so each call sees the picks of the calls before
    // it. Draws must be pushed beforehand.
    IqQuestion ask() { return ask_next_question(session, state, random, clock); }

    GameState state = load_test_catalogue();
    IqTestSession session;
    ScriptedRandom random;
    FakeClock clock;
};

TEST(IqQuestionRegion, AllStatesFollowsTheFixedRegionOrder) {
    // Regions 1 to 3 and 5 to 7 get three questions each and region 4 gets two: 6 * 3 + 2 = 20.
    const int expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7};
    for (int q = 1; q <= 20; ++q) {
        EXPECT_EQ(question_region_of(0, q), expected[q - 1]) << "question " << q;
    }
}

TEST(IqQuestionRegion, ARegionSubjectAsksOnlyItsRegion) {
    for (int subject = 1; subject <= 7; ++subject) {
        for (int q = 1; q <= 20; ++q) {
            EXPECT_EQ(question_region_of(subject, q), subject);
        }
    }
}

TEST_F(IqQuestionTest, ClueTotalsAddTheRegionsOrdinaryClues) {
    // Region 7: Alaska 3, Arizona 4, California 2, Hawaii 3, New Mexico 2, Oregon 3,
    // Washington 2.
    EXPECT_EQ(region_clue_total(state, 7), 19);
    int all = 0;
    for (int region = 1; region <= 7; ++region) {
        all += region_clue_total(state, region);
    }
    int expected = 0;
    for (int n = 1; n <= 50; ++n) {
        // Follows the catalogue's rule for the number of clues of state n, which gives 151 over
        // all fifty. A state left out of the regions, or counted in two of them, would shift the
        // sum.
        expected += n % 3 + 2;
    }
    EXPECT_EQ(all, expected);
}

TEST_F(IqQuestionTest, FindsTheClueOfAPickAcrossTheRegionsStates) {
    struct Case {
        int pick;
        const char* state_name;
        int clue;
    };
    // The region's clues are numbered through its states in turn: Alaska has 1 to 3, Arizona 4 to
    // 7, California 8 and 9, Hawaii 10 to 12, New Mexico 13 and 14, Oregon 15 to 17, Washington 18
    // and 19. The cases sit on the edges of these runs.
    const Case cases[] = {
        {1, "ALASKA", 1},  {3, "ALASKA", 3},     {4, "ARIZONA", 1},
        {7, "ARIZONA", 4}, {8, "CALIFORNIA", 1}, {14, "NEW MEXICO", 2},
        {15, "OREGON", 1}, {17, "OREGON", 3},    {19, "WASHINGTON", 2},
    };
    for (const Case& c : cases) {
        const CluePosition found = find_clue(state, 7, c.pick);
        // State 0 means that no clue was found, so the test stops before using it as an index.
        ASSERT_NE(found.state, 0) << "pick " << c.pick;
        EXPECT_EQ(state.state_name[found.state], c.state_name) << "pick " << c.pick;
        EXPECT_EQ(found.clue, c.clue) << "pick " << c.pick;
    }
    // Picks just outside 1 to 19 must give state 0 at both ends.
    EXPECT_EQ(find_clue(state, 7, 20).state, 0);
    EXPECT_EQ(find_clue(state, 7, 0).state, 0);
}

TEST_F(IqQuestionTest, AQuestionCarriesItsCluesTextNameAndEssayPointer) {
    state.subject_index = 7;
    random.push(draw_for_pick(15, 19));
    const IqQuestion question = ask();
    EXPECT_EQ(question.question_number, 1);
    EXPECT_EQ(question.question_region, 7);
    EXPECT_EQ(question.pick, 15);
    EXPECT_EQ(question.answer_state, 28);
    EXPECT_EQ(question.answer_name, "OREGON");
    EXPECT_EQ(question.clue_number, 1);
    EXPECT_EQ(question.question_text, "Clue 1 of Oregon");
    EXPECT_EQ(question.essay_paragraph, 2);
    EXPECT_EQ(question.essay_sentence, 2);
}

TEST_F(IqQuestionTest, TheLowestAndHighestDrawsGiveTheFirstAndLastPick) {
    state.subject_index = 7;
    random.push(0.0);
    EXPECT_EQ(ask().pick, 1);
    // 0.999999 * 19 is just under 19, so the whole part is 18 and the pick is 19, never 20.
    random.push(0.999999);
    EXPECT_EQ(ask().pick, 19);
}

TEST_F(IqQuestionTest, EveryQuestionReseedsOnceBeforeItsDrawsAndRedrawsDoNot) {
    state.subject_index = 7;
    random.push(draw_for_pick(5, 19));
    ask();
    EXPECT_EQ(random.reseeds, 1);
    // The same pick again is drawn anew three times, without reseeding.
    for (int i = 0; i < 4; ++i) {
        random.push(draw_for_pick(5, 19));
    }
    ask();
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(random.draws_taken, 5);
}

TEST_F(IqQuestionTest, ARegionSubjectRedrawsAPickTakenByAnEarlierQuestion) {
    state.subject_index = 7;
    random.push(draw_for_pick(5, 19));
    ask();
    random.push(draw_for_pick(9, 19));
    ask();
    // Question 3 draws 5 (question 1's), redraws to 9 (question 2's: caught in the same pass),
    // then to 12.
    random.push(draw_for_pick(5, 19));
    random.push(draw_for_pick(9, 19));
    random.push(draw_for_pick(12, 19));
    const IqQuestion third = ask();
    EXPECT_EQ(third.pick, 12);
    EXPECT_EQ(session.question_picks[1], 5);
    EXPECT_EQ(session.question_picks[2], 9);
    EXPECT_EQ(session.question_picks[3], 12);
    // An empty script proves that both redraws took place, and not just that the last pick is
    // right.
    EXPECT_EQ(random.scripted_left(), 0u);
}

TEST_F(IqQuestionTest, ALaterPassCatchesARedrawThatMatchesAnEarlierQuestion) {
    state.subject_index = 7;
    random.push(draw_for_pick(5, 19));
    ask();
    random.push(draw_for_pick(9, 19));
    ask();
    // 9 is redrawn to 5 after question 1 was already passed; the second pass catches it.
    random.push(draw_for_pick(9, 19));
    random.push(draw_for_pick(5, 19));
    random.push(draw_for_pick(13, 19));
    EXPECT_EQ(ask().pick, 13);
    EXPECT_EQ(random.scripted_left(), 0u);
}

TEST_F(IqQuestionTest, ARepeatSurvivesWhenAllThreePassesRedrawTheSamePick) {
    state.subject_index = 7;
    random.push(draw_for_pick(5, 19));
    ask();
    for (int i = 0; i < 4; ++i) {
        random.push(draw_for_pick(5, 19));
    }
    random.push(draw_for_pick(6, 19)); // never reached
    EXPECT_EQ(ask().pick, 5);
    // The 6 is still waiting, so the number of passes is limited to three and the repeated 5 is
    // accepted. Without such a limit a generator that keeps giving the same pick could hold up the
    // question.
    EXPECT_EQ(random.scripted_left(), 1u);
}

TEST_F(IqQuestionTest, AllStatesComparesOnlyWithTheCyclingSlotsBeforeItsOwn) {
    state.subject_index = 0;
    // A draw is scaled by the clue total of its own region, so each region's picks need that
    // region's total.
    const int h1 = region_clue_total(state, 1);
    const int h2 = region_clue_total(state, 2);
    // Questions 1 to 3 fill slots 1 to 3 with picks 2, 3, 4.
    for (int pick : {2, 3, 4}) {
        random.push(draw_for_pick(pick, h1));
        ask();
    }
    EXPECT_EQ(session.slot_picks[1], 2);
    EXPECT_EQ(session.slot_picks[3], 4);
    // Question 4 (slot 4, region 2) compares its pick number with slots 1 to 3 although they
    // hold picks of region 1.
    random.push(draw_for_pick(3, h2));
    random.push(draw_for_pick(7, h2));
    const IqQuestion fourth = ask();
    EXPECT_EQ(fourth.question_region, 2);
    EXPECT_EQ(fourth.pick, 7);
    EXPECT_EQ(session.slot_picks[4], 7);
    // Question 5 is slot 1 again: nothing before it is compared, so question 4's pick may
    // come straight back.
    const int draws_before = random.draws_taken;
    random.push(draw_for_pick(7, h2));
    const IqQuestion fifth = ask();
    EXPECT_EQ(fifth.pick, 7);
    // Exactly one more draw shows that the equal pick 7 was not even compared.
    EXPECT_EQ(random.draws_taken, draws_before + 1);
    EXPECT_EQ(session.slot_picks[1], 7);
    EXPECT_EQ(session.question_picks[5], 7);
}

TEST_F(IqQuestionTest, ARegionSubjectNamesOnlyStatesOfItsRegion) {
    StdRandomSource seeded(99);
    for (int subject = 1; subject <= 7; ++subject) {
        state.subject_index = subject;
        // A fresh session for each subject starts at question 1 again, without the picks of the
        // subject before.
        session = IqTestSession{};
        for (int q = 1; q <= 20; ++q) {
            clock.advance(0.37);
            const IqQuestion question = ask_next_question(session, state, seeded, clock);
            // Must hold before the region lookup below, which uses the answer state as an index.
            ASSERT_NE(question.answer_state, 0);
            EXPECT_EQ(state.state_region[question.answer_state], subject)
                << "subject " << subject << " question " << q;
        }
    }
}

TEST_F(IqQuestionTest, ASessionPastTheLastQuestionStartsANewTest) {
    // 20 is the last question of a test, so the next call has to wrap round to 1 and drop the 55
    // points left over.
    session.question_number = 20;
    session.iq_score = 55;
    const IqQuestion question = ask();
    EXPECT_EQ(question.question_number, 1);
    EXPECT_EQ(session.iq_score, 0);
}

TEST(IqQuestionEmptyRegion, ARegionWithoutCluesGivesNoAnswerStateInsteadOfReadingPastTheTable) {
    GameState state;
    // Only the geography is set and no catalogue is loaded, so region 4 has states but no clues to
    // pick from.
    set_fixed_geography(state);
    state.subject_index = 4;
    IqTestSession session;
    ScriptedRandom random({0.5});
    FakeClock clock;
    const IqQuestion question = ask_next_question(session, state, random, clock);
    EXPECT_EQ(question.answer_state, 0);
    EXPECT_TRUE(question.question_text.empty());
}

// Golden draws: the real generator reseeded from a clock that moves on between questions.
struct GoldenDraw {
    int pick;
    int answer_state;
};

// The tables below depend on the fake clock's start, on the step of 7.25, on reseeding before each
// question and on the redraw rule. A change to one of these can move the expected picks.
std::vector<GoldenDraw> draw_test(GameState& state, int subject) {
    state.subject_index = subject;
    IqTestSession session;
    StdRandomSource random(0);
    FakeClock clock;
    std::vector<GoldenDraw> draws;
    for (int q = 1; q <= 20; ++q) {
        clock.advance(7.25);
        const IqQuestion question = ask_next_question(session, state, random, clock);
        draws.push_back({question.pick, question.answer_state});
    }
    return draws;
}

void expect_draws(const std::vector<GoldenDraw>& actual, const std::vector<GoldenDraw>& golden) {
    // ASSERT leaves only this helper, but that is enough to keep the loop from reading past the
    // shorter list.
    ASSERT_EQ(actual.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i) {
        EXPECT_EQ(actual[i].pick, golden[i].pick) << "question " << i + 1;
        EXPECT_EQ(actual[i].answer_state, golden[i].answer_state) << "question " << i + 1;
    }
}

// Questions 12 and 14 both give pick 10 of state 31. That is allowed: 12 is in slot 4, while 14 is
// in slot 2 and compares only with slot 1, which holds question 13's pick 8.
TEST_F(IqQuestionTest, GoldenDrawsForAllStates) {
    // {pick, answer state} of questions 1 to 20.
    expect_draws(draw_test(state, 0),
                 {{17, 26}, {26, 46}, {14, 21}, {15, 39}, {21, 49}, {7, 14}, {19, 25},
                  {17, 25}, {2, 5},   {1, 3},   {13, 32}, {10, 31}, {8, 23}, {10, 31},
                  {3, 30},  {17, 45}, {6, 38},  {18, 33}, {1, 1},   {4, 8}});
}

// With a single region each pick is compared with all earlier questions, and these twenty picks
// are all different.
TEST_F(IqQuestionTest, GoldenDrawsForSouthCentralStates) {
    expect_draws(draw_test(state, 3),
                 {{15, 24}, {23, 29}, {12, 22}, {18, 25}, {25, 34}, {8, 17},  {19, 25},
                  {17, 25}, {2, 5},   {1, 5},   {11, 17}, {14, 22}, {26, 34}, {13, 22},
                  {5, 10},  {20, 29}, {7, 10},  {24, 34}, {3, 5},   {16, 24}});
}

} // namespace
} // namespace tallaroo::testing
