// Costs of the matching game's model: setting up a round and one tick of the 100 ms timer.
#include "game/GameModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace tallaroo;

// Two readings always agree, so no time passes for the model however long a run takes.
class StillClock : public Clock {
public:
    double seconds_since_midnight() const override { return 36000; }
    Date today() const override { return {2000, 1, 1}; }
    double monotonic_seconds() const override { return 1000; }
};

class SilentPlayer : public SoundPlayer {
public:
    void play(const std::string&) override {}
};

std::unique_ptr<GameState> bench_state(int level, int subject) {
    auto state = std::make_unique<GameState>();
    set_fixed_geography(*state);
    set_startup_defaults(*state);
    // State slots count from 1 and the list of names from 0, hence the t - 1.
    for (int t = 1; t <= max_states; ++t) {
        state->state_name[t] = expected_state_names()[t - 1];
        // The count has to agree with the clue slots filled below, 1 to 20; slot 0 stays unused.
        state->clue_count[t] = 20;
        for (int n = 1; n <= 20; ++n) {
            state->clue_text[t][n] = "A clue of ordinary length about a state, with some detail";
        }
        state->zany_question[t][1] = state->zany_question[t][2] = "A zany question";
        state->zany_answer[t][1] = state->zany_answer[t][2] = "A zany answer";
    }
    state->level_number = level;
    state->subject_index = subject;
    state->sound_on = false;
    return state;
}

// Members are built in the order they are declared, and the model's constructor takes the other
// four. It therefore has to stay last; it is then also the first to be destroyed, while the things
// it was given still exist.
struct Bench {
    std::unique_ptr<GameState> state;
    StillClock clock;
    StdRandomSource random{7};
    SilentPlayer sound;
    GameModel model;
    Bench(ScreenId screen, int level, int subject)
        : state(bench_state(level, subject)), model(screen, *state, clock, random, sound) {}
    // Dealt positions count from 1 and click_card takes cards from 0, so position 4 becomes card
    // 3. The flag picks the slot's A card or its B card.
    int card(int slot, bool a) const {
        return (a ? model.dealt().card_a_position[slot] : model.dealt().card_b_position[slot]) - 1;
    }
};

// Dealing and filling the model, whole games one round after the other.
void BM_RoundSetup(benchmark::State& s) {
    const int level = static_cast<int>(s.range(0));
    const int subject = static_cast<int>(s.range(1));
    // Levels 4, 5 and 7 are played on the six-object board and the rest on the three-object one,
    // so the screen has to follow the level argument.
    const ScreenId screen =
        level == 4 || level == 5 || level == 7 ? ScreenId::SixObject : ScreenId::ThreeObject;
    Bench b(screen, level, subject);
    for (auto _ : s) {
        // Setting the count back to zero after a last round lets the next open_round begin a new
        // game, so the loop can run for any number of passes. The test comes before the deal, so
        // last rounds are timed too.
        if (b.model.dealing_memory().last_round) {
            b.state->rounds_played = 0;
        }
        b.model.open_round();
        benchmark::DoNotOptimize(b.model.dealt().dealt_state[1]);
    }
}
// Each pair is level, then subject: {5, 3} deals level 5 with subject 3 on the six-object board.
BENCHMARK(BM_RoundSetup)
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({6, 0})
    ->Args({4, 0})
    ->Args({5, 3})
    ->Args({7, 0})
    ->Unit(benchmark::kMicrosecond);

// A Timer1 tick on a six-object board while play goes on: range 0 with no judged pair, 1 with
// a wrong pair standing (judged again whenever the tick has cleared it).
void BM_Timer1Tick(benchmark::State& s) {
    const bool judged = s.range(0) == 1;
    Bench b(ScreenId::SixObject, 4, 0);
    b.model.open_round();
    bool even = false;
    for (auto _ : s) {
        // pair_ticks at zero means no judged pair stands, so a new one is clicked. These clicks
        // happen inside the timed loop, so range 1 includes their cost on the passes that need
        // them.
        if (judged && b.model.values().pair_ticks == 0) {
            even = !even;
            // The A card of one slot with the B card of the other is a wrong pair. The first pair
            // is A of slot 1 with B of slot 2, the next A of slot 2 with B of slot 1, and so on in
            // turn.
            b.model.click_card(b.card(even ? 1 : 2, true));
            b.model.click_card(b.card(even ? 2 : 1, false));
        }
        b.model.timer1_tick();
        benchmark::DoNotOptimize(b.model.values().pair_ticks);
    }
}
BENCHMARK(BM_Timer1Tick)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
