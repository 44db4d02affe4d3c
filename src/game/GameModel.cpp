/*
 * Runs one game screen from dealing a round to its review, writing what the player should see into
 * view_ and keeping its place in stage_. open_round deals and fills the board; after that, clicks
 * and two timer ticks move the stage from Playing through Settling, an optional Banner, ZanyAsked,
 * ZanyAnswered and ReviewDue to Reviewed and Finished. The click handlers mark and judge cards,
 * while the ticks clear judged cards, end the waits and bring on the next stage. Judging depends
 * on dealt_, whose slots and positions count from 1 although card indices count from 0. Round and
 * total scores live in values_, and the round count in state_.
 */
#include "GameModel.h"

#include "GameLayout.h"
#include "LevelTable.h"
#include "RoundScore.h"
#include "Rounding.h"
#include "TimeBonus.h"
#include "content/EssayReader.h"
#include "content/Sounds.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreStatistics.h"
#include "state/GameState.h"

namespace tallaroo {

namespace {

// Whatever is not ThreeObject is treated as states_tz, the same choice screen_layout makes.
bool is_three(ScreenId screen) {
    return screen == ScreenId::ThreeObject;
}

// Points of a round: every right or wrong answer moves the score by one step; the last of a
// round without a wrong try (the score then reaches a step per state) makes it 100 plus the
// time bonus instead; a right zany answer adds 5.
int answer_step(ScreenId screen) {
    return is_three(screen) ? 33 : 16;
}

// Waits of the 100 ms timer, in ticks.
constexpr int reward_hold_ticks = 20;
// With a tick every 100 ms, the Game Over banner stands for 4 seconds and the 100 percent banner
// for 2.
constexpr int game_over_ticks = 40;
constexpr int one_hundred_percent_ticks = 20;
constexpr int settle_ticks_before_clearing = 10; // a named pair, and a finished round
// 2 seconds, before timer1_tick multiplies it by the player's extra-time factor.
constexpr int judged_pair_ticks = 20;

// The reward label grows by half its size a tick until it reaches this size.
constexpr double reward_full_points = 40;
// From reward_points the size goes 10, 15, 22.5, 33.75, 50.625; the first value at or above 40
// ends the growth, so the label finishes larger than reward_full_points.
constexpr double reward_growth = 1.5;

} // namespace

// The body fills view_ from the screen's design, so there is a complete set of controls even
// before the first open_round.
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

// click_review_continue appends the finished game's record to this file.
void GameModel::set_history_file(std::string file_name) {
    history_file_ = std::move(file_name);
}

int GameModel::states_per_round() const {
    return tallaroo::states_per_round(screen_);
}

// The stage is held twice, in stage_ for the rules and in view_ for drawing. Changing it through
// this method keeps the two equal.
void GameModel::set_stage(RoundStage stage) {
    stage_ = stage;
    view_.stage = stage;
}

// The round is complete once every pair is right and, in game mode 5, every named pair has
// been cleared.
void GameModel::settle_if_complete() {
    // In mode_clue_pairs, names_chosen trails pairs_matched: a pair is counted as matched when its
    // name is clicked, but as named when clear_named_pair takes it off the board. Waiting for both
    // keeps the last named pair visible for its own delay before the round starts to settle.
    const int n = states_per_round();
    const bool named = state_.game_mode != mode_clue_pairs || values_.names_chosen == n;
    if (values_.pairs_matched == n && named) {
        set_stage(RoundStage::Settling);
    }
}

// Naming and Settling count as play because timer1_tick goes on past this test to clear cards and
// close the round. During Naming the cards are kept from being clicked by
// set_all_clickable(false), not by this test.
bool GameModel::board_in_play() const {
    return stage_ == RoundStage::Playing || stage_ == RoundStage::Naming ||
           stage_ == RoundStage::Settling;
}

// The review's "Continue" shows in the review, and on rounds before the last from the zany
// question's "Continue" on.
bool GameModel::way_on_shown() const {
    switch (stage_) {
    case RoundStage::ReviewDue:
        return !memory_.last_round;
    case RoundStage::Reviewed:
    case RoundStage::Finished:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// The controls as a freshly loaded screen has them.

void GameModel::reset_view() {
    // The stacking order starts afresh together with the view, as designed_view stacks the new
    // controls through it. view_ is replaced as a whole, so whatever must survive from one round
    // to the next has to be kept elsewhere and written back.
    stacking_ = Stacking{};
    view_ = designed_view(screen_, stacking_);
    // end_reward puts the label back at reward_top. states_ez takes that value from the design
    // here; for states_tz open_round works it out.
    if (is_three(screen_)) {
        values_.reward_top = view_.reward.rect.top;
    }
}

void GameModel::bring_to_front(ControlView& control) {
    stacking_.bring_to_front(control);
}

// ---------------------------------------------------------------------------------------
// Round set-up.

void GameModel::lay_out_board() {
    const bool three = is_three(screen_);
    const int positions = 2 * states_per_round();
    // Every card starts as a Text card. fill_slot later turns the first card of a slot into a
    // Picture card where the mode calls for it, so this has to run before the slots are filled.
    for (int i = 0; i < positions; ++i) {
        CardView& card = view_.cards[i];
        card.kind = CardKind::Text;
        card.look = CardLook::Idle;
        place_board_card(card, screen_, i, stacking_);
        card.capsule_title.visible = true;
        card.card_border_shape.visible = true;
    }
    // states_ez's seventh card, index 6, is a zany card only.
    const int clickable_cards = three ? positions + 1 : positions;
    // During play a click on index 6 of states_ez is still turned away, because click_card
    // compares the index with 2 * states_per_round(), which is 6 there.
    for (int i = 0; i < clickable_cards; ++i) {
        view_.cards[i].clickable = true;
    }
}

// Dresses the two cards of one dealt slot, counted from 1. The A card gets a second clue in
// mode_clue_pairs and otherwise a picture, with its name on it in mode_named_pictures; the B card
// gets a clue or, in mode_picture_names, the name. It needs the dealt states, shuffled positions
// and chosen clues of that slot to be ready.
void GameModel::fill_slot(int slot) {
    const bool three = is_three(screen_);
    const CardLayout& layout = screen_layout(screen_).card;
    const int mode = state_.game_mode;
    const int t = dealt_.dealt_state[slot];
    const std::string& name = state_.state_name[t];
    // Positions run from 1, view_.cards from 0: board position 5 is card index 4.
    const int a_index = dealt_.card_a_position[slot] - 1;
    const int b_index = dealt_.card_b_position[slot] - 1;
    CardView& a = view_.cards[a_index];
    CardView& b = view_.cards[b_index];

    auto show_name = [&](LabelView& label) {
        label.text = name;
        label.align = TextAlign::Centre;
        const double points =
            layout.long_names_shrink ? name_points(name, layout.name_points) : layout.name_points;
        label.font = arial(points, true);
    };
    auto show_clue = [&](int index, int clue) {
        CardView& card = view_.cards[index];
        LabelView& label = card.capsule_title;
        label.text = state_.clue_text[t][clue];
        label.align = TextAlign::Left;
        label.font = Font{layout.clue_face, layout.clue_points, layout.clue_bold, false};
        if (three) {
            card.capsule_title_background.visible = true;
        }
        bring_to_front(label);
        label.rect = text_card_label_place(screen_, index);
    };

    if (mode == mode_clue_pairs) {
        show_clue(a_index, dealt_.second_clue[slot]);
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
    // mode_picture_names lets the clue be laid out first and then replaces its text, alignment and
    // font. The name thereby inherits the text card's label place, stacking and, on states_ez, its
    // visible text panel.
    show_clue(b_index, dealt_.dealt_clue[slot]);
    if (mode == mode_picture_names) {
        show_name(b.capsule_title);
    }
}

// Starts a round; the order of steps matters. The view is rebuilt before anything is written to
// it, the level sets game_mode before the instruction and the clues use it, and rounds_played goes
// up before the captions and the dealing read it. total_score is left alone, since it runs through
// the whole game.
void GameModel::open_round() {
    const bool three = is_three(screen_);
    const int n = states_per_round();
    reset_view();
    // Has to follow reset_view, which replaces view_ and with it the view's copy of the stage.
    set_stage(RoundStage::Playing);
    values_.reward_shown = false;
    values_.essay_panel_open = false;

    // Level and subject settings.
    state_.switching_screens = false;
    view_.sound_on_checked = state_.sound_on;
    state_.subject_name = subject_name_of(state_.subject_index);
    state_.game_mode = mode_for_level(state_.level_number);
    values_.round_score = 0;
    values_.time_bonus_running = true;
    view_.level_menu_checked = state_.level_number + 1;
    view_.window_caption = game_window_caption(state_.level_number, state_.subject_name);
    view_.subject_menu_checked = state_.subject_index;
    values_.rounds_per_game = rounds_per_game(screen_, state_.subject_index);
    view_.instruction_label.text = instruction_for_mode(state_.game_mode);
    // rounds_played has not been raised yet, so it still counts the earlier rounds: on states_ez
    // the instruction shows at the start of the first round only.
    if (three && state_.rounds_played > 0) {
        view_.instruction_label.visible = false;
    }

    if (!three) {
        // 0.3 x 515 gives 154.5, which is rounded to a whole pixel; the left edge is 0.75 x 780 =
        // 585. The top is also kept in reward_top for end_reward.
        view_.reward.rect.top = round_half_even(six_object_reward_down * board_height);
        view_.reward.rect.left = six_object_reward_across * board_width;
        values_.reward_top = view_.reward.rect.top;
    }

    dealt_.dealt_state.fill(0);
    dealt_.position_list.fill(0);
    values_.name_chosen_pending = false;
    values_.names_chosen = 0;
    values_.round_start_time = clock_.monotonic_seconds();
    lay_out_board();
    values_.pairs_matched = 0;
    values_.wrong_tries = 0;
    values_.first_pick_card = 0;

    reseed_from_time_of_day(random_, clock_);
    ++state_.rounds_played;
    write_score_captions();
    // Replaces the caption just written, so the score label shows no figure until the first answer
    // of the round is scored.
    view_.score_status_label.text = "Score ";
    // From the third round on there is an average from update_average to carry over. The label has
    // to be written again because reset_view has replaced it.
    if (state_.rounds_played > 2) {
        view_.average_score_label.text = "Average Score " + std::to_string(values_.average_score);
        view_.average_score_label.visible = true;
    }
    view_.game_level_label.text = "Level " + std::to_string(state_.level_number);
    view_.problem_number_label.text = "Round " + std::to_string(state_.rounds_played) + " of " +
                                      std::to_string(values_.rounds_per_game);
    view_.problem_number_label.visible = true;

    // The dealing memory spans a whole game, so it is started on the first round and kept for the
    // later ones.
    if (state_.rounds_played == 1) {
        start_dealing_memory(memory_, state_);
        values_.pick_count = 0;
    }
    // Each step builds on the one before: states go into slots, slots get board positions, and the
    // zany question is drawn from what was dealt. Only then can clues be chosen and cards filled,
    // slot by slot.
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
    // Idle and Removed look the same here, but Removed keeps a card that has left the board from
    // being taken for one that can be picked.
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

// Goes from card index to board position, from there to the slot dealt to it, and so to the state.
// Two cards are a pair when this gives the same state for both.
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

// Takes right cards off the board and returns wrong ones to Idle. When the timer calls this in
// mode_clue_pairs, right cards stay: the player may still be choosing their name, and
// clear_named_pair must remove them so that they are counted.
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

// Handles a click on a card, for the board and the zany question alike. A first pick is
// remembered, a second one is judged against it, and a click on the single picked card takes the
// pick back.
void GameModel::click_card(int index) {
    // The handlers and ticks here begin by clearing the flag, so a beep lasts no longer than until
    // the next event.
    view_.beep = false;
    if (index < 0 || index >= static_cast<int>(view_.cards.size())) {
        return;
    }
    const CardView& card = view_.cards[index];
    if (!card.clickable || !(card.capsule_title.visible || card.image.visible)) {
        return;
    }
    // Comes before the board test, as ZanyAsked is not a stage in which the board is in play.
    if (stage_ == RoundStage::ZanyAsked) {
        answer_zany(index);
        return;
    }
    if (!board_in_play() || index >= 2 * states_per_round()) {
        return;
    }
    const int mode = state_.game_mode;
    const bool kinds_matter = mode != mode_clue_pairs;

    if (card.look != CardLook::Idle) {
        // With no pick open, a marked card belongs to a pair already judged, and the click is
        // ignored. Otherwise the card is the open pick itself, because older marks are cleared
        // before a first pick is made.
        if (values_.pick_count == 0) {
            return;
        }
        set_look(index, CardLook::Idle);
        set_all_clickable(true);
        values_.pick_count = 0;
        return;
    }
    // The named pair must go through clear_named_pair before the marks are counted. Left to
    // clear_judged_pairs it would vanish without raising names_chosen, and the round could not
    // complete.
    if (mode == mode_clue_pairs && values_.name_chosen_pending) {
        clear_named_pair();
    }
    // An open pick marks one card, so two or more marks mean a judged pair is still on show. It is
    // cleared now instead of waiting for the timer.
    if (count_marked_cards() > 1) {
        clear_judged_pairs(true);
    }
    // The first pick locks the other cards of its kind, so the second has to be of the other kind,
    // for instance a picture and then a text. In mode_clue_pairs both cards of a pair are text,
    // and nothing is locked.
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
    // Closed before judging, so that further clicks on the two marked cards fall under the rule
    // for judged cards.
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

// Outside mode_clue_pairs a match is scored at once and both cards show the name and picture. In
// mode_clue_pairs nothing is scored yet: the stage turns to Naming, and click_name_button counts
// the pair once its name is found.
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
        set_stage(RoundStage::Naming);
        set_all_clickable(false);
        view_.instruction_label.text = text_pick_name;
        view_.instruction_label.visible = true;
        values_.named_card = index;
        offer_names();
        // The pictures are set but kept hidden, as they would give the answer away;
        // click_name_button shows them.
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
    // pairs_matched is already raised, so the last pair moves the stage to Settling here, and
    // timer1_tick closes the round after its delay.
    settle_if_complete();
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
    // In mode_picture_names the card picked second lends its font. In the other modes reaching
    // this point the picture card does, whichever was picked first.
    if (state_.game_mode != mode_picture_names && first_card.kind == CardKind::Picture) {
        std::swap(lender, borrower);
    }
    if (three) {
        borrower->capsule_title.font.size = lender->capsule_title.font.size;
    } else {
        // states_tz takes over the whole font and also shrinks the label to a strip, from the
        // panel's left edge and at the label's old top; states_ez changes the font size alone.
        borrower->capsule_title.font = lender->capsule_title.font;
        Rect& rect = borrower->capsule_title.rect;
        const ScreenLayout& layout = screen_layout(screen_);
        rect = Rect{borrower->capsule_title_background.rect.left, rect.top,
                    layout.named_label_width, layout.named_label_height};
    }
    for (CardView* card : {&first_card, &second_card}) {
        card->image.file = picture;
        card->image.visible = true;
        bring_to_front(card->image);
    }
    set_look(first, CardLook::Right);
    set_look(index, CardLook::Right);
}

// The wrong marks stay until timer1_tick or the next pick of an idle card clears them.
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
    // The six slots of states_tz form two groups, 1 to 3 and 4 to 6, and the group holding the
    // picked state is offered, so the right name is among the three. A state in slot 5 gives group
    // 2 and first_slot 4, which puts its name on button 1.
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
    for (int b = 0; b < 3; ++b) {
        ButtonView& button = view_.correct_choice[b];
        button.caption = state_.state_name[dealt_.dealt_state[first_slot + b]];
        button.visible = true;
        bring_to_front(button);
        button.rect.left = frame.left + name_button_inset;
        button.rect.top = frame.bottom() - name_button_rises[b];
    }
}

void GameModel::click_name_button(int button) {
    view_.beep = false;
    if (button < 0 || button > 2) {
        return;
    }
    ButtonView& clicked = view_.correct_choice[button];
    if (stage_ != RoundStage::Naming || !clicked.enabled) {
        return;
    }
    const bool three = is_three(screen_);
    view_.instruction_label.visible = false;
    // The reverse of offer_names: in group 2, button 1 stands for slot 1 + 4 = 5. Both methods
    // must keep the same numbering.
    const int slot = (three || values_.name_group == 1) ? button + 1 : button + 4;
    const int t = values_.picked_state;
    // Names are compared, not state numbers. A wrong one is disabled and leaves the stage at
    // Naming, so the same button cannot cost a second step, and it counts in wrong_tries like a
    // wrong pair.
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

    set_stage(RoundStage::Playing);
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
            label.font.size = screen_layout(screen_).card.name_points;
        } else {
            bring_to_front(card.image);
            label.transparent = false;
            label.back = colours::white;
            const ScreenLayout& layout = screen_layout(screen_);
            label.font = arial(name_points(name, layout.card.name_points), true);
            label.rect = Rect{card.capsule_title_background.rect.left, label.rect.top,
                              layout.named_label_width, layout.named_label_height};
        }
    }
    // Wrong choices were disabled on the way, so the buttons are enabled again for the next pair.
    for (auto& b : view_.correct_choice) {
        b.enabled = true;
        b.visible = false;
    }
    // The pair stays on show until timer1_tick or the next pick calls clear_named_pair, whichever
    // comes first.
    values_.name_chosen_pending = true;
}

// Lowering the pending flag first makes each named pair count once, whether a click or the timer
// clears it. The round can complete here, as this is where names_chosen rises.
void GameModel::clear_named_pair() {
    values_.name_chosen_pending = false;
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
    settle_if_complete();
}

// ---------------------------------------------------------------------------------------
// Scoring.

void GameModel::write_score_captions() {
    view_.score_status_label.text = "Score " + std::to_string(values_.round_score);
    view_.total_game_score_label.text = "Total Score " + std::to_string(values_.total_score);
}

void GameModel::score_right_answer() {
    const int step = answer_step(screen_);
    const int before = values_.round_score;
    values_.round_score += step;
    // The full sum is reached only without a wrong try: 3 x 33 = 99 or 6 x 16 = 96, while one
    // mistake on states_ez leaves at most 66. The score is then replaced, not added to, so the
    // total gains the new score less what it already held, here 66 before the third answer. The
    // bonus is the one last worked out by timer2_tick, and stopping it keeps the label in step
    // with the score.
    if (values_.round_score == step * states_per_round()) {
        values_.round_score = perfect_round_points + values_.time_bonus;
        values_.time_bonus_running = false;
        values_.total_score += values_.round_score - before;
    } else {
        values_.total_score += step;
    }
    write_score_captions();
}

void GameModel::score_wrong_answer() {
    const int step = answer_step(screen_);
    // There is no floor: a wrong first try on states_ez gives -33, and the game's total falls with
    // it.
    values_.round_score -= step;
    values_.total_score -= step;
    write_score_captions();
}

void GameModel::score_zany_answer() {
    values_.round_score += zany_bonus_points;
    values_.total_score += zany_bonus_points;
    write_score_captions();
}

void GameModel::update_average() {
    // The first round has nothing to average with, so the label is left as it is until the second.
    if (state_.rounds_played < 2) {
        return;
    }
    values_.average_score = average_half_even(values_.total_score, state_.rounds_played);
    view_.average_score_label.visible = true;
    view_.average_score_label.text = "Average Score " + std::to_string(values_.average_score);
}

// The captions are not rewritten, so the labels keep their old figures until the next
// write_score_captions.
void GameModel::clear_running_values() {
    values_.round_score = 0;
    values_.total_score = 0;
}

// ---------------------------------------------------------------------------------------
// Timers.

void GameModel::update_time_bonus() {
    const auto elapsed = static_cast<float>(clock_.monotonic_seconds() - values_.round_start_time);
    values_.time_bonus = compute_time_bonus(screen_, state_.game_mode, elapsed, values_.wrong_tries,
                                            state_.more_time);
    view_.time_status_bonus.text = "Time Bonus " + std::to_string(values_.time_bonus);
}

// Keeps the time bonus current while the round runs and carries ReviewDue onward: to the Game Over
// banner on the last round, otherwise straight to the review. click_zany_continue merely sets
// ReviewDue, so the review appears with the next of these ticks.
void GameModel::timer2_tick() {
    view_.beep = false;
    // The banner and the zany question hold the round still.
    if (stage_ == RoundStage::Banner || stage_ == RoundStage::ZanyAsked ||
        stage_ == RoundStage::ZanyAnswered) {
        return;
    }
    if (!way_on_shown() && values_.time_bonus_running) {
        update_time_bonus();
    }
    if (stage_ != RoundStage::ReviewDue) {
        return;
    }
    if (memory_.last_round) {
        set_stage(RoundStage::GameOver);
        view_.game_over.visible = true;
        bring_to_front(view_.game_over);
        // effect_ticks is shared by the two banners and the reward label, so it is zeroed when a
        // banner starts.
        values_.effect_ticks = 0;
    } else {
        set_stage(RoundStage::Reviewed);
        lay_out_review(false);
    }
}

// True when the tick goes on to its later steps.
bool GameModel::grow_reward() {
    LabelView& reward = view_.reward;
    if (reward.font.size < reward_full_points) {
        values_.effect_ticks = 0;
        reward.font.size *= reward_growth;
        return true;
    }
    ++values_.effect_ticks;
    if (values_.effect_ticks < reward_hold_ticks) {
        return false;
    }
    end_reward();
    return true;
}

// Hidden, and back at the size and place it is shown at.
void GameModel::end_reward() {
    values_.reward_shown = false;
    view_.reward.visible = false;
    view_.reward.font.size = reward_points;
    view_.reward.rect.top = values_.reward_top;
}

// Serves the waits in order: reward label, Game Over banner, 100 percent banner, named pair,
// finished round, judged pair. A wait that is still running usually ends the tick, so the later
// ones stand still meanwhile.
void GameModel::timer1_tick() {
    view_.beep = false;
    if (values_.reward_shown && !grow_reward()) {
        return;
    }
    if (stage_ == RoundStage::GameOver) {
        ++values_.effect_ticks;
        if (values_.effect_ticks < game_over_ticks) {
            return;
        }
        set_stage(RoundStage::Reviewed);
        view_.game_over.visible = false;
        view_.review_continue_command.visible = true;
        lay_out_review(true);
        return;
    }
    if (stage_ == RoundStage::Banner) {
        ++values_.effect_ticks;
        if (values_.effect_ticks < one_hundred_percent_ticks) {
            return;
        }
        view_.one_hundred_percent.visible = false;
        show_zany_question();
        return;
    }
    if (!board_in_play()) {
        return;
    }
    const bool clue_pairs = state_.game_mode == mode_clue_pairs;
    if (clue_pairs && values_.name_chosen_pending) {
        if (++values_.settle_ticks < settle_ticks_before_clearing) {
            return;
        }
        values_.settle_ticks = 0;
        clear_named_pair();
    }
    // Tested after the named pair, because clear_named_pair may have just set Settling; the same
    // tick then counts as the first of the round's closing delay.
    if (stage_ == RoundStage::Settling) {
        if (++values_.settle_ticks < settle_ticks_before_clearing) {
            return;
        }
        values_.settle_ticks = 0;
        round_close();
        return;
    }
    if (count_marked_cards() < 2) {
        return;
    }
    // More time holds a judged pair in proportion, so that its verdict can be heard out; with
    // no limit it stays until the next click clears it.
    const int hold = judged_pair_ticks * more_time_factor(state_.more_time);
    if (hold == 0) {
        return;
    }
    if (++values_.pair_ticks < hold) {
        return;
    }
    values_.pair_ticks = 0;
    clear_judged_pairs(false);
}

// Empties the board and leads on to the zany question, after a banner if the round was faultless.
// It is reached from Settling, where pairs_matched equals the states of the round, so the divisor
// below cannot be 0.
void GameModel::round_close() {
    const int n = states_per_round();
    for (int i = 0; i < 2 * n; ++i) {
        remove_card(i, false);
    }
    // Wrong names count as well as wrong pairs. Three pairs and no mistake give 100; one mistake
    // gives 300 / 4 = 75, so passing 99 takes a round without a wrong try.
    const int percent = average_half_even(100LL * values_.pairs_matched,
                                          values_.pairs_matched + values_.wrong_tries);
    if (percent > 99) {
        set_stage(RoundStage::Banner);
        values_.effect_ticks = 0;
        view_.one_hundred_percent.visible = true;
        play(sound_applause);
    } else {
        show_zany_question();
    }
    view_.review_continue_command.visible = false;
    // The caption is set early but the button stays hidden; on the last round timer1_tick shows it
    // after the Game Over banner.
    if (memory_.last_round) {
        view_.review_continue_command.caption = text_show_scores;
    }
}

// ---------------------------------------------------------------------------------------
// Zany bonus question.

void GameModel::show_zany_question() {
    set_stage(RoundStage::ZanyAsked);
    view_.zany_label.visible = true;
    view_.zany_q.visible = true;
    for (int k = 1; k <= 3; ++k) {
        CardView& card = view_.cards[k + 3];
        const int t = dealt_.dealt_state[k];
        const std::string& name = state_.state_name[t];
        place_zany_card(card, screen_, k, stacking_);
        card.image.file = small_picture_name(t);
        card.image.visible = true;
        card.clickable = true;
        LabelView& label = card.capsule_title;
        label.text = name;
        label.align = TextAlign::Centre;
        label.font = arial(name_points(name, zany_name_points), true);
        label.transparent = false;
        label.back = colours::white;
        label.visible = true;
        bring_to_front(label);
        card.card_border_shape.visible = true;
        card.capsule_title_background.visible = true;
    }
}

// Judges the one answer the question allows: the stage changes at once, so a second click does not
// get here. A right answer earns the bonus and the reward label; a wrong one costs no points and
// does not count in wrong_tries.
void GameModel::answer_zany(int index) {
    if (index < 4 || index > 6) {
        return;
    }
    const ZanyCardsLayout& layout = screen_layout(screen_).zany;
    set_stage(RoundStage::ZanyAnswered);
    view_.zany_continue_command.caption = text_continue;
    view_.zany_continue_command.visible = true;
    view_.zany_e.visible = true;
    const int zany_state = dealt_.zany_state;
    auto circle_around = [&](const CardView& card) {
        const Rect& frame = card.card_border_shape.rect;
        // The offsets are negative, so the circle starts outside the frame. On states_ez a frame
        // at left 54 gives 54 - 34 = 20, and a circle 200 wide ends at 220, 35 past the right edge
        // of the 131 wide frame.
        view_.correct_circle_shape.rect.left = frame.left + layout.circle_left_offset;
        view_.correct_circle_shape.rect.top = frame.top + layout.circle_top_offset;
        view_.correct_circle_shape.visible = true;
    };
    auto hide_card = [&](CardView& card) {
        card.capsule_title.visible = false;
        card.image.visible = false;
        card.capsule_title_background.visible = false;
        card.card_border_shape.visible = false;
    };

    if (dealt_.dealt_state[index - 3] == zany_state) {
        // Whichever card was right, its name and picture are copied to card 4 and the other two
        // are hidden, so the circled answer ends up in one place. If card 4 was right itself, the
        // copy changes nothing.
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
        view_.reward.font.size = reward_points;
        view_.reward.text = text_reward;
        values_.reward_shown = true;
        view_.reward.visible = true;
        play_praise();
        score_zany_answer();
    } else {
        play(sound_error);
        const Rect& frame = view_.cards[index].card_border_shape.rect;
        view_.big_red_x.rect.left = frame.left - big_red_x_overlap;
        view_.big_red_x.rect.top = frame.top - big_red_x_overlap;
        view_.big_red_x.visible = true;
        bring_to_front(view_.big_red_x);
        // The right card gets the circle and the clicked one keeps its cross; the third is hidden.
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
    // Runs after the bonus is added, so the average includes it.
    update_average();
}

void GameModel::click_zany_continue() {
    view_.beep = false;
    if (stage_ != RoundStage::ZanyAnswered) {
        return;
    }
    set_stage(RoundStage::ReviewDue);
    ButtonView& button = view_.zany_continue_command;
    view_.big_red_x.visible = false;
    view_.correct_circle_shape.visible = false;
    button.visible = false;
    button.caption.clear();
    // On the last round the way on reads "Show Scores Summary" already and waits for the
    // Game Over banner.
    if (!memory_.last_round) {
        view_.review_continue_command.caption = text_continue;
        view_.review_continue_command.visible = true;
    }
    view_.zany_label.visible = false;
    view_.zany_q.visible = false;
    view_.zany_e.visible = false;
    // Covers the zany cards and the rest of the board of states_ez; cards 7 to 11 of states_tz
    // were already hidden by round_close.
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

ScreenId GameModel::click_review_continue() {
    view_.beep = false;
    if (!way_on_shown() || stage_ == RoundStage::Finished) {
        return ScreenId::None;
    }
    ButtonView& button = view_.review_continue_command;
    set_stage(RoundStage::Finished);
    if (memory_.last_round) {
        // The game's score is the average per round. It has to be worked out and recorded before
        // the round count and the total are reset for the next game.
        state_.last_game_score = state_.rounds_played > 0
                                     ? average_half_even(values_.total_score, state_.rounds_played)
                                     : 0;
        last_record_ = append_record(state_.player_name, state_.level_number, state_.subject_index,
                                     state_.last_game_score, clock_.today(), history_file_);
        state_.rounds_played = 0;
        memory_.last_round = false;
        values_.total_score = 0;
        clear_state_used(state_);
        button.caption.clear();
        state_.switching_screens = true;
        return ScreenId::ScoreSummary;
    }
    button.caption.clear();
    state_.switching_screens = true;
    return screen_;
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
