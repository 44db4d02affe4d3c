#include "GameModel.h"

#include "LevelTable.h"
#include "Rounding.h"
#include "TimeBonus.h"
#include "content/EssayReader.h"
#include "content/Sounds.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "scores/ScoreHistory.h"
#include "state/GameState.h"

namespace tallaroo {

namespace {

constexpr double window_width = 780;
constexpr double window_height = 515;
constexpr double status_label_top = 491;
constexpr double status_label_height = 24;

bool is_three(ScreenId screen) {
    return screen == ScreenId::ThreeObject;
}

// Names longer than 16 characters take the smaller size wherever the game asks for it.
double name_size(const std::string& name, double normal) {
    return name.size() > 16 ? 8 : normal;
}

Font arial(double size, bool bold, bool italic = false) {
    return Font{"Arial", size, bold, italic};
}

} // namespace

GameModel::GameModel(ScreenId screen, GameState& state, Clock& clock, RandomSource& random,
                     SoundPlayer& sound)
    : screen_(screen), state_(state), clock_(clock), random_(random), sound_(sound),
      essay_source_(read_essay_text), history_file_(history_file_name) {
    reset_view();
}

GameModel::GameModel(ScreenId screen, GameState& state, const Services& services)
    : GameModel(screen, state, services.clock, services.random, services.sound) {}

void GameModel::set_essay_source(EssaySource source) {
    essay_source_ = std::move(source);
}

void GameModel::set_history_file(std::string file_name) {
    history_file_ = std::move(file_name);
}

int GameModel::states_per_round() const {
    return tallaroo::states_per_round(screen_);
}

RoundPhase GameModel::phase() const {
    const int n = states_per_round();
    if (values_.pairs_matched <= n) {
        return RoundPhase::Playing;
    }
    return values_.pairs_matched == n + 1 ? RoundPhase::Closed : RoundPhase::Reviewed;
}

// ---------------------------------------------------------------------------------------
// The controls as a freshly loaded screen has them.

void GameModel::reset_view() {
    const bool three = is_three(screen_);
    front_z_ = 0;
    back_z_ = 0;
    view_ = GameView{};
    view_.screen = screen_;
    auto stack = [this](ControlView& control) { control.z = ++front_z_; };

    view_.status_strip = ControlView{true, Rect{three ? -7.0 : -6.0, 488, 803, 31}, 0};
    stack(view_.status_strip);
    struct StatusPlace {
        LabelView* label;
        double left;
        double width;
        const char* caption;
    };
    const StatusPlace status[] = {
        {&view_.game_level_label, 10, 73, "Level "},
        {&view_.problem_number_label, 96, 120, "Round "},
        {&view_.average_score_label, 234, 169, "Average Score "},
        {&view_.time_status_bonus, 414, 121, "Time Bonus "},
        {&view_.score_status_label, 552, 89, "Score "},
        {&view_.total_game_score_label, 652, 129, "Total Score "},
    };
    for (const auto& place : status) {
        LabelView& label = *place.label;
        label.visible = true;
        label.rect = Rect{place.left, status_label_top, place.width, status_label_height};
        label.font = arial(12, true);
        label.transparent = true;
        label.word_wrap = false;
        label.text = place.caption;
        stack(label);
    }
    view_.problem_number_label.visible = false;
    view_.average_score_label.visible = false;

    view_.instruction_label.visible = true;
    view_.instruction_label.rect = Rect{three ? 0.0 : 16.0, 0, 657, 35};
    view_.instruction_label.font = arial(15.75, true, true);
    view_.instruction_label.align = TextAlign::Centre;
    view_.instruction_label.transparent = true;
    stack(view_.instruction_label);

    for (auto& card : view_.cards) {
        card.capsule_title.font = three ? arial(12, true) : arial(10, true);
        card.card_border_shape.line = colours::olive;
        card.card_border_shape.line_width = three ? 5 : 7;
        card.selection_frame.line_width = 2;
        card.image.stretch = !three;
        stack(card.capsule_title_background);
        stack(card.card_border_shape);
        stack(card.selection_frame);
        stack(card.image);
        stack(card.capsule_title);
    }

    for (auto& button : view_.correct_choice) {
        button.rect = three ? Rect{0, 0, 152, 22} : Rect{0, 0, 110, 19};
        button.font = three ? Font{"MS Sans Serif", 12, false, false} : Font{};
        stack(button);
    }
    for (auto& button : view_.command_facts) {
        button.caption = text_essay;
        button.rect = Rect{0, 0, 60, 22};
        stack(button);
    }
    for (auto& box : view_.fact_list_rich) {
        stack(box);
    }
    view_.fact_list_background.filled = true;
    stack(view_.fact_list_background);
    view_.command_off.caption = text_go_back;
    view_.command_off.rect = Rect{0, 0, 120, 20};
    view_.command_off.font = Font{"MS Sans Serif", 12, false, false};
    view_.command_off.has_back_colour = true;
    view_.command_off.back = colours::yellow;
    stack(view_.command_off);
    stack(view_.continue_command);
    stack(view_.play_again_command);

    view_.zany_label.text = text_zany_label;
    view_.zany_label.rect = Rect{20, 24, 0, 0};
    view_.zany_label.auto_size = true;
    view_.zany_label.font = arial(15.75, true, true);
    view_.zany_q.rect = Rect{20, 70, 740, 110};
    view_.zany_q.font = arial(12, true, true);
    view_.zany_e.rect = Rect{20, three ? 378.0 : 370.0, 740, 100};
    view_.zany_e.font = arial(12, true, true);
    for (LabelView* label : {&view_.zany_label, &view_.zany_q, &view_.zany_e}) {
        label->transparent = true;
        stack(*label);
    }
    view_.correct_circle_shape.kind = ShapeKind::Oval;
    view_.correct_circle_shape.line = colours::red;
    view_.correct_circle_shape.line_width = 5;
    view_.correct_circle_shape.rect = Rect{0, 0, 200, three ? 224.0 : 209.0};
    stack(view_.correct_circle_shape);
    view_.big_red_x.rect = Rect{0, 0, 140, 154};
    stack(view_.big_red_x);

    // On states_ez the reward keeps one place of the program's choosing, over the lower board.
    view_.reward.rect = Rect{92, 400, 0, 0};
    view_.reward.auto_size = true;
    view_.reward.font = arial(10, true);
    view_.reward.fore = colours::blue;
    view_.reward.back = colours::magenta;
    view_.reward.align = TextAlign::Centre;
    view_.reward.word_wrap = false;
    view_.reward.text = text_reward;
    stack(view_.reward);
    view_.one_hundred_percent.text = text_one_hundred;
    view_.one_hundred_percent.auto_size = true;
    view_.one_hundred_percent.font = arial(48, true);
    view_.one_hundred_percent.transparent = true;
    view_.one_hundred_percent.align = TextAlign::Centre;
    view_.one_hundred_percent.word_wrap = false;
    stack(view_.one_hundred_percent);
    view_.game_over.text = text_game_over;
    view_.game_over.rect = Rect{130, three ? 150.0 : 72.0, 511, 111};
    view_.game_over.font = arial(72, true);
    view_.game_over.fore = colours::red;
    view_.game_over.transparent = true;
    view_.game_over.align = TextAlign::Centre;
    view_.game_over.word_wrap = false;
    stack(view_.game_over);
    if (three) {
        values_.reward_top = view_.reward.rect.top;
    }
}

void GameModel::bring_to_front(ControlView& control) {
    control.z = ++front_z_;
}

void GameModel::send_to_back(ControlView& control) {
    control.z = --back_z_;
}

// ---------------------------------------------------------------------------------------
// Round set-up.

void GameModel::lay_out_board() {
    const bool three = is_three(screen_);
    const int positions = 2 * states_per_round();
    for (int i = 0; i < positions; ++i) {
        const int row = three ? i / 3 : i / 4;
        const int column = three ? i % 3 : i % 4;
        const double left = three ? std::array{66.0, 304.0, 542.0}[column]
                                  : std::array{50.0, 230.0, 410.0, 590.0}[column];
        const double top =
            three ? std::array{40.0, 266.0}[row] : std::array{40.0, 190.0, 340.0}[row];
        CardView& card = view_.cards[i];
        card.kind = CardKind::Text;
        card.look = CardLook::Idle;
        if (three) {
            card.selection_frame.rect = Rect{left + 4, top + 4, 177, 197};
            card.card_border_shape.rect = Rect{left + 9, top + 9, 166, 186};
            card.capsule_title.rect = Rect{left + 11, top + 10, 161, 33};
            card.capsule_title_background.rect = Rect{left + 11, top + 10, 161, 182};
            card.capsule_title_background.visible = false;
            card.image.rect = Rect{left + 11, top + 43, 0, 0};
        } else {
            card.selection_frame.rect = Rect{left, top, 140, 141};
            card.card_border_shape.rect = Rect{left + 4, top + 4, 131, 132};
            card.capsule_title.rect = Rect{left + 8, top + 8, 123, 14};
            card.capsule_title_background.rect = Rect{left + 8, top + 8, 123, 124};
            card.capsule_title_background.visible = true;
            send_to_back(card.capsule_title_background);
            card.image.rect = Rect{left + 8, top + 22, 123, 110};
        }
        card.capsule_title.visible = true;
        card.card_border_shape.visible = true;
    }
    const int clickable_cards = three ? 7 : positions;
    for (int i = 0; i < clickable_cards; ++i) {
        view_.cards[i].clickable = true;
    }
}

void GameModel::fill_slot(int slot) {
    const bool three = is_three(screen_);
    const int mode = state_.game_mode;
    const int t = dealt_.dealt_state[slot];
    const std::string& name = state_.state_name[t];
    CardView& a = view_.cards[dealt_.card_a_position[slot] - 1];
    CardView& b = view_.cards[dealt_.card_b_position[slot] - 1];

    auto show_name = [&](LabelView& label) {
        label.text = name;
        label.align = TextAlign::Centre;
        label.font = three ? arial(12, true) : arial(name_size(name, 10), true);
    };
    auto show_clue = [&](CardView& card, int clue) {
        LabelView& label = card.capsule_title;
        label.text = state_.clue_text[t][clue];
        label.align = TextAlign::Left;
        label.font = three ? arial(10, true) : Font{"Times New Roman", 10, false, false};
        if (three) {
            card.capsule_title_background.visible = true;
        }
        bring_to_front(label);
        label.rect.height = three ? 182 : 124;
        label.rect.left += 2;
        label.rect.width -= 3;
    };

    if (mode == mode_clue_pairs) {
        show_clue(a, dealt_.second_clue[slot]);
    } else {
        a.kind = CardKind::Picture;
        a.image.file = three ? large_picture_name(t) : small_picture_name(t);
        a.image.visible = true;
        if (mode == mode_named_pictures) {
            show_name(a.capsule_title);
        } else {
            a.capsule_title.text.clear();
        }
    }
    show_clue(b, dealt_.dealt_clue[slot]);
    if (mode == mode_picture_names) {
        show_name(b.capsule_title);
    }
}

void GameModel::open_round() {
    const bool three = is_three(screen_);
    const int n = states_per_round();
    reset_view();

    // Level and subject settings.
    state_.switching_screens = flag_false;
    view_.sound_on_checked = state_.sound_on == flag_true;
    state_.subject_name = subject_name_of(state_.subject_index);
    state_.game_mode = mode_for_level(state_.level_number);
    values_.round_score = 0;
    values_.time_bonus_running = flag_true;
    view_.level_menu_checked = state_.level_number + 1;
    view_.window_caption = game_window_caption(state_.level_number, state_.subject_name);
    view_.subject_menu_checked = state_.subject_index;
    values_.rounds_per_game = rounds_per_game(screen_, state_.subject_index);
    view_.instruction_label.text = instruction_for_mode(state_.game_mode);
    if (three && state_.rounds_played > 0) {
        view_.instruction_label.visible = false;
    }

    if (!three) {
        view_.reward.rect.top = round_half_even(0.3 * window_height);
        view_.reward.rect.left = 0.75 * window_width;
        values_.reward_top = view_.reward.rect.top;
    }
    view_.one_hundred_percent.rect.left = 60;
    view_.one_hundred_percent.rect.top = 100;

    dealt_.dealt_state.fill(0);
    dealt_.position_list.fill(0);
    values_.name_chosen_pending = 0;
    values_.names_chosen = 0;
    values_.round_start_time = clock_.monotonic_seconds();
    lay_out_board();
    values_.pairs_matched = 0;
    values_.wrong_tries = 0;
    values_.first_pick_card = 0;

    reseed_from_time_of_day(random_, clock_);
    ++state_.rounds_played;
    write_score_captions();
    view_.score_status_label.text = "Score ";
    if (state_.rounds_played > 2) {
        view_.average_score_label.text = "Average Score " + std::to_string(values_.average_score);
        view_.average_score_label.visible = true;
    }
    view_.game_level_label.text = "Level " + std::to_string(state_.level_number);
    view_.problem_number_label.text = "Round " + std::to_string(state_.rounds_played) + " of " +
                                      std::to_string(values_.rounds_per_game);
    view_.problem_number_label.visible = true;

    if (state_.rounds_played == 1) {
        start_dealing_memory(memory_, state_);
        values_.pick_count = 0;
    }
    deal_states(screen_, state_, memory_, dealt_, random_);
    shuffle_positions(screen_, dealt_, random_);
    draw_zany_question(dealt_, random_);
    view_.zany_q.text = state_.zany_question[dealt_.zany_state][dealt_.zany_pick];
    view_.zany_e.text = state_.zany_answer[dealt_.zany_state][dealt_.zany_pick];
    for (int s = 1; s <= n; ++s) {
        choose_clues(screen_, state_, s, dealt_, random_);
        fill_slot(s);
    }
}

// ---------------------------------------------------------------------------------------
// Card matching.

void GameModel::set_look(int index, CardLook look) {
    CardView& card = view_.cards[index];
    card.look = look;
    ShapeView& frame = card.selection_frame;
    switch (look) {
    case CardLook::Idle:
    case CardLook::Removed:
        frame.visible = false;
        frame.line_width = 2;
        frame.line = colours::black;
        break;
    case CardLook::Picked:
    case CardLook::Right:
        frame.visible = true;
        frame.line_width = 6;
        frame.line = colours::blue;
        break;
    case CardLook::Wrong:
        frame.visible = true;
        frame.line_width = 6;
        frame.line = colours::red;
        break;
    }
}

void GameModel::remove_card(int index, bool empty_label) {
    CardView& card = view_.cards[index];
    set_look(index, CardLook::Removed);
    card.image.visible = false;
    card.capsule_title.visible = false;
    card.capsule_title_background.visible = false;
    card.card_border_shape.visible = false;
    if (empty_label) {
        card.capsule_title.text.clear();
    }
}

int GameModel::state_of_card(int index) const {
    return dealt_.dealt_state[dealt_.slot_at_position(index + 1)];
}

int GameModel::count_marked_cards() const {
    int count = 0;
    for (int i = 0; i < 2 * states_per_round(); ++i) {
        const CardLook look = view_.cards[i].look;
        if (look == CardLook::Picked || look == CardLook::Right || look == CardLook::Wrong) {
            ++count;
        }
    }
    return count;
}

void GameModel::clear_judged_pairs(bool from_click) {
    const bool remove_right = from_click || state_.game_mode != mode_clue_pairs;
    for (int i = 0; i < 2 * states_per_round(); ++i) {
        const CardLook look = view_.cards[i].look;
        if (remove_right && (look == CardLook::Picked || look == CardLook::Right)) {
            remove_card(i, from_click);
        } else if (look == CardLook::Wrong) {
            set_look(i, CardLook::Idle);
        }
    }
}

void GameModel::set_all_clickable(bool clickable) {
    for (int i = 0; i < 2 * states_per_round(); ++i) {
        view_.cards[i].clickable = clickable;
    }
}

void GameModel::click_card(int index) {
    view_.beep = false;
    if (index < 0 || index >= static_cast<int>(view_.cards.size())) {
        return;
    }
    const CardView& card = view_.cards[index];
    if (!card.clickable || !(card.capsule_title.visible || card.image.visible)) {
        return;
    }
    if (view_.zany_q.visible) {
        answer_zany(index);
        return;
    }
    if (phase() != RoundPhase::Playing || index >= 2 * states_per_round()) {
        return;
    }
    const int mode = state_.game_mode;
    const bool kinds_matter = mode != mode_clue_pairs;

    if (card.look != CardLook::Idle) {
        if (values_.pick_count == 0) {
            return;
        }
        set_look(index, CardLook::Idle);
        set_all_clickable(true);
        values_.pick_count = 0;
        return;
    }
    if (mode == mode_clue_pairs && values_.name_chosen_pending == flag_true) {
        clear_named_pair();
    }
    if (count_marked_cards() > 1) {
        clear_judged_pairs(true);
    }
    if (kinds_matter && values_.pick_count == 0) {
        for (int j = 0; j < 2 * states_per_round(); ++j) {
            if (j != index && view_.cards[j].kind == card.kind) {
                view_.cards[j].clickable = false;
            }
        }
    }
    set_look(index, CardLook::Picked);
    ++values_.pick_count;
    values_.picked_state = state_of_card(index);
    if (values_.pick_count == 1) {
        values_.first_pick_state = values_.picked_state;
        values_.first_pick_card = index;
        return;
    }
    values_.pick_count = 0;
    if (kinds_matter) {
        set_all_clickable(true);
    }
    if (values_.picked_state == values_.first_pick_state) {
        right_pair(index);
    } else {
        wrong_pair(index);
    }
}

void GameModel::right_pair(int index) {
    const bool three = is_three(screen_);
    const int first = values_.first_pick_card;
    const int t = values_.picked_state;
    const std::string picture = three ? large_picture_name(t) : small_picture_name(t);
    CardView& first_card = view_.cards[first];
    CardView& second_card = view_.cards[index];

    play_praise();
    view_.instruction_label.visible = false;

    if (state_.game_mode == mode_clue_pairs) {
        set_all_clickable(false);
        view_.instruction_label.text = text_pick_name;
        view_.instruction_label.visible = true;
        values_.named_card = index;
        offer_names();
        for (CardView* card : {&first_card, &second_card}) {
            card->image.file = picture;
            bring_to_front(card->image);
            card->image.visible = false;
        }
        second_card.capsule_title.align = TextAlign::Centre;
        set_look(first, CardLook::Right);
        set_look(index, CardLook::Right);
        return;
    }

    ++values_.pairs_matched;
    score_right_answer();
    const std::string& name = state_.state_name[t];
    for (CardView* card : {&first_card, &second_card}) {
        card->capsule_title.text = name;
        card->capsule_title.align = TextAlign::Centre;
        card->capsule_title.transparent = false;
        card->capsule_title.back = colours::white;
    }
    // The card whose label was centred lends its font to the other.
    CardView* lender = &second_card;
    CardView* borrower = &first_card;
    if (state_.game_mode != mode_picture_names && first_card.kind == CardKind::Picture) {
        std::swap(lender, borrower);
    }
    if (three) {
        borrower->capsule_title.font.size = lender->capsule_title.font.size;
    } else {
        borrower->capsule_title.font = lender->capsule_title.font;
        Rect& rect = borrower->capsule_title.rect;
        rect = Rect{borrower->capsule_title_background.rect.left, rect.top, 123, 22};
    }
    for (CardView* card : {&first_card, &second_card}) {
        card->image.file = picture;
        card->image.visible = true;
        bring_to_front(card->image);
    }
    set_look(first, CardLook::Right);
    set_look(index, CardLook::Right);
}

void GameModel::wrong_pair(int index) {
    play(sound_error);
    ++values_.wrong_tries;
    score_wrong_answer();
    set_look(values_.first_pick_card, CardLook::Wrong);
    set_look(index, CardLook::Wrong);
}

// ---------------------------------------------------------------------------------------
// Name selection (game mode 5).

void GameModel::offer_names() {
    const bool three = is_three(screen_);
    int first_slot = 1;
    if (!three) {
        values_.name_group = 1;
        for (int s = 4; s <= 6; ++s) {
            if (values_.picked_state == dealt_.dealt_state[s]) {
                values_.name_group = 2;
                first_slot = 4;
            }
        }
    }
    const Rect& frame = view_.cards[values_.named_card].selection_frame.rect;
    static constexpr double rise[] = {100, 70, 40};
    for (int b = 0; b < 3; ++b) {
        ButtonView& button = view_.correct_choice[b];
        button.caption = state_.state_name[dealt_.dealt_state[first_slot + b]];
        button.visible = true;
        bring_to_front(button);
        button.rect.left = frame.left + 14;
        button.rect.top = frame.bottom() - rise[b];
    }
}

void GameModel::click_name_button(int button) {
    view_.beep = false;
    if (button < 0 || button > 2) {
        return;
    }
    ButtonView& clicked = view_.correct_choice[button];
    if (!clicked.visible || !clicked.enabled) {
        return;
    }
    const bool three = is_three(screen_);
    view_.instruction_label.visible = false;
    const int slot = (three || values_.name_group == 1) ? button + 1 : button + 4;
    const int t = values_.picked_state;
    if (state_.state_name[t] != state_.state_name[dealt_.dealt_state[slot]]) {
        ++values_.wrong_tries;
        score_wrong_answer();
        clicked.enabled = false;
        play(sound_error);
        view_.instruction_label.text = text_wrong_name;
        view_.instruction_label.visible = true;
        view_.beep = three;
        return;
    }

    set_all_clickable(true);
    play_praise();
    ++values_.pairs_matched;
    score_right_answer();
    const std::string& name = state_.state_name[t];
    for (int index : {values_.first_pick_card, values_.named_card}) {
        CardView& card = view_.cards[index];
        card.image.visible = true;
        LabelView& label = card.capsule_title;
        label.text = name;
        label.align = TextAlign::Centre;
        if (three) {
            label.transparent = true;
            label.font.bold = true;
            label.font.size = 12;
        } else {
            bring_to_front(card.image);
            label.transparent = false;
            label.back = colours::white;
            label.font = arial(name_size(name, 10), true);
            label.rect = Rect{card.capsule_title_background.rect.left, label.rect.top, 123, 22};
        }
    }
    for (auto& b : view_.correct_choice) {
        b.enabled = true;
        b.visible = false;
    }
    values_.name_chosen_pending = flag_true;
}

void GameModel::clear_named_pair() {
    values_.name_chosen_pending = 0;
    for (auto& button : view_.correct_choice) {
        button.visible = false;
        if (is_three(screen_)) {
            button.has_back_colour = true;
            button.back = colours::light_cyan;
        }
    }
    ++values_.names_chosen;
    for (int i = 0; i < 2 * states_per_round(); ++i) {
        const CardLook look = view_.cards[i].look;
        if (look == CardLook::Picked || look == CardLook::Right) {
            remove_card(i, false);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Scoring.

void GameModel::write_score_captions() {
    view_.score_status_label.text = "Score " + std::to_string(values_.round_score);
    view_.total_game_score_label.text = "Total Score " + std::to_string(values_.total_score);
}

void GameModel::score_right_answer() {
    const bool three = is_three(screen_);
    const int step = three ? 33 : 16;
    const int before = values_.round_score;
    values_.round_score += step;
    if (values_.round_score == (three ? 99 : 96)) {
        values_.round_score = 100 + values_.time_bonus;
        values_.time_bonus_running = 0;
        values_.total_score += values_.round_score - before;
    } else {
        values_.total_score += step;
    }
    write_score_captions();
}

void GameModel::score_wrong_answer() {
    const int step = is_three(screen_) ? 33 : 16;
    values_.round_score -= step;
    values_.total_score -= step;
    write_score_captions();
}

void GameModel::score_zany_answer() {
    values_.round_score += 5;
    values_.total_score += 5;
    write_score_captions();
}

void GameModel::update_average() {
    if (state_.rounds_played < 2) {
        return;
    }
    values_.average_score =
        round_half_even(static_cast<double>(values_.total_score) / state_.rounds_played);
    view_.average_score_label.visible = true;
    view_.average_score_label.text = "Average Score " + std::to_string(values_.average_score);
}

void GameModel::clear_running_values() {
    values_.round_score = 0;
    values_.total_score = 0;
}

// ---------------------------------------------------------------------------------------
// Timers.

void GameModel::update_time_bonus() {
    const auto elapsed = static_cast<float>(clock_.monotonic_seconds() - values_.round_start_time);
    values_.time_bonus =
        compute_time_bonus(screen_, state_.game_mode, elapsed, values_.wrong_tries);
    view_.time_status_bonus.text = "Time Bonus " + std::to_string(values_.time_bonus);
}

void GameModel::timer2_tick() {
    view_.beep = false;
    if (view_.one_hundred_percent.visible || view_.continue_command.caption == text_continue ||
        view_.zany_q.visible) {
        return;
    }
    if (!view_.play_again_command.visible && values_.time_bonus_running == flag_true) {
        update_time_bonus();
    }
    const int n = states_per_round();
    if (values_.pairs_matched != n + 1) {
        return;
    }
    values_.pairs_matched = n + 2;
    if (is_three(screen_) && state_.game_mode == mode_clue_pairs) {
        for (int i = 0; i < 6; ++i) {
            view_.cards[i].capsule_title.transparent = true;
        }
    }
    if (view_.play_again_command.caption == text_show_scores) {
        view_.game_over.visible = true;
        bring_to_front(view_.game_over);
        values_.effect_ticks = 0;
    } else {
        lay_out_review(false);
    }
}

// True when the tick goes on to its later steps.
bool GameModel::grow_reward() {
    LabelView& reward = view_.reward;
    if (reward.font.size < 40) {
        values_.effect_ticks = 0;
        reward.font.size *= 1.5;
        return true;
    }
    ++values_.effect_ticks;
    if (values_.effect_ticks < 20) {
        return false;
    }
    reward.visible = false;
    reward.font.size = 10;
    reward.rect.top = values_.reward_top;
    return true;
}

void GameModel::timer1_tick() {
    view_.beep = false;
    const int n = states_per_round();
    if (view_.reward.visible && !grow_reward()) {
        return;
    }
    if (view_.game_over.visible) {
        ++values_.effect_ticks;
        if (values_.effect_ticks < 40) {
            return;
        }
        view_.game_over.visible = false;
        view_.play_again_command.visible = true;
        lay_out_review(true);
        return;
    }
    if (view_.one_hundred_percent.visible) {
        ++values_.effect_ticks;
        if (values_.effect_ticks < 20) {
            return;
        }
        view_.one_hundred_percent.visible = false;
        show_zany_question();
    }
    if (values_.pairs_matched >= n + 1) {
        return;
    }
    const bool clue_pairs = state_.game_mode == mode_clue_pairs;
    if (clue_pairs && values_.name_chosen_pending == flag_true) {
        if (++values_.settle_ticks < 10) {
            return;
        }
        values_.settle_ticks = 0;
        clear_named_pair();
    }
    const bool all_done = values_.pairs_matched == n && (!clue_pairs || values_.names_chosen == n);
    if (all_done) {
        if (++values_.settle_ticks < 10) {
            return;
        }
        values_.settle_ticks = 0;
        round_close();
    }
    if (count_marked_cards() < 2) {
        return;
    }
    if (++values_.pair_ticks < 20) {
        return;
    }
    values_.pair_ticks = 0;
    clear_judged_pairs(false);
}

void GameModel::round_close() {
    const int n = states_per_round();
    for (int i = 0; i < 2 * n; ++i) {
        remove_card(i, false);
    }
    const int percent = round_half_even(100.0 * values_.pairs_matched /
                                        (values_.pairs_matched + values_.wrong_tries));
    values_.pairs_matched = n + 1;
    if (percent > 99) {
        values_.effect_ticks = 0;
        view_.one_hundred_percent.visible = true;
        play(sound_applause);
    }
    if (!view_.one_hundred_percent.visible) {
        show_zany_question();
    }
    view_.play_again_command.visible = false;
    if (memory_.last_round == 1) {
        view_.play_again_command.caption = text_show_scores;
    }
}

// ---------------------------------------------------------------------------------------
// Zany bonus question.

void GameModel::show_zany_question() {
    const bool three = is_three(screen_);
    view_.zany_label.visible = true;
    view_.zany_q.visible = true;
    static constexpr double frame_left[] = {54, 234, 414};
    for (int k = 1; k <= 3; ++k) {
        CardView& card = view_.cards[k + 3];
        const double left = frame_left[k - 1];
        const int t = dealt_.dealt_state[k];
        const std::string& name = state_.state_name[t];
        card.card_border_shape.rect = Rect{left, 190, 131, three ? 142.0 : 140.0};
        card.capsule_title.rect = Rect{left + 4, 194, 123, 22};
        card.capsule_title_background.rect = Rect{left + 4, 194, 123, three ? 124.0 : 114.0};
        send_to_back(card.capsule_title_background);
        if (three) {
            card.image.rect = Rect{left + 5, 216, 0, 0};
        } else {
            card.image.rect = Rect{left + 4, 216, 123, 110};
            card.image.stretch = true;
        }
        card.image.file = small_picture_name(t);
        card.image.visible = true;
        card.clickable = true;
        LabelView& label = card.capsule_title;
        label.text = name;
        label.align = TextAlign::Centre;
        label.font = arial(name_size(name, 10), true);
        label.transparent = false;
        label.back = colours::white;
        label.visible = true;
        bring_to_front(label);
        card.card_border_shape.visible = true;
        card.capsule_title_background.visible = true;
    }
}

void GameModel::answer_zany(int index) {
    if (index < 4 || index > 6) {
        return;
    }
    const bool three = is_three(screen_);
    view_.continue_command.caption = text_continue;
    view_.continue_command.visible = true;
    view_.zany_e.visible = true;
    const int zany_state = dealt_.zany_state;
    auto circle_around = [&](const CardView& card) {
        const Rect& frame = card.card_border_shape.rect;
        view_.correct_circle_shape.rect.left = frame.left - 34;
        view_.correct_circle_shape.rect.top = frame.top - (three ? 40 : 32);
        view_.correct_circle_shape.visible = true;
    };
    auto hide_card = [&](CardView& card) {
        card.capsule_title.visible = false;
        card.image.visible = false;
        card.capsule_title_background.visible = false;
        card.card_border_shape.visible = false;
    };

    if (dealt_.dealt_state[index - 3] == zany_state) {
        CardView& middle = view_.cards[4];
        for (int k = 1; k <= 3; ++k) {
            if (dealt_.dealt_state[k] == zany_state) {
                middle.capsule_title.text = view_.cards[k + 3].capsule_title.text;
                middle.image.file = view_.cards[k + 3].image.file;
            }
        }
        for (int j = 4; j <= 6; ++j) {
            view_.cards[j].clickable = false;
        }
        circle_around(middle);
        hide_card(view_.cards[5]);
        hide_card(view_.cards[6]);
        view_.reward.font.size = 10;
        view_.reward.text = text_reward;
        view_.reward.visible = true;
        play_praise();
        score_zany_answer();
    } else {
        play(sound_error);
        const Rect& frame = view_.cards[index].card_border_shape.rect;
        view_.big_red_x.rect.left = frame.left - 4;
        view_.big_red_x.rect.top = frame.top - 4;
        view_.big_red_x.visible = true;
        bring_to_front(view_.big_red_x);
        for (int k = 1; k <= 3; ++k) {
            CardView& card = view_.cards[k + 3];
            card.clickable = false;
            if (dealt_.dealt_state[k] == zany_state) {
                circle_around(card);
            } else if (k + 3 != index) {
                hide_card(card);
            }
        }
    }
    update_average();
}

void GameModel::click_continue() {
    view_.beep = false;
    ButtonView& button = view_.continue_command;
    if (!button.visible || button.caption != text_continue) {
        return;
    }
    view_.big_red_x.visible = false;
    view_.correct_circle_shape.visible = false;
    button.visible = false;
    button.caption.clear();
    if (view_.play_again_command.caption.empty()) {
        view_.play_again_command.caption = text_continue;
    }
    if (memory_.last_round != 1) {
        view_.play_again_command.visible = true;
    }
    view_.zany_label.visible = false;
    view_.zany_q.visible = false;
    view_.zany_e.visible = false;
    for (int i = 0; i <= 6; ++i) {
        CardView& card = view_.cards[i];
        card.image.visible = false;
        card.capsule_title.visible = false;
        card.capsule_title_background.visible = false;
        card.card_border_shape.visible = false;
    }
    if (is_three(screen_)) {
        view_.window_caption += review_caption_suffix;
    }
}

// ---------------------------------------------------------------------------------------
// Game end.

ScreenId GameModel::click_play_again() {
    view_.beep = false;
    ButtonView& button = view_.play_again_command;
    if (!button.visible) {
        return ScreenId::None;
    }
    if (button.caption == text_show_scores) {
        state_.last_game_score =
            state_.rounds_played > 0
                ? round_half_even(static_cast<double>(values_.total_score) / state_.rounds_played)
                : 0;
        append_record(state_.player_name, state_.level_number, state_.subject_index,
                      state_.last_game_score, clock_.today(), history_file_);
        state_.rounds_played = 0;
        memory_.last_round = 0;
        values_.total_score = 0;
        clear_state_used(state_);
        button.caption.clear();
        state_.switching_screens = flag_true;
        return ScreenId::ScoreSummary;
    }
    if (button.caption == text_continue) {
        button.caption.clear();
        state_.switching_screens = flag_true;
        return screen_;
    }
    return ScreenId::None;
}

// ---------------------------------------------------------------------------------------
// Sounds.

void GameModel::play(const char* file_name) {
    play_sound(state_, sound_, file_name);
}

void GameModel::play_praise() {
    play_praise_sound(state_, sound_, random_, clock_);
}

} // namespace tallaroo
