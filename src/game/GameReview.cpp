// The review screen and the essay panel of GameModel.
#include "GameModel.h"
#include "LevelTable.h"
#include "content/EssayReader.h"
#include "state/GameState.h"

#include <algorithm>

namespace tallaroo {

namespace {

Font review_font(const char* face, double size, bool bold) {
    return Font{face, size, bold, false};
}

double name_size(const std::string& name, double normal) {
    return name.size() > 16 ? 8 : normal;
}

void show_label(LabelView& label, const std::string& text, Rect rect, Font font, TextAlign align) {
    label.visible = true;
    label.text = text;
    label.rect = rect;
    label.font = std::move(font);
    label.align = align;
    label.auto_size = false;
    label.word_wrap = true;
}

void show_picture(PictureView& picture, std::string file, Rect rect, bool stretch, bool border) {
    picture.visible = true;
    picture.file = std::move(file);
    picture.rect = rect;
    picture.stretch = stretch;
    picture.border = border;
}

} // namespace

void GameModel::lay_out_review(bool after_game_over) {
    for (auto& card : view_.cards) {
        card.clickable = false;
    }
    if (screen_ == ScreenId::SixObject) {
        lay_out_review_cards(after_game_over);
    } else if (state_.game_mode == mode_clue_pairs) {
        lay_out_review_rows(after_game_over);
    } else {
        lay_out_review_columns(after_game_over);
    }
}

void GameModel::lay_out_review_columns(bool after_game_over) {
    for (int i = 0; i < 6; ++i) {
        CardView& card = view_.cards[i];
        card.capsule_title.transparent = true;
        card.selection_frame.rect.width = 143;
        card.selection_frame.rect.height = 165;
        card.selection_frame.rect.left = 40;
    }
    static constexpr Rgb fills[] = {colours::yellow, colours::green, colours::cyan};
    for (int s = 1; s <= 3; ++s) {
        const int c = s - 1;
        const int t = dealt_.dealt_state[s];
        const int clue = dealt_.dealt_clue[s];
        const std::string& name = state_.state_name[t];
        const double column_left = c * 258.72;

        ShapeView& frame = view_.cards[c].selection_frame;
        frame.visible = true;
        frame.rect = Rect{column_left, 50, 257.4, 528};
        frame.outline = true;
        frame.line = colours::black;
        frame.line_width = 2;
        frame.filled = true;
        frame.fill = fills[c];

        LabelView& name_label = view_.cards[c].capsule_title;
        show_label(name_label, name, Rect{column_left, 50, 119.9, 28},
                   review_font("Arial", name_size(name, 9), true), TextAlign::Centre);
        bring_to_front(name_label);

        LabelView& clue_label = view_.cards[c + 3].capsule_title;
        const double gap = after_game_over ? 6 : 8;
        show_label(clue_label, state_.clue_text[t][clue] + "  ",
                   Rect{name_label.rect.right() + gap, 50, 132, 192},
                   review_font("Times New Roman", 10, false), TextAlign::Left);
        bring_to_front(clue_label);

        PictureView& picture = view_.cards[c].image;
        show_picture(picture, small_picture_name(t), Rect{column_left + 2, 78, 0, 0}, false,
                     !after_game_over);
        bring_to_front(picture);

        EssayBoxView& box = view_.fact_list_rich[c];
        box.visible = true;
        box.rect = Rect{column_left + 8, 196, frame.rect.width - 8, 280};
        box.right_margin = box.rect.width - 20;
        box.back = frame.fill;
        const auto paragraphs = split_paragraphs(essay_source_(t));
        box.text = build_essay_view(paragraphs);
        const SentenceLocation bold = locate_sentence(
            paragraphs, state_.clue_essay_paragraph[t][clue], state_.clue_essay_sentence[t][clue]);
        box.bold_start = bold.start;
        box.bold_length = bold.length;
        const int caret = bold.paragraph_offset > 0 ? bold.paragraph_offset + 100 : 0;
        box.caret = std::min(caret, static_cast<int>(box.text.size()));
        bring_to_front(box);
    }
}

void GameModel::lay_out_review_rows(bool after_game_over) {
    for (int i = 0; i < 6; ++i) {
        Rect& rect = view_.cards[i].selection_frame.rect;
        rect.width = 333;
        rect.height = 146.52;
        rect.left = 39.96;
    }
    const double name_width = 159.84;
    for (int s = 1; s <= 3; ++s) {
        const int r = s - 1;
        const int t = dealt_.dealt_state[s];
        const std::string& name = state_.state_name[t];
        const double row_top = 33.3 + r * 149.85;

        ShapeView& frame = view_.cards[r].selection_frame;
        frame.visible = true;
        frame.rect = Rect{39.96, row_top, 692.4, 146.52};
        frame.outline = true;
        frame.line = colours::black;
        frame.line_width = 2;
        frame.filled = false;

        const double first_name_left = after_game_over ? frame.rect.left : frame.rect.left + 6;
        const double first_name_size = after_game_over ? name_size(name, 10) : 10;
        LabelView& first_name = view_.cards[r].capsule_title;
        show_label(first_name, name, Rect{first_name_left, row_top + 10, name_width, 20},
                   review_font("Arial", first_name_size, true), TextAlign::Centre);
        bring_to_front(first_name);

        const Rect first_picture_rect{frame.rect.left + 30, row_top + 30, 0, 0};
        show_picture(view_.cards[r].image, small_picture_name(t), first_picture_rect, false,
                     !after_game_over);
        bring_to_front(view_.cards[r].image);

        const double first_gap = after_game_over ? 13.2 : 15;
        LabelView& first_clue = view_.cards[r + 3].capsule_title;
        show_label(first_clue, state_.clue_text[t][dealt_.dealt_clue[s]],
                   Rect{first_name_left + name_width + first_gap, row_top + 10, name_width, 130},
                   review_font("Arial", 10, true), TextAlign::Left);
        bring_to_front(first_clue);

        const double second_gap = after_game_over ? 13.2 : 13;
        LabelView& second_clue = view_.cards[r + 6].capsule_title;
        show_label(
            second_clue, state_.clue_text[t][dealt_.second_clue[s]],
            Rect{first_clue.rect.left + name_width + second_gap, row_top + 10, name_width, 130},
            review_font("Arial", 10, true), TextAlign::Left);
        bring_to_front(second_clue);

        const double second_picture_left = after_game_over
                                               ? second_clue.rect.left + name_width + 13.2
                                               : second_clue.rect.left + name_width - 6;
        show_picture(view_.cards[r + 3].image, small_picture_name(t),
                     Rect{second_picture_left, first_picture_rect.top, 0, 0}, false,
                     !after_game_over);
        bring_to_front(view_.cards[r + 3].image);

        LabelView& second_name = view_.cards[r + 9].capsule_title;
        const double second_name_left = second_picture_left - (after_game_over ? 20 : 16);
        show_label(second_name, name, Rect{second_name_left, row_top + 10, 155, 20},
                   review_font("Arial", name_size(name, 10), true), TextAlign::Centre);
        // The name starts left of the second clue's end; a white back would hide the end of
        // the clue's first line.
        second_name.transparent = true;
        bring_to_front(second_name);

        ButtonView& essay = view_.command_facts[r];
        essay.visible = true;
        essay.rect.top = frame.rect.bottom() - 26.4;
        essay.rect.left = frame.rect.right() - 66;
        bring_to_front(essay);
    }
}

void GameModel::lay_out_review_cards(bool after_game_over) {
    static constexpr double tops[] = {40, 190, 340};
    for (int c = 0; c < 6; ++c) {
        ShapeView& frame = view_.cards[c].selection_frame;
        frame.visible = true;
        frame.rect = Rect{c < 3 ? 88.0 : 440.0, tops[c % 3], 270, 135};
        frame.filled = true;
        frame.fill = colours::white;
        frame.outline = false;
    }
    for (int s = 1; s <= 6; ++s) {
        const int c = s - 1;
        const int t = dealt_.dealt_state[s];
        const int clue = dealt_.dealt_clue[s];
        const std::string& name = state_.state_name[t];
        const Rect frame = view_.cards[c].selection_frame.rect;

        // Every board label ends a round 123 pixels wide, and the clue is placed after it.
        LabelView& name_label = view_.cards[c].capsule_title;
        show_label(name_label, name, Rect{frame.left, frame.top, 123, 24},
                   review_font("Arial", name_size(name, 10), true), TextAlign::Centre);
        name_label.transparent = false;
        bring_to_front(name_label);

        show_picture(view_.cards[c].image, small_picture_name(t),
                     Rect{frame.left + 4, name_label.rect.top + 20, 121, 110}, true, false);
        bring_to_front(view_.cards[c].image);

        LabelView& clue_label = view_.cards[c + 6].capsule_title;
        show_label(clue_label, state_.clue_text[t][clue],
                   Rect{name_label.rect.right() + 8, name_label.rect.top,
                        after_game_over ? 133.0 : 123.0, 123},
                   review_font("Arial", 8, true), TextAlign::Left);
        clue_label.transparent = false;
        bring_to_front(clue_label);

        ButtonView& essay = view_.command_facts[c];
        essay.visible = true;
        essay.rect.top = frame.bottom() - 26.4;
        essay.rect.left = frame.right() - 66;
        bring_to_front(essay);

        values_.review_paragraph[c] = state_.clue_essay_paragraph[t][clue];
        values_.review_sentence[c] = state_.clue_essay_sentence[t][clue];
    }
}

void GameModel::click_essay_button(int button) {
    view_.beep = false;
    const int buttons = screen_ == ScreenId::ThreeObject ? 3 : 6;
    if (button < 0 || button >= buttons || !view_.command_facts[button].visible) {
        return;
    }
    const int t = dealt_.dealt_state[button + 1];
    const Rect frame = view_.cards[0].selection_frame.rect;
    EssayBoxView& panel = view_.fact_list_rich[0];
    const bool three = screen_ == ScreenId::ThreeObject;
    panel.rect = Rect{frame.left - 20, frame.top + 30, 355,
                      three ? 3 * frame.height - 25 : 3 * frame.height};
    panel.right_margin = 335;
    panel.back = colours::white;

    ShapeView& background = view_.fact_list_background;
    background.rect = Rect{panel.rect.left - 8, frame.top - 1, 363, panel.rect.height + 33};
    background.visible = true;
    bring_to_front(background);

    ButtonView& go_back = view_.command_off;
    go_back.rect.left = panel.rect.left + (three ? 0.35 * panel.rect.width : 140);
    go_back.rect.top = panel.rect.top - 25;

    const auto paragraphs = split_paragraphs(essay_source_(t));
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
            if (bold.paragraph_offset > 0) {
                const int length = static_cast<int>(paragraphs[paragraph - 1].size());
                panel.caret =
                    std::min(bold.paragraph_offset + length, static_cast<int>(panel.text.size()));
            }
        }
    }
    panel.visible = true;
    go_back.visible = true;
    bring_to_front(panel);
    bring_to_front(go_back);
}

void GameModel::click_go_back() {
    view_.beep = false;
    if (!view_.command_off.visible) {
        return;
    }
    EssayBoxView& panel = view_.fact_list_rich[0];
    if (screen_ == ScreenId::SixObject) {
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
