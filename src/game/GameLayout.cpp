/*
 * Turns the per-screen layout values into a GameView: rectangles, fonts, captions, colours and
 * stacking for the game's controls. designed_view comes first, since it builds a new view and
 * stacks its controls from back to front in the order of its calls. It leaves the cards'
 * rectangles unset; place_board_card fills them for the board and place_zany_card for the zany
 * question, both changing a card in place. These three work on the Stacking they are given, which
 * has to be the same one for a view's whole life if its order is to hold.
 */
#include "GameLayout.h"

#include "LevelTable.h"

namespace tallaroo {

Font arial(double size, bool bold, bool italic) {
    return Font{"Arial", size, bold, italic};
}

// The length is counted in bytes, and a name of exactly long_name_length still keeps the given
// points.
double name_points(const std::string& name, double points) {
    return name.size() > long_name_length ? long_name_points : points;
}

// The layout holds one set of part rectangles for the screen, and each is moved to this card's
// corner, so the parts keep their places relative to one another on every card.
void place_board_card(CardView& card, ScreenId screen, int index, Stacking& stacking) {
    const ScreenLayout& layout = screen_layout(screen);
    const double left = card_origin_left(layout, index);
    const double top = card_origin_top(layout, index);
    card.selection_frame.rect = placed_at(layout.card.selection_frame, left, top);
    card.card_border_shape.rect = placed_at(layout.card.card_border_shape, left, top);
    card.capsule_title.rect = placed_at(layout.card.picture_label, left, top);
    card.capsule_title_background.rect = placed_at(layout.card.text_panel, left, top);
    card.image.rect = placed_at(layout.card.picture, left, top);
    const bool panel_always = screen == ScreenId::SixObject;
    // This overwrites the panel's visibility: outside SixObject a panel shown earlier is hidden
    // again, so a caller who wants one must show it after this call.
    card.capsule_title_background.visible = panel_always;
    if (panel_always) {
        // designed_view already stacks the panel behind its own card's parts; here it goes behind
        // the other controls as well.
        stacking.send_to_back(card.capsule_title_background);
    }
}

// Only returns the place and changes no card. place_board_card writes the picture label's place to
// the title, so a text card's title must be given this rectangle after that call.
Rect text_card_label_place(ScreenId screen, int index) {
    const ScreenLayout& layout = screen_layout(screen);
    return placed_at(layout.card.text_label, card_origin_left(layout, index),
                     card_origin_top(layout, index));
}

// Here k counts from 1: k = 2 reads frame_lefts[1], and 0 would read before the start. The
// selection frame is not moved, which is why BoardFocus leaves it out of the outline while the
// zany question is up.
void place_zany_card(CardView& card, ScreenId screen, int k, Stacking& stacking) {
    const ZanyCardsLayout& layout = screen_layout(screen).zany;
    const double left = layout.frame_lefts[k - 1];
    card.card_border_shape.rect =
        Rect{left, layout.frame_top, layout.frame_width, layout.frame_height};
    card.capsule_title.rect =
        Rect{left + layout.label_inset, layout.label_top, layout.label_width, layout.label_height};
    // The panel shares the label's left, top and width and differs in height alone, so the two
    // must be changed together.
    card.capsule_title_background.rect =
        Rect{left + layout.label_inset, layout.label_top, layout.label_width, layout.panel_height};
    stacking.send_to_back(card.capsule_title_background);
    card.image.rect = Rect{left + layout.picture_inset, layout.picture_top, layout.picture_width,
                           layout.picture_height};
    // With a picture width of 0 the stretch flag stays as it was; designed_view turns it on for
    // SixObject only.
    if (layout.picture_width > 0) {
        card.image.stretch = true;
    }
}

GameView designed_view(ScreenId screen, Stacking& stacking) {
    const ScreenLayout& layout = screen_layout(screen);
    const bool six = screen == ScreenId::SixObject;
    GameView view;
    view.screen = screen;
    // The order of the stack calls below is the drawing order, so moving one changes what covers
    // what.
    auto stack = [&stacking](ControlView& control) { stacking.bring_to_front(control); };

    view.status_strip = ControlView{
        true,
        Rect{layout.status_strip_left, status_strip_top, status_strip_width, status_strip_height},
        0};
    // Stacked first, so that the status labels and everything after them stand in front of the
    // strip.
    stack(view.status_strip);
    struct StatusLabel {
        LabelView* label;
        StatusLabelPlace place;
        const char* caption;
    };
    // The entries point into view itself, so the loop writes straight to its labels. They share
    // one top and height; only left, width and caption differ.
    const StatusLabel status[] = {
        {&view.game_level_label, game_level_place, "Level "},
        {&view.problem_number_label, problem_number_place, "Round "},
        {&view.average_score_label, average_score_place, "Average Score "},
        {&view.time_status_bonus, time_bonus_place, "Time Bonus "},
        {&view.score_status_label, score_place, "Score "},
        {&view.total_game_score_label, total_score_place, "Total Score "},
    };
    for (const auto& entry : status) {
        LabelView& label = *entry.label;
        label.visible = true;
        label.rect =
            Rect{entry.place.left, status_label_top, entry.place.width, status_label_height};
        label.font = arial(status_points, true);
        label.transparent = true;
        label.word_wrap = false;
        label.text = entry.caption;
        stack(label);
    }
    // The loop has just made all six labels visible, so these two can be hidden only after it.
    view.problem_number_label.visible = false;
    view.average_score_label.visible = false;

    view.instruction_label.visible = true;
    view.instruction_label.rect =
        Rect{layout.instruction_left, 0, instruction_width, instruction_height};
    view.instruction_label.font = arial(instruction_points, true, true);
    view.instruction_label.align = TextAlign::Centre;
    view.instruction_label.transparent = true;
    stack(view.instruction_label);

    for (auto& card : view.cards) {
        card.capsule_title.font = arial(layout.card.name_points, true);
        card.card_border_shape.line = colours::olive;
        card.card_border_shape.line_width = layout.card.border_line_width;
        card.selection_frame.line_width = 2;
        card.image.stretch = six;
        // From back to front: panel, border, selection frame, picture, title. The title stays
        // readable over the picture, and a later card stands wholly in front of an earlier one.
        stack(card.capsule_title_background);
        stack(card.card_border_shape);
        stack(card.selection_frame);
        stack(card.image);
        stack(card.capsule_title);
    }

    // The review's frames are the board's selection frames, Shape1, and keep their place.
    for (std::size_t i = 0; i < view.review.entries.size(); ++i) {
        // This must follow the card loop, which stacks the selection frames and so settles their
        // z. One index reads both arrays, so there may be no more review entries than cards.
        view.review.entries[i].frame.z = view.cards[i].selection_frame.z;
    }

    for (auto& button : view.correct_choice) {
        // Only the size depends on the screen; the corner stays at 0, 0 here, as it does for the
        // essay buttons and command_off.
        button.rect = Rect{0, 0, layout.name_button_width, layout.name_button_height};
        button.font = Font{layout.name_button_face, layout.name_button_points, false, false};
        stack(button);
    }
    for (auto& button : view.command_facts) {
        button.caption = text_essay;
        button.rect = Rect{0, 0, essay_button_width, essay_button_height};
        stack(button);
    }
    for (auto& box : view.fact_list_rich) {
        stack(box);
    }
    view.fact_list_background.filled = true;
    stack(view.fact_list_background);
    view.command_off.caption = text_go_back;
    view.command_off.rect = Rect{0, 0, go_back_width, go_back_height};
    view.command_off.font = Font{"MS Sans Serif", ms_sans_serif_points, false, false};
    view.command_off.has_back_colour = true;
    view.command_off.back = colours::yellow;
    // Coming after the filled fact list background, the button stays in front of it.
    stack(view.command_off);
    // These two get only their turn in the stacking here; their other fields keep the GameView
    // defaults.
    stack(view.zany_continue_command);
    stack(view.review_continue_command);

    view.zany_label.text = text_zany_label;
    // The zero width and height go with auto_size, as they do for reward and one_hundred_percent
    // below.
    view.zany_label.rect = Rect{zany_left, zany_label_top, 0, 0};
    view.zany_label.auto_size = true;
    view.zany_label.font = arial(zany_label_points, true, true);
    view.zany_q.rect = Rect{zany_left, zany_question_top, zany_text_width, zany_question_height};
    view.zany_q.font = arial(zany_text_points, true, true);
    // The answer's top comes from the screen's layout, while the question's is the same on every
    // screen.
    view.zany_e.rect = Rect{zany_left, layout.zany_answer_top, zany_text_width, zany_answer_height};
    view.zany_e.font = arial(zany_text_points, true, true);
    for (LabelView* label : {&view.zany_label, &view.zany_q, &view.zany_e}) {
        label->transparent = true;
        stack(*label);
    }
    view.correct_circle_shape.kind = ShapeKind::Oval;
    view.correct_circle_shape.line = colours::red;
    view.correct_circle_shape.line_width = correct_circle_line_width;
    view.correct_circle_shape.rect =
        Rect{0, 0, layout.zany.circle_width, layout.zany.circle_height};
    // Stacked after the cards, so the circle shows over the picture it is laid on; big_red_x
    // follows and stands in front of both.
    stack(view.correct_circle_shape);
    view.big_red_x.rect = Rect{0, 0, big_red_x_width, big_red_x_height};
    stack(view.big_red_x);

    // Despite the constants' names, this place is used for whichever screen is asked for.
    view.reward.rect = Rect{three_object_reward_left, three_object_reward_top, 0, 0};
    view.reward.auto_size = true;
    view.reward.font = arial(reward_points, true);
    view.reward.fore = colours::blue;
    view.reward.back = colours::magenta;
    view.reward.align = TextAlign::Centre;
    view.reward.word_wrap = false;
    view.reward.text = text_reward;
    stack(view.reward);
    view.one_hundred_percent.text = text_one_hundred;
    view.one_hundred_percent.rect = Rect{one_hundred_percent_left, one_hundred_percent_top, 0, 0};
    view.one_hundred_percent.auto_size = true;
    view.one_hundred_percent.font = arial(one_hundred_percent_points, true);
    view.one_hundred_percent.transparent = true;
    view.one_hundred_percent.align = TextAlign::Centre;
    view.one_hundred_percent.word_wrap = false;
    stack(view.one_hundred_percent);
    view.game_over.text = text_game_over;
    view.game_over.rect =
        Rect{game_over_left, layout.game_over_top, game_over_width, game_over_height};
    view.game_over.font = arial(game_over_points, true);
    view.game_over.fore = colours::red;
    view.game_over.transparent = true;
    view.game_over.align = TextAlign::Centre;
    view.game_over.word_wrap = false;
    // Stacked last, so in the view as returned this text stands in front of all the other stacked
    // controls.
    stack(view.game_over);
    return view;
}

} // namespace tallaroo
