#pragma once

#include "GameView.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QLabel;
class QPushButton;

namespace tallaroo {

struct ScreenContext;
class Announcer;
class CardFocus;
class ClickLabel;
class GameModel;
class PlayMenuBar;
class RedCrossWidget;
class RichTextBox;
class ShapeWidget;
// What both game screens share: the window, the widgets of every control the game names,
// the menu bar and the two timers. The widgets only show the model's view; every click and
// tick goes to the model, and the view is shown again after each.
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
    virtual QRect continue_place() const;
    virtual QRect play_again_place() const;
    // Where the reward label stands at its current size; the model's place by default.
    virtual QPoint reward_place(const QSize& size, const LabelView& view) const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct CardWidgets {
        ShapeWidget* selection_frame = nullptr;
        ShapeWidget* card_border_shape = nullptr;
        QWidget* capsule_title_background = nullptr;
        ClickLabel* capsule_title = nullptr;
        ClickLabel* image = nullptr;
        // Their places in stacked_: in the review they take their z from the review's parts.
        std::size_t frame_stack = 0;
        std::size_t title_stack = 0;
        std::size_t image_stack = 0;
    };
    struct EssayShown {
        std::string text;
        int bold_start = -1;
        int bold_length = -1;
        int caret = -1;
        int margin = -1;
    };
    // What a label or button was last given, so that rendering touches only what changed.
    struct Shown {
        std::optional<Font> font;
        std::optional<std::string> text;
        std::optional<Rgb> fore;
        std::optional<Rgb> back;
        QSize size_hint;
    };

    void build_widgets();
    template <typename T> T* add(T* widget, const QString& object_name);
    // Runs one event of the game and shows its outcome.
    void handle(const std::function<void()>& event);
    void click_card_control(int index, QWidget* control);
    // The keyboard's ways onto the cards: Enter or Space on a card, an arrow key.
    void activate_card(int index);
    void move_card_focus(int from, int dx, int dy);
    // Adds what the focused card's new state says to speech.
    void apply_card_focus(QStringList& speech);
    void say_changes(QStringList& speech);
    void click_play_again();

    void apply_control(QWidget* widget, const ControlView& view);
    void apply_label(QLabel* label, const LabelView& view,
                     const std::function<QPoint(const QSize&)>& own_place = {});
    void apply_picture(ClickLabel* picture, const PictureView& view);
    void apply_shape(ShapeWidget* shape, const ShapeView& view);
    void apply_button(QPushButton* button, const ButtonView& view,
                      std::optional<QRect> own_place = std::nullopt);
    void apply_essay_box(int index, const EssayBoxView& view);
    void apply_stacking();
    void keep_text_clear_of_pictures();

    ScreenContext& context_;
    GameModel& model_;
    PlayMenuBar* menu_bar_ = nullptr;
    QWidget* board_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    bool placed_with_frame_ = false;
    double font_scale_ = 1.0;

    std::array<CardWidgets, 12> cards_{};
    std::array<CardFocus*, 12> card_focus_{};
    std::unique_ptr<Announcer> announcer_;
    QString spoken_score_;
    QString spoken_instruction_;
    QString spoken_explanation_;
    RoundStage spoken_stage_ = RoundStage::Playing;
    bool opening_said_ = false;
    bool way_on_took_focus_ = false;
    std::array<QPushButton*, 3> correct_choice_{};
    std::array<QPushButton*, 6> command_facts_{};
    std::array<RichTextBox*, 3> fact_list_rich_{};
    std::array<EssayShown, 3> essay_shown_{};
    ShapeWidget* fact_list_background_ = nullptr;
    QPushButton* command_off_ = nullptr;
    QPushButton* continue_command_ = nullptr;
    QPushButton* play_again_command_ = nullptr;
    QLabel* instruction_label_ = nullptr;
    QLabel* zany_label_ = nullptr;
    QLabel* zany_q_ = nullptr;
    QLabel* zany_e_ = nullptr;
    ShapeWidget* correct_circle_shape_ = nullptr;
    RedCrossWidget* big_red_x_ = nullptr;
    QLabel* reward_ = nullptr;
    QLabel* one_hundred_percent_ = nullptr;
    QLabel* game_over_ = nullptr;
    QLabel* status_strip_ = nullptr;
    std::array<QLabel*, 6> status_labels_{};

    // Every widget in the order it was made, which breaks ties of the game's stacking order,
    // and the z each was last given.
    std::vector<std::pair<QWidget*, const ControlView*>> stacked_;
    std::vector<QWidget*> stacking_applied_;
    std::map<std::string, QPixmap> pictures_;
    std::map<QLabel*, std::string> picture_shown_;
    std::unordered_map<const QWidget*, Shown> shown_;
};

} // namespace tallaroo
