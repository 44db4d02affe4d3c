// The review screen and the essay panel of GameModel.
#include "GameLayout.h"
#include "GameModel.h"
#include "LevelTable.h"
#include "content/EssayReader.h"
#include "state/GameState.h"

#include <algorithm>

namespace tallaroo {

namespace {

// A caret this far into the clue's paragraph scrolls the paragraph into view.
constexpr int caret_into_paragraph = 100;

Font review_font(const char* face, double size, bool bold) {
    return Font{face, size, bold, false};
}

// Leaves the label's transparent flag and its place in the stacking order alone, so callers that
// need either set it after this call. Callers also read label.rect back to place the next item,
// which is why the rectangle has to be stored before they go on.
void show_label(LabelView& label, const std::string& text, Rect rect, Font font, TextAlign align) {
    label.visible = true;
    label.text = text;
    label.rect = rect;
    label.font = std::move(font);
    label.align = align;
    label.auto_size = false;
    label.word_wrap = true;
}

// With stretch off, the callers pass a rectangle of 0 by 0 that gives only the top left corner.
// Code that needs such a picture's right edge can't take it from rect and has to add the width
// itself, as the rows do for their essay button.
void show_picture(PictureView& picture, std::string file, Rect rect, bool stretch, bool border) {
    picture.visible = true;
    picture.file = std::move(file);
    picture.rect = rect;
    picture.stretch = stretch;
    picture.border = border;
}

} // namespace

void GameModel::lay_out_review(bool after_game_over) {
    // "Continue" may come while the reward label still grows; nothing of the round's feedback
    // stays over the review. (On the last round the label's hold delays the Game Over banner,
    // so it has ended before the review.)
    end_reward();
    // This comes before the choice of layout, so that no card takes a click during any of the
    // three reviews.
    for (auto& card : view_.cards) {
        card.clickable = false;
    }
    // The screen is tested before the game mode, so the six-object screen gets cards in every
    // mode. click_essay_button relies on the same rule to decide whether there are essay buttons,
    // so the two have to change together.
    if (screen_ == ScreenId::SixObject) {
        lay_out_review_cards(after_game_over);
    } else if (state_.game_mode == mode_clue_pairs) {
        lay_out_review_rows(after_game_over);
    } else {
        lay_out_review_columns(after_game_over);
    }
}

// Builds one coloured column per dealt state, with the whole essay already open in it. It
// therefore sets up no essay buttons and fills all three fact_list_rich boxes, the first of which
// the other layouts use as their pop-up panel.
void GameModel::lay_out_review_columns(bool after_game_over) {
    namespace column = review_columns;
    view_.review.layout = ReviewLayout::Columns;
    static constexpr Rgb fills[] = {colours::yellow, colours::green, colours::cyan};
    for (int s = 1; s <= 3; ++s) {
        // The dealt arrays are read from 1 and the view's arrays from 0: s = 2 reads
        // dealt_state[2] and fills entries[1], one column step from the left.
        const int c = s - 1;
        const int t = dealt_.dealt_state[s];
        const int clue = dealt_.dealt_clue[s];
        const std::string& name = state_.state_name[t];
        const double column_left = c * column::step;
        ReviewEntryView& entry = view_.review.entries[c];

        ShapeView& frame = entry.frame;
        frame.visible = true;
        frame.rect = Rect{column_left, column::top, column::width, column::height};
        frame.outline = true;
        frame.line = colours::black;
        frame.line_width = column::outline_width;
        frame.filled = true;
        frame.fill = fills[c];

        show_label(entry.name, name,
                   Rect{column_left, column::top, column::name_width, column::name_height},
                   review_font("Arial", name_points(name, column::name_points), true),
                   TextAlign::Centre);
        entry.name.transparent = true;
        // Each part is raised right after it is set, so the order of these calls decides what lies
        // on top: name, clue, picture, then essay box.
        bring_to_front(entry.name);

        const double gap = after_game_over ? column::clue_gap_after_game_over : column::clue_gap;
        const double clue_left = entry.name.rect.right() + gap;
        // The clue's lines end inside the column's outline, clear of the next column.
        const double clue_width =
            std::min(column::clue_width, frame.rect.right() - column::outline_width - clue_left);
        show_label(entry.clue, state_.clue_text[t][clue] + "  ",
                   Rect{clue_left, column::top, clue_width, column::clue_height},
                   review_font("Times New Roman", column::clue_points, false), TextAlign::Left);
        entry.clue.transparent = true;
        bring_to_front(entry.clue);

        show_picture(entry.picture, small_picture_name(t),
                     Rect{column_left + column::picture_inset, column::picture_top, 0, 0}, false,
                     !after_game_over);
        bring_to_front(entry.picture);

        EssayBoxView& box = view_.fact_list_rich[c];
        box.visible = true;
        // The inset is added to the left and taken off the width, so the box's right edge meets
        // the frame's right edge exactly.
        box.rect = Rect{column_left + column::essay_inset, column::essay_top,
                        frame.rect.width - column::essay_inset, column::essay_height};
        box.right_margin = box.rect.width - column::essay_margin;
        box.back = frame.fill;
        // The text and the bold range must come from the same paragraphs, because the offsets
        // found below are applied to box.text.
        const auto paragraphs = split_paragraphs(essay_source_(t));
        box.state_number = t;
        box.text = build_essay_view(paragraphs);
        const SentenceLocation bold = locate_sentence(
            paragraphs, state_.clue_essay_paragraph[t][clue], state_.clue_essay_sentence[t][clue]);
        box.bold_start = bold.start;
        box.bold_length = bold.length;
        // A clue's paragraph at offset 0 leaves the caret at the top. Otherwise, an offset of 450
        // gives 550, which the next step cuts to 520 if the text is only 520 long, so the caret
        // can't pass the end.
        const int caret =
            bold.paragraph_offset > 0 ? bold.paragraph_offset + caret_into_paragraph : 0;
        box.caret = std::min(caret, static_cast<int>(box.text.size()));
        bring_to_front(box);
    }
}

// Lays out one outlined row per dealt state, with both of its clues. The parts are placed from
// left to right, each from the one before: name, clue, second clue, second picture, second name,
// essay button. Changing one width or gap therefore moves everything after it.
void GameModel::lay_out_review_rows(bool after_game_over) {
    namespace row = review_rows;
    view_.review.layout = ReviewLayout::Rows;
    for (int s = 1; s <= 3; ++s) {
        const int r = s - 1;
        const int t = dealt_.dealt_state[s];
        const std::string& name = state_.state_name[t];
        const double row_top = row::first_top + r * row::pitch;
        const double text_top = row_top + row::text_top;
        ReviewEntryView& entry = view_.review.entries[r];

        ShapeView& frame = entry.frame;
        frame.visible = true;
        frame.rect = Rect{row::left, row_top, row::width, row::height};
        frame.outline = true;
        frame.line = colours::black;
        frame.line_width = row::outline_width;
        frame.filled = false;

        // During play the first name is inset and keeps the fixed size; after game over it starts
        // at the frame's edge and name_points chooses its size. The second name goes through
        // name_points in both cases.
        const double first_name_left =
            after_game_over ? frame.rect.left : frame.rect.left + row::name_inset;
        const double first_name_points =
            after_game_over ? name_points(name, row::name_points) : row::name_points;
        show_label(entry.name, name,
                   Rect{first_name_left, text_top, row::text_width, row::name_height},
                   review_font("Arial", first_name_points, true), TextAlign::Centre);
        entry.name.transparent = true;
        bring_to_front(entry.name);

        const Rect first_picture_rect{frame.rect.left + row::picture_inset,
                                      row_top + row::picture_inset, 0, 0};
        show_picture(entry.picture, small_picture_name(t), first_picture_rect, false,
                     !after_game_over);
        bring_to_front(entry.picture);

        const double first_gap = after_game_over ? row::gap_after_game_over : row::first_clue_gap;
        show_label(entry.clue, state_.clue_text[t][dealt_.dealt_clue[s]],
                   Rect{first_name_left + row::text_width + first_gap, text_top, row::text_width,
                        row::clue_height},
                   review_font("Arial", row::clue_points, true), TextAlign::Left);
        entry.clue.transparent = true;
        bring_to_front(entry.clue);

        const double second_gap = after_game_over ? row::gap_after_game_over : row::second_clue_gap;
        show_label(entry.second_clue, state_.clue_text[t][dealt_.second_clue[s]],
                   Rect{entry.clue.rect.left + row::text_width + second_gap, text_top,
                        row::text_width, row::clue_height},
                   review_font("Arial", row::clue_points, true), TextAlign::Left);
        bring_to_front(entry.second_clue);

        // After game over the picture stands clear of the second clue; before that it overlaps the
        // clue's end and, being raised later, covers it. With the clue at 400, a text width of
        // 150, a gap of 10 and an overlap of 20, the picture starts at 560 or at 530.
        const double second_picture_left =
            after_game_over
                ? entry.second_clue.rect.left + row::text_width + row::gap_after_game_over
                : entry.second_clue.rect.left + row::text_width - row::second_picture_overlap;
        show_picture(entry.second_picture, small_picture_name(t),
                     Rect{second_picture_left, first_picture_rect.top, 0, 0}, false,
                     !after_game_over);
        bring_to_front(entry.second_picture);

        const double second_name_left =
            second_picture_left -
            (after_game_over ? row::second_name_shift_after_game_over : row::second_name_shift);
        show_label(entry.second_name, name,
                   Rect{second_name_left, text_top, row::second_name_width, row::name_height},
                   review_font("Arial", name_points(name, row::name_points), true),
                   TextAlign::Centre);
        // The name starts left of the second clue's end; a white back would hide the end of
        // the clue's first line.
        entry.second_name.transparent = true;
        bring_to_front(entry.second_name);

        ButtonView& essay = view_.command_facts[r];
        essay.visible = true;
        essay.rect.top = frame.rect.bottom() - essay_button_rise;
        const double essay_right = frame.rect.right() - essay_button_inset + essay_button_width;
        // The pictures have a border only before game over, and it adds one unit on each side to
        // the width they take up.
        const double border_widths = after_game_over ? 0 : 2;
        const double picture_right = second_picture_left + row::picture_width + border_widths;
        // The button's right edge stays fixed and only its left edge gives way to the picture.
        // With the frame's right edge at 600, an inset of 80 and a button width of 70, the button
        // runs from 520 to 590. If the picture plus clearance reaches 530, the button starts there
        // and is 60 wide.
        essay.rect.left = std::max(frame.rect.right() - essay_button_inset,
                                   picture_right + row::essay_button_clearance);
        essay.rect.width = essay_right - essay.rect.left;
        bring_to_front(essay);
    }
}

void GameModel::lay_out_review_cards(bool after_game_over) {
    namespace card = review_cards;
    view_.review.layout = ReviewLayout::Cards;
    const ScreenLayout& board = screen_layout(screen_);
    // All six frames are placed first, in two columns of three: c = 4 gives lefts[1] and
    // row_tops[1]. The tops come from the screen's own layout, so the cards follow the board's
    // rows.
    for (int c = 0; c < 6; ++c) {
        ShapeView& frame = view_.review.entries[c].frame;
        frame.visible = true;
        frame.rect = Rect{card::lefts[c / 3], board.row_tops[c % 3], card::width, card::height};
        frame.filled = true;
        frame.fill = colours::white;
        frame.outline = false;
    }
    for (int s = 1; s <= 6; ++s) {
        const int c = s - 1;
        const int t = dealt_.dealt_state[s];
        const int clue = dealt_.dealt_clue[s];
        const std::string& name = state_.state_name[t];
        ReviewEntryView& entry = view_.review.entries[c];
        const Rect frame = entry.frame.rect;

        show_label(
            entry.name, name, Rect{frame.left, frame.top, card::name_width, card::name_height},
            review_font("Arial", name_points(name, card::name_points), true), TextAlign::Centre);
        bring_to_front(entry.name);

        // Unlike in the other layouts, the picture is stretched to a fixed size and has no border,
        // whether or not the game is over.
        show_picture(entry.picture, small_picture_name(t),
                     Rect{frame.left + card::picture_inset, entry.name.rect.top + card::picture_top,
                          card::picture_width, card::picture_height},
                     true, false);
        bring_to_front(entry.picture);

        show_label(entry.clue, state_.clue_text[t][clue],
                   Rect{entry.name.rect.right() + card::clue_gap, entry.name.rect.top,
                        after_game_over ? card::clue_width_after_game_over : card::clue_width,
                        card::clue_height},
                   review_font("Arial", card::clue_points, true), TextAlign::Left);
        bring_to_front(entry.clue);

        ButtonView& essay = view_.command_facts[c];
        essay.visible = true;
        essay.rect.top = frame.bottom() - essay_button_rise;
        essay.rect.left = frame.right() - essay_button_inset;
        bring_to_front(essay);

        // The essay isn't built here. These two numbers are kept per card so that
        // click_essay_button can find the clue's sentence when the button is pressed.
        values_.review_paragraph[c] = state_.clue_essay_paragraph[t][clue];
        values_.review_sentence[c] = state_.clue_essay_sentence[t][clue];
    }
}

// Opens the essay of the state behind the button, counted from 0, in a panel over the review.
// Pressing another button while the panel is open simply refills it. The beep is cleared even when
// the click is then ignored.
void GameModel::click_essay_button(int button) {
    view_.beep = false;
    const int buttons = screen_ == ScreenId::ThreeObject ? 3 : 6;
    // Only the rows and the cards of the review have essay buttons.
    const bool essay_buttons =
        screen_ == ScreenId::SixObject || state_.game_mode == mode_clue_pairs;
    const bool review_shown = stage_ == RoundStage::Reviewed || stage_ == RoundStage::Finished;
    // This check must come before the dealt state is read, since button is used as an index from
    // here on.
    if (button < 0 || button >= buttons || !essay_buttons || !review_shown) {
        return;
    }
    const int t = dealt_.dealt_state[button + 1];
    // The first entry's frame anchors the panel whichever button was pressed, so the review must
    // have been laid out before this runs.
    const Rect frame = view_.review.entries[0].frame.rect;
    EssayBoxView& panel = view_.fact_list_rich[0];
    const bool three = screen_ == ScreenId::ThreeObject;
    // The panel covers the three rows or a column of cards.
    panel.rect = Rect{
        frame.left - essay_panel::left_shift, frame.top + essay_panel::top_drop, essay_panel::width,
        three ? 3 * frame.height - essay_panel::three_object_shortening : 3 * frame.height};
    panel.right_margin = essay_panel::right_margin;
    panel.back = colours::white;

    ShapeView& background = view_.fact_list_background;
    background.rect = Rect{panel.rect.left - essay_panel::background_border, frame.top - 1,
                           essay_panel::background_width,
                           panel.rect.height + essay_panel::background_extra_height};
    background.visible = true;
    // The background is raised before the panel and the Go Back button, which are raised at the
    // end, so it stays beneath both.
    bring_to_front(background);

    ButtonView& go_back = view_.command_off;
    // On the three-object screen the button stands at a fraction of the panel's width: 0.5 of 400
    // would put it 200 from the panel's left edge. On the other screen it has a fixed inset.
    go_back.rect.left = panel.rect.left + (three ? essay_panel::go_back_across * panel.rect.width
                                                 : essay_panel::six_object_go_back_inset);
    go_back.rect.top = panel.rect.top - essay_panel::go_back_rise;

    const auto paragraphs = split_paragraphs(essay_source_(t));
    panel.state_number = t;
    // Clears what an earlier essay left behind. The paths below that mark no sentence rely on
    // these zeros.
    panel.bold_start = 0;
    panel.bold_length = 0;
    panel.caret = 0;
    if (three) {
        panel.text = build_essay_view(paragraphs, true);
    } else {
        panel.text = build_essay_view(paragraphs);
        // Level 7 shows the essay from its top with nothing bold.
        const bool from_top = state_.level_number == 7;
        const int paragraph = from_top ? 1 : values_.review_paragraph[button];
        if (!from_top) {
            const SentenceLocation bold =
                locate_sentence(paragraphs, paragraph, values_.review_sentence[button]);
            panel.bold_start = bold.start;
            panel.bold_length = bold.length;
            // Paragraph numbers count from 1, hence the index less one. The caret goes to the end
            // of the clue's paragraph, not a fixed way into it as in the columns: offset 300 and
            // length 250 give 550, or 540 if the text ends there.
            if (bold.paragraph_offset > 0) {
                const int length = static_cast<int>(paragraphs[paragraph - 1].size());
                panel.caret =
                    std::min(bold.paragraph_offset + length, static_cast<int>(panel.text.size()));
            }
        }
    }
    values_.essay_panel_open = true;
    panel.visible = true;
    go_back.visible = true;
    bring_to_front(panel);
    bring_to_front(go_back);
}

// Closes the panel that click_essay_button opened. The review beneath was never hidden, so nothing
// has to be laid out again. With no panel open, only the beep is cleared.
void GameModel::click_go_back() {
    view_.beep = false;
    if (!values_.essay_panel_open) {
        return;
    }
    values_.essay_panel_open = false;
    EssayBoxView& panel = view_.fact_list_rich[0];
    // On the other screen the essay stays in the hidden box. That does no harm to the next
    // opening, which sets all of these fields anew.
    if (screen_ == ScreenId::SixObject) {
        panel.state_number = 0;
        panel.text.clear();
        panel.bold_start = 0;
        panel.bold_length = 0;
        panel.caret = 0;
    }
    panel.visible = false;
    view_.fact_list_background.visible = false;
    view_.command_off.visible = false;
}

} // namespace tallaroo
