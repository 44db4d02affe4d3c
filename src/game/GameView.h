#pragma once

#include "RoundStage.h"
#include "state/ScreenId.h"

#include <array>
#include <string>

namespace tallaroo {

// Pixels of the window's client area, origin at its top left. Review layouts place controls
// at fractional positions; screens round them.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colours {
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb olive{192, 192, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb green{0, 255, 0};
inline constexpr Rgb cyan{0, 255, 255};
inline constexpr Rgb light_cyan{192, 255, 255};
inline constexpr Rgb magenta{255, 0, 255};
} // namespace colours

enum class TextAlign { Left, Centre };

struct Font {
    std::string face;   // empty: the toolkit's default font
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// What every control has: whether it shows, where, and its place in the stacking order.
struct ControlView {
    bool visible = false;
    Rect rect;
    // Higher is in front. After every event a screen raises its widgets in increasing z;
    // the model changes z only where the game brings a control to the front or sends it back.
    int z = 0;
};

// Hands out the z of controls: every control of a freshly loaded screen gets the next z in the
// order of the screen's design; the game later brings single controls to the front or sends
// them to the back.
struct Stacking {
    int front = 0;
    int back = 0;
    void bring_to_front(ControlView& control) { control.z = ++front; }
    void send_to_back(ControlView& control) { control.z = --back; }
};

struct LabelView : ControlView {
    std::string text; // CP-1252 bytes, like every text of the game state
    Font font;
    TextAlign align = TextAlign::Left;
    Rgb fore = colours::black;
    Rgb back = colours::white;
    bool transparent = false; // true: no back colour is painted
    bool word_wrap = true;
    // Sized to its text with its top left at rect.left, rect.top; rect.width and rect.height
    // are then unused.
    bool auto_size = false;
};

struct PictureView : ControlView {
    std::string file; // bitmap file name in the working folder; empty shows nothing
    // Stretched to rect; otherwise shown at the bitmap's own size from rect.left, rect.top.
    bool stretch = false;
    bool border = false; // single-line border
};

enum class ShapeKind { Rectangle, Oval };

struct ShapeView : ControlView {
    ShapeKind kind = ShapeKind::Rectangle;
    bool outline = true;
    int line_width = 1;
    Rgb line = colours::black;
    bool filled = false;
    Rgb fill = colours::white;
};

struct ButtonView : ControlView {
    std::string caption;
    bool enabled = true;
    Font font;
    bool has_back_colour = false; // false: the toolkit's button colour
    Rgb back = colours::white;
};

// A rich-text box showing an essay view as build_essay_view makes it.
struct EssayBoxView : ControlView {
    int state_number = 0; // whose essay it is; 0 while it shows none
    std::string text;     // CP-1252; paragraphs joined by CR LF CR LF
    // Zero-based offsets into text, counting CR LF as two characters; length 0: nothing bold.
    int bold_start = 0;
    int bold_length = 0;
    int caret = 0; // place the caret here so the box scrolls it into view
    double right_margin = 0;
    Rgb back = colours::white;
};

enum class CardKind { Text, Picture }; // the kind mark "0" and "1"

// The look of a board card; the selection frame (Shape1) of the card is drawn from it.
enum class CardLook {
    Idle,    // frame not drawn
    Picked,  // first pick of a pair: frame drawn, width 6, blue
    Right,   // one card of a judged right pair: frame drawn, width 6, blue
    Wrong,   // one card of a judged wrong pair: frame drawn, width 6, red
    Removed, // the card is hidden
};

// One card index i: the five controls Image1(i), capsule_title(i),
// capsule_title_background(i), card_border_shape(i) and Shape1(i).
struct CardView {
    CardKind kind = CardKind::Text;
    CardLook look = CardLook::Idle;
    // Hand pointer on both the picture and the label; otherwise the not-allowed pointer and
    // clicks on the card do nothing.
    bool clickable = false;
    LabelView capsule_title;
    PictureView image;                    // Image1
    ControlView capsule_title_background; // the white text panel
    ShapeView card_border_shape;          // olive card frame
    ShapeView selection_frame;            // Shape1; during play it follows look
};

// The review screen's layouts: the round's states shown again, each with its clue.
enum class ReviewLayout {
    None,    // no review laid out
    Columns, // states_ez in game modes 1, 2 and 3: three coloured columns
    Rows,    // states_ez in game mode 5: three framed rows
    Cards,   // states_tz: six white cards in two columns
};

// One state of the review. Every layout shows its frame, name, picture and clue; the rows also
// show the second clue, the picture again and the name again at the row's other end.
struct ReviewEntryView {
    ShapeView frame;
    LabelView name;
    PictureView picture;
    LabelView clue;
    LabelView second_clue;
    PictureView second_picture;
    LabelView second_name;
};

// The review, entry s - 1 for slot s. The screens show it with the board's controls: the
// frames are Shape1, the labels capsule_title and the pictures Image1 (see the screens for
// which index shows which part); its essay boxes and buttons are fact_list_rich and
// command_facts.
struct ReviewView {
    ReviewLayout layout = ReviewLayout::None;
    std::array<ReviewEntryView, 6> entries;
};

// Everything a game screen shows, in the game's own control names. Object names of the
// widgets: the member name, with the capitals the game uses (Image1_3, Shape1_0,
// capsule_title_11, Command_off, Big_red_X, GAME_OVER, Problem_number_label, correct_choice_2,
// command_facts_5, fact_list_rich_0), but for the two "Continue" buttons, whose members say
// which is which: zany_continue_command is CONTINUE_COMMAND and review_continue_command is
// play_again_command.
struct GameView {
    ScreenId screen = ScreenId::ThreeObject;
    RoundStage stage = RoundStage::Playing;
    std::string window_caption;

    // Menu check marks: Level entry level_number + 1, Subject entry subject_index,
    // Sound "On" when sound_on_checked (else "Off").
    int level_menu_checked = 0;
    int subject_menu_checked = 0;
    bool sound_on_checked = true;

    LabelView instruction_label;

    // Card indices 0 to 2N - 1 are the board (board position p is index p - 1). Indices 4, 5
    // and 6 are the zany cards while the bonus question is shown; on states_ez index 6 is used
    // only there. Every card is hidden once the review is laid out.
    std::array<CardView, 12> cards;
    ReviewView review;

    std::array<ButtonView, 3> correct_choice;   // name buttons, game mode 5
    std::array<ButtonView, 6> command_facts;    // "Essay" buttons (3 on states_ez)
    std::array<EssayBoxView, 3> fact_list_rich; // states_tz uses only box 0 (the panel)
    ShapeView fact_list_background;             // frames the essay panel
    ButtonView command_off;                     // "Go Back"
    // The zany question's "Continue", CONTINUE_COMMAND, and the review's, play_again_command
    // (which shows "Show Scores Summary" after a game's last round); places: the screen's.
    ButtonView zany_continue_command;
    ButtonView review_continue_command;

    LabelView zany_label;
    LabelView zany_q;
    LabelView zany_e;
    ShapeView correct_circle_shape;
    ControlView big_red_x; // a large red cross, stretched to rect

    LabelView reward;              // "!!!   CORRECT   !!!", grows while shown
    LabelView one_hundred_percent; // "100 Percent Correct!!!"
    LabelView game_over;           // GAME_OVER

    ControlView status_strip; // the picture strip behind the status labels
    LabelView game_level_label;
    LabelView problem_number_label;
    LabelView average_score_label;
    LabelView time_status_bonus;
    LabelView score_status_label;
    LabelView total_game_score_label;

    // Set by the event just handled when it asks for the system beep (a wrong name on
    // states_ez, whatever the sound switch); cleared at the start of every event.
    bool beep = false;
};

} // namespace tallaroo
