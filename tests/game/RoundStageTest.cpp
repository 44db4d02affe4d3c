/*
 * Walks a round through its stages and checks, for each event, the stage before it, the stage
 * after it and the screen the event asks for. The small step functions build on one another, each
 * replaying the way from an opened round to a deeper stage. The table pairs such a way in with one
 * event, and the loop at the end runs every row on a driver of its own. Tick limits are tested
 * from both sides: 9 and 10, 19 and 20, 39 and 40.
 */
#include "GameTestSupport.h"
#include "support/TempFolder.h"

#include <functional>

namespace tallaroo::testing {
namespace {

using Step = std::function<void(GameDriver&)>;

// Ways into the stages, each from a freshly opened round.
void right_pair_waiting_for_name(GameDriver& d) {
    // In game mode 5 a right pair is not finished by its two clicks: the round waits in Naming
    // until the name is chosen too.
    d.click(d.card_a(1));
    d.click(d.card_b(1));
}
void all_pairs_right(GameDriver& d) {
    // Three pairs or six, depending on the screen. At level 2 the last one moves the round to
    // Settling, whereas at level 6 it stays in Playing until the pair is cleared ten ticks later.
    for (int s = 1; s <= d.n(); ++s) {
        d.match(s);
    }
}
void all_pairs_after_a_wrong_try(GameDriver& d) {
    // One wrong try is enough to rule out the perfect-round banner, and it must be made while
    // pairs are still open.
    d.mismatch();
    all_pairs_right(d);
}
void banner(GameDriver& d) {
    all_pairs_right(d);
    d.tick1(10);
}
void zany_asked(GameDriver& d) {
    all_pairs_after_a_wrong_try(d);
    // The same ten ticks as in banner, but after a wrong try they lead straight to ZanyAsked.
    d.tick1(10);
}
// A wrong answer: no reward label holds up the later steps of Timer1.
void zany_answered(GameDriver& d) {
    zany_asked(d);
    d.answer_zany(false);
}
void review_due(GameDriver& d) {
    zany_answered(d);
    // Continue is ignored until the question has been answered, so this step has to follow
    // zany_answered.
    d.model->click_zany_continue();
}
void game_over(GameDriver& d) {
    review_due(d);
    // One Timer2 tick is enough to leave ReviewDue. On the last round it puts up the Game Over
    // banner first, on the others it goes directly to Reviewed.
    d.tick2();
}
void reviewed(GameDriver& d) {
    review_due(d);
    d.tick2();
    d.tick1(40); // the Game Over banner of a last round, if any
}
void finished(GameDriver& d) {
    reviewed(d);
    d.model->click_review_continue();
}

// The round's stage after each event that moves it, and after events it ignores there.
TEST(RoundStage, TransitionTable) {
    TempFolder folder; // the last round's record is written to the working folder
    enum class Game { Level2, Level6, LastRound };
    // Each row is one experiment: open the game, follow reach, expect from, run act, then expect
    // to and next. Where from and to are equal, the row shows that the event is ignored or does
    // not yet suffice.
    const struct {
        const char* event;
        Game game;
        Step reach;
        RoundStage from;
        // Events that return no screen use the comma operator to run first and then yield
        // ScreenId::None, so that all rows share one signature.
        std::function<ScreenId(GameDriver&)> act;
        RoundStage to;
        // None means staying on the current screen; in this table ScoreSummary comes only from the
        // last round.
        ScreenId next;
    } table[] = {
        {"a wrong pair", Game::Level2, nullptr, RoundStage::Playing,
         [](GameDriver& d) { return d.mismatch(), ScreenId::None; }, RoundStage::Playing,
         ScreenId::None},
        {"a right pair, not the last", Game::Level2, nullptr, RoundStage::Playing,
         [](GameDriver& d) { return d.match(1), ScreenId::None; }, RoundStage::Playing,
         ScreenId::None},
        {"the last right pair", Game::Level2, [](GameDriver& d) { d.match(1), d.match(2); },
         RoundStage::Playing, [](GameDriver& d) { return d.match(3), ScreenId::None; },
         RoundStage::Settling, ScreenId::None},
        {"a right pair in game mode 5", Game::Level6, nullptr, RoundStage::Playing,
         [](GameDriver& d) { return right_pair_waiting_for_name(d), ScreenId::None; },
         RoundStage::Naming, ScreenId::None},
        {"a wrong name", Game::Level6, right_pair_waiting_for_name, RoundStage::Naming,
         [](GameDriver& d) {
             d.model->click_name_button(d.wrong_name_button(1));
             return ScreenId::None;
         },
         RoundStage::Naming, ScreenId::None},
        {"a card click while a name is due", Game::Level6, right_pair_waiting_for_name,
         RoundStage::Naming, [](GameDriver& d) { return d.click(d.card_a(2)), ScreenId::None; },
         RoundStage::Naming, ScreenId::None},
        {"the right name", Game::Level6, right_pair_waiting_for_name, RoundStage::Naming,
         [](GameDriver& d) { return d.choose_name(1), ScreenId::None; }, RoundStage::Playing,
         ScreenId::None},
        {"the last right name", Game::Level6, [](GameDriver& d) { d.match(1), d.match(2); },
         RoundStage::Playing, [](GameDriver& d) { return d.match(3), ScreenId::None; },
         RoundStage::Playing, ScreenId::None},
        {"10 ticks clear the last named pair", Game::Level6, all_pairs_right, RoundStage::Playing,
         [](GameDriver& d) { return d.tick1(10), ScreenId::None; }, RoundStage::Settling,
         ScreenId::None},
        {"9 ticks of settling", Game::Level2, all_pairs_right, RoundStage::Settling,
         [](GameDriver& d) { return d.tick1(9), ScreenId::None; }, RoundStage::Settling,
         ScreenId::None},
        {"the 10th tick, perfect round", Game::Level2, all_pairs_right, RoundStage::Settling,
         [](GameDriver& d) { return d.tick1(10), ScreenId::None; }, RoundStage::Banner,
         ScreenId::None},
        {"the 10th tick after a wrong try", Game::Level2, all_pairs_after_a_wrong_try,
         RoundStage::Settling, [](GameDriver& d) { return d.tick1(10), ScreenId::None; },
         RoundStage::ZanyAsked, ScreenId::None},
        {"19 ticks of the banner", Game::Level2, banner, RoundStage::Banner,
         [](GameDriver& d) { return d.tick1(19), d.tick2(5), ScreenId::None; }, RoundStage::Banner,
         ScreenId::None},
        {"the banner's 20th tick", Game::Level2, banner, RoundStage::Banner,
         [](GameDriver& d) { return d.tick1(20), ScreenId::None; }, RoundStage::ZanyAsked,
         ScreenId::None},
        {"ticks and Continue before the answer", Game::Level2, zany_asked, RoundStage::ZanyAsked,
         [](GameDriver& d) {
             // Fifty Timer1 ticks exceed each of the waits tested here, 10, 20 and 40, so neither
             // timer can close the question in place of an answer.
             return d.tick1(50), d.tick2(5), d.model->click_zany_continue(), ScreenId::None;
         },
         RoundStage::ZanyAsked, ScreenId::None},
        {"the zany answer", Game::Level2, zany_asked, RoundStage::ZanyAsked,
         [](GameDriver& d) { return d.answer_zany(false), ScreenId::None; },
         RoundStage::ZanyAnswered, ScreenId::None},
        {"ticks after the answer", Game::Level2, zany_answered, RoundStage::ZanyAnswered,
         [](GameDriver& d) { return d.tick1(50), d.tick2(5), ScreenId::None; },
         RoundStage::ZanyAnswered, ScreenId::None},
        {"Continue", Game::Level2, zany_answered, RoundStage::ZanyAnswered,
         [](GameDriver& d) { return d.model->click_zany_continue(), ScreenId::None; },
         RoundStage::ReviewDue, ScreenId::None},
        {"Timer1 before the review", Game::Level2, review_due, RoundStage::ReviewDue,
         [](GameDriver& d) { return d.tick1(50), ScreenId::None; }, RoundStage::ReviewDue,
         ScreenId::None},
        {"Timer2, not the last round", Game::Level2, review_due, RoundStage::ReviewDue,
         [](GameDriver& d) { return d.tick2(), ScreenId::None; }, RoundStage::Reviewed,
         ScreenId::None},
        {"Timer2, the last round", Game::LastRound, review_due, RoundStage::ReviewDue,
         [](GameDriver& d) { return d.tick2(), ScreenId::None; }, RoundStage::GameOver,
         ScreenId::None},
        {"39 ticks of Game Over", Game::LastRound, game_over, RoundStage::GameOver,
         [](GameDriver& d) { return d.tick1(39), d.tick2(5), ScreenId::None; },
         RoundStage::GameOver, ScreenId::None},
        {"the 40th tick of Game Over", Game::LastRound, game_over, RoundStage::GameOver,
         [](GameDriver& d) { return d.tick1(40), ScreenId::None; }, RoundStage::Reviewed,
         ScreenId::None},
        {"the next round before the review", Game::Level2, review_due, RoundStage::ReviewDue,
         [](GameDriver& d) { return d.model->click_review_continue(); }, RoundStage::Finished,
         ScreenId::ThreeObject},
        {"no way on before the last review", Game::LastRound, review_due, RoundStage::ReviewDue,
         [](GameDriver& d) { return d.model->click_review_continue(); }, RoundStage::ReviewDue,
         ScreenId::None},
        {"the next round", Game::Level2, reviewed, RoundStage::Reviewed,
         [](GameDriver& d) { return d.model->click_review_continue(); }, RoundStage::Finished,
         ScreenId::ThreeObject},
        {"the score summary", Game::LastRound, reviewed, RoundStage::Reviewed,
         [](GameDriver& d) { return d.model->click_review_continue(); }, RoundStage::Finished,
         ScreenId::ScoreSummary},
        {"a second click on the way on", Game::Level2, finished, RoundStage::Finished,
         [](GameDriver& d) { return d.model->click_review_continue(); }, RoundStage::Finished,
         ScreenId::None},
        {"the screen opened again", Game::Level2, finished, RoundStage::Finished,
         [](GameDriver& d) { return d.open(), ScreenId::None; }, RoundStage::Playing,
         ScreenId::None},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.event);
        // Level 2 and Level6 play subject 1 on the three-object screen. LastRound takes level 4
        // with subject 4 on the six-object screen, where one round uses up the subject, so the
        // first round is already the last.
        GameDriver d(row.game == Game::LastRound ? ScreenId::SixObject : ScreenId::ThreeObject,
                     row.game == Game::Level6 ? 6 : (row.game == Game::Level2 ? 2 : 4),
                     row.game == Game::LastRound ? 4 : 1);
        d.open();
        // Rows that start right after open() have an empty reach, which tests false; calling it
        // would throw.
        if (row.reach) {
            row.reach(d);
        }
        // A failing ASSERT leaves the whole test, later rows included, since a round in the wrong
        // stage would make the next checks meaningless.
        ASSERT_EQ(d.model->stage(), row.from);
        EXPECT_EQ(row.act(d), row.next);
        EXPECT_EQ(d.model->stage(), row.to);
        // The view reports the stage too, and must agree with the model after the event.
        EXPECT_EQ(d.view().stage, row.to);
    }
}

} // namespace
} // namespace tallaroo::testing
