/*
 * Counts timer ticks through a round to pin down how long each thing stays on the screen: judged
 * pairs, the finished board, the two banners and the reward label. Timer1 does this counting;
 * Timer2 updates the time bonus during play and later starts the review. The tests send the ticks
 * and clicks themselves and move a fake clock, so no real time passes. Where a wait is measured,
 * they usually stop one tick short and then cross the limit, which catches an error by one in
 * either direction.
 */
#include "GameTestSupport.h"

namespace tallaroo::testing {
namespace {

bool board_shown(const GameDriver& d) {
    for (int i = 0; i < 2 * d.n(); ++i) {
        if (d.card(i).capsule_title.visible || d.card(i).image.visible) {
            return true;
        }
    }
    return false;
}

TEST(TimerSteps, PerfectRoundSettlesTenTicksThenShowsTheBannerTwenty) {
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.open();
    for (int s = 1; s <= 3; ++s) {
        d.match(s);
    }
    // Drops the sounds of the three matches, so that the applause below must be the only sound of
    // the ticks that follow.
    d.sound.played.clear();
    d.tick1(9);
    EXPECT_TRUE(board_shown(d));
    EXPECT_EQ(d.model->stage(), RoundStage::Settling);
    d.tick1();
    EXPECT_FALSE(board_shown(d));
    EXPECT_EQ(d.values().pairs_matched, 3);
    EXPECT_EQ(d.model->stage(), RoundStage::Banner);
    EXPECT_TRUE(d.view().one_hundred_percent.visible);
    EXPECT_EQ(d.sound.played, std::vector<std::string>{"5applaus.wav"});
    EXPECT_FALSE(d.view().zany_q.visible);
    d.tick1(19);
    EXPECT_TRUE(d.view().one_hundred_percent.visible);
    // The twentieth banner tick and the thirtieth since the last pair: the banner goes and the
    // question appears in the same step.
    d.tick1();
    EXPECT_FALSE(d.view().one_hundred_percent.visible);
    EXPECT_TRUE(d.view().zany_q.visible);
    EXPECT_TRUE(d.view().zany_label.visible);
    EXPECT_FALSE(d.view().zany_e.visible);
}

TEST(TimerSteps, RoundWithAWrongTryShowsTheZanyQuestionAtTheClose) {
    GameDriver d(ScreenId::SixObject, 5, 1);
    d.open();
    d.mismatch();
    for (int s = 1; s <= 6; ++s) {
        d.match(s);
    }
    d.sound.played.clear();
    // Counting runs the ticks, so the board has closed when the next lines look at it. Ten ticks
    // are the settling time alone, as a round with a wrong try gets no banner and no applause.
    EXPECT_EQ(d.ticks_until_zany(), 10);
    EXPECT_FALSE(d.view().one_hundred_percent.visible);
    EXPECT_TRUE(d.sound.played.empty());
    EXPECT_EQ(d.model->stage(), RoundStage::ZanyAsked);
}

TEST(TimerSteps, JudgedPairsStayTwentyTicks) {
    const struct {
        int level;
        bool right;
        CardLook after;
    } cases[] = {
        {2, true, CardLook::Removed},
        {2, false, CardLook::Idle},
        {6, false, CardLook::Idle},
        {6, true, CardLook::Right}, // a found clue pair waits for its name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.right ? " right" : " wrong"));
        GameDriver d(ScreenId::ThreeObject, c.level, 1);
        d.open();
        const int first = d.card_a(1);
        const int second = c.right ? d.card_b(1) : d.card_b(2);
        d.click(first);
        d.click(second);
        const CardLook judged = c.right ? CardLook::Right : CardLook::Wrong;
        d.tick1(19);
        EXPECT_EQ(d.card(first).look, judged);
        d.tick1();
        EXPECT_EQ(d.card(first).look, c.after);
        EXPECT_EQ(d.card(second).look, c.after);
    }
}

TEST(TimerSteps, MoreTimeHoldsJudgedPairsInProportion) {
    const struct {
        MoreTime more_time;
        int hold; // 0: until the next click
    } cases[] = {{MoreTime::Off, 20},
                 {MoreTime::Double, 40},
                 {MoreTime::Quadruple, 80},
                 {MoreTime::NoLimit, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(more_time_caption(c.more_time));
        GameDriver d(ScreenId::ThreeObject, 3, 1);
        d.state.more_time = c.more_time;
        d.open();
        d.mismatch();
        const int wrong = d.card_a(2);
        if (c.hold == 0) {
            d.tick1(1000);
            EXPECT_EQ(d.card(wrong).look, CardLook::Wrong);
            // Playing pair 3 leaves the first card of pair 2 unclicked, so it can only turn Idle
            // by being cleared.
            d.match(3); // the next click clears the pair it judged
            EXPECT_EQ(d.card(wrong).look, CardLook::Idle);
            continue;
        }
        d.tick1(c.hold - 1);
        EXPECT_EQ(d.card(wrong).look, CardLook::Wrong);
        d.tick1();
        EXPECT_EQ(d.card(wrong).look, CardLook::Idle);
    }
}

TEST(TimerSteps, MoreTimeEarnsABonusAtAPersonsPace) {
    // Level 1 played from speech: 16.6 s for the round earns nothing with Off, 33 with x4.
    for (const auto& [more_time, expected] :
         {std::pair{MoreTime::Off, 0}, std::pair{MoreTime::Quadruple, 33}}) {
        SCOPED_TRACE(more_time_caption(more_time));
        GameDriver d(ScreenId::ThreeObject, 1, 1);
        d.state.more_time = more_time;
        d.open();
        d.match(1);
        d.match(2);
        // The bonus is added at the last pair, so the time may pass just before it. Off is past
        // its 15-second limit and gives 0; x4 counts 16.6 / 4 = 4.15 s and gives 3 x 10.85 =
        // 32.55, so 33.
        d.clock.advance(16.6);
        d.tick2();
        d.match(3);
        EXPECT_EQ(d.values().time_bonus, expected);
        EXPECT_EQ(d.values().round_score, 100 + expected);
    }
}

TEST(TimerSteps, PairTicksCarryOverWhenAClickClearsAPairFirst) {
    GameDriver d(ScreenId::ThreeObject, 3, 1);
    d.open();
    d.mismatch();
    d.tick1(5);
    EXPECT_EQ(d.values().pair_ticks, 5);
    d.mismatch(); // clears the first wrong pair, judges a second
    // The count goes on from 5 rather than starting again: 5 + 14 = 19 keeps the second pair up,
    // and the next tick clears it after only 15 ticks of its own.
    d.tick1(14);
    EXPECT_EQ(d.card(d.card_a(3)).look, CardLook::Wrong);
    d.tick1();
    EXPECT_EQ(d.card(d.card_a(3)).look, CardLook::Idle);
    EXPECT_EQ(d.values().pair_ticks, 0);
    d.tick1(3); // no judged pair: nothing counts
    EXPECT_EQ(d.values().pair_ticks, 0);
}

TEST(TimerSteps, Timer2ChangesNothingWhileTheQuestionOrItsContinueIsUp) {
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.open();
    d.mismatch();
    for (int s = 1; s <= 3; ++s) {
        d.match(s);
    }
    ASSERT_EQ(d.ticks_until_zany(), 10);
    d.tick2(5);
    EXPECT_EQ(d.model->stage(), RoundStage::ZanyAsked);
    d.answer_zany(false);
    EXPECT_EQ(d.view().zany_continue_command.caption, "Continue");
    d.tick2(5);
    EXPECT_EQ(d.model->stage(), RoundStage::ZanyAnswered);
    d.model->click_zany_continue();
    EXPECT_EQ(d.view().zany_continue_command.caption, "");
    EXPECT_FALSE(d.view().zany_continue_command.visible);
    EXPECT_TRUE(d.view().review_continue_command.visible); // before the review is laid out
    EXPECT_EQ(d.view().review_continue_command.caption, "Continue");
    EXPECT_EQ(d.view().window_caption,
              game_window_caption(2, "New England and Middle Atlantic States") +
                  "          Review Screen");
    // The kind of tick that was ignored twice above now lays out the review, because Continue has
    // moved the round on to ReviewDue.
    d.tick2();
    EXPECT_EQ(d.model->stage(), RoundStage::Reviewed);
    EXPECT_TRUE(d.view().fact_list_rich[0].visible);
    EXPECT_FALSE(d.view().game_over.visible);
}

// Plays the last round of a one-round game (subject 4 on states_tz) up to the zany answer.
struct LastRound : GameDriver {
    // The GameDriver base is complete before this body runs, so the whole round can be played from
    // the constructor. Tests receive the object just after the zany answer.
    explicit LastRound(bool zany_right) : GameDriver(ScreenId::SixObject, 4, 4) {
        play(*this, zany_right);
    }
    static void play(GameDriver& d, bool zany_right) {
        d.open();
        EXPECT_TRUE(d.model->dealing_memory().last_round);
        // Keeps the perfect-round banner out of the way, so the question is due after exactly 10
        // ticks.
        d.mismatch();
        for (int s = 1; s <= 6; ++s) {
            d.match(s);
        }
        EXPECT_EQ(d.ticks_until_zany(), 10);
        EXPECT_EQ(d.view().review_continue_command.caption, "Show Scores Summary");
        d.answer_zany(zany_right);
    }
};

TEST(TimerSteps, GameOverShowsFortyTicksThenTheReview) {
    LastRound d(false);
    d.model->click_zany_continue();
    // Unlike in an earlier round, the way on stays hidden until the Game Over banner has gone.
    EXPECT_FALSE(d.view().review_continue_command.visible);
    d.tick2();
    EXPECT_TRUE(d.view().game_over.visible);
    EXPECT_EQ(d.model->stage(), RoundStage::GameOver);
    d.tick1(39);
    EXPECT_TRUE(d.view().game_over.visible);
    EXPECT_FALSE(d.view().review_continue_command.visible);
    d.tick1();
    EXPECT_FALSE(d.view().game_over.visible);
    EXPECT_TRUE(d.view().review_continue_command.visible);
    EXPECT_EQ(d.view().review_continue_command.caption, "Show Scores Summary");
    EXPECT_TRUE(d.view().command_facts[5].visible);
    // The review after the banner widens the clue labels by 10.
    EXPECT_EQ(d.view().review.entries[0].clue.rect.width, 133);
}

TEST(TimerSteps, RewardGrowsFourTicksHoldsTwentyAndBlocksLaterSteps) {
    LastRound d(true);
    EXPECT_TRUE(d.view().reward.visible);
    EXPECT_EQ(d.view().reward.text, "!!!   CORRECT   !!!");
    const double top = d.view().reward.rect.top;
    EXPECT_EQ(top, 154); // 0.3 x 515 = 154.5, half to even
    EXPECT_EQ(d.view().reward.rect.left, 585);
    std::vector<double> sizes = {d.view().reward.font.size};
    for (int i = 0; i < 4; ++i) {
        d.tick1();
        sizes.push_back(d.view().reward.font.size);
    }
    // Each of the four ticks multiplies the size by 1.5, from 10 up to 50.625.
    EXPECT_EQ(sizes, (std::vector<double>{10, 15, 22.5, 33.75, 50.625}));
    d.tick1(6); // held 6 of its 20 ticks
    d.model->click_zany_continue();
    d.tick2();
    ASSERT_TRUE(d.view().game_over.visible);
    // The label's hold and the banner share effect_ticks. Game Over sets it back to 0, so the 6
    // ticks already held are lost and the hold starts over.
    EXPECT_EQ(d.values().effect_ticks, 0);
    d.tick1(19);
    EXPECT_TRUE(d.view().reward.visible);
    d.tick1(); // the hold ends at 20 and the banner counts on from there
    EXPECT_FALSE(d.view().reward.visible);
    EXPECT_EQ(d.view().reward.font.size, 10);
    EXPECT_EQ(d.view().reward.rect.top, top);
    // One tick has counted twice: it ended the hold at 20, and the banner step, blocked until
    // then, added one more. From 21, 18 ticks reach 39 and the next ends the banner at 40.
    EXPECT_EQ(d.values().effect_ticks, 21);
    d.tick1(18);
    EXPECT_TRUE(d.view().game_over.visible);
    d.tick1();
    EXPECT_FALSE(d.view().game_over.visible);
}

TEST(TimerSteps, RewardAloneHidesOnTheTwentyFourthTick) {
    LastRound d(true);
    // Growing takes 4 ticks and holding 20, which makes 24 when nothing resets the count in
    // between.
    d.tick1(23);
    EXPECT_TRUE(d.view().reward.visible);
    d.tick1();
    EXPECT_FALSE(d.view().reward.visible);
}

TEST(TimerSteps, TimeBonusUsesTheMonotonicClockAcrossMidnight) {
    GameDriver d(ScreenId::ThreeObject, 1, 1);
    d.clock.seconds = 86399.0; // one second to midnight
    d.open();
    d.clock.advance(7.5);
    // Midnight sets the time of day back by 86400 s. A bonus worked out from it would see a large
    // negative time; the expected 3 x (15 - 7.5) = 22.5, rounded to 22, needs the true 7.5 s.
    d.clock.seconds -= 86400.0;
    d.tick2();
    EXPECT_EQ(d.values().time_bonus, 22);
    EXPECT_EQ(d.view().time_status_bonus.text, "Time Bonus 22");
    d.mismatch();
    d.tick2();
    EXPECT_EQ(d.view().time_status_bonus.text, "Time Bonus 0");
}

} // namespace
} // namespace tallaroo::testing
