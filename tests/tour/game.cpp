// Drives the two game screens over the bundled content into the states worth looking at and
// saves a picture of each. Usage: tallaroo_tour_game DATA_FOLDER OUTPUT_FOLDER
#include "TourSetup.h"
#include "content/ClueCatalogue.h"
#include "game/GameModel.h"
#include "game/LevelTable.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "support/Fakes.h"
#include "support/PausedGameNavigator.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

using namespace tallaroo;

using TourNavigator = testing::PausedGameNavigator;

class Tour {
public:
    Tour(ScreenContext& context, TourNavigator& navigator, QString out)
        : context_(context), navigator_(navigator), out_(std::move(out)) {}

    bool ok = true;

    GameScreenWindow& start(int level, int subject) {
        close();
        context_.state.level_number = level;
        context_.state.subject_index = subject;
        context_.state.rounds_played = 0;
        navigator_.screens().game(screen_for_level(level)).clear_running_values();
        navigator_.open(screen_for_level(level));
        // The first time bonus, as the 200 ms timer shows it a moment after the board.
        navigator_.screen->timer2_tick();
        return *navigator_.screen;
    }

    void close() {
        if (navigator_.screen) {
            context_.state.switching_screens = true;
            navigator_.screen->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    GameScreenWindow& screen() { return *navigator_.screen; }
    GameModel& model() { return screen().model(); }

    QWidget* control(const QString& name) { return screen().board()->findChild<QWidget*>(name); }
    QWidget* control(const char* base, int i) {
        return control(QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i));
    }
    void click(QWidget* widget) {
        if (widget == nullptr || !widget->isVisible()) {
            std::fprintf(stderr, "game tour: nothing to click\n");
            ok = false;
            return;
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void click_card(int index) { click(control("capsule_title", index)); }
    int card_a(int slot) { return model().dealt().card_a_position[slot] - 1; }
    int card_b(int slot) { return model().dealt().card_b_position[slot] - 1; }
    int dealt(int slot) { return model().dealt().dealt_state[slot]; }

    void pick_pair(int slot) {
        click_card(card_a(slot));
        click_card(card_b(slot));
    }
    void choose_name(int slot) {
        const QString name = from_cp1252(context_.state.state_name[dealt(slot)]);
        for (int b = 0; b < 3; ++b) {
            auto* button = static_cast<QAbstractButton*>(control("correct_choice", b));
            if (button->isVisible() && button->text() == name) {
                click(button);
                return;
            }
        }
    }
    void match(int slot) {
        pick_pair(slot);
        if (context_.state.game_mode == mode_clue_pairs) {
            choose_name(slot);
        }
    }
    void tick1(int count) {
        for (int i = 0; i < count; ++i) {
            screen().timer1_tick();
        }
    }
    void to_zany() {
        for (int i = 0; i < 200 && !control(QStringLiteral("zany_q"))->isVisible(); ++i) {
            screen().timer1_tick();
        }
    }
    int zany_slot() {
        for (int s = 1; s <= 3; ++s) {
            if (dealt(s) == model().dealt().zany_state) {
                return s;
            }
        }
        return 1;
    }
    void answer_zany(bool right) {
        const int slot = zany_slot();
        click_card(right ? slot + 3 : (slot % 3) + 4);
    }
    void play_to_review(bool zany_right) {
        for (int s = 1; s <= model().states_per_round(); ++s) {
            match(s);
        }
        to_zany();
        answer_zany(zany_right);
        // A player reads the answer while the reward label grows and fades.
        tick1(24);
        click(control(QStringLiteral("CONTINUE_COMMAND")));
        screen().timer2_tick();
        for (int i = 0; i < 100 && control(QStringLiteral("GAME_OVER"))->isVisible(); ++i) {
            screen().timer1_tick();
        }
    }

    // The longest clue the round's review shows.
    std::size_t longest_dealt_clue() {
        const GameState& state = context_.state;
        std::size_t longest = 0;
        for (int s = 1; s <= model().states_per_round(); ++s) {
            const int t = dealt(s);
            longest = std::max(longest, state.clue_text[t][model().dealt().dealt_clue[s]].size());
            if (state.game_mode == mode_clue_pairs) {
                longest =
                    std::max(longest, state.clue_text[t][model().dealt().second_clue[s]].size());
            }
        }
        return longest;
    }
    // Rounds of a game up to the first review that shows a clue at least `length` long, or up
    // to the game's last review.
    void play_to_long_clue_review(int level, int subject, std::size_t length) {
        start(level, subject);
        for (;;) {
            play_to_review(true);
            auto* next =
                static_cast<QAbstractButton*>(control(QStringLiteral("play_again_command")));
            if (longest_dealt_clue() >= length || !next->isVisible() ||
                next->text() != QStringLiteral("Continue")) {
                std::printf("game tour: level %d review, longest clue %zu characters\n", level,
                            longest_dealt_clue());
                return;
            }
            click(next);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            screen().timer2_tick();
        }
    }
    // A right zany answer and "Continue" a moment later, while the reward label still grows.
    void continue_early_to_review() {
        for (int s = 1; s <= model().states_per_round(); ++s) {
            match(s);
        }
        to_zany();
        answer_zany(true);
        tick1(3);
        click(control(QStringLiteral("CONTINUE_COMMAND")));
        screen().timer2_tick();
    }

    void save(const char* name) { ok &= tour::save_shot(&screen(), out_, name); }

private:
    ScreenContext& context_;
    TourNavigator& navigator_;
    QString out_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    apply_interface_fonts();
    const auto folders = tour::prepare_tour(argc, argv);
    if (!folders) {
        return 2;
    }
    const QString& out = folders->out;

    // A seeded random source: the same deals every run.
    tallaroo::testing::FakeServices fakes;
    TourNavigator navigator;
    ScreenContext context(fakes.services(), navigator);
    navigator.context = &context;
    GameState& state = context.state;
    if (!tour::load_tour_state(state, "game", *folders)) {
        return 0;
    }
    state.player_name = "Pat Tester";
    state.sound_on = false;
    Tour tour(context, navigator, out);

    // Level 1: the board, a right pair and then a wrong pair.
    tour.start(1, 0);
    tour.save("game_level1_board.png");
    tour.match(1);
    tour.save("game_level1_right_pair.png");
    tour.click_card(tour.card_a(2));
    tour.click_card(tour.card_b(3));
    tour.save("game_level1_wrong_pair.png");

    // Level 2: the three coloured columns with their essays.
    tour.start(2, 2);
    tour.play_to_review(true);
    tour.save("game_level2_review_columns.png");

    // Level 3: a perfect round's banner, then the zany question, asked and answered right.
    tour.start(3, 7);
    for (int s = 1; s <= 3; ++s) {
        tour.match(s);
    }
    tour.tick1(10);
    tour.save("game_level3_hundred_percent.png");
    tour.to_zany();
    tour.save("game_level3_zany_question.png");
    tour.answer_zany(true);
    tour.tick1(4);
    tour.save("game_level3_zany_right.png");

    // Level 4: the twelve-card board, the zany question answered wrong, the six-card review
    // and its essay panel.
    tour.start(4, 0);
    tour.save("game_level4_board.png");
    tour.match(1);
    tour.click_card(tour.card_a(2));
    tour.save("game_level4_first_pick.png");
    tour.click_card(tour.card_a(2));
    for (int s = 2; s <= 6; ++s) {
        tour.match(s);
    }
    tour.to_zany();
    tour.answer_zany(false);
    tour.save("game_level4_zany_wrong.png");
    tour.click(tour.control(QStringLiteral("CONTINUE_COMMAND")));
    tour.screen().timer2_tick();
    tour.save("game_level4_review_cards.png");
    tour.click(tour.control("command_facts", 3));
    tour.save("game_level4_essay_panel.png");

    // Level 6: a pair waiting for its name, a wrong name, the rows review and its essay panel.
    tour.start(6, 1);
    tour.pick_pair(2);
    tour.save("game_level6_pair_waits_for_name.png");
    const int wrong = tour.dealt(1) == tour.dealt(2) ? 2 : 0;
    tour.click(tour.control("correct_choice", wrong));
    tour.save("game_level6_wrong_name.png");
    tour.choose_name(2);
    tour.save("game_level6_named_pair.png");
    tour.tick1(10);
    tour.match(1);
    tour.match(3);
    tour.to_zany();
    tour.answer_zany(false);
    tour.save("game_level6_zany_wrong.png");
    tour.click(tour.control(QStringLiteral("CONTINUE_COMMAND")));
    tour.screen().timer2_tick();
    tour.save("game_level6_review_rows.png");
    tour.click(tour.control("command_facts", 1));
    tour.save("game_level6_essay_panel.png");

    // Level 7: the clue board, and a whole region's last round to its Game Over banner.
    tour.start(7, 4);
    tour.save("game_level7_board.png");
    for (int s = 1; s <= 6; ++s) {
        tour.match(s);
    }
    tour.to_zany();
    tour.answer_zany(true);
    tour.tick1(4);
    tour.save("game_level7_zany_right.png");
    tour.tick1(20);
    tour.click(tour.control(QStringLiteral("CONTINUE_COMMAND")));
    tour.screen().timer2_tick();
    tour.tick1(10);
    tour.save("game_level7_game_over.png");
    tour.tick1(30);
    tour.save("game_level7_last_review.png");

    // The review of a round with one of the longest clues, in each of the three layouts.
    constexpr std::size_t long_clue = 80;
    tour.play_to_long_clue_review(2, 0, long_clue);
    tour.save("game_level2_review_long_clue.png");
    tour.play_to_long_clue_review(6, 0, long_clue);
    tour.save("game_level6_review_long_clue.png");
    tour.play_to_long_clue_review(5, 0, long_clue);
    tour.save("game_level5_review_long_clue.png");

    // "Continue" at once after a right zany answer: the review shows nothing of the answer.
    tour.start(2, 3);
    tour.continue_early_to_review();
    tour.save("game_level2_early_continue_review.png");
    tour.start(4, 3);
    tour.continue_early_to_review();
    tour.save("game_level4_early_continue_review.png");

    // Level 6: a region's last round, whose rows are laid out after the Game Over banner
    // (no clue is that long, so the rounds run to the game's last review).
    tour.play_to_long_clue_review(6, 4, std::numeric_limits<std::size_t>::max());
    tour.save("game_level6_last_review.png");

    tour.close();
    return tour.ok ? 0 : 1;
}
