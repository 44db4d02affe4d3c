#pragma once

#include "Dealer.h"
#include "GameView.h"
#include "scores/ScoreHistory.h"
#include "state/ScreenId.h"

#include <functional>
#include <string>

namespace tallaroo {

struct GameState;
struct Services;
class Clock;
class RandomSource;
class SoundPlayer;

// The values a game screen keeps from round to round, under the names the game uses for them.
struct GameValues {
    int rounds_per_game = 0;
    int round_score = 0;
    int total_score = 0;
    int average_score = 0;
    int time_bonus = 0;
    bool time_bonus_running = false; // false once a perfect round has frozen the bonus
    double round_start_time = 0;     // on the clock's monotonic scale
    int pairs_matched = 0;           // right answers of the round, 0..N
    int wrong_tries = 0;
    int names_chosen = 0;
    bool name_chosen_pending = false; // game mode 5: a named pair waits to be cleared
    int name_group = 1; // states_tz: 1 offers the names of slots 1-3, 2 those of slots 4-6
    // Never reset at round set-up: they carry over as the timer steps leave them.
    int effect_ticks = 0;
    int pair_ticks = 0;
    int settle_ticks = 0;
    int pick_count = 0;
    int first_pick_card = 0;
    int first_pick_state = 0;
    int picked_state = 0;
    int named_card = 0;
    double reward_top = 0;
    bool reward_shown = false; // the reward label grows and is held
    bool essay_panel_open = false;
    std::array<int, max_slots> review_paragraph{};
    std::array<int, max_slots> review_sentence{};
};

// The whole game of one game screen, without widgets.
//
// Ownership: the shell keeps one GameModel per game screen (one ThreeObject, one SixObject) for
// the whole run, because a game's memory (dealing, total score, tick counters) outlives the
// closing and reopening of the screen between rounds. A screen holds a reference to its model.
//
// How a screen drives it:
// - Opening steps: call open_round() exactly once per opening of the screen, then render
//   view(). With rounds_played at 0 it starts a new game, else it plays the next round.
//   centre_on_screen stays the screen's own step.
// - Clicks: click_card(i) for Image1(i) or capsule_title(i); click_name_button(b) for
//   correct_choice(b); click_zany_continue() for CONTINUE_COMMAND; click_essay_button(i) for
//   command_facts(i); click_go_back() for Command_off; click_review_continue() for
//   play_again_command, the review's "Continue". Clicks that the game ignores (not-allowed pointer,
//   hidden control, wrong stage) are simply ignored, so a screen may forward every click.
// - Timers: timer1_tick() every 100 ms, timer2_tick() every 200 ms, both from the opening of
//   the screen until it closes.
// - After every call, render view() again and call QApplication::beep() when view().beep.
// - Navigation: click_review_continue() returns the screen to open next (the same game screen for
//   the next round, the score summary after the game's record) or ScreenId::None. The model
//   has already set switching_screens; the screen closes itself and opens that screen through
//   the Navigator.
// - Level and Subject menus of a game screen call clear_running_values() before they close it.
class GameModel {
public:
    using EssaySource = std::function<std::string(int state_number)>;

    GameModel(ScreenId screen, GameState& state, Clock& clock, RandomSource& random,
              SoundPlayer& sound);
    GameModel(ScreenId screen, GameState& state, const Services& services);

    // Where essays come from (read_essay_text by default) and where the game record is
    // appended (the score history file by default).
    void set_essay_source(EssaySource source);
    void set_history_file(std::string file_name);

    void open_round();

    void click_card(int index);
    void click_name_button(int button);
    void click_zany_continue();
    void click_essay_button(int button);
    void click_go_back();
    ScreenId click_review_continue();

    void timer1_tick();
    void timer2_tick();

    void clear_running_values();

    ScreenId screen() const { return screen_; }
    int states_per_round() const;
    RoundStage stage() const { return stage_; }

    const GameView& view() const { return view_; }
    const GameValues& values() const { return values_; }
    const DealtRound& dealt() const { return dealt_; }
    const DealingMemory& dealing_memory() const { return memory_; }
    // Whether the game that click_review_continue() ended last made it into the history.
    const AppendResult& last_record() const { return last_record_; }

private:
    void reset_view();
    void lay_out_board();
    void fill_slot(int slot);
    void set_look(int index, CardLook look);
    void remove_card(int index, bool empty_label);
    void bring_to_front(ControlView& control);
    int state_of_card(int index) const;
    int count_marked_cards() const;
    void clear_judged_pairs(bool from_click);
    void set_all_clickable(bool clickable);

    void right_pair(int index);
    void wrong_pair(int index);
    void offer_names();
    void clear_named_pair();

    void score_right_answer();
    void score_wrong_answer();
    void score_zany_answer();
    void update_average();
    void write_score_captions();

    void update_time_bonus();
    bool grow_reward();
    void end_reward();
    void round_close();
    void show_zany_question();
    void answer_zany(int index);

    void set_stage(RoundStage stage);
    void settle_if_complete();
    bool board_in_play() const;
    bool way_on_shown() const;

    void lay_out_review(bool after_game_over);
    void lay_out_review_columns(bool after_game_over);
    void lay_out_review_rows(bool after_game_over);
    void lay_out_review_cards(bool after_game_over);

    void play(const char* file_name);
    void play_praise();

    ScreenId screen_;
    GameState& state_;
    Clock& clock_;
    RandomSource& random_;
    SoundPlayer& sound_;
    EssaySource essay_source_;
    std::string history_file_;
    AppendResult last_record_;

    GameValues values_;
    DealtRound dealt_;
    DealingMemory memory_;
    RoundStage stage_ = RoundStage::Playing;
    GameView view_;
    Stacking stacking_;
};

} // namespace tallaroo
