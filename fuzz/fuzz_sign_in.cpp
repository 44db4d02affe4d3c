// Sign-in over any history: every listed player signs in and the screen he resumes at opens
// its logic (a round dealt, a question drawn, the summary's statistics and rank), as the real
// program does. A record out of range once crashed the deal; none may now reach it.
#include "game/GameModel.h"
#include "iqtest/IqQuestion.h"
#include "iqtest/IqTestSession.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "scores/RankTable.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreStatistics.h"
#include "scores/SignIn.h"
#include "state/GameState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tallaroo;

class StillClock : public Clock {
public:
    double seconds_since_midnight() const override { return 36000.25; }
    Date today() const override { return {2026, 12, 20}; }
    double monotonic_seconds() const override { return 5.0; }
};

class Silence : public SoundPlayer {
public:
    void play(const std::string&) override {}
};

// The fixed geography with a small made-up catalogue, built once.
const GameState& catalogue() {
    static const GameState state = [] {
        GameState s;
        set_fixed_geography(s);
        set_startup_defaults(s);
        for (int t = 1; t <= max_states; ++t) {
            s.state_name[t] = expected_state_names()[t - 1];
            s.clue_count[t] = 3;
            for (int n = 1; n <= 3; ++n) {
                s.clue_text[t][n] = "clue " + std::to_string(n);
                s.clue_essay_paragraph[t][n] = 1;
                s.clue_essay_sentence[t][n] = 1;
            }
            for (int pair = 1; pair <= 2; ++pair) {
                s.zany_question[t][pair] = "question";
                s.zany_answer[t][pair] = "answer";
            }
        }
        return s;
    }();
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HistoryRecords records =
        parse_records(std::string_view(reinterpret_cast<const char*>(data), size));
    StillClock clock;
    Silence sound;
    StdRandomSource random(size);
    int players = 0;
    for (const std::string_view name : records.names()) {
        if (++players > 4) {
            break;
        }
        GameState state = catalogue();
        sign_in(state, std::string(name));
        if (!resume_last_game(state, records)) {
            continue; // the welcome screen, where the player picks a level
        }
        if (state.level_number < -1 || state.level_number > 7 || state.subject_index < 0 ||
            state.subject_index > max_regions) {
            __builtin_trap();
        }
        const ScreenId screen = screen_for_level(state.level_number);
        if (screen == ScreenId::ThreeObject || screen == ScreenId::SixObject) {
            state.rounds_played = 0;
            GameModel model(screen, state, clock, random, sound);
            model.set_essay_source([](int) { return std::string("Essay.\r\n"); });
            model.open_round();
        } else if (screen == ScreenId::IqTest) {
            IqTestSession session;
            ask_next_question(session, state, random, clock);
        }
        const ScoreStatistics stats =
            compute_statistics(records, state.player_name, state.level_number, state.subject_index);
        rank_index(rank_table_for_level(state.level_number), stats.recent_average);
    }
    return 0;
}
