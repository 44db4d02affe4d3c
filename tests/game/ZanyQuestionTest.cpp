/*
 * Checks the closing question of a round: how its three answer cards are laid out, what a right or
 * wrong click changes in the view, score and sounds, and what happens with sound off. The tests
 * drive a GameDriver through a whole round first, because the question appears only at its close,
 * and then read the view and model behind it. Dealt slots 1 to 3 appear on cards 4 to 6, so the
 * code converts between slot and card by adding or subtracting 3.
 */
#include "GameTestSupport.h"
#include "content/EssayReader.h"

namespace tallaroo::testing {
namespace {

// Plays a round with one wrong try so that the question comes straight at the close.
void play_to_question(GameDriver& d) {
    d.open();
    d.mismatch();
    for (int s = 1; s <= d.n(); ++s) {
        d.match(s);
    }
    // A fatal assertion returns from this helper alone; the calling test carries on after it.
    ASSERT_GT(d.ticks_until_zany(), 0);
}

// One visible part is enough to count as shown, so expecting false demands that all three parts
// are hidden.
bool card_shown(const CardView& card) {
    return card.capsule_title.visible || card.image.visible || card.card_border_shape.visible;
}

TEST(ZanyQuestion, CardsShowTheFirstThreeSlots) {
    for (ScreenId screen : {ScreenId::ThreeObject, ScreenId::SixObject}) {
        const bool three = screen == ScreenId::ThreeObject;
        GameDriver d(screen, three ? 3 : 5, 1);
        play_to_question(d);
        const double lefts[] = {54, 234, 414};
        for (int k = 1; k <= 3; ++k) {
            const CardView& card = d.card(k + 3);
            const int t = d.model->dealt().dealt_state[k];
            EXPECT_EQ(card.card_border_shape.rect,
                      (Rect{lefts[k - 1], 190, 131, three ? 142.0 : 140.0}));
            EXPECT_EQ(card.capsule_title.text, d.state.state_name[t]);
            EXPECT_EQ(card.capsule_title.font, (Font{"Arial", 10, true, false}));
            EXPECT_EQ(card.image.file, small_picture_name(t));
            EXPECT_EQ(card.image.rect.top, 216);
            // Pictures are stretched on the six-object screen only, where the frame is also 2
            // lower: 140 against 142.
            EXPECT_EQ(card.image.stretch, !three);
            EXPECT_TRUE(card.clickable);
            EXPECT_TRUE(card_shown(card));
            EXPECT_LT(card.capsule_title_background.z, card.capsule_title.z);
        }
        EXPECT_EQ(d.view().zany_q.text,
                  d.state.zany_question[d.model->dealt().zany_state][d.model->dealt().zany_pick]);
        for (int i = 0; i < 12; ++i) {
            if (i < 4 || i > 6) {
                EXPECT_FALSE(card_shown(d.card(i))) << i;
            }
        }
    }
}

TEST(ZanyQuestion, RightAndWrongAnswersForEveryCard) {
    for (int zany_slot = 1; zany_slot <= 3; ++zany_slot) {
        for (int clicked = 4; clicked <= 6; ++clicked) {
            SCOPED_TRACE("question on slot " + std::to_string(zany_slot) + ", click " +
                         std::to_string(clicked));
            std::uint64_t seed = 1;
            std::unique_ptr<GameDriver> d;
            // Replays fresh rounds with seeds 1, 2, 3 and so on until the question falls on the
            // wanted slot. The random source has to be replaced before the round is played, or the
            // deal would not follow the seed.
            do {
                d = std::make_unique<GameDriver>(ScreenId::ThreeObject, 2, 1);
                d->random = ScriptedRandom({}, seed++);
                play_to_question(*d);
            } while (d->zany_slot() != zany_slot);
            // Drops the round's own sounds, so that the checks below see only what the answer
            // plays.
            d->sound.played.clear();
            const int before = d->values().round_score;
            const std::string right_name =
                d->state.state_name[d->model->dealt().dealt_state[zany_slot]];
            d->click(clicked);

            const GameView& view = d->view();
            EXPECT_TRUE(view.zany_e.visible);
            EXPECT_TRUE(view.zany_continue_command.visible);
            EXPECT_EQ(view.zany_continue_command.caption, "Continue");
            EXPECT_TRUE(view.correct_circle_shape.visible);
            const bool right = clicked - 3 == zany_slot;
            // A right answer is redrawn on card 4 whichever card was clicked, while after a wrong
            // one the answer stays in place. With the question on slot 3, clicking 6 circles card
            // 4, but clicking 5 circles card 6.
            const int circled = right ? 4 : zany_slot + 3;
            const Rect circled_frame = view.cards[circled].card_border_shape.rect;
            EXPECT_EQ(view.correct_circle_shape.rect,
                      (Rect{circled_frame.left - 34, circled_frame.top - 40, 200, 224}));
            if (right) {
                EXPECT_EQ(view.cards[4].capsule_title.text, right_name);
                EXPECT_EQ(view.cards[4].image.file,
                          small_picture_name(d->model->dealt().dealt_state[zany_slot]));
                EXPECT_TRUE(card_shown(view.cards[4]));
                EXPECT_FALSE(card_shown(view.cards[5]));
                EXPECT_FALSE(card_shown(view.cards[6]));
                EXPECT_TRUE(view.reward.visible);
                EXPECT_EQ(view.reward.font.size, 10);
                EXPECT_EQ(d->values().round_score, before + 5);
                ASSERT_EQ(d->sound.played.size(), 1u);
                // Only the error sound is ruled out, since the test does not fix which sound a
                // right answer plays.
                EXPECT_NE(d->sound.played[0], "M_Error.wav");
                EXPECT_FALSE(view.big_red_x.visible);
            } else {
                const Rect frame = view.cards[clicked].card_border_shape.rect;
                EXPECT_TRUE(view.big_red_x.visible);
                EXPECT_EQ(view.big_red_x.rect, (Rect{frame.left - 4, frame.top - 4, 140, 154}));
                for (int j = 4; j <= 6; ++j) {
                    // The crossed and the circled card stay, and the third goes: slot 1 with click
                    // 5 leaves 4 and 5.
                    EXPECT_EQ(card_shown(view.cards[j]), j == clicked || j == circled) << j;
                }
                EXPECT_EQ(d->values().round_score, before);
                EXPECT_EQ(d->sound.played, std::vector<std::string>{"M_Error.wav"});
                EXPECT_FALSE(view.reward.visible);
            }
            for (int j = 4; j <= 6; ++j) {
                EXPECT_FALSE(view.cards[j].clickable);
            }
            const int after = d->values().round_score;
            // Card 4 is tried as well because a right answer now sits there; neither click may
            // score again.
            d->click(4);
            d->click(clicked);
            EXPECT_EQ(d->values().round_score, after);
        }
    }
}

TEST(ZanyQuestion, SoundOffPlaysNothingAndDrawsNothing) {
    for (bool right : {true, false}) {
        GameDriver d(ScreenId::SixObject, 4, 1);
        d.state.sound_on = false;
        play_to_question(d);
        // Counted after the round, so that the equality below covers the answer alone: with sound
        // off it must use up no random number.
        const int draws = d.random.draws_taken;
        d.answer_zany(right);
        EXPECT_TRUE(d.sound.played.empty());
        EXPECT_EQ(d.random.draws_taken, draws);
        EXPECT_EQ(d.view().correct_circle_shape.rect.top,
                  d.card(4 + (right ? 0 : d.zany_slot() - 1)).card_border_shape.rect.top - 32);
    }
}

} // namespace
} // namespace tallaroo::testing
