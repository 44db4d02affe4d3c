/*
 * Drives the naming step of clue-pair rounds, levels 6 and 7, where two matching cards earn their
 * points only once their state has been named. The tests click both cards of a slot through
 * GameDriver and then press one of three name buttons. A right name leaves the pair waiting on the
 * board until ten ticks of the first timer or the next pick clears it, and the round closes some
 * ticks after the last pair has gone.
 */
#include "GameTestSupport.h"

namespace tallaroo::testing {
namespace {

std::vector<std::string> captions(const GameDriver& d) {
    std::vector<std::string> result;
    for (const auto& button : d.view().correct_choice) {
        result.push_back(button.caption);
    }
    return result;
}

// Takes three slots in a row in the order of the buttons, so the result compares directly with
// captions(). first_slot + 2 must not pass the last slot, which leaves 1 or 4 as the groups used
// here.
std::vector<std::string> slot_names(const GameDriver& d, int first_slot) {
    std::vector<std::string> result;
    for (int s = first_slot; s < first_slot + 3; ++s) {
        result.push_back(d.state.state_name[d.model->dealt().dealt_state[s]]);
    }
    return result;
}

TEST(NameSelection, ThreeObjectOffersTheRoundsStatesInSlotOrderBesideTheSecondPick) {
    for (int slot = 1; slot <= 3; ++slot) {
        GameDriver d(ScreenId::ThreeObject, 6, 1);
        d.open();
        // Card B goes first, so card A is the second pick and its frame is the one the buttons are
        // measured from below.
        d.click(d.card_b(slot));
        d.click(d.card_a(slot));
        EXPECT_EQ(captions(d), slot_names(d, 1));
        EXPECT_EQ(d.view().instruction_label.text, "Now click on correct choice.");
        EXPECT_TRUE(d.view().instruction_label.visible);
        const Rect frame = d.card(d.card_a(slot)).selection_frame.rect;
        // Distances of the button tops above the frame's bottom edge: the first button is highest
        // and the others follow 30 lower each time.
        const double rise[] = {100, 70, 40};
        for (int b = 0; b < 3; ++b) {
            const ButtonView& button = d.view().correct_choice[b];
            EXPECT_TRUE(button.visible);
            EXPECT_EQ(button.rect.left, frame.left + 14);
            EXPECT_EQ(button.rect.top, frame.bottom() - rise[b]);
            EXPECT_EQ(button.rect.width, 152);
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_FALSE(d.card(i).clickable);
        }
        // The pictures are set but stay hidden until the name is chosen.
        EXPECT_FALSE(d.card(d.card_a(slot)).image.visible);
        EXPECT_FALSE(d.card(d.card_b(slot)).image.file.empty());
    }
}

TEST(NameSelection, SixObjectOffersTheGroupOfThePairsSlot) {
    // One slot from each group: slot 2 offers slots 1 to 3, slot 5 offers slots 4 to 6.
    for (int slot : {2, 5}) {
        GameDriver d(ScreenId::SixObject, 7, 1);
        d.open();
        d.click(d.card_a(slot));
        d.click(d.card_b(slot));
        const int first = slot <= 3 ? 1 : 4;
        EXPECT_EQ(captions(d), slot_names(d, first));
        EXPECT_EQ(d.values().name_group, slot <= 3 ? 1 : 2);
        d.choose_name(slot);
        EXPECT_EQ(d.values().pairs_matched, 1);
    }
}

TEST(NameSelection, WrongNameCostsAStepAndDisablesItsButton) {
    for (ScreenId screen : {ScreenId::ThreeObject, ScreenId::SixObject}) {
        const bool three = screen == ScreenId::ThreeObject;
        GameDriver d(screen, three ? 6 : 7, 1);
        d.open();
        d.click(d.card_a(1));
        d.click(d.card_b(1));
        // Drops the sounds of the two picks, so that the comparison below sees only the one from
        // the wrong name.
        d.sound.played.clear();
        const int wrong = d.wrong_name_button(1);
        d.model->click_name_button(wrong);
        // The pair has earned nothing yet, so one wrong name gives 33 * (0 - 1) = -33. The right
        // name further down adds the step back and brings the score to 0.
        EXPECT_EQ(d.values().round_score, three ? -33 : -16);
        EXPECT_EQ(d.values().wrong_tries, 1);
        EXPECT_FALSE(d.view().correct_choice[wrong].enabled);
        EXPECT_TRUE(d.view().correct_choice[wrong].visible);
        EXPECT_EQ(d.view().instruction_label.text, "Oops! Wrong answer! Try again.");
        EXPECT_TRUE(d.view().instruction_label.visible);
        EXPECT_EQ(d.sound.played, std::vector<std::string>{"M_Error.wav"});
        // The beep is expected on the three-object screen only.
        EXPECT_EQ(d.view().beep, three);
        d.model->click_name_button(wrong); // disabled: nothing
        EXPECT_EQ(d.values().wrong_tries, 1);
        EXPECT_TRUE(d.view().instruction_label.visible);

        d.choose_name(1);
        EXPECT_FALSE(d.view().instruction_label.visible);
        EXPECT_FALSE(d.view().beep);
        EXPECT_EQ(d.values().round_score, 0);
        for (const auto& button : d.view().correct_choice) {
            EXPECT_FALSE(button.visible);
            EXPECT_TRUE(button.enabled);
        }
        EXPECT_TRUE(d.values().name_chosen_pending);
        const std::string name = d.state.state_name[d.model->dealt().dealt_state[1]];
        for (int index : {d.card_a(1), d.card_b(1)}) {
            EXPECT_TRUE(d.card(index).image.visible);
            EXPECT_EQ(d.card(index).capsule_title.text, name);
            EXPECT_EQ(d.card(index).capsule_title.align, TextAlign::Centre);
            EXPECT_TRUE(d.card(index).clickable);
        }
    }
}

TEST(NameSelection, NamedPairClearsAfterTenTicksOrAtTheNextPick) {
    {
        GameDriver d(ScreenId::ThreeObject, 6, 1);
        d.open();
        d.match(1);
        // match() has already chosen the name, so the ticks count from there: nine leave the pair
        // standing and the tenth removes it.
        d.tick1(9);
        EXPECT_EQ(d.card(d.card_a(1)).look, CardLook::Right);
        d.tick1();
        EXPECT_EQ(d.card(d.card_a(1)).look, CardLook::Removed);
        EXPECT_EQ(d.values().names_chosen, 1);
        EXPECT_FALSE(d.values().name_chosen_pending);
        for (const auto& button : d.view().correct_choice) {
            // Clearing by the timer gives the buttons a back colour; clearing by the next pick, in
            // the block below, does not.
            EXPECT_TRUE(button.has_back_colour);
            EXPECT_EQ(button.back, colours::light_cyan);
        }
    }
    {
        GameDriver d(ScreenId::SixObject, 7, 1);
        d.open();
        d.match(1);
        d.click(d.card_a(1)); // a named card: nothing happens
        EXPECT_EQ(d.values().names_chosen, 0);
        d.click(d.card_a(2));
        EXPECT_EQ(d.values().names_chosen, 1);
        EXPECT_EQ(d.card(d.card_a(1)).look, CardLook::Removed);
        EXPECT_EQ(d.card(d.card_a(2)).look, CardLook::Picked);
        EXPECT_FALSE(d.view().correct_choice[0].has_back_colour);
    }
}

TEST(NameSelection, LastNameClosesTheRoundTenTicksAfterItsPairClears) {
    GameDriver d(ScreenId::ThreeObject, 6, 1);
    d.open();
    d.match(1);
    d.match(2); // the first named pair clears at this pick
    d.match(3);
    // The third pair is named but still waits on the board, and names_chosen only counts pairs
    // that have been cleared.
    EXPECT_EQ(d.values().names_chosen, 2);
    d.tick1(10);
    EXPECT_EQ(d.values().names_chosen, 3);
    EXPECT_EQ(d.values().pairs_matched, 3);
    EXPECT_EQ(d.model->stage(), RoundStage::Settling);
    // After the tick that cleared the pair, eight more leave the round settling and the ninth
    // brings the banner.
    d.tick1(8);
    EXPECT_EQ(d.model->stage(), RoundStage::Settling);
    d.tick1();
    EXPECT_EQ(d.model->stage(), RoundStage::Banner);
    // With no wrong try the score becomes 100 plus the bonus, in place of the 3 * 33 = 99 from the
    // steps.
    EXPECT_EQ(d.values().round_score, 100 + d.values().time_bonus);
    EXPECT_TRUE(d.view().one_hundred_percent.visible);
}

TEST(NameSelection, NoPictureShowsAfterSetUpInModeFive) {
    for (ScreenId screen : {ScreenId::ThreeObject, ScreenId::SixObject}) {
        GameDriver d(screen, screen == ScreenId::ThreeObject ? 6 : 7, 0);
        d.open();
        for (int i = 0; i < 2 * d.n(); ++i) {
            EXPECT_FALSE(d.card(i).image.visible);
            EXPECT_EQ(d.card(i).kind, CardKind::Text);
        }
    }
}

} // namespace
} // namespace tallaroo::testing
