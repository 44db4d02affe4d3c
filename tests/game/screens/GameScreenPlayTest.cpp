/*
 * Plays rounds on the game screen by clicks and timer ticks, then checks what the player sees:
 * frames, labels, pictures, pointers, scores and sounds. A test begins with start_game for a
 * level, because the controls and the dealt cards it reads belong to that game. Card positions and
 * names are looked up through card_a, card_b, dealt and zany_slot rather than fixed, so the checks
 * follow the deal. Time moves only where a test calls tick1, which runs the feedback on the board,
 * or tick2, which brings up the review after "Continue". The later tests build on each other's
 * path: a perfect round, the zany answer, then the reward label or the review.
 */
#include "GameScreenTestSupport.h"
#include "content/Sounds.h"

#include <QPushButton>

namespace tallaroo::testing {
namespace {

using GameScreenPlay = GameScreenTest;

QColor blue() {
    return QColor(0, 0, 255);
}
QColor red() {
    return QColor(255, 0, 0);
}

TEST_F(GameScreenPlay, RightPairFramesBothCardsBlueAndShowsTheNameAboveThePicture) {
    start_game(2);
    // The state names are held as cp1252 bytes, so they are converted before being compared with a
    // label's text.
    const QString name = from_cp1252(state().state_name[dealt(1)]);
    // The picture takes the click as well as the label.
    click(indexed("Image1", card_a(1)));
    // The first click alone already frames its card; the second card decides the colour checked
    // below.
    EXPECT_TRUE(frame(card_a(1))->isVisible());
    click_card(card_b(1));
    for (int card : {card_a(1), card_b(1)}) {
        EXPECT_TRUE(frame(card)->isVisible());
        EXPECT_EQ(frame(card)->look().line, blue());
        EXPECT_EQ(frame(card)->look().line_width, 6);
        EXPECT_EQ(text_of(indexed("capsule_title", card)), name);
        EXPECT_TRUE(shown(indexed("Image1", card)));
    }
    // The picture of the clue card now covers its label below the name.
    EXPECT_EQ(screen().board()->childAt(control(indexed("Image1", card_b(1)))->geometry().center()),
              control(indexed("Image1", card_b(1))));
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score 33"));
    EXPECT_FALSE(shown("instruction_label"));
    // Both clicks together leave one sound, so the first pick is silent.
    EXPECT_EQ(fakes.sound.played.size(), 1u);

    // Twenty ticks later the pair has left the board.
    tick1(20);
    EXPECT_FALSE(shown(indexed("capsule_title", card_a(1))));
    EXPECT_FALSE(shown(indexed("Image1", card_b(1))));
    EXPECT_FALSE(frame(card_a(1))->isVisible());
}

// A wrong pair costs points but stays in play: the frames go after the hold, while the cards keep
// their labels and can be matched again.
TEST_F(GameScreenPlay, WrongPairFramesBothCardsRedUntilTheTimerClearsThem) {
    start_game(3);
    click_card(card_a(1));
    click_card(card_b(2));
    EXPECT_EQ(frame(card_a(1))->look().line, red());
    EXPECT_EQ(frame(card_b(2))->look().line, red());
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score -33"));
    EXPECT_EQ(text_of("total_game_score_label"), QStringLiteral("Total Score -33"));
    // Stops the test here if nothing was played, since the next line reads the first element.
    ASSERT_EQ(fakes.sound.played.size(), 1u);
    EXPECT_EQ(fakes.sound.played[0], sound_error);
    // Checks both sides of the limit: the frame survives 19 ticks and is gone after the next one.
    tick1(19);
    EXPECT_TRUE(frame(card_a(1))->isVisible());
    tick1();
    EXPECT_FALSE(frame(card_a(1))->isVisible());
    EXPECT_TRUE(shown(indexed("capsule_title", card_a(1))));
    tick2();
    EXPECT_EQ(text_of("time_status_bonus"), QStringLiteral("Time Bonus 0"));
}

// While one card is picked, the others of its own kind are closed and those of the other kind stay
// open. Clicking the picked card again withdraws it and opens the whole board.
TEST_F(GameScreenPlay, PickedPictureTurnsTheOtherPicturesForbiddenUntilWithdrawn) {
    start_game(3);
    const int picked = card_a(1);
    click_card(picked);
    // Pair 1 holds the picked card, so the loop covers the matching cards of pairs 2 and 3.
    for (int s = 2; s <= 3; ++s) {
        QWidget* other = control(indexed("capsule_title", card_a(s)));
        EXPECT_FALSE(shows_hand(other));
        EXPECT_EQ(other->cursor().shape(), Qt::ForbiddenCursor);
        // A click where the hand is not shown does nothing.
        click(other);
        EXPECT_FALSE(frame(card_a(s))->isVisible());
    }
    EXPECT_TRUE(shows_hand(control(indexed("capsule_title", card_b(2)))));
    // The picked card keeps the hand because a second click on it is what withdraws the pick.
    EXPECT_TRUE(shows_hand(control(indexed("capsule_title", picked))));

    click_card(picked);
    EXPECT_FALSE(frame(picked)->isVisible());
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(shows_hand(control(indexed("capsule_title", i)))) << i;
        // A card may have no picture showing; only a visible one has to offer the hand.
        EXPECT_TRUE(shows_hand(control(indexed("Image1", i))) || !shown(indexed("Image1", i))) << i;
    }
    // A withdrawn pick is not judged, so no number follows the word.
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score "));
}

TEST_F(GameScreenPlay, ModeFiveOffersNamesBesideThePairAndJudgesThem) {
    start_game(6);
    click_card(card_a(2));
    click_card(card_b(2));
    EXPECT_EQ(text_of("instruction_label"), QStringLiteral("Now click on correct choice."));
    EXPECT_TRUE(shown("instruction_label"));
    const QRect pair_frame = frame(card_b(2))->shape_rect();
    for (int b = 0; b < 3; ++b) {
        auto* button = control<QAbstractButton>(indexed("correct_choice", b));
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), from_cp1252(state().state_name[dealt(b + 1)]));
        // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the frame's
        // lower edge. The buttons start 100, 70 and 40 pixels above that edge; at 22 high they
        // leave gaps of 8.
        EXPECT_EQ(button->geometry(),
                  QRect(pair_frame.left() + 14, pair_frame.bottom() + 1 - (100 - 30 * b), 152, 22));
    }
    // The board waits for the name: no card takes a click.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(shows_hand(control(indexed("capsule_title", i)))) << i;
    }

    // Button b carries the name of dealt(b + 1). The framed pair is number 2, so button 0 is wrong
    // and button 1 is right.
    const int wrong = 0;
    click(indexed("correct_choice", wrong));
    EXPECT_EQ(text_of("instruction_label"), QStringLiteral("Oops! Wrong answer! Try again."));
    EXPECT_FALSE(control(indexed("correct_choice", wrong))->isEnabled());
    // A wrong name is used up and cannot be charged twice, while the other names stay open for
    // another try.
    EXPECT_FALSE(shows_hand(control(indexed("correct_choice", wrong))));
    EXPECT_TRUE(shows_hand(control(indexed("correct_choice", 1))));
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score -33"));

    click(indexed("correct_choice", 1));
    EXPECT_FALSE(shown("instruction_label"));
    EXPECT_FALSE(shown("correct_choice_0"));
    for (int card : {card_a(2), card_b(2)}) {
        EXPECT_TRUE(shown(indexed("Image1", card)));
        EXPECT_EQ(text_of(indexed("capsule_title", card)),
                  from_cp1252(state().state_name[dealt(2)]));
    }
    // The right name earns back what the wrong one cost: -33 + 33 = 0.
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score 0"));
    tick1(10);
    EXPECT_FALSE(shown(indexed("capsule_title", card_a(2))));
}

TEST_F(GameScreenPlay, PerfectRoundShowsTheBannerThenTheZanyQuestionWithThreeCards) {
    start_game(1);
    for (int s = 1; s <= 3; ++s) {
        match(s);
    }
    tick1(10);
    EXPECT_TRUE(shown("one_hundred_percent"));
    EXPECT_EQ(text_of("one_hundred_percent"), QStringLiteral("100 Percent Correct!!!"));
    EXPECT_TRUE(screen().board()->rect().contains(control("one_hundred_percent")->geometry()));
    EXPECT_EQ(fakes.sound.played.back(), sound_applause);
    tick1(20);
    EXPECT_FALSE(shown("one_hundred_percent"));
    EXPECT_TRUE(shown("zany_label"));
    EXPECT_EQ(text_of("zany_label"), QStringLiteral("Zany Bonus Question:"));
    const int zany = model().dealt().zany_state;
    // The question text is picked by the state asked about, then by which of its questions was
    // dealt.
    EXPECT_EQ(text_of("zany_q"),
              from_cp1252(state().zany_question[zany][model().dealt().zany_pick]));
    // The three answers reuse card controls 4 to 6, so dealt state k appears on control k + 3.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(text_of(indexed("capsule_title", k + 3)),
                  from_cp1252(state().state_name[dealt(k)]));
        EXPECT_TRUE(shows_hand(control(indexed("Image1", k + 3))));
    }
}

TEST_F(GameScreenPlay, RightZanyAnswerCirclesTheMiddleCardAndGrowsTheReward) {
    start_game(2);
    play_perfect_round();
    // Read before the answer, so that the 5 points of the zany question can be told apart from the
    // round's own score.
    const int score_before = model().values().round_score;
    const QString right_name = from_cp1252(state().state_name[model().dealt().zany_state]);
    answer_zany(true);
    EXPECT_EQ(text_of("capsule_title_4"), right_name);
    EXPECT_FALSE(shown("capsule_title_5"));
    EXPECT_FALSE(shown("capsule_title_6"));
    auto* circle = control<ShapeWidget>("correct_circle_shape");
    EXPECT_TRUE(circle->isVisible());
    // Card 4 is the left one of the three.
    EXPECT_EQ(circle->shape_rect(), QRect(54 - 34, 190 - 40, 200, 224));
    EXPECT_TRUE(circle->look().oval);
    EXPECT_TRUE(shown("zany_e"));
    EXPECT_TRUE(shown("CONTINUE_COMMAND"));
    EXPECT_EQ(text_of("score_status_label"), QStringLiteral("Score %1").arg(score_before + 5));

    QLabel* reward = label("reward");
    EXPECT_TRUE(reward->isVisible());
    EXPECT_EQ(reward->text(), QStringLiteral("!!!   CORRECT   !!!"));
    // Kept as a number because the same label grows in place during the ticks that follow.
    const int small_width = reward->width();
    tick1(4);
    EXPECT_GT(reward->width(), 3 * small_width);
    // Grown to full size it stays inside the window and leaves the answer readable.
    EXPECT_TRUE(screen().board()->rect().contains(reward->geometry()));
    EXPECT_FALSE(reward->geometry().intersects(control("zany_e")->geometry()));
    tick1(20);
    EXPECT_FALSE(reward->isVisible());
    // Further clicks on the zany cards do nothing.
    click_card(4);
    EXPECT_EQ(model().values().round_score, score_before + 5);
}

TEST_F(GameScreenPlay, EnterOnTheContinueThatAppearsGoesOnAsAClickDoes) {
    start_game(2);
    play_perfect_round();
    answer_zany(true);
    auto* zany_continue_command = control<QPushButton>("CONTINUE_COMMAND");
    ASSERT_TRUE(zany_continue_command->isVisible());
    // Asks the screen for its own focus child, which Qt keeps even when the window is not the
    // active one.
    EXPECT_EQ(screen().focusWidget(), zany_continue_command);
    QTest::keyClick(zany_continue_command, Qt::Key_Return);
    tick2();
    EXPECT_TRUE(frame(0)->isVisible());
    // The review's own way on takes the keyboard in turn.
    EXPECT_EQ(screen().focusWidget(), control<QPushButton>("play_again_command"));
}

TEST_F(GameScreenPlay, ThreeObjectRewardLeavesTheReviewUncoveredWhenContinueComesEarly) {
    start_game(2);
    play_perfect_round();
    answer_zany(true);
    tick1(4);
    QLabel* reward = label("reward");
    // Without this the later check would prove nothing: the label must lie over the board before
    // "Continue" moves it clear.
    ASSERT_TRUE(screen().board()->rect().intersects(reward->geometry()));
    // "Continue" during the hold: the review is laid out while the label is still held.
    click("CONTINUE_COMMAND");
    tick2();
    ASSERT_TRUE(frame(0)->isVisible());
    EXPECT_FALSE(screen().board()->rect().intersects(reward->geometry()));
    for (int i = 0; i < 6; ++i) {
        QLabel* review_label = label(indexed("capsule_title", i));
        // childAt returns the frontmost visible child at a point, so anything left lying over the
        // middle of a review label fails here.
        EXPECT_EQ(screen().board()->childAt(review_label->geometry().center()), review_label) << i;
    }
    tick1(20);
    EXPECT_FALSE(reward->isVisible());
}

TEST_F(GameScreenPlay, TheZanyRewardGrowsWholeInsideTheBoardAndClearOfWhatIsRead) {
    for (const int level : {1, 5}) {
        SCOPED_TRACE(level);
        start_game(level);
        play_perfect_round();
        answer_zany(true);
        QLabel* reward = label("reward");
        // Tick 0 looks at the label as it first appears, tick 4 at its full size, so every step of
        // the growth is checked and not just its end.
        for (int tick = 0; tick <= 4; ++tick) {
            SCOPED_TRACE(tick);
            ASSERT_TRUE(reward->isVisible());
            const QRect at = reward->geometry();
            EXPECT_TRUE(screen().board()->rect().contains(at));
            // Whole: the label is as large as its text needs.
            EXPECT_GE(at.width(), reward->sizeHint().width());
            EXPECT_EQ(reward->text(), QStringLiteral("!!!   CORRECT   !!!"));
            for (const char* read :
                 {"zany_q", "zany_e", "correct_circle_shape", "CONTINUE_COMMAND", "zany_label"}) {
                // Of a label, the lines its text takes.
                const QWidget* other = control(QString::fromLatin1(read));
                QRect taken = other->geometry();
                if (const auto* text = qobject_cast<const QLabel*>(other)) {
                    // A label can be taller than its text. Using the height the wrapped text needs
                    // lets the reward overlap the empty part below it, but not the words.
                    taken.setHeight(text->heightForWidth(text->width()));
                }
                EXPECT_FALSE(at.intersects(taken)) << read;
            }
            tick1(1);
        }
        // The game's own size still grows as it always did; only the drawing keeps it whole.
        EXPECT_GE(view().reward.font.size, 40.0);
        // Ends this level's screen and runs its pending deletion before the loop starts the next
        // game.
        context->state.switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

TEST_F(GameScreenPlay, WrongZanyAnswerCrossesTheClickedCardAndCirclesTheRightOne) {
    start_game(4);
    play_perfect_round();
    const int slot = zany_slot();
    // Takes the card after the right one, wrapping round: slots 1, 2 and 3 give cards 5, 6 and 4.
    // The right card is slot + 3, so the two never coincide. This has to agree with the card that
    // answer_zany(false) clicks.
    const int clicked = (slot % 3) + 4;
    const int score_before = model().values().round_score;
    answer_zany(false);
    QWidget* cross = control("Big_red_X");
    EXPECT_TRUE(cross->isVisible());
    // The left edges of cards 4, 5 and 6. Card 5 gives 234, so its cross starts at 230.
    const int frame_left = std::array{54, 234, 414}[clicked - 4];
    EXPECT_EQ(cross->geometry(), QRect(frame_left - 4, 186, 140, 154));
    // Drawn in front of the card it crosses.
    const QObjectList& stack = screen().board()->children();
    EXPECT_GT(stack.indexOf(cross), stack.indexOf(control(indexed("Image1", clicked))));
    EXPECT_GT(stack.indexOf(cross), stack.indexOf(control(indexed("capsule_title", clicked))));
    auto* circle = control<ShapeWidget>("correct_circle_shape");
    // For slot 1 the circle's corner is (20, 158), 8 pixels lower than after a right answer.
    EXPECT_EQ(circle->shape_rect().topLeft(),
              QPoint(std::array{54, 234, 414}[slot - 1] - 34, 190 - 32));
    EXPECT_TRUE(shown(indexed("capsule_title", slot + 3)));
    EXPECT_TRUE(shown(indexed("capsule_title", clicked)));
    EXPECT_EQ(fakes.sound.played.back(), sound_error);
    // A wrong zany answer loses the 5 points but takes nothing away.
    EXPECT_EQ(model().values().round_score, score_before);
    EXPECT_FALSE(shows_hand(control(indexed("capsule_title", clicked))));
}

} // namespace
} // namespace tallaroo::testing
