#pragma once

#include "GameView.h"

#include <array>
#include <string>

// Where the game screens put their controls and how they draw them: pixels of the window's
// client area (origin at its top left), point sizes of fonts, line widths. The rules of the
// game live in GameModel; this file holds only the design.
namespace tallaroo {

// The client area, which the board fills: 780 x 515 pixels, 11700 x 7725 twips.
inline constexpr double board_width = 780;
inline constexpr double board_height = 515;

// Names longer than this many characters are set smaller wherever the game shows a name at
// a size of its own choosing (long_name_points instead).
inline constexpr std::size_t long_name_length = 16;
inline constexpr double long_name_points = 8;

// The point size of a state's name: `points`, or long_name_points for a long name.
double name_points(const std::string& name, double points);

// The game's texts are set in Arial.
Font arial(double size, bool bold, bool italic = false);

// A rectangle given relative to an origin, placed at that origin.
inline Rect placed_at(const Rect& offset, double left, double top) {
    return Rect{left + offset.left, top + offset.top, offset.width, offset.height};
}

// The parts of one board card, relative to the card's origin on the board grid. A picture
// without a size is shown at the bitmap's own size.
struct CardLayout {
    Rect selection_frame;   // Shape1
    Rect card_border_shape; // the olive card frame
    int border_line_width = 0;
    Rect picture_label; // capsule_title of a picture card; every card's at set-up
    Rect text_label;    // capsule_title of a text card: a little inside the text panel
    Rect text_panel;    // capsule_title_background
    Rect picture;       // Image1
    double name_points = 0;
    bool long_names_shrink = false; // long names take long_name_points
    double clue_points = 0;
    const char* clue_face = "";
    bool clue_bold = false;
};

// The three zany cards in a row across the board, card 4, 5 and 6.
struct ZanyCardsLayout {
    std::array<double, 3> frame_lefts{};
    double frame_top = 0;
    double frame_width = 0;
    double frame_height = 0;
    double label_inset = 0; // label and text panel, right of the frame's left edge
    double label_top = 0;
    double label_width = 0;
    double label_height = 0;
    double panel_height = 0;
    double picture_inset = 0; // the picture, right of the frame's left edge
    double picture_top = 0;   // just below the label
    double picture_width = 0; // 0: the bitmap's own size
    double picture_height = 0;
    // The red circle's top left, from the top left of the frame it surrounds.
    double circle_left_offset = 0;
    double circle_top_offset = 0;
    double circle_width = 0;
    double circle_height = 0;
};

// What the two game screens, states_ez and states_tz, lay out differently.
struct ScreenLayout {
    // The board grid: card origins, board position p = columns x row + column + 1.
    int columns = 0;
    std::array<double, 4> column_lefts{};
    std::array<double, 3> row_tops{};
    CardLayout card;
    ZanyCardsLayout zany;

    double status_strip_left = 0;
    double instruction_left = 0;
    double zany_answer_top = 0; // zany_e

    // Name buttons of game mode 5.
    double name_button_width = 0;
    double name_button_height = 0;
    const char* name_button_face = ""; // empty: the toolkit's default font
    double name_button_points = 0;

    // A right name on states_tz, and a right pair's borrowing card there: the name sits in a
    // strip at the top of the card, over the picture.
    double named_label_width = 0;
    double named_label_height = 0;

    double game_over_top = 0;
};

// states_ez: six large cards in three columns and two rows.
inline constexpr ScreenLayout three_object_layout{
    .columns = 3,
    .column_lefts = {66, 304, 542},
    .row_tops = {40, 266},
    .card =
        {
            .selection_frame = {4, 4, 177, 197},
            .card_border_shape = {9, 9, 166, 186},
            .border_line_width = 5,
            .picture_label = {11, 10, 161, 33},
            .text_label = {13, 10, 158, 182},
            .text_panel = {11, 10, 161, 182},
            .picture = {11, 10 + 33, 0, 0}, // below the picture label
            .name_points = 12,
            .long_names_shrink = false,
            .clue_points = 10,
            .clue_face = "Arial",
            .clue_bold = true,
        },
    .zany =
        {
            .frame_lefts = {54, 234, 414},
            .frame_top = 190,
            .frame_width = 131,
            .frame_height = 142,
            .label_inset = 4,
            .label_top = 190 + 4,
            .label_width = 123,
            .label_height = 22,
            .panel_height = 124,
            .picture_inset = 5,
            .picture_top = 190 + 4 + 22,
            .picture_width = 0,
            .picture_height = 0,
            .circle_left_offset = -34,
            .circle_top_offset = -40,
            .circle_width = 200,
            .circle_height = 224,
        },
    .status_strip_left = -7,
    .instruction_left = 0,
    .zany_answer_top = 378,
    .name_button_width = 152,
    .name_button_height = 22,
    .name_button_face = "MS Sans Serif",
    .name_button_points = 12,
    .named_label_width = 0,
    .named_label_height = 0,
    .game_over_top = 150,
};

// states_tz: twelve small cards in four columns and three rows.
inline constexpr ScreenLayout six_object_layout{
    .columns = 4,
    .column_lefts = {50, 230, 410, 590},
    .row_tops = {40, 190, 340},
    .card =
        {
            .selection_frame = {0, 0, 140, 141},
            .card_border_shape = {4, 4, 131, 132},
            .border_line_width = 7,
            .picture_label = {8, 8, 123, 14},
            .text_label = {10, 8, 120, 124},
            .text_panel = {8, 8, 123, 124},
            .picture = {8, 8 + 14, 123, 110}, // below the picture label, stretched
            .name_points = 10,
            .long_names_shrink = true,
            .clue_points = 10,
            .clue_face = "Times New Roman",
            .clue_bold = false,
        },
    .zany =
        {
            .frame_lefts = {54, 234, 414},
            .frame_top = 190,
            .frame_width = 131,
            .frame_height = 140,
            .label_inset = 4,
            .label_top = 190 + 4,
            .label_width = 123,
            .label_height = 22,
            .panel_height = 114,
            .picture_inset = 4,
            .picture_top = 190 + 4 + 22,
            .picture_width = 123,
            .picture_height = 110,
            .circle_left_offset = -34,
            .circle_top_offset = -32,
            .circle_width = 200,
            .circle_height = 209,
        },
    .status_strip_left = -6,
    .instruction_left = 16,
    .zany_answer_top = 370,
    .name_button_width = 110,
    .name_button_height = 19,
    .name_button_face = "",
    .name_button_points = 8.25,
    .named_label_width = 123,
    .named_label_height = 22,
    .game_over_top = 72,
};

inline const ScreenLayout& screen_layout(ScreenId screen) {
    return screen == ScreenId::ThreeObject ? three_object_layout : six_object_layout;
}

// Places the parts of board card index i (board position i + 1) on the grid. states_ez shows
// the text panel behind text cards only, states_tz behind every card, at the back.
void place_board_card(CardView& card, ScreenId screen, int index, Stacking& stacking);

// Where the label of board card index i stands when the card is a text card.
Rect text_card_label_place(ScreenId screen, int index);

// Places zany card k (1 to 3, card index k + 3) in the row across the board, its text panel
// at the back.
void place_zany_card(CardView& card, ScreenId screen, int k, Stacking& stacking);

// The controls as a freshly loaded game screen has them: places, fonts, colours and fixed
// captions, stacked in the order of the screen's design.
GameView designed_view(ScreenId screen, Stacking& stacking);

// The card origin of board card index i (board position i + 1).
inline double card_origin_left(const ScreenLayout& layout, int index) {
    return layout.column_lefts[index % layout.columns];
}
inline double card_origin_top(const ScreenLayout& layout, int index) {
    return layout.row_tops[index / layout.columns];
}

// The status bar: a picture strip along the bottom of the board holding six labels.
inline constexpr double status_strip_top = 488;
inline constexpr double status_strip_width = 803;
inline constexpr double status_strip_height = 31;
inline constexpr double status_label_top = status_strip_top + 3;
inline constexpr double status_label_height = 24;
inline constexpr double status_points = 12;
struct StatusLabelPlace {
    double left;
    double width;
};
inline constexpr StatusLabelPlace game_level_place{10, 73};
inline constexpr StatusLabelPlace problem_number_place{96, 120};
inline constexpr StatusLabelPlace average_score_place{234, 169};
inline constexpr StatusLabelPlace time_bonus_place{414, 121};
inline constexpr StatusLabelPlace score_place{552, 89};
inline constexpr StatusLabelPlace total_score_place{652, 129};

inline constexpr double instruction_width = 657;
inline constexpr double instruction_height = 35;
inline constexpr double instruction_points = 15.75;

// Offered names stand beside the pair's second card: their left edge this far right of its
// selection frame's left edge, their tops these distances above its bottom edge.
inline constexpr double name_button_inset = 14;
inline constexpr std::array<double, 3> name_button_rises{100, 70, 40};

inline constexpr double essay_button_width = 60;
inline constexpr double essay_button_height = 22;
inline constexpr double go_back_width = 120;
inline constexpr double go_back_height = 20;
inline constexpr double ms_sans_serif_points = 12; // the name buttons of states_ez and Go Back

// The zany question.
inline constexpr double zany_left = 20;
inline constexpr double zany_label_top = 24;
inline constexpr double zany_label_points = 15.75;
inline constexpr double zany_question_top = 70;
inline constexpr double zany_text_width = 740;
inline constexpr double zany_question_height = 110;
inline constexpr double zany_answer_height = 100;
inline constexpr double zany_text_points = 12;
inline constexpr double zany_name_points = 10;
inline constexpr int correct_circle_line_width = 5;
// The red cross covers the wrong card's frame from this far above and left of its corner.
inline constexpr double big_red_x_overlap = 4;
inline constexpr double big_red_x_width = 140;
inline constexpr double big_red_x_height = 154;

// The feedback texts.
inline constexpr double reward_points = 10; // as shown; it grows from there
// states_ez: a place of the program's choosing over the lower board (the screen moves it).
inline constexpr double three_object_reward_left = 92;
inline constexpr double three_object_reward_top = 400;
// states_tz: three quarters across and three tenths down the window.
inline constexpr double six_object_reward_across = 0.75;
inline constexpr double six_object_reward_down = 0.3;
inline constexpr double one_hundred_percent_left = 60;
inline constexpr double one_hundred_percent_top = 100;
inline constexpr double one_hundred_percent_points = 48;
inline constexpr double game_over_left = 130;
inline constexpr double game_over_width = 511;
inline constexpr double game_over_height = 111;
inline constexpr double game_over_points = 72;

// The review on states_ez in game modes 1, 2 and 3: three coloured columns side by side.
namespace review_columns {
inline constexpr double step = 258.72; // column c starts at c x step
inline constexpr double top = 50;
inline constexpr double width = 257.4;
inline constexpr double height = 528; // runs on below the board, behind the status bar
inline constexpr int outline_width = 2;
inline constexpr double name_width = 119.9; // the name at the column's top left
inline constexpr double name_height = 28;
inline constexpr double name_points = 9;
inline constexpr double clue_gap = 8; // from the name's right edge
inline constexpr double clue_gap_after_game_over = 6;
inline constexpr double clue_width = 132;
inline constexpr double clue_height = 192;
inline constexpr double clue_points = 10;
inline constexpr double picture_inset = 2;
inline constexpr double picture_top = top + name_height;
inline constexpr double essay_inset = 8; // the essay box runs from here to the column's edge
// 80 above the top of the labels of board positions 4 to 6 during play.
inline constexpr double essay_top =
    three_object_layout.row_tops[1] + three_object_layout.card.picture_label.top - 80;
inline constexpr double essay_height = 280;
inline constexpr double essay_margin = 20; // right margin, inside the box's width
} // namespace review_columns

// The review on states_ez in game mode 5: three framed rows, each with the name and picture
// at both ends and the two clues between them.
namespace review_rows {
inline constexpr double left = 39.96;
inline constexpr double first_top = 33.3;
inline constexpr double pitch = 149.85; // from one row's top to the next
inline constexpr double width = 692.4;
inline constexpr double height = 146.52;
inline constexpr int outline_width = 2;
inline constexpr double text_width = 159.84; // each name and clue
inline constexpr double text_top = 10;       // below the row's top
inline constexpr double name_inset = 6;      // before the Game Over banner; 0 after it
inline constexpr double name_height = 20;
inline constexpr double second_name_width = 155;
inline constexpr double name_points = 10;
inline constexpr double picture_inset = 30;         // the first picture, from the row's top left
inline constexpr double picture_width = 123;        // the small pictures' own width
inline constexpr double first_clue_gap = 15;        // after the first name
inline constexpr double second_clue_gap = 13;       // after the first clue
inline constexpr double gap_after_game_over = 13.2; // both gaps, and before the second picture
inline constexpr double second_picture_overlap = 6; // over the second clue's right edge
inline constexpr double second_name_shift = 16;     // left of the second picture
inline constexpr double second_name_shift_after_game_over = 20;
inline constexpr double clue_height = 130;
inline constexpr double clue_points = 10;
// The second picture reaches into the corner the "Essay" button takes; the button keeps its
// right edge and starts this far right of the picture instead.
inline constexpr double essay_button_clearance = 2;
} // namespace review_rows

// The review on states_tz: six white cards in two columns of three, at the board's rows.
namespace review_cards {
inline constexpr std::array<double, 2> lefts{88, 440}; // cards 0-2, cards 3-5
inline constexpr double width = 270;
inline constexpr double height = 135;
// Every board label ends a round this wide, and the clue is placed after it.
inline constexpr double name_width = 123;
inline constexpr double name_height = 24;
inline constexpr double name_points = 10;
inline constexpr double picture_inset = 4;
inline constexpr double picture_top = 20; // below the name's top
inline constexpr double picture_width = 121;
inline constexpr double picture_height = 110;
inline constexpr double clue_gap = 8;
inline constexpr double clue_width = 123;
inline constexpr double clue_width_after_game_over = 133;
inline constexpr double clue_height = 123;
inline constexpr double clue_points = 8;
} // namespace review_cards

// The "Essay" button of a review row or card, in its bottom right corner.
inline constexpr double essay_button_rise = 26.4; // its top, above the frame's bottom
inline constexpr double essay_button_inset = 66;  // its left, left of the frame's right

// The essay panel over the review, placed from the first row's or card's frame.
namespace essay_panel {
inline constexpr double left_shift = 20; // left of the frame
inline constexpr double top_drop = 30;   // below the frame's top
inline constexpr double width = 355;
inline constexpr double right_margin = width - 20;
inline constexpr double three_object_shortening = 25; // states_ez: 3 frame heights less this
inline constexpr double background_border = 8;        // the frame box, left of the panel
inline constexpr double background_width = width + background_border;
inline constexpr double background_extra_height = 33; // the strip for the button, and below
inline constexpr double go_back_across = 0.35;        // states_ez: that far across the panel
inline constexpr double six_object_go_back_inset = 140;
inline constexpr double go_back_rise = 25; // above the panel's top
} // namespace essay_panel

} // namespace tallaroo
