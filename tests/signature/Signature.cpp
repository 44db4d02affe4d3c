// The behaviour signature: plays a fixed set of seeded games, IQ tests and study runs through
// the logic libraries on fake time, chance and sound, and prints one hash of every view state,
// every sound, every record written and every summary computed. A change that claims to leave
// behaviour alone must leave the printed signature as it was.
//
// The content is made up here, not read from data/, so that an edit of the essays or clues
// does not move the signature; only a change of the program's behaviour does.
#include "content/EssayReader.h"
#include "game/GameModel.h"
#include "game/LevelTable.h"
#include "iqtest/IqAnswer.h"
#include "iqtest/IqQuestion.h"
#include "iqtest/IqTestSession.h"
#include "scores/RankTable.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreStatistics.h"
#include "scores/ScoreSummaryTexts.h"
#include "scores/SignIn.h"
#include "state/GameState.h"
#include "study/StudyPage.h"
#include "support/Fakes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace tallaroo::testing {
namespace {

// FNV-1a, 64 bits: stable across compilers and builds, unlike std::hash.
class Hasher {
public:
    // Each call carries on from the value the last one left, so hashing "ab" gives the same result
    // as hashing "a" and then "b". Where fields meet is therefore not recorded here; add() for
    // strings has to mark it.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
        }
    }
    void add(std::int64_t v) { bytes(&v, sizeof v); }
    // Widened to eight bytes so that a value hashes the same whether its field is an int or a
    // std::int64_t.
    void add(int v) { add(static_cast<std::int64_t>(v)); }
    void add(bool v) { add(static_cast<std::int64_t>(v ? 1 : 0)); }
    void add(double v) {
        // Places and sizes are computed in doubles; the bits, not a printed rounding.
        std::uint64_t bits = 0;
        // Copying the bits keeps the smallest difference in a computed place, and also tells -0.0
        // from 0.0, which compare equal.
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<std::int64_t>(bits));
    }
    void add(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed
        // by "bc".
        add(static_cast<std::int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// In this and the overloads that follow, the order of the lines is part of the signature. Moving,
// adding or dropping one changes the printed hash even when the program behaves as before.
void add(Hasher& h, const Rect& r) {
    h.add(r.left);
    h.add(r.top);
    h.add(r.width);
    h.add(r.height);
}
void add(Hasher& h, const Rgb& c) {
    h.add(c.red);
    h.add(c.green);
    h.add(c.blue);
}
void add(Hasher& h, const Font& f) {
    h.add(f.face);
    h.add(f.size);
    h.add(f.bold);
    h.add(f.italic);
}
// A hidden control is hashed in full as well, so a changed text or place moves the signature even
// while nothing of it shows.
void add(Hasher& h, const ControlView& c) {
    h.add(c.visible);
    add(h, c.rect);
    h.add(c.z);
}
void add(Hasher& h, const LabelView& l) {
    // The cast picks the ControlView overload for the shared fields. Without it the call would
    // choose this same function again and never return. The other derived views below do likewise.
    add(h, static_cast<const ControlView&>(l));
    h.add(l.text);
    add(h, l.font);
    h.add(static_cast<int>(l.align));
    add(h, l.fore);
    add(h, l.back);
    h.add(l.transparent);
    h.add(l.word_wrap);
    h.add(l.auto_size);
}
void add(Hasher& h, const PictureView& p) {
    add(h, static_cast<const ControlView&>(p));
    h.add(p.file);
    h.add(p.stretch);
    h.add(p.border);
}
void add(Hasher& h, const ShapeView& s) {
    add(h, static_cast<const ControlView&>(s));
    h.add(static_cast<int>(s.kind));
    h.add(s.outline);
    h.add(s.line_width);
    add(h, s.line);
    h.add(s.filled);
    add(h, s.fill);
}
void add(Hasher& h, const ButtonView& b) {
    add(h, static_cast<const ControlView&>(b));
    h.add(b.caption);
    h.add(b.enabled);
    add(h, b.font);
    h.add(b.has_back_colour);
    add(h, b.back);
}
void add(Hasher& h, const EssayBoxView& e) {
    add(h, static_cast<const ControlView&>(e));
    h.add(e.text);
    h.add(e.bold_start);
    h.add(e.bold_length);
    h.add(e.caret);
    h.add(e.right_margin);
    add(h, e.back);
}
void add(Hasher& h, const CardView& c) {
    h.add(static_cast<int>(c.kind));
    h.add(static_cast<int>(c.look));
    h.add(c.clickable);
    add(h, c.capsule_title);
    add(h, c.image);
    add(h, c.capsule_title_background);
    add(h, c.card_border_shape);
    add(h, c.selection_frame);
}
void add(Hasher& h, const ReviewView& r) {
    h.add(static_cast<int>(r.layout));
    for (const ReviewEntryView& e : r.entries) {
        add(h, e.frame);
        add(h, e.name);
        add(h, e.picture);
        add(h, e.clue);
        add(h, e.second_clue);
        add(h, e.second_picture);
        add(h, e.second_name);
    }
}
void add(Hasher& h, const GameView& v) {
    h.add(static_cast<int>(v.screen));
    h.add(static_cast<int>(v.stage));
    h.add(v.window_caption);
    h.add(v.level_menu_checked);
    h.add(v.subject_menu_checked);
    h.add(v.sound_on_checked);
    add(h, v.instruction_label);
    for (const CardView& c : v.cards) {
        add(h, c);
    }
    add(h, v.review);
    for (const ButtonView& b : v.correct_choice) {
        add(h, b);
    }
    for (const ButtonView& b : v.command_facts) {
        add(h, b);
    }
    for (const EssayBoxView& e : v.fact_list_rich) {
        add(h, e);
    }
    add(h, v.fact_list_background);
    add(h, v.command_off);
    add(h, v.zany_continue_command);
    add(h, v.review_continue_command);
    add(h, v.zany_label);
    add(h, v.zany_q);
    add(h, v.zany_e);
    add(h, v.correct_circle_shape);
    add(h, v.big_red_x);
    add(h, v.reward);
    add(h, v.one_hundred_percent);
    add(h, v.game_over);
    add(h, v.status_strip);
    add(h, v.game_level_label);
    add(h, v.problem_number_label);
    add(h, v.average_score_label);
    add(h, v.time_status_bonus);
    add(h, v.score_status_label);
    add(h, v.total_game_score_label);
    h.add(v.beep);
}
// These are the model's inner counters. Hashing them beside the view catches a change of state at
// the event where it happens, even if it reaches the screen much later or not at all.
void add(Hasher& h, const GameValues& v) {
    // A braced list in a range-for needs one common type, so the flags and the times are added one
    // by one below.
    for (int x : {v.rounds_per_game, v.round_score, v.total_score, v.average_score, v.time_bonus,
                  v.pairs_matched, v.wrong_tries, v.names_chosen, v.name_group, v.effect_ticks,
                  v.pair_ticks, v.settle_ticks, v.pick_count, v.first_pick_card, v.first_pick_state,
                  v.picked_state, v.named_card}) {
        h.add(x);
    }
    h.add(v.time_bonus_running);
    h.add(v.round_start_time);
    h.add(v.name_chosen_pending);
    h.add(v.reward_top);
    h.add(v.reward_shown);
    h.add(v.essay_panel_open);
}

// The made-up catalogue: state t has 3 + t % 5 ordinary clues pointing at varied sentences,
// and two zany questions.
GameState made_up_state() {
    GameState state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    for (int t = 1; t <= max_states; ++t) {
        // States are numbered from 1 but the list of names starts at 0, so state 1 takes entry 0.
        const std::string name = expected_state_names()[t - 1];
        state.state_name[t] = name;
        // Gives 3 to 7 clues: state 4 gets 7 and state 5 gets 3.
        state.clue_count[t] = 3 + t % 5;
        for (int n = 1; n <= state.clue_count[t]; ++n) {
            state.clue_text[t][n] = "Clue " + std::to_string(n) + " points at " + name;
            // Paragraphs run from 1 to 3 and sentences from 1 to 2. For state 1, clue 1 points at
            // paragraph 3, sentence 2. Every body paragraph of made_up_essay has at least two
            // sentences, so keep the two functions in step.
            state.clue_essay_paragraph[t][n] = 1 + (n + t) % 3;
            state.clue_essay_sentence[t][n] = 1 + n % 2;
        }
        for (int pair = 1; pair <= 2; ++pair) {
            state.zany_question[t][pair] = "Zany question " + std::to_string(pair) + " of " + name;
            state.zany_answer[t][pair] = "Zany answer " + std::to_string(pair) + " of " + name;
        }
    }
    sign_in(state, "Ada Lovelace");
    return state;
}

// A title line, then three paragraphs parted by blank lines with CR LF endings. Paragraphs 1 and 3
// have three sentences and paragraph 2 has two, so that sentence positions differ between them.
// GamePlay hands this function to the model, and run() writes the same text to disk.
std::string made_up_essay(int t) {
    std::string text = "About state " + std::to_string(t) + "\r\n\r\n";
    for (int p = 1; p <= 3; ++p) {
        text += "Paragraph " + std::to_string(p) + " opens here. It says a second thing.";
        if (p % 2 == 1) {
            text += " A third sentence runs on a little longer than the others do.";
        }
        text += "\r\n\r\n";
    }
    return text;
}

// Counts what the runs reached. They are printed beside the signature but never hashed, and show
// whether the play still gets to the rarer stages.
struct Tally {
    long games = 0;
    long rounds = 0;
    long events = 0;
    long zany_questions = 0;
    long reviews = 0;
    long game_overs = 0;
    // Only deliberate choices made in choose_name count, not the random clicks of wander() or of
    // the fallback.
    long named = 0;
    long perfect_rounds = 0;
    long bonus_timeouts = 0;
    long iq_tests = 0;
    long study_pages = 0;
};

// How one seeded player plays: its mistakes, its pace and how much it wanders.
struct Player {
    double wrong_pair = 0; // chance that a second pick is a wrong card
    double wrong_name = 0; // chance of a wrong name button
    double wrong_zany = 0; // chance of a wrong zany answer
    double noise = 0;      // chance of an event without purpose
    // Fake seconds added to the clock before each timer tick.
    double seconds_per_tick = 0.1;
};

// play_games passes seed * 100 + level * 10 + subject, and 100 divides by 4, so level and subject
// alone settle the kind of player. Level 4 with subject 0 gives 140, 240, 340 and 440, all with
// remainder 0; those four games differ in their draws, not in their habits.
Player player_for(std::uint64_t seed) {
    switch (seed % 4) {
    case 0:
        return {0.0, 0.0, 0.0, 0.02, 0.1}; // quick and perfect: banners, zany questions
    case 1:
        return {0.25, 0.3, 0.5, 0.10, 0.1};
    case 2:
        return {0.10, 0.1, 1.0, 0.05, 2.5}; // slow: the time bonus runs out
    default:
        return {0.45, 0.5, 0.3, 0.25, 0.3};
    }
}

// Plays one game from first round to score summary. A player driven by dice_ looks at the model's
// public state, makes one move per step, and record_event hashes the outcome. The GameState
// belongs to the caller and passes from game to game, so the order of the games affects the hash.
class GamePlay {
public:
    GamePlay(ScreenId screen, int level, int subject, std::uint64_t seed, GameState& state,
             Hasher& hash, Tally& tally)
        : screen_(screen), state_(state), hash_(hash), tally_(tally), player_(player_for(seed)),
          random_({}, seed * 104729 + 7), dice_(seed * 7919 + 13) {
        state_.level_number = level;
        state_.subject_index = subject;
        // The state still holds the count of the game before, so it must start again from zero
        // here.
        state_.rounds_played = 0;
        // Sound is off when the seed leaves remainder 1 on division by 3: 340 plays silently, 140
        // and 240 with sound. Both settings thus enter the signature.
        state_.sound_on = seed % 3 != 1;
        model_ = std::make_unique<GameModel>(screen, state_, clock_, random_, sound_);
        model_->set_essay_source(made_up_essay);
    }

    // Returns true once the model asks for the score summary. The limit on events turns a game
    // that can no longer move on into a failure instead of an endless run.
    bool play() {
        open();
        for (int event = 0; event < 200000; ++event) {
            const ScreenId next = step();
            ++tally_.events;
            // Recorded before the returned screen is acted on, so the view that ends a round is
            // hashed before open() replaces it.
            record_event();
            if (next == ScreenId::ScoreSummary) {
                const AppendResult& record = model_->last_record();
                hash_.add(static_cast<int>(record.status));
                ++tally_.games;
                return true;
            }
            // Any screen other than the summary means another round. The running values are
            // cleared first, and then the next round is dealt and recorded.
            if (next != ScreenId::None) {
                model_->clear_running_values();
                open();
            }
        }
        return false;
    }

private:
    void open() {
        model_->open_round();
        ++tally_.rounds;
        saw_zany_ = false;
        record_event();
    }

    // Called after each round is opened and after each event, so a passing state that lasts for a
    // single event still counts.
    void record_event() {
        const GameView& v = model_->view();
        add(hash_, v);
        add(hash_, model_->values());
        hash_.add(static_cast<int>(model_->stage()));
        hash_.add(state_.rounds_played);
        hash_.add(state_.last_game_score);
        // The fake player keeps every sound of the game, so only the new ones are added. With 3
        // already hashed and 5 in the list, entries 3 and 4 go in.
        for (std::size_t i = sounds_hashed_; i < sound_.played.size(); ++i) {
            hash_.add(sound_.played[i]);
        }
        sounds_hashed_ = sound_.played.size();
        const RoundStage stage = model_->stage();
        // A stage usually lasts for several events, so it is counted on entry only. Each
        // comparison adds 0 or 1.
        if (stage != last_stage_) {
            tally_.zany_questions += stage == RoundStage::ZanyAsked;
            tally_.reviews += stage == RoundStage::Reviewed;
            tally_.game_overs += stage == RoundStage::GameOver;
            tally_.perfect_rounds += stage == RoundStage::Banner;
            last_stage_ = stage;
        }
        // Counts a bonus that ran down to zero by time, without wrong tries. bonus_out_ remembers
        // the zero from the event before, so a bonus that stays at zero is counted once and not at
        // every event.
        if (model_->values().time_bonus == 0 && model_->values().wrong_tries == 0 &&
            model_->values().time_bonus_running && !bonus_out_) {
            ++tally_.bonus_timeouts;
        }
        bonus_out_ = model_->values().time_bonus == 0 && model_->values().time_bonus_running;
    }

    double roll() { return dice_.next_uniform(); }
    // Yields 0 to count - 1 for draws from 0 up to but not including 1; a draw of 0.7 with count 3
    // gives 2.
    int roll(int count) { return static_cast<int>(roll() * count); }
    // Takes one draw whatever p is, even for a perfect player with p = 0. Adding, dropping or
    // reordering a call shifts every later decision of the game and so moves the signature.
    bool chance(double p) { return roll() < p; }

    int n() const { return model_->states_per_round(); }
    // The deal numbers positions from 1 while the view's cards and click_card count from 0, so
    // position 4 is card 3.
    int card_a(int slot) const { return model_->dealt().card_a_position[slot] - 1; }
    int card_b(int slot) const { return model_->dealt().card_b_position[slot] - 1; }
    const CardView& card(int i) const { return model_->view().cards[i]; }
    // The look alone is not enough: a card counts as open to picking only while its picture or its
    // title is still showing.
    bool idle(int i) const {
        return card(i).look == CardLook::Idle &&
               (card(i).image.visible || card(i).capsule_title.visible);
    }

    // The clock moves before the tick, so the model sees the later time when it handles the timer.
    void tick1() {
        clock_.advance(player_.seconds_per_tick);
        model_->timer1_tick();
    }
    void tick2() {
        clock_.advance(player_.seconds_per_tick);
        model_->timer2_tick();
    }

    // One event chosen without regard to stage or visibility, so what the model does with an
    // untimely click is part of the signature. The limits are cumulative: a draw of 0.6 falls
    // between 0.50 and 0.75 and clicks a card. Only the review's continue button can lead to
    // another screen.
    ScreenId wander() {
        const double r = roll();
        if (r < 0.35) {
            tick1();
        } else if (r < 0.50) {
            tick2();
        } else if (r < 0.75) {
            model_->click_card(roll(12));
        } else if (r < 0.85) {
            model_->click_name_button(roll(3));
        } else if (r < 0.90) {
            model_->click_zany_continue();
        } else if (r < 0.95) {
            model_->click_essay_button(roll(6));
        } else if (r < 0.98) {
            model_->click_go_back();
        } else {
            return model_->click_review_continue();
        }
        return ScreenId::None;
    }

    // Makes at most one move. With no card picked it opens a pair; with one picked it looks for
    // the partner, or for a wrong card as often as the player's wrong_pair says.
    void pick_card() {
        // Between moves the timers run, as they do for a person.
        if (chance(0.5)) {
            // Over all calls this gives about 30% first timer, 20% second timer and 50% card
            // moves.
            chance(0.6) ? tick1() : tick2();
            return;
        }
        int picked = -1;
        for (int i = 0; i < 2 * n(); ++i) {
            if (card(i).look == CardLook::Picked) {
                picked = i;
            }
        }
        if (picked < 0) {
            // Both cards of the slot must be idle, so a slot with either card out of play is
            // passed over. If none is left, time has to pass before there is a move to make.
            for (int s = 1; s <= n(); ++s) {
                if (idle(card_a(s)) && idle(card_b(s))) {
                    model_->click_card(chance(0.5) ? card_a(s) : card_b(s));
                    return;
                }
            }
            tick1();
            return;
        }
        int partner = -1;
        for (int s = 1; s <= n(); ++s) {
            if (card_a(s) == picked) {
                partner = card_b(s);
            } else if (card_b(s) == picked) {
                partner = card_a(s);
            }
        }
        // Takes the first idle card that is neither the picked one nor its partner. When only the
        // last pair remains there is no such card, and the right partner is clicked after all.
        if (chance(player_.wrong_pair)) {
            for (int i = 0; i < 2 * n(); ++i) {
                if (i != picked && i != partner && idle(i)) {
                    model_->click_card(i);
                    return;
                }
            }
        }
        model_->click_card(partner);
    }

    void choose_name() {
        // named_card counts from 0 and positions from 1. If no slot is found, the right name stays
        // empty.
        const int slot = model_->dealt().slot_at_position(model_->values().named_card + 1);
        const std::string right =
            slot > 0 ? state_.state_name[model_->dealt().dealt_state[slot]] : std::string();
        const bool wrong = chance(player_.wrong_name);
        for (int b = 0; b < 3; ++b) {
            const ButtonView& button = model_->view().correct_choice[b];
            // With wrong false, this accepts the button whose caption is the right name; with
            // wrong true, the first usable button with another caption.
            if (button.visible && button.enabled && (button.caption == right) != wrong) {
                model_->click_name_button(b);
                ++tally_.named;
                return;
            }
        }
        // No visible, enabled button suited the plan, so any of the three is clicked. This keeps
        // the game supplied with events and is not counted as a name chosen.
        model_->click_name_button(roll(3));
    }

    // Finds which of the first three slots holds the zany state, then clicks a card by number.
    // Slot 1 answers rightly with 4 and wrongly with 5, slot 2 with 5 and 6, slot 3 with 6 and 4,
    // so the wrong card is always a different one.
    void answer_zany() {
        int slot = 0;
        for (int s = 1; s <= 3; ++s) {
            if (model_->dealt().dealt_state[s] == model_->dealt().zany_state) {
                slot = s;
            }
        }
        const bool wrong = chance(player_.wrong_zany);
        model_->click_card(wrong ? (slot % 3) + 4 : slot + 3);
    }

    // Reads essays, goes back or lets time pass in 55% of the calls and presses continue in the
    // rest, so a review tends to last a few events before the round is left.
    ScreenId review() {
        const double r = roll();
        if (r < 0.25) {
            // Three essay buttons are in reach on the three-object screen and six on the other.
            model_->click_essay_button(roll(screen_ == ScreenId::ThreeObject ? 3 : 6));
        } else if (r < 0.40) {
            model_->click_go_back();
        } else if (r < 0.55) {
            tick1();
        } else {
            return model_->click_review_continue();
        }
        return ScreenId::None;
    }

    // One event of the game. Noise is drawn first and may replace the purposeful move at any
    // stage; otherwise the stage decides. Only wander() and review() can return a screen other
    // than None.
    ScreenId step() {
        if (chance(player_.noise)) {
            return wander();
        }
        switch (model_->stage()) {
        case RoundStage::Playing:
            pick_card();
            break;
        case RoundStage::Naming:
            chance(0.3) ? tick1() : choose_name();
            break;
        case RoundStage::ZanyAsked:
            saw_zany_ = true;
            chance(0.3) ? tick1() : answer_zany();
            break;
        case RoundStage::ZanyAnswered:
            chance(0.2) ? tick1() : model_->click_zany_continue();
            break;
        case RoundStage::Reviewed:
        case RoundStage::Finished:
            return review();
        // The player has nothing to press in these stages, so one of the two timers runs, at even
        // odds.
        case RoundStage::Settling:
        case RoundStage::Banner:
        case RoundStage::ReviewDue:
        case RoundStage::GameOver:
            chance(0.5) ? tick1() : tick2();
            break;
        }
        return ScreenId::None;
    }

    ScreenId screen_;
    GameState& state_;
    Hasher& hash_;
    Tally& tally_;
    Player player_;
    FakeClock clock_;
    // Serves the model's own draws. Keeping it apart from dice_ means that a choice by the player
    // uses up none of the draws meant for the deal.
    ScriptedRandom random_;
    FakeSoundPlayer sound_;
    StdRandomSource dice_;
    // Declared after the clock, the random source and the sound player it works with, so it is
    // built after them and destroyed before them.
    std::unique_ptr<GameModel> model_;
    std::size_t sounds_hashed_ = 0;
    RoundStage last_stage_ = RoundStage::Playing;
    bool saw_zany_ = false;
    bool bonus_out_ = false;
};

// Plays four games for each pairing of level and subject and stops at the first that does not end.
// Every finished game leaves its mark in the shared state and the history, which later steps read.
bool play_games(GameState& state, Hasher& hash, Tally& tally) {
    for (int level = first_game_level; level <= last_game_level; ++level) {
        const ScreenId screen =
            level == 4 || level == 5 || level == 7 ? ScreenId::SixObject : ScreenId::ThreeObject;
        for (int subject = 0; subject <= max_regions; ++subject) {
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                GamePlay game(screen, level, subject, seed * 100 + level * 10 + subject, state,
                              hash, tally);
                if (!game.play()) {
                    std::fprintf(stderr, "level %d subject %d seed %llu: the game did not end\n",
                                 level, subject, static_cast<unsigned long long>(seed));
                    return false;
                }
            }
        }
    }
    return true;
}

void add(Hasher& h, const IqQuestion& q) {
    for (int x : {q.question_number, q.question_region, q.pick, q.answer_state, q.clue_number,
                  q.essay_paragraph, q.essay_sentence}) {
        h.add(x);
    }
    h.add(q.answer_name);
    h.add(q.question_text);
}

void play_iq_tests(GameState& state, Hasher& hash, Tally& tally) {
    const auto& captions = answer_button_captions();
    for (const char* caption : captions) {
        // A bare const char* would convert to bool before it converts to std::string, and every
        // caption would hash as 1.
        hash.add(std::string(caption));
    }
    for (int subject = 0; subject <= max_regions; ++subject) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            FakeClock clock;
            ScriptedRandom random({}, seed * 31 + subject);
            FakeSoundPlayer sound;
            StdRandomSource dice(seed * 977 + subject);
            IqTestSession session;
            // Level -1 stands for the IQ test, as study() uses 0; summarise() starts its levels at
            // -1 to take these in.
            state.level_number = -1;
            state.subject_index = subject;
            state.subject_name = subject_name_of(subject);
            state.sound_on = seed != 2;
            hash.add(iq_window_caption(state.subject_name));
            for (int q = 1; q <= iq_question_total; ++q) {
                // The time of day reseeds every draw; a person takes a few seconds a question.
                clock.advance(1.5 + 7 * dice.next_uniform());
                const IqQuestion question = ask_next_question(session, state, random, clock);
                add(hash, question);
                hash.add(question_counter_text(session.question_number));
                const bool wrong = dice.next_uniform() < 0.3;
                // Drawn even when the answer will be right, so the number of draws per question
                // stays the same. A player meant to be wrong may still hit the right name, about
                // once in fifty.
                std::string caption = captions[static_cast<int>(dice.next_uniform() * 50)];
                if (!wrong) {
                    for (const char* c : captions) {
                        // The captions are put in capitals only to compare them with answer_name;
                        // the button's own spelling is what gets passed on.
                        std::string upper = c;
                        for (char& ch : upper) {
                            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                        }
                        if (upper == question.answer_name) {
                            caption = c;
                        }
                    }
                }
                const IqAnswer answer =
                    answer_question(session, question, caption, state, sound, random, clock);
                hash.add(answer.right);
                hash.add(answer.incorrect_answer_text);
                hash.add(answer.correct_answer_text);
                hash.add(total_score_text(session.iq_score));
                // The picks are hashed after each question, so a change in how earlier questions
                // are remembered shows at once.
                for (int pick : session.question_picks) {
                    hash.add(pick);
                }
                for (int pick : session.slot_picks) {
                    hash.add(pick);
                }
            }
            const AppendResult record = finish_test(session, state, clock.today());
            hash.add(static_cast<int>(record.status));
            hash.add(state.last_game_score);
            for (const std::string& played : sound.played) {
                hash.add(played);
            }
            ++tally.iq_tests;
        }
    }
}

// Walks the study pages for each subject. Each page is opened and hashed before go_to_next_page
// moves on, and the stop test comes between the two, so the last page is included.
void study(GameState& state, Hasher& hash, Tally& tally) {
    for (int subject = 0; subject <= max_regions; ++subject) {
        state.level_number = 0;
        state.subject_index = subject;
        state.rounds_played = 0;
        // Through every page, once more from "Review Again", and into the first game level.
        for (int pass = 0; pass < 2; ++pass) {
            for (;;) {
                const StudyPage page = open_study_page(state);
                ++tally.study_pages;
                for (int x : {page.page, page.essay_total, page.shown_state, state.rounds_played,
                              state.game_mode}) {
                    hash.add(x);
                }
                hash.add(page.state_name);
                hash.add(page.shown_essay_text);
                hash.add(page.last_page);
                hash.add(study_window_caption(state.subject_name));
                hash.add(essay_counter_text(page.page, page.essay_total));
                // The second test is a guard: should no page ever report itself as the last, the
                // walk still ends just past max_states.
                if (page.last_page || page.page > max_states) {
                    break;
                }
                go_to_next_page(state);
            }
            if (pass == 0) {
                review_again(state);
            } else {
                leave_for_first_level(state);
            }
            hash.add(state.rounds_played);
            hash.add(state.level_number);
        }
    }
}

// Reads back the history that the games and tests wrote, so it must run after them and while the
// working folder is still the current one. Pairings without a record are hashed too, which covers
// the texts for an empty history.
void summarise(const GameState& state, Hasher& hash) {
    const HistoryRecords records = read_records(history_file_name, HistoryAccess{});
    hash.add(static_cast<int>(records.size()));
    for (int level = -1; level <= last_game_level; ++level) {
        for (int subject = 0; subject <= max_regions; ++subject) {
            const ScoreStatistics stats =
                compute_statistics(records, state.player_name, level, subject);
            for (int x : {stats.highest_score, stats.recent_average, stats.previous_average,
                          stats.recent_count, stats.matching_count()}) {
                hash.add(x);
            }
            hash.add(high_scores_line(stats.best_scores));
            hash.add(summary_window_caption(level, subject_name_of(subject)));
            hash.add(level_number_caption(level));
            hash.add(last_games_caption(stats.recent_count));
            hash.add(rank_for_caption(stats.recent_count));
            const RankTableKind table = rank_table_for_level(level);
            for (int value : {stats.highest_score, stats.recent_average}) {
                const int row = rank_index(table, value);
                hash.add(row);
                hash.add(rank_name(table, row));
                // Hashed for both the best score and the recent average, with each row caption in
                // both of its forms.
                hash.add(rank_row_caption(table, row, false));
                hash.add(rank_row_caption(table, row, true));
            }
            const Promotion promotion =
                promotion_for(table, stats.previous_average, stats.recent_average);
            hash.add(promotion.due);
            hash.add(promotion.old_rank_name);
            hash.add(promotion.new_rank_name);
        }
    }
}

// Binary mode keeps the line endings exactly as written. A file that cannot be opened gives an
// empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void print(const char* what, const Hasher& hash) {
    std::printf("%-10s %016llx\n", what, static_cast<unsigned long long>(hash.value()));
}

int run() {
    // The game and the IQ test write their records and read essays in the working folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tallaroo-signature-" + std::to_string(static_cast<long long>(::getpid())));
    // A folder left by an earlier process with the same number could hold old records, which would
    // add to the history and change the hash.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    for (int t = 1; t <= max_states; ++t) {
        std::ofstream(essay_file_name(t), std::ios::binary) << made_up_essay(t);
    }

    GameState state = made_up_state();
    Tally tally;
    // One hash for each part, so that when the signature moves, the printed lines show which part
    // moved it.
    Hasher game;
    Hasher iq;
    Hasher study_hash;
    Hasher summary;
    Hasher records;
    // The order matters: all four calls share the state, and summarise() needs the records of the
    // first two. A failed game is reported only after the folder has been removed.
    const bool ended = play_games(state, game, tally);
    play_iq_tests(state, iq, tally);
    study(state, study_hash, tally);
    summarise(state, summary);
    const std::string history = read_file(folder / history_file_name);
    records.add(history);
    const long record_lines = std::count(history.begin(), history.end(), '\n');
    // The process steps out of the folder before deleting it, since some systems refuse to remove
    // the current directory.
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    if (!ended) {
        return 1;
    }

    Hasher all;
    // The parts are combined in this fixed order, the same as they are printed in; swapping two
    // would change the signature.
    for (const Hasher* part : {&game, &iq, &study_hash, &records, &summary}) {
        all.add(static_cast<std::int64_t>(part->value()));
    }
    std::printf("%ld games, %ld rounds, %ld events: %ld zany questions, %ld perfect rounds, %ld "
                "reviews, %ld game overs, %ld names chosen, %ld time bonuses run out\n",
                tally.games, tally.rounds, tally.events, tally.zany_questions, tally.perfect_rounds,
                tally.reviews, tally.game_overs, tally.named, tally.bonus_timeouts);
    std::printf("%ld IQ tests, %ld study pages, %ld records\n", tally.iq_tests, tally.study_pages,
                record_lines);
    print("game", game);
    print("iqtest", iq);
    print("study", study_hash);
    print("records", records);
    print("summary", summary);
    print("signature", all);
    return 0;
}

} // namespace
} // namespace tallaroo::testing

int main() {
    return tallaroo::testing::run();
}
