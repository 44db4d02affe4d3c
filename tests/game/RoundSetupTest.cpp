/*
 * Checks what opening a round puts on the screen: captions, scores, menu ticks, card positions and
 * fonts, and the order of reseeding and drawing. Most tests let a GameDriver build the state and
 * the model, call open() and compare its view with fixed values. The reseeding test builds a
 * GameModel itself, because it has to pass in its own random source.
 */
#include "GameTestSupport.h"

namespace tallaroo::testing {
namespace {

TEST(RoundSetup, WritesTheLevelSubjectAndStatusTexts) {
    GameDriver d(ScreenId::ThreeObject, 2, 0);
    d.state.switching_screens = true;
    d.state.game_mode = 1;
    d.state.sound_on = false;
    d.open();
    EXPECT_FALSE(d.state.switching_screens);
    EXPECT_EQ(d.state.subject_name, "All States");
    EXPECT_EQ(d.state.game_mode, 1);
    EXPECT_EQ(d.state.rounds_played, 1);
    EXPECT_EQ(d.view().window_caption, " Tallaroo           Level 2          All States");
    // The menu entry is one above the level number, level 2 being entry 3, while the subject index
    // is used as it stands.
    EXPECT_EQ(d.view().level_menu_checked, 3);
    EXPECT_EQ(d.view().subject_menu_checked, 0);
    EXPECT_FALSE(d.view().sound_on_checked);
    EXPECT_EQ(d.view().game_level_label.text, "Level 2");
    EXPECT_EQ(d.view().problem_number_label.text, "Round 1 of 17");
    EXPECT_TRUE(d.view().problem_number_label.visible);
    EXPECT_EQ(d.view().total_game_score_label.text, "Total Score 0");
    EXPECT_EQ(d.view().score_status_label.text, "Score ");
    EXPECT_FALSE(d.view().average_score_label.visible);
    EXPECT_EQ(d.view().instruction_label.text, "Match the clue to the picture using the mouse.");
    EXPECT_TRUE(d.view().instruction_label.visible);
    EXPECT_EQ(d.view().one_hundred_percent.rect.left, 60);
    EXPECT_EQ(d.view().one_hundred_percent.rect.top, 100);
    EXPECT_FALSE(d.view().review_continue_command.visible);
    EXPECT_EQ(d.view().review_continue_command.caption, "");
    EXPECT_FALSE(d.view().zany_continue_command.visible);
    d.open();
    EXPECT_EQ(d.view().problem_number_label.text, "Round 2 of 17");
    EXPECT_FALSE(d.view().instruction_label.visible);

    GameDriver six(ScreenId::SixObject, 7, 4);
    // Two opens again, but at level 7 the instruction is still up in the second round. Game mode 5
    // is not set in this test; it follows from the level passed in.
    six.open();
    six.open();
    EXPECT_TRUE(six.view().instruction_label.visible);
    EXPECT_EQ(six.view().instruction_label.text,
              "Match the pair of clues that describe each object.");
    EXPECT_EQ(six.state.game_mode, 5);
    // The last 26 characters are exactly the subject name, so the text in front is not compared. A
    // caption shorter than that would wrap the unsigned subtraction and make substr throw.
    EXPECT_EQ(six.view().window_caption.substr(six.view().window_caption.size() - 26),
              "Midwestern States Part One");
}

class OrderRecordingRandom : public RandomSource {
public:
    // Logged but not passed on to source, so the numbers drawn do not depend on the reseed value.
    void reseed(double) override { events += 'R'; }
    double next_uniform() override {
        events += 'D';
        return source.next_uniform();
    }
    std::string events;
    StdRandomSource source{5};
};

TEST(RoundSetup, ReseedsOnceBeforeTheFirstDraw) {
    GameState state = make_game_state();
    state.level_number = 5;
    state.subject_index = 3;
    FakeClock clock;
    OrderRecordingRandom random;
    FakeSoundPlayer sound;
    GameModel model(ScreenId::SixObject, state, clock, random, sound);
    model.open_round();
    ASSERT_FALSE(random.events.empty());
    EXPECT_EQ(random.events[0], 'R');
    // The search starts at index 1, past the expected R, so a second reseed anywhere in the
    // opening fails.
    EXPECT_EQ(random.events.find('R', 1), std::string::npos);
}

TEST(RoundSetup, BoardGeometryOfBothScreens) {
    GameDriver ez(ScreenId::ThreeObject, 2, 1);
    ez.open();
    const double ez_left[] = {66, 304, 542};
    const double ez_top[] = {40, 266};
    // Cards are numbered row by row: card 4 has column 4 % 3 = 1 and row 4 / 3 = 1, hence l = 304
    // and t = 266.
    for (int i = 0; i < 6; ++i) {
        const double l = ez_left[i % 3];
        const double t = ez_top[i / 3];
        const CardView& card = ez.card(i);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ(card.selection_frame.rect, (Rect{l + 4, t + 4, 177, 197}));
        EXPECT_EQ(card.card_border_shape.rect, (Rect{l + 9, t + 9, 166, 186}));
        EXPECT_EQ(card.card_border_shape.line, colours::olive);
        EXPECT_EQ(card.card_border_shape.line_width, 5);
        EXPECT_FALSE(card.selection_frame.visible);
        EXPECT_TRUE(card.clickable);
        EXPECT_EQ(card.capsule_title_background.visible, card.kind == CardKind::Text);
        if (card.kind == CardKind::Picture) {
            // The title strip runs from t + 10 over a height of 33 to t + 43, exactly where the
            // image begins.
            EXPECT_EQ(card.capsule_title.rect, (Rect{l + 11, t + 10, 161, 33}));
            EXPECT_EQ(card.image.rect.left, l + 11);
            EXPECT_EQ(card.image.rect.top, t + 43);
            EXPECT_TRUE(card.image.visible);
        } else {
            EXPECT_EQ(card.capsule_title.rect, (Rect{l + 13, t + 10, 158, 182}));
            EXPECT_GT(card.capsule_title.z, card.capsule_title_background.z);
        }
    }
    GameDriver tz(ScreenId::SixObject, 5, 1);
    tz.open();
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows here: card 7 lies at l = 590 (7 % 4 = 3) and t = 190 (7 / 4
        // = 1).
        const double l = std::array{50.0, 230.0, 410.0, 590.0}[i % 4];
        const double t = std::array{40.0, 190.0, 340.0}[i / 4];
        const CardView& card = tz.card(i);
        EXPECT_EQ(card.selection_frame.rect, (Rect{l, t, 140, 141}));
        EXPECT_EQ(card.card_border_shape.line_width, 7);
        EXPECT_TRUE(card.capsule_title_background.visible);
        EXPECT_LT(card.capsule_title_background.z, card.capsule_title.z);
        EXPECT_LT(card.capsule_title_background.z, card.card_border_shape.z);
        if (card.kind == CardKind::Picture) {
            EXPECT_EQ(card.image.rect, (Rect{l + 8, t + 22, 123, 110}));
            EXPECT_EQ(card.capsule_title.text, "");
        } else {
            EXPECT_EQ(card.capsule_title.rect, (Rect{l + 10, t + 8, 120, 124}));
            EXPECT_EQ(card.capsule_title.font, (Font{"Times New Roman", 10, false, false}));
        }
    }
}

TEST(RoundSetup, LongNamesUseTheSmallerSizeOnTheSixObjectScreen) {
    GameState state = make_game_state();
    for (int t = 1; t <= 50; ++t) {
        if (state.state_region[t] == 4) {
            // The texts straddle the limit: 17 characters for odd t, and 16 for even t thanks to
            // the doubled space.
            state.state_name[t] = t % 2 ? "SEVENTEEN LETTERS" : "SIXTEEN  LETTERS";
        }
    }
    GameDriver d(ScreenId::SixObject, 4, 4, state);
    d.open();
    for (int s = 1; s <= 6; ++s) {
        const LabelView& label = d.card(d.card_a(s)).capsule_title;
        // Taken from the text on the card, since the test does not fix which name lands where: 17
        // characters get size 8, 16 still get 10.
        EXPECT_EQ(label.font.size, label.text.size() > 16 ? 8 : 10) << label.text;
    }
}

} // namespace
} // namespace tallaroo::testing
