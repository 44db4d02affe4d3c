/*
 * Plays rounds through GameDriver clicks and checks how picks, judged pairs and the score move
 * together. A first click picks a card, a second one judges the pair, and the judged cards keep
 * their result until the next pick clears them: right pairs leave the board, wrong ones return to
 * idle. Slots are numbered from 1 and name the two cards that belong together, while card indexes
 * run from 0 over the whole board. A driver has to open its round before cards are looked up or
 * clicked.
 */
#include "GameTestSupport.h"

namespace tallaroo::testing {
namespace {

std::vector<bool> clickable_cards(const GameDriver& d) {
    std::vector<bool> result;
    for (int i = 0; i < 2 * d.n(); ++i) {
        result.push_back(d.card(i).clickable);
    }
    return result;
}

std::vector<CardLook> looks(const GameDriver& d) {
    std::vector<CardLook> result;
    for (int i = 0; i < 2 * d.n(); ++i) {
        result.push_back(d.card(i).look);
    }
    return result;
}

// The parameter is the level. The leading :: is needed because this code is itself inside a
// namespace called testing, which would otherwise be found before the one of GoogleTest.
class CardMatching : public ::testing::TestWithParam<int> {};

TEST_P(CardMatching, FirstPickLocksTheSameKindAndAWithdrawalUnlocksIt) {
    const int level = GetParam();
    GameDriver d(level <= 3 ? ScreenId::ThreeObject : ScreenId::SixObject, level, 1);
    d.open();
    const int picture = d.card_a(1);
    d.click(picture);
    EXPECT_EQ(d.card(picture).look, CardLook::Picked);
    EXPECT_TRUE(d.card(picture).selection_frame.visible);
    EXPECT_EQ(d.card(picture).selection_frame.line, colours::blue);
    EXPECT_EQ(d.card(picture).selection_frame.line_width, 6);
    for (int s = 1; s <= d.n(); ++s) {
        // The picked card has to stay clickable, or the pick could not be withdrawn; the other
        // picture cards are locked because two pictures cannot form a pair.
        EXPECT_EQ(d.card(d.card_a(s)).clickable, s == 1) << "picture card of slot " << s;
        EXPECT_TRUE(d.card(d.card_b(s)).clickable) << "text card of slot " << s;
    }
    d.click(d.card_a(2)); // a locked picture card ignores the click
    EXPECT_EQ(d.card(d.card_a(2)).look, CardLook::Idle);
    EXPECT_EQ(d.values().pick_count, 1);

    d.click(picture); // withdraws the pick
    EXPECT_EQ(d.card(picture).look, CardLook::Idle);
    EXPECT_FALSE(d.card(picture).selection_frame.visible);
    EXPECT_EQ(d.values().pick_count, 0);
    EXPECT_EQ(clickable_cards(d), std::vector<bool>(2 * d.n(), true));
}

// These runs belong to the suite PictureModes/CardMatching, so the plain tests below can carry the
// name CardMatching without using the parameter fixture.
INSTANTIATE_TEST_SUITE_P(PictureModes, CardMatching, ::testing::Values(1, 2, 3, 4, 5));

TEST(CardMatching, ClueCardsPairInEitherOrderInModeFive) {
    GameDriver d(ScreenId::ThreeObject, 6, 1);
    d.open();
    d.click(d.card_b(1));
    // Both cards of a slot are clues at this level, so a pick locks nothing: all 2 * 3 cards stay
    // open, and two cards from card_b may be judged against each other.
    EXPECT_EQ(clickable_cards(d), std::vector<bool>(6, true));
    d.click(d.card_b(2));
    EXPECT_EQ(d.card(d.card_b(1)).look, CardLook::Wrong);
    EXPECT_EQ(d.card(d.card_b(2)).look, CardLook::Wrong);
    EXPECT_EQ(d.values().wrong_tries, 1);
    EXPECT_EQ(d.values().round_score, -33);
}

TEST(CardMatching, ClickOnAJudgedPairWithNoPickWaitingChangesNothing) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right pair" : "wrong pair");
        GameDriver d(ScreenId::ThreeObject, 2, 1);
        d.open();
        const int first = right ? d.card_a(1) : d.card_a(2);
        const int second = right ? d.card_b(1) : d.card_b(3);
        d.click(first);
        d.click(second);
        const auto before_looks = looks(d);
        const auto before_clickable = clickable_cards(d);
        // Has to be a copy, since the comparison below needs the values as they were before the
        // extra clicks.
        const GameValues before = d.values();
        d.click(first);
        d.click(second);
        EXPECT_EQ(looks(d), before_looks);
        EXPECT_EQ(clickable_cards(d), before_clickable);
        EXPECT_EQ(d.values().round_score, before.round_score);
        EXPECT_EQ(d.values().wrong_tries, before.wrong_tries);
        EXPECT_EQ(d.values().pick_count, 0);
    }
}

// The clearing happens at the start of the next pick, within the same click, and that click still
// counts as a pick. So card A of slot 2 first removes pair 1 and is then picked itself, and card A
// of slot 3 later frees the wrong pair 2 and 3 in the same way.
TEST(CardMatching, NextPickClearsJudgedPairsFirst) {
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.open();
    d.match(1);
    EXPECT_EQ(d.card(d.card_b(1)).capsule_title.text,
              d.state.state_name[d.model->dealt().dealt_state[1]]);
    d.click(d.card_a(2)); // clears the right pair: it leaves the board
    for (int index : {d.card_a(1), d.card_b(1)}) {
        EXPECT_EQ(d.card(index).look, CardLook::Removed);
        EXPECT_FALSE(d.card(index).capsule_title.visible);
        EXPECT_FALSE(d.card(index).image.visible);
        EXPECT_FALSE(d.card(index).card_border_shape.visible);
        EXPECT_EQ(d.card(index).capsule_title.text, "");
    }
    EXPECT_EQ(d.card(d.card_a(2)).look, CardLook::Picked);
    d.click(d.card_b(3)); // wrong pair
    EXPECT_EQ(d.card(d.card_a(2)).look, CardLook::Wrong);
    EXPECT_EQ(d.card(d.card_a(2)).selection_frame.line, colours::red);
    d.click(d.card_a(3)); // clears the wrong pair back to idle
    EXPECT_EQ(d.card(d.card_a(2)).look, CardLook::Idle);
    EXPECT_TRUE(d.card(d.card_a(2)).capsule_title.visible);
    EXPECT_EQ(d.card(d.card_b(3)).look, CardLook::Idle);
    EXPECT_EQ(d.card(d.card_a(3)).look, CardLook::Picked);
}

// The two blocks cover the two screens, whose title fonts differ: size 12 with three objects, size
// 10 with six. The image must lie above the title in z order, as both are visible on a matched
// card.
TEST(CardMatching, RightPairShowsNameAndPictureOnBothCards) {
    {
        GameDriver d(ScreenId::ThreeObject, 2, 1);
        d.open();
        d.click(d.card_b(1)); // the clue first: the picture card still lends its size
        d.click(d.card_a(1));
        const std::string name = d.state.state_name[d.model->dealt().dealt_state[1]];
        for (int index : {d.card_a(1), d.card_b(1)}) {
            const CardView& card = d.card(index);
            EXPECT_EQ(card.look, CardLook::Right);
            EXPECT_EQ(card.capsule_title.text, name);
            EXPECT_EQ(card.capsule_title.align, TextAlign::Centre);
            EXPECT_EQ(card.capsule_title.font.size, 12);
            EXPECT_TRUE(card.image.visible);
            EXPECT_GT(card.image.z, card.capsule_title.z);
        }
        EXPECT_FALSE(d.view().instruction_label.visible);
        EXPECT_EQ(d.sound.played.size(), 1u);
    }
    {
        GameDriver d(ScreenId::SixObject, 4, 1);
        d.open();
        d.match(2);
        const CardView& clue = d.card(d.card_b(2));
        EXPECT_EQ(clue.capsule_title.font, (Font{"Arial", 10, true, false}));
        EXPECT_EQ(clue.capsule_title.rect.width, 123);
        EXPECT_EQ(clue.capsule_title.rect.height, 22);
        EXPECT_EQ(clue.capsule_title.rect.left, clue.capsule_title_background.rect.left);
        // The clue card has no picture of its own, so it takes over the file of its partner.
        EXPECT_EQ(clue.image.file, d.card(d.card_a(2)).image.file);
        EXPECT_TRUE(clue.image.stretch);
    }
}

TEST(CardMatching, SoundsFollowTheSwitchAndSoundOffDrawsNoPraise) {
    for (bool sound_on : {true, false}) {
        GameDriver d(ScreenId::ThreeObject, 2, 1);
        d.state.sound_on = sound_on;
        d.open();
        // Opening the round has already drawn for the dealing, so the count is taken after it. The
        // right pair then adds one draw for its praise sound; the error sound is fixed and adds
        // none.
        const int draws = d.random.draws_taken;
        d.match(1);
        d.mismatch();
        if (sound_on) {
            ASSERT_EQ(d.sound.played.size(), 2u);
            EXPECT_NE(d.sound.played[0], "M_Error.wav");
            EXPECT_EQ(d.sound.played[1], "M_Error.wav");
            EXPECT_EQ(d.random.draws_taken, draws + 1);
        } else {
            EXPECT_TRUE(d.sound.played.empty());
            EXPECT_EQ(d.random.draws_taken, draws);
        }
    }
}

} // namespace
} // namespace tallaroo::testing
