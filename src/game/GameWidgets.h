#pragma once

#include "GameView.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace tallaroo {

class Announcer;
class CardFocus;
class ClickLabel;
class RedCrossWidget;
class RichTextBox;
class ShapeWidget;

// The widgets of one card index: the five controls the game names for it.
struct CardWidgets {
    ShapeWidget* selection_frame = nullptr;
    ShapeWidget* card_border_shape = nullptr;
    QWidget* capsule_title_background = nullptr;
    ClickLabel* capsule_title = nullptr;
    ClickLabel* image = nullptr;
    // Their places in GameWidgets::stacked: in the review they take their z from the review's
    // parts.
    std::size_t frame_stack = 0;
    std::size_t title_stack = 0;
    std::size_t image_stack = 0;
};

// One widget per control the game names, on the board, each named by its control, hidden
// until the first rendering. They take no input of their own: the window wires their clicks.
struct GameWidgets {
    std::array<CardWidgets, 12> cards{};
    // The cards' keyboard focus stops, made last so that they lie over everything else.
    std::array<CardFocus*, 12> card_focus{};
    std::array<QPushButton*, 3> correct_choice{};
    std::array<QPushButton*, 6> command_facts{};
    std::array<RichTextBox*, 3> fact_list_rich{};
    ShapeWidget* fact_list_background = nullptr;
    QPushButton* command_off = nullptr;
    QPushButton* zany_continue_command = nullptr;
    QPushButton* review_continue_command = nullptr;
    QLabel* instruction_label = nullptr;
    QLabel* zany_label = nullptr;
    QLabel* zany_q = nullptr;
    QLabel* zany_e = nullptr;
    ShapeWidget* correct_circle_shape = nullptr;
    RedCrossWidget* big_red_x = nullptr;
    QLabel* reward = nullptr;
    QLabel* one_hundred_percent = nullptr;
    QLabel* game_over = nullptr;
    QLabel* status_strip = nullptr;
    // game_level_label, Problem_number_label, average_score_label, time_status_bonus,
    // score_status_label, total_game_score_label.
    std::array<QLabel*, 6> status_labels{};
    // The notification that says what changed (GameNarrator speaks through it).
    std::unique_ptr<Announcer> announcer;

    // Every widget in the order it was made, which breaks ties of the game's stacking order,
    // and the control of the view whose z it takes.
    std::vector<std::pair<QWidget*, const ControlView*>> stacked;
};

// Makes the widgets on the board, back to front, for the controls of `view` (which must
// outlive them: the stacking reads its z). Fonts of the essay boxes are scaled by font_scale.
// The status strip's picture for the strip's window factor and screen.
QPixmap status_strip_for(const QWidget* strip);

GameWidgets build_game_widgets(QWidget* board, const GameView& view, double font_scale);

} // namespace tallaroo
