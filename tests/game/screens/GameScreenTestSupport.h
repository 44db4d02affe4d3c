/*
 * Plays whole rounds of the game through its real windows, so that a test can click cards, run
 * timer ticks by hand and read what the board shows. The fixture puts fixture pictures in a
 * temporary folder and builds a context from fake services and the navigator. start_game must come
 * first, because the helpers for the screen, model and controls all go through the window that the
 * navigator then holds. From there a round runs in a fixed order: match every pair, tick to the
 * zany question, answer it, continue to the review.
 */
#pragma once

#include "game/GameScreenWindow.h"
#include "game/GameTestSupport.h"
#include "game/ScreenShapes.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "state/Navigator.h"
#include "support/PausedGameNavigator.h"
#include "support/QStringPrinting.h"
#include "support/TempFolder.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace tallaroo::testing {

// Opens the game screens for real and counts the game windows showing at each hand-over.
struct GameScreenNavigator : PausedGameNavigator {
    // One entry per call of opening(), in call order, so a test can look at each hand-over
    // separately.
    std::vector<int> game_windows_showing;

protected:
    // Other top-level windows cast to null and add 0; a game window adds 1 only while visible, so
    // a hidden one awaiting deletion is not counted.
    void opening(ScreenId) override {
        int showing = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            showing += qobject_cast<GameScreenWindow*>(window) != nullptr && window->isVisible();
        }
        game_windows_showing.push_back(showing);
    }
};

// Essay n of a state: paragraph p reads "Paragraph p of NAME begins here." and one more
// sentence, so clue p (paragraph p, sentence 1) has a known bold sentence.
inline std::string screen_test_essay(const GameState& state, int t) {
    std::string essay;
    for (int p = 1; p <= 6; ++p) {
        // The blank line goes between paragraphs only, so the text starts directly with paragraph
        // 1 and has exactly six paragraphs.
        if (p > 1) {
            essay += "\r\n\r\n";
        }
        essay += "Paragraph " + std::to_string(p) + " of " + state.state_name[t] +
                 " begins here. It then goes on with a second sentence.";
    }
    return essay + "\r\n";
}

// Must keep the wording of screen_test_essay's first sentences. The paragraph is looked up from
// the clue, so the two need not have the same number.
inline std::string bold_sentence_of_clue(const GameState& state, int t, int clue) {
    return "Paragraph " + std::to_string(state.clue_essay_paragraph[t][clue]) + " of " +
           state.state_name[t] + " begins here.";
}

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int t = 1; t <= max_states; ++t) {
            folder.copy_fixture("gamescreens_lrd.bmp", large_name(t));
            folder.copy_fixture("gamescreens_srd.bmp", small_name(t));
        }
        context = std::make_unique<ScreenContext>(fakes.services(), navigator);
        context->state = make_game_state();
        context->state.sound_on = true;
        navigator.context = context.get();
    }

    // The flag is raised before close(), so the window closes with it already set. Deletions are
    // flushed even without a screen, since a test may have closed its own.
    void TearDown() override {
        if (navigator.screen) {
            context->state.switching_screens = true;
            navigator.screen->close();
        }
        flush_deletes();
    }

    static std::string large_name(int t) { return std::to_string(t) + "_lrd.bmp"; }
    static std::string small_name(int t) { return std::to_string(t) + "_srd.bmp"; }
    static void flush_deletes() {
        // Deferred deletes normally wait for the event loop; asking for this event type by name
        // carries them out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts a new game at the level and subject, as the menus do.
    GameScreenWindow* start_game(int level, int subject = 1) {
        GameState& state = context->state;
        state.level_number = level;
        state.subject_index = subject;
        state.rounds_played = 0;
        // The model is cleared and given its essays before open(), so the screen starts with both
        // in place. The essay source keeps a pointer to the context's state: assigning a new state
        // is fine, but the context must outlive its use.
        GameModel& model = navigator.screens().game(screen_for_level(level));
        model.clear_running_values();
        const GameState* s = &state;
        model.set_essay_source([s](int t) { return screen_test_essay(*s, t); });
        navigator.open(screen_for_level(level));
        return navigator.screen;
    }

    GameScreenWindow& screen() { return *navigator.screen; }
    GameModel& model() { return screen().model(); }
    const GameView& view() { return screen().view(); }
    GameState& state() { return context->state; }
    int n() { return model().states_per_round(); }
    // Dealt positions count from 1 and control names from 0: position 1 is capsule_title_0.
    int card_a(int slot) { return model().dealt().card_a_position[slot] - 1; }
    int card_b(int slot) { return model().dealt().card_b_position[slot] - 1; }
    int dealt(int slot) { return model().dealt().dealt_state[slot]; }

    template <typename T = QWidget> T* control(const QString& name) {
        T* found = screen().board()->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLabel* label(const QString& name) { return control<QLabel>(name); }
    QString text_of(const QString& name) { return label(name)->text(); }
    bool shown(const QString& name) { return control(name)->isVisible(); }
    static QString indexed(const char* base, int i) {
        return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i);
    }
    ShapeWidget* frame(int card) { return control<ShapeWidget>(indexed("Shape1", card)); }

    // A left click in the middle of a control, as the player makes it: the control must be
    // the one in front at that spot.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        const QPoint centre = widget->rect().center();
        // Only a direct child of the board is checked for being in front, as childAt would return
        // a nested control's own place in the tree differently.
        if (widget->parentWidget() == screen().board()) {
            const QPoint at = widget->mapTo(screen().board(), centre);
            QWidget* front = screen().board()->childAt(at);
            ASSERT_EQ(front, widget) << widget->objectName().toStdString() << " is covered by "
                                     << (front ? front->objectName().toStdString() : "nothing");
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, centre);
    }
    void click(const QString& name) { click(control(name)); }
    // A card is clicked on its label, which every shown card has.
    void click_card(int index) { click(indexed("capsule_title", index)); }
    void match(int slot) {
        click_card(card_a(slot));
        click_card(card_b(slot));
        if (state().game_mode == mode_clue_pairs) {
            choose_name(slot);
        }
    }
    // Goes by the caption, as the right name can be on any of the three buttons; hidden buttons
    // are passed over.
    void choose_name(int slot) {
        const QString name = from_cp1252(state().state_name[dealt(slot)]);
        for (int b = 0; b < 3; ++b) {
            auto* button = control<QAbstractButton>(indexed("correct_choice", b));
            if (button->isVisible() && button->text() == name) {
                click(button);
                return;
            }
        }
        ADD_FAILURE() << "no name button offers " << name.toStdString();
    }
    void tick1(int count = 1) {
        for (int i = 0; i < count; ++i) {
            screen().timer1_tick();
        }
    }
    void tick2(int count = 1) {
        for (int i = 0; i < count; ++i) {
            screen().timer2_tick();
        }
    }
    // Returns 0 when none of the first three slots holds the zany state.
    int zany_slot() {
        for (int s = 1; s <= 3; ++s) {
            if (dealt(s) == model().dealt().zany_state) {
                return s;
            }
        }
        return 0;
    }
    // Every pair right, then the ticks up to the zany question.
    void play_perfect_round() {
        for (int s = 1; s <= n(); ++s) {
            match(s);
        }
        // The limit turns a question that never appears into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 200 && !shown("zany_q"); ++i) {
            tick1();
        }
        ASSERT_TRUE(shown("zany_q"));
    }
    void answer_zany(bool right) {
        const int slot = zany_slot();
        // The answer cards are 4 to 6. For slot 3 the right card is 6 and the wrong one (3 % 3) +
        // 4 = 4; for slot 1 they are 4 and 5.
        click_card(right ? slot + 3 : (slot % 3) + 4);
    }
    // "Continue" after the answer, then the Timer2 tick that lays out the review (or shows
    // the Game Over banner, whose 40 ticks are run too).
    void continue_to_review() {
        click("CONTINUE_COMMAND");
        tick2();
        // Does nothing when no banner is up; the limit of 100 leaves room above the banner's 40
        // ticks.
        for (int i = 0; i < 100 && shown("GAME_OVER"); ++i) {
            tick1();
        }
    }
    void play_round_to_review() {
        play_perfect_round();
        answer_zany(true);
        continue_to_review();
    }

    // Members are destroyed in reverse order, so the context goes before the navigator and
    // services it was built from.
    TempFolder folder;
    FakeServices fakes;
    GameScreenNavigator navigator;
    std::unique_ptr<ScreenContext> context;
};

} // namespace tallaroo::testing
