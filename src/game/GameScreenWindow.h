#pragma once

#include "GameView.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tallaroo {

struct GameWidgets;
struct ScreenContext;
class BoardFocus;
class GameModel;
class GameNarrator;
class GameRenderer;
class PlayMenuBar;

// What both game screens share: the window, the menu bar and the two timers. Every click and
// tick goes to the model; after each the view is shown again. The parts each do one job:
// GameWidgets are made by build_game_widgets, GameRenderer shows the view on them, BoardFocus
// keeps the keyboard on the cards and GameNarrator says what changed.
class GameScreenWindow : public QWidget {
    Q_OBJECT
public:
    ~GameScreenWindow() override;

    GameModel& model() { return model_; }
    const GameView& view() const;
    // The 780 x 515 client area below the menu bar; every control's position is relative to it.
    QWidget* board() const { return board_; }
    PlayMenuBar* menu_bar() const { return menu_bar_; }
    QTimer& timer1() { return timer1_; }
    QTimer& timer2() { return timer2_; }

    // The handlers of the two timers (Timer1 100 ms, Timer2 200 ms).
    void timer1_tick();
    void timer2_tick();

    // Brings every widget in line with the model's view.
    void render();

protected:
    // The game outlives the window, which is closed and opened again for every round.
    GameScreenWindow(ScreenContext& context, GameModel& game, QWidget* parent);
    // The opening steps: the round's set-up, the first view, the window's place, the timers.
    // Called by the screen's own constructor, once its overrides exist.
    void run_opening_steps();

    // Places the game leaves to the screen.
    virtual QRect zany_continue_place() const;
    virtual QRect review_continue_place() const;
    // Where the reward label stands at its current size; the model's place by default.
    virtual QPoint reward_place(const QSize& size, const LabelView& view) const;
    // Where the reward label stays whole while the zany question shows; none otherwise.
    QRect reward_box() const;

    // The board's size in designed pixels, which the places above are given in.
    QSize board_design_size() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void connect_widgets();
    // Runs one event of the game and shows its outcome.
    void handle(const std::function<void()>& event);
    void click_card_control(int index, QWidget* control);
    // The keyboard's way onto the cards: Enter or Space on a card.
    void activate_card(int index);
    void click_review_continue();

    ScreenContext& context_;
    GameModel& model_;
    PlayMenuBar* menu_bar_ = nullptr;
    QWidget* board_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    bool placed_with_frame_ = false;

    std::unique_ptr<GameWidgets> widgets_;
    std::unique_ptr<GameRenderer> renderer_;
    std::unique_ptr<BoardFocus> focus_;
    std::unique_ptr<GameNarrator> narrator_;
};

} // namespace tallaroo
