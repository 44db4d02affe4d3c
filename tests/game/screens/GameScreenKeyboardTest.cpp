// Whole rounds played by keyboard only: Tab, Shift+Tab and the arrows move between the
// cards in reading order, Enter or Space does what a click on the focused card does, and the
// score comes out exactly as with the mouse.
#include "GameScreenTestSupport.h"
#include "game/CardFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

class GameScreenKeyboard : public GameScreenTest {
protected:
    void TearDown() override {
        CardFocus::set_keyboard_in_use(false);
        GameScreenTest::TearDown();
    }
    void close_screen() {
        state().switching_screens = true;
        navigator.screen->close();
        navigator.screen = nullptr;
        flush_deletes();
        CardFocus::set_keyboard_in_use(false);
    }
    CardFocus* card_focus(int index) { return control<CardFocus>(indexed("card_focus", index)); }
    QWidget* focused() { return QApplication::focusWidget(); }
    void activate() {
        QApplication::setActiveWindow(&screen());
        screen().activateWindow();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = focused() != nullptr ? focused() : static_cast<QWidget*>(&screen());
        QTest::keyClick(target, key, modifiers);
    }
    // Tabs until the focus is on the widget; fails when a whole lap does not reach it.
    void tab_to(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        for (int i = 0; i < 40 && focused() != widget; ++i) {
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), widget) << "Tab never reached " << widget->objectName().toStdString()
                                     << (widget->isVisible() ? "" : ", which is hidden");
    }
    void key_card(int index, Qt::Key key = Qt::Key_Space) {
        tab_to(card_focus(index));
        press(key);
    }
    void key_match(int slot) {
        key_card(card_a(slot), Qt::Key_Space);
        key_card(card_b(slot), Qt::Key_Return);
        if (state().game_mode == mode_clue_pairs) {
            const QString name = from_cp1252(state().state_name[dealt(slot)]);
            for (int b = 0; b < 3; ++b) {
                auto* button = control<QAbstractButton>(indexed("correct_choice", b));
                if (button->isVisible() && button->text() == name) {
                    tab_to(button);
                    press(Qt::Key_Space);
                    return;
                }
            }
            ADD_FAILURE() << "no name button offers " << name.toStdString();
        }
    }
    // Plays a round with one wrong pair first, then every pair right and the zany question
    // right, by keyboard or by mouse; gives the round's score.
    int play_round(int level, bool keyboard) {
        start_game(level);
        activate();
        // The wrong pair: the first card of slot 1 with the second card of slot 2.
        if (keyboard) {
            key_card(card_a(1));
            key_card(card_b(2));
        } else {
            click_card(card_a(1));
            click_card(card_b(2));
        }
        tick1(20);
        for (int s = 1; s <= n(); ++s) {
            if (keyboard) {
                key_match(s);
            } else {
                match(s);
            }
        }
        for (int i = 0; i < 200 && !shown("zany_q"); ++i) {
            tick1();
        }
        EXPECT_TRUE(shown("zany_q"));
        if (keyboard) {
            key_card(zany_slot() + 3, Qt::Key_Return);
        } else {
            answer_zany(true);
        }
        return model().values().round_score;
    }
};

TEST_F(GameScreenKeyboard, EveryLevelPlaysByKeyboardAndScoresAsWithTheMouse) {
    for (int level = 1; level <= 7; ++level) {
        // The score follows from what was done, not from which states were dealt.
        const int by_mouse = play_round(level, false);
        close_screen();
        const int by_keyboard = play_round(level, true);
        EXPECT_EQ(by_keyboard, by_mouse) << "level " << level;
        EXPECT_TRUE(CardFocus::keyboard_in_use());
        close_screen();
    }
}

TEST_F(GameScreenKeyboard, TabVisitsTheCardsInReadingOrderAndShiftTabGoesBack) {
    for (const int level : {1, 4}) {
        start_game(level);
        activate();
        std::vector<QRect> visited;
        tab_to(card_focus(0));
        QWidget* first = focused();
        for (int i = 0; i < 2 * n(); ++i) {
            auto* card = qobject_cast<CardFocus*>(focused());
            ASSERT_NE(card, nullptr) << "level " << level << ", stop " << i;
            visited.push_back(card->geometry());
            press(Qt::Key_Tab);
        }
        for (std::size_t i = 1; i < visited.size(); ++i) {
            const QRect& a = visited[i - 1];
            const QRect& b = visited[i];
            const bool same_row = std::abs(a.center().y() - b.center().y()) < a.height() / 2;
            EXPECT_TRUE(same_row ? b.center().x() > a.center().x()
                                 : b.center().y() > a.center().y())
                << "level " << level << ": stop " << i << " is out of reading order";
        }
        // Back again over every card to the first one.
        press(Qt::Key_Backtab);
        for (int i = 1; i < 2 * n(); ++i) {
            press(Qt::Key_Backtab);
        }
        EXPECT_EQ(focused(), first) << "level " << level;
        close_screen();
    }
}

TEST_F(GameScreenKeyboard, ArrowsMoveInTheGridAndStopAtItsEdges) {
    start_game(4); // six states: a board of twelve cards
    activate();
    tab_to(card_focus(0));
    const QRect start = focused()->geometry();
    press(Qt::Key_Right);
    EXPECT_GT(focused()->geometry().center().x(), start.center().x());
    EXPECT_NEAR(focused()->geometry().center().y(), start.center().y(), start.height() / 2);
    press(Qt::Key_Down);
    EXPECT_GT(focused()->geometry().center().y(), start.center().y());
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(focused()->geometry(), start);
    // Nothing lies left of or above the first card: the focus stays.
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    EXPECT_EQ(focused()->geometry(), start);
}

TEST_F(GameScreenKeyboard, EnterOnACardAClickWouldIgnoreDoesNothing) {
    start_game(2); // pictures to names: after one picture, the other pictures take no click
    activate();
    int picture = -1;
    int other_picture = -1;
    for (int i = 0; i < 2 * n(); ++i) {
        if (view().cards[i].kind == CardKind::Picture) {
            (picture < 0 ? picture : other_picture) = i;
        }
    }
    ASSERT_GE(other_picture, 0);
    key_card(picture);
    ASSERT_EQ(view().cards[picture].look, CardLook::Picked);
    ASSERT_FALSE(view().cards[other_picture].clickable);
    const int score = model().values().round_score;
    key_card(other_picture, Qt::Key_Return);
    EXPECT_EQ(view().cards[other_picture].look, CardLook::Idle);
    EXPECT_EQ(model().values().round_score, score);
    // The picked card itself withdraws, as a second click on it does.
    key_card(picture, Qt::Key_Return);
    EXPECT_EQ(view().cards[picture].look, CardLook::Idle);
}

TEST_F(GameScreenKeyboard, CardsReadAsTheirTextOrAsTheirPicturesDescriptionWithTheirVerdict) {
    // With descriptions (the bundled content) a picture reads as what it shows; without
    // them (another content folder) as its card's number. Neither names the state until
    // the picture is matched.
    for (const bool described : {true, false}) {
        SCOPED_TRACE(described ? "described" : "not described");
        for (int t = 1; t <= max_states; ++t) {
            state().picture_description[t] =
                described ? "A shape numbered " + std::to_string(t) + ", far from the sea" : "";
        }
        start_game(2);
        activate();
        int picture = -1;
        auto picture_name = [&](int i) {
            const int t = dealt(model().dealt().slot_at_position(i + 1));
            return described
                       ? QStringLiteral("Picture: A shape numbered %1, far from the sea").arg(t)
                       : QStringLiteral("Picture card %1").arg(i + 1);
        };
        for (int i = 0; i < 2 * n(); ++i) {
            const CardView& card = view().cards[i];
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(card_focus(i));
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->role(), QAccessible::Button);
            if (card.kind == CardKind::Text) {
                EXPECT_EQ(reader->text(QAccessible::Name), from_cp1252(card.capsule_title.text));
                EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
            } else {
                picture = i;
                EXPECT_EQ(reader->text(QAccessible::Name), picture_name(i));
            }
        }
        ASSERT_GE(picture, 0);
        const int slot = model().dealt().slot_at_position(picture + 1);
        const int partner = card_a(slot) == picture ? card_b(slot) : card_a(slot);
        key_card(picture);
        EXPECT_EQ(card_focus(picture)->accessibleDescription(), QStringLiteral("picked"));
        key_card(partner);
        EXPECT_EQ(card_focus(picture)->accessibleName(),
                  picture_name(picture) + QStringLiteral(", ") +
                      from_cp1252(state().state_name[dealt(slot)]));
        EXPECT_EQ(card_focus(picture)->accessibleDescription(), QStringLiteral("matched"));
        state().switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

// The announcer is the screen reader's one voice on the board: what it says last, and each
// time it said something new.
TEST_F(GameScreenKeyboard, EveryAnswerSaysItsVerdictAndTheNewScoreInOneNotification) {
    start_game(1);
    activate();
    QLabel* announcer = label(QStringLiteral("announcer"));
    int said = 0;
    QString last;
    auto heard = [&] {
        if (announcer->isVisibleTo(&screen()) && announcer->text() != last) {
            ++said;
            last = announcer->text();
        }
        return last;
    };
    auto scores = [&] {
        return text_of(QStringLiteral("score_status_label")) + QStringLiteral(", ") +
               text_of(QStringLiteral("total_game_score_label"));
    };
    EXPECT_EQ(heard(), QStringLiteral("Match the picture to its name using the mouse."))
        << "a round starts with its instruction and nothing of its score";

    // By keyboard, the focused card's verdict comes first.
    key_card(card_a(1));
    EXPECT_EQ(heard(), card_focus(card_a(1))->accessibleName() + QStringLiteral(", picked."));
    const int partner = card_b(1);
    key_card(partner);
    EXPECT_EQ(heard(),
              card_focus(partner)->accessibleName() +
                  (view().cards[partner].kind == CardKind::Text ? QStringLiteral(", matched. ")
                                                                : QStringLiteral(". ")) +
                  scores() + QStringLiteral("."))
        << card_focus(partner)->accessibleName().toStdString();
    EXPECT_TRUE(scores().startsWith(QStringLiteral("Score ")) &&
                scores() != QStringLiteral("Score , Total Score 0"))
        << scores().toStdString();

    // By mouse the focus is elsewhere, and the score is said alone.
    const int before = said;
    match(2);
    EXPECT_EQ(heard(), scores() + QStringLiteral("."));
    EXPECT_EQ(said, before + 1);
    tick1(5);
    EXPECT_EQ(said, before + 1) << "ticks that change nothing say nothing";
}

// The prompts a player acts on are said too: the round's instruction once the window is
// active, then "Now click on correct choice." and the wrong name's "Oops!" as they appear.
TEST_F(GameScreenKeyboard, WhileANameIsWantedTheNamesComeFirstAndTheCardsSayTheyCannotBePicked) {
    start_game(7);
    activate();
    key_card(card_a(1));
    key_card(card_b(1));
    ASSERT_EQ(model().stage(), RoundStage::Naming);
    std::vector<QWidget*> names;
    for (int b = 0; b < 3; ++b) {
        auto* button = control<QAbstractButton>(indexed("correct_choice", b));
        if (button->isVisible() && button->isEnabled()) {
            names.push_back(button);
        }
    }
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(focused(), names.front()) << "the keyboard is taken to the names";
    for (std::size_t k = 1; k < names.size(); ++k) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), names[k]);
    }
    for (int i = 0; i < 2 * n(); ++i) {
        if (i == card_a(1) || i == card_b(1) || !card_focus(i)->isVisible()) {
            continue;
        }
        EXPECT_EQ(card_focus(i)->accessibleDescription(),
                  QStringLiteral("cannot be picked until the name is chosen"));
    }
    EXPECT_EQ(card_focus(card_a(1))->accessibleDescription(), QStringLiteral("already matched"));
    // Once named, the cards can be picked again and say nothing more.
    choose_name(1);
    for (int i = 0; i < 2 * n(); ++i) {
        if (card_focus(i)->isVisible() && view().cards[i].look == CardLook::Idle) {
            EXPECT_EQ(card_focus(i)->accessibleDescription(), QString()) << i;
        }
    }
}

TEST_F(GameScreenKeyboard, TheInstructionAndTheNamingPromptsAreSaidAfterTheVerdict) {
    start_game(6);
    QLabel* announcer = label(QStringLiteral("announcer"));
    EXPECT_FALSE(announcer->isVisibleTo(&screen())) << "nothing said before the window is up";
    activate();
    EXPECT_EQ(announcer->text(),
              QStringLiteral("Match the pair of clues that describe each object."));

    // On these levels a pair scores only with its name.
    key_card(card_a(1));
    key_card(card_b(1));
    EXPECT_EQ(announcer->text(), card_focus(card_b(1))->accessibleName() +
                                     QStringLiteral(", matched. Now click on correct choice."));

    const QString name = from_cp1252(state().state_name[dealt(1)]);
    for (int b = 0; b < 3; ++b) {
        auto* button = control<QAbstractButton>(indexed("correct_choice", b));
        if (button->isVisible() && button->text() != name) {
            tab_to(button);
            press(Qt::Key_Space);
            break;
        }
    }
    EXPECT_TRUE(announcer->text().endsWith(QStringLiteral(". Oops! Wrong answer! Try again.")))
        << announcer->text().toStdString();
    // The right name scores the pair; the focus, left by the hidden name buttons, is on the
    // named card, which is said first.
    choose_name(1);
    const QString scores = text_of(QStringLiteral("score_status_label")) + QStringLiteral(", ") +
                           text_of(QStringLiteral("total_game_score_label"));
    EXPECT_TRUE(
        announcer->text().endsWith(QStringLiteral(", matched. ") + scores + QStringLiteral(".")))
        << announcer->text().toStdString();
}

// The zany answer's verdict, then its score, then the explanation that appears, in reading
// order: a wrong answer is told with the right one, as the cross and the circle show it.
TEST_F(GameScreenKeyboard, AZanyAnswerIsSaidWithItsVerdictThenItsExplanation) {
    for (const bool right : {false, true}) {
        start_game(1);
        activate();
        play_perfect_round();
        const int slot = zany_slot();
        const int chosen = right ? slot + 3 : (slot % 3) + 4;
        const QString chosen_name = text_of(indexed("capsule_title", chosen));
        const QString answer_name = text_of(indexed("capsule_title", slot + 3));
        key_card(chosen, Qt::Key_Return);
        ASSERT_TRUE(shown("zany_e"));
        EXPECT_EQ(focused(), control(QStringLiteral("CONTINUE_COMMAND")))
            << "slot " << slot << (right ? ", right" : ", wrong") << ": the way on takes the keys";
        const QString explanation = text_of(QStringLiteral("zany_e"));
        const QString scores = text_of(QStringLiteral("score_status_label")) +
                               QStringLiteral(", ") +
                               text_of(QStringLiteral("total_game_score_label"));
        const QString said = label(QStringLiteral("announcer"))->text();
        if (right) {
            EXPECT_EQ(said, scores + QStringLiteral(". ") + explanation + QStringLiteral("."));
        } else {
            EXPECT_EQ(said, chosen_name + QStringLiteral(" is wrong. ") + answer_name +
                                QStringLiteral(" is the correct answer. ") + explanation +
                                QStringLiteral("."));
        }
        close_screen();
    }
}

// "Continue" in the review starts the next round in a window of its own; the keys go on to
// its first card at once, without a Tab.
TEST_F(GameScreenKeyboard, TheNextRoundStartsWithTheFocusOnItsFirstCard) {
    start_game(1);
    activate();
    play_perfect_round();
    key_card(zany_slot() + 3, Qt::Key_Return);
    press(Qt::Key_Return);
    tick2();
    ASSERT_EQ(focused(), control(QStringLiteral("play_again_command")));
    press(Qt::Key_Return);
    activate(); // the round's own window, as the window manager makes it active
    auto* first = qobject_cast<CardFocus*>(focused());
    ASSERT_NE(first, nullptr) << "the keys go nowhere until a Tab";
    EXPECT_TRUE(first->isVisible());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), first) << "the first card in reading order";
    press(Qt::Key_Space);
    EXPECT_EQ(first->accessibleDescription(), QStringLiteral("picked"));
}

TEST_F(GameScreenKeyboard, EachZanyAnswersOutlineHugsItsOwnCard) {
    for (const int level : {1, 2, 4}) {
        SCOPED_TRACE(level);
        start_game(level);
        activate();
        play_perfect_round();
        std::vector<QRect> stops;
        for (int k = 4; k <= 6; ++k) {
            CardFocus* focus = card_focus(k);
            ASSERT_TRUE(focus->isVisible()) << k;
            // Round its own card and picture, a little larger, at any window factor.
            const QRect card = control(indexed("card_border_shape", k))->geometry();
            EXPECT_TRUE(focus->geometry().contains(card)) << k;
            EXPECT_TRUE(focus->geometry().contains(control(indexed("Image1", k))->geometry())) << k;
            EXPECT_LT(focus->width(), card.width() + card.width() / 5) << k;
            EXPECT_LT(focus->height(), card.height() + card.height() / 5) << k;
            // An answer says its state alone, nothing of the board card it reuses.
            EXPECT_EQ(focus->accessibleName(), from_cp1252(view().cards[k].capsule_title.text));
            EXPECT_EQ(focus->accessibleDescription(), QString()) << k;
            for (const QRect& other : stops) {
                EXPECT_FALSE(focus->geometry().intersects(other)) << k;
            }
            stops.push_back(focus->geometry());
        }
        state().switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

// The keyboard goes from the last pair to the zany question's first answer in reading order,
// after the question is on the board: no card leaving the board takes the focus on the way,
// since a screen reader would read it again. A mouse player's focus is not moved.
TEST_F(GameScreenKeyboard, AtTheRoundsCloseOnlyTheZanyQuestionsFirstAnswerTakesTheFocus) {
    for (const bool keyboard : {true, false}) {
        start_game(1);
        activate();
        for (int s = 1; s <= n(); ++s) {
            if (keyboard) {
                key_card(card_a(s));
                key_card(card_b(s));
            } else {
                match(s);
            }
        }
        std::vector<QWidget*> cards_focused;
        bool question_shown_first = true;
        const auto counter =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                if (qobject_cast<CardFocus*>(now) != nullptr) {
                    cards_focused.push_back(now);
                    question_shown_first = question_shown_first && shown("zany_q");
                }
            });
        for (int i = 0; i < 200 && !shown("zany_q"); ++i) {
            tick1();
        }
        QObject::disconnect(counter);
        ASSERT_TRUE(shown("zany_q"));
        if (!keyboard) {
            EXPECT_TRUE(cards_focused.empty());
            close_screen();
            continue;
        }
        CardFocus* first = nullptr;
        for (int i = 0; i < 12; ++i) {
            CardFocus* focus = card_focus(i);
            if (!focus->isVisible()) {
                continue;
            }
            const QPoint c = focus->geometry().center();
            if (first == nullptr || c.y() < first->geometry().top() ||
                (std::abs(c.y() - first->geometry().center().y()) <= first->height() / 2 &&
                 c.x() < first->geometry().center().x())) {
                first = focus;
            }
        }
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(cards_focused.size(), 1u);
        EXPECT_EQ(cards_focused.front(), first);
        EXPECT_EQ(focused(), first);
        EXPECT_TRUE(question_shown_first);
        // The answer is the one under the focus: Enter gives it.
        const bool on_the_right_one = first == card_focus(zany_slot() + 3);
        const QString answered = first->accessibleName();
        press(Qt::Key_Return);
        ASSERT_TRUE(shown("zany_e"));
        EXPECT_EQ(label(QStringLiteral("announcer"))
                      ->text()
                      .startsWith(answered + QStringLiteral(" is wrong")),
                  !on_the_right_one);
        close_screen();
    }
}

TEST_F(GameScreenKeyboard, ARoundTheKeyboardOpenedShowsItsFirstCardMarkedAtOnce) {
    CardFocus::set_keyboard_in_use(true);
    start_game(1);
    activate();
    auto* focus = qobject_cast<CardFocus*>(focused());
    ASSERT_NE(focus, nullptr) << "the keyboard starts on a card";
    EXPECT_TRUE(focus->outline_shown());
    // The first in reading order: no shown card stands above it, or left of it in its row.
    for (int i = 0; i < 2 * n(); ++i) {
        const QPoint c = card_focus(i)->geometry().center();
        const QPoint f = focus->geometry().center();
        if (std::abs(c.y() - f.y()) <= focus->height() / 2) {
            EXPECT_GE(c.x(), f.x()) << i;
        } else {
            EXPECT_GT(c.y(), f.y()) << i;
        }
    }
}

TEST_F(GameScreenKeyboard, ARoundTheMouseOpenedMarksNothing) {
    CardFocus::set_keyboard_in_use(false);
    start_game(1);
    activate();
    for (int i = 0; i < 2 * n(); ++i) {
        EXPECT_FALSE(card_focus(i)->outline_shown()) << i;
    }
}

TEST_F(GameScreenKeyboard, TheFocusOutlineShowsOnlyForTheKeyboardAndLeavesTheFramesAlone) {
    start_game(1);
    activate();
    CardFocus* first = card_focus(card_a(1));
    first->setFocus(Qt::ActiveWindowFocusReason);
    const QImage before = screen().board()->grab().toImage();
    EXPECT_FALSE(first->outline_shown()) << "a mouse player sees no outline";
    tab_to(card_focus(card_b(1)));
    CardFocus* focus = qobject_cast<CardFocus*>(focused());
    ASSERT_TRUE(focus->outline_shown());
    const QImage with_outline = screen().board()->grab().toImage();
    // The outline is drawn outside the card's frame: inside the frame nothing changes.
    const QRect inside =
        focus->geometry().adjusted(CardFocus::outline_gap + CardFocus::outline_width,
                                   CardFocus::outline_gap + CardFocus::outline_width,
                                   -CardFocus::outline_gap - CardFocus::outline_width,
                                   -CardFocus::outline_gap - CardFocus::outline_width);
    const QImage after_inside = with_outline.copy(inside);
    EXPECT_EQ(after_inside, before.copy(inside));
    int dark = 0;
    for (int x = focus->geometry().left(); x <= focus->geometry().right(); ++x) {
        dark += qGray(with_outline.pixel(x, focus->geometry().top() + 1)) < 64;
    }
    EXPECT_GT(dark, focus->width() / 3) << "a clear, thick mark along the top";
    // A click hides the outline again.
    click_card(card_b(1));
    EXPECT_FALSE(focus->outline_shown());
}

} // namespace
} // namespace tallaroo
