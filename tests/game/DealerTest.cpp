/*
 * Checks how rounds are dealt: which states come up, where their cards lie, and which clues and
 * zany question go with them. Whole games are played with many seeds to test the rules that hold
 * for any draw, while scripted draws and fixed seeds pin exact results. The model remembers what
 * it has dealt from one open_round to the next, so rounds must be opened in sequence on the same
 * model to form a game. The last tests feed it draws and data that cannot satisfy the rules and
 * expect the deal to end all the same.
 */
#include "game/Dealer.h"

#include "GameTestSupport.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallaroo::testing {
namespace {

// Slots are numbered from 1. A state dealt twice in the round collapses into one entry, so a set
// smaller than states_per_round shows a repeat.
std::set<int> round_states(const GameModel& model) {
    std::set<int> states;
    for (int s = 1; s <= model.states_per_round(); ++s) {
        states.insert(model.dealt().dealt_state[s]);
    }
    return states;
}

// These vectors count from 0, unlike the slots and rounds they hold: rounds[8][0] is slot 1 of
// round 9.
struct GameDeal {
    std::vector<std::vector<int>> rounds; // dealt_state 1..N of each round
    int rounds_marked_last = 0;
};

// Opens rounds of one game until the dealing marks the last one.
GameDeal deal_whole_game(ScreenId screen, int level, int subject, std::uint64_t seed,
                         GameState state = make_game_state()) {
    GameDriver d(screen, level, subject, std::move(state));
    // With an empty script the draws come from the seeded generator. It must be in place before
    // the first round is opened, or that round would not follow the seed.
    d.random = ScriptedRandom({}, seed);
    GameDeal deal;
    // The longest game expected here has 17 rounds. The cap turns a game that is not marked as
    // finished into a failed check instead of an endless loop.
    for (int round = 1; round <= 30; ++round) {
        d.open();
        std::vector<int> states;
        for (int s = 1; s <= d.n(); ++s) {
            states.push_back(d.model->dealt().dealt_state[s]);
        }
        deal.rounds.push_back(states);
        if (d.model->dealing_memory().last_round) {
            ++deal.rounds_marked_last;
            break;
        }
    }
    return deal;
}

TEST(Dealing, WholeGamesTakeTheirRoundsAndNeverRepeatAStateInARound) {
    const GameState geography = make_game_state();
    for (ScreenId screen : {ScreenId::ThreeObject, ScreenId::SixObject}) {
        const int level = screen == ScreenId::ThreeObject ? 2 : 4;
        const int n = screen == ScreenId::ThreeObject ? 3 : 6;
        for (int subject = 0; subject <= 7; ++subject) {
            for (std::uint64_t seed = 1; seed <= 150; ++seed) {
                SCOPED_TRACE("screen " + std::to_string(n) + " subject " + std::to_string(subject) +
                             " seed " + std::to_string(seed));
                const GameDeal deal = deal_whole_game(screen, level, subject, seed);
                // With all states, 50 states need 17 rounds of 3 slots (51) or 9 rounds of 6 (54).
                // There are more slots than states, so some states come up again in a later round,
                // though not twice in one.
                const int expected_rounds =
                    subject == 0 ? (n == 3 ? 17 : 9) : rounds_per_game(screen, subject);
                ASSERT_EQ(static_cast<int>(deal.rounds.size()), expected_rounds);
                ASSERT_EQ(deal.rounds_marked_last, 1);
                std::set<int> dealt;
                for (const auto& round : deal.rounds) {
                    std::set<int> distinct(round.begin(), round.end());
                    ASSERT_EQ(static_cast<int>(distinct.size()), n);
                    for (int t : round) {
                        ASSERT_GE(t, 1);
                        ASSERT_LE(t, 50);
                        if (subject != 0) {
                            ASSERT_EQ(geography.state_region[t], subject);
                        }
                        dealt.insert(t);
                    }
                }
                const int covered = subject == 0 ? 50 : geography.region_size[subject];
                if (subject == 0 && n == 3) {
                    // Round 17 ends the game with one state of region 7 never dealt.
                    ASSERT_EQ(static_cast<int>(dealt.size()), 49);
                    // Looks for the one state left out: 49 different states in 51 slots mean two
                    // slots went to repeats.
                    for (int t = 1; t <= 50; ++t) {
                        if (!dealt.count(t)) {
                            ASSERT_EQ(geography.state_region[t], 7);
                        }
                    }
                } else {
                    ASSERT_EQ(static_cast<int>(dealt.size()), covered);
                }
            }
        }
    }
}

TEST(Dealing, AllStatesOnTheSixObjectScreenMixesRegionsInTheNinthRound) {
    const GameState geography = make_game_state();
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const GameDeal deal = deal_whole_game(ScreenId::SixObject, 4, 0, seed);
        ASSERT_EQ(deal.rounds.size(), 9u);
        // Eight rounds of six slots can deal at most 48 of the 50 states. The two that remain
        // belong to region 7 and fill slots 1 and 2; slots 3 to 6 have to be filled from other
        // regions.
        const auto& ninth = deal.rounds[8];
        EXPECT_EQ(geography.state_region[ninth[0]], 7);
        EXPECT_EQ(geography.state_region[ninth[1]], 7);
        for (int s = 2; s < 6; ++s) {
            EXPECT_NE(geography.state_region[ninth[s]], 7);
        }
        // Round 2 finishes region 1 at slot 3 and fills slots 4 to 6 from region 2.
        const auto& second = deal.rounds[1];
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(geography.state_region[second[s]], s < 3 ? 1 : 2);
        }
    }
}

// Two rounds of three use six of the eight states. Round 3 therefore has two new ones for slots 1
// and 2, and slot 3 falls back on a state of the earlier rounds, because a game about one region
// may not borrow from another.
TEST(Dealing, RegionOfEightOnTheThreeObjectScreenRepeatsAnEarlierStateInRoundThree) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const GameDeal deal = deal_whole_game(ScreenId::ThreeObject, 2, 2, seed);
        ASSERT_EQ(deal.rounds.size(), 3u);
        std::set<int> earlier(deal.rounds[0].begin(), deal.rounds[0].end());
        earlier.insert(deal.rounds[1].begin(), deal.rounds[1].end());
        EXPECT_FALSE(earlier.count(deal.rounds[2][0]));
        EXPECT_FALSE(earlier.count(deal.rounds[2][1]));
        EXPECT_TRUE(earlier.count(deal.rounds[2][2]));
    }
}

TEST(Dealing, AllStatesThreeObjectRepeatsTheRegionAfterExhaustingItAtSlotOne) {
    // Region 1 made ten states long (Maryland moved in from region 2) exhausts at slot 1 of
    // round 4.
    GameState state = make_game_state();
    // The region of the state and both region sizes have to change together, since the dealing
    // works with the announced sizes as well as with the states themselves.
    state.state_region[36] = 1;
    state.region_size[1] = 10;
    state.region_size[2] = 7;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const GameDeal deal = deal_whole_game(ScreenId::ThreeObject, 2, 0, seed, state);
        std::set<int> first_three;
        for (int r = 0; r < 3; ++r) {
            first_three.insert(deal.rounds[r].begin(), deal.rounds[r].end());
        }
        // Three rounds have used nine of the ten states, so slot 1 takes the last one. Slots 2 and
        // 3 then repeat states of region 1 instead of starting region 2, which begins cleanly in
        // round 5.
        const auto& fourth = deal.rounds[3];
        EXPECT_FALSE(first_three.count(fourth[0]));
        EXPECT_TRUE(first_three.count(fourth[1]));
        EXPECT_TRUE(first_three.count(fourth[2]));
        for (int t : deal.rounds[4]) {
            EXPECT_EQ(state.state_region[t], 2);
        }
    }
}

TEST(Dealing, RoundSeventeenEndsAnAllStatesGameOnTheThreeObjectScreen) {
    const GameDeal deal = deal_whole_game(ScreenId::ThreeObject, 1, 0, 7);
    ASSERT_EQ(deal.rounds.size(), 17u);
    const GameState geography = make_game_state();
    for (int t : deal.rounds[16]) {
        EXPECT_EQ(geography.state_region[t], 7);
    }
}

// Follows one round draw by draw. State 1 is rejected because it is not in region 1, and position
// 3 is rejected the second time because it is taken, so each costs an extra draw. Positions go to
// the A cards of slots 1 to 3 and then to the B cards: 3, 1, 6 and 2, 5, 4. A rejected value is
// drawn again from the full range, not from what is left.
TEST(Dealing, ScriptedDrawsGiveTheGoldenRoundInTheirOrder) {
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.random = ScriptedRandom(
        {// the states: Alaska (region 7) is drawn again; then Connecticut, Maine, Massachusetts
         draw_for(1, 50), draw_for(2, 50), draw_for(6, 50), draw_for(7, 50),
         // the board positions: 3, (3 again) 1, 6, 2, 5, 4
         draw_for(3, 6), draw_for(3, 6), draw_for(1, 6), draw_for(6, 6), draw_for(2, 6),
         draw_for(5, 6), draw_for(4, 6),
         // the zany question: slot 2, pair 2
         draw_for(2, 3), draw_for(2, 2),
         // the clues: 4, 1, 6
         draw_for(4, 6), draw_for(1, 6), draw_for(6, 6)});
    d.open();
    const DealtRound& round = d.model->dealt();
    EXPECT_EQ(d.random.reseeds, 1);
    // Together with the count of 16 (4 for states, 7 for positions, 2 for the zany question, 3 for
    // clues) this shows that no draw was skipped or added. A change in the order of the steps
    // would give other values even with the same count.
    EXPECT_EQ(d.random.scripted_left(), 0u);
    EXPECT_EQ(d.random.draws_taken, 16);
    EXPECT_EQ((std::vector<int>{round.dealt_state[1], round.dealt_state[2], round.dealt_state[3]}),
              (std::vector<int>{2, 6, 7}));
    EXPECT_EQ((std::vector<int>{round.card_a_position[1], round.card_a_position[2],
                                round.card_a_position[3], round.card_b_position[1],
                                round.card_b_position[2], round.card_b_position[3]}),
              (std::vector<int>{3, 1, 6, 2, 5, 4}));
    EXPECT_EQ(round.zany_state, 6);
    EXPECT_EQ(round.zany_pick, 2);
    EXPECT_EQ((std::vector<int>{round.dealt_clue[1], round.dealt_clue[2], round.dealt_clue[3]}),
              (std::vector<int>{4, 1, 6}));
    EXPECT_EQ(d.view().zany_q.text, "question 2 of MAINE");
    EXPECT_EQ(d.view().zany_e.text, "answer 2 of MAINE");

    // Card indexes are one less than positions: card A of slot 1 lies at position 3, so it is card
    // 2, and its clue at position 2 is card 1.
    const CardView& picture = d.card(2);
    EXPECT_EQ(picture.kind, CardKind::Picture);
    EXPECT_EQ(picture.capsule_title.text, "CONNECTICUT");
    EXPECT_EQ(picture.image.file, "2_lrd.bmp");
    EXPECT_TRUE(picture.image.visible);
    const CardView& clue = d.card(1);
    EXPECT_EQ(clue.kind, CardKind::Text);
    EXPECT_EQ(clue.capsule_title.text, "clue 4 of CONNECTICUT");
    EXPECT_FALSE(clue.image.visible);
    EXPECT_EQ(clue.capsule_title.rect, (Rect{304 + 13, 40 + 10, 158, 182}));
    EXPECT_TRUE(clue.capsule_title_background.visible);
}

// Each round adds 6 * 3 + 1 = 19 numbers, 38 in all. One draw more or less anywhere shifts what
// follows, so a change to the dealing that keeps the rules can still break this list.
TEST(Dealing, SeededGeneratorGivesTheGoldenFirstRounds) {
    // Pins the generator and the All States deal of the six-object screen together.
    GameDriver d(ScreenId::SixObject, 4, 0);
    d.random = ScriptedRandom({}, 2024);
    std::vector<int> dealt;
    for (int round = 0; round < 2; ++round) {
        d.open();
        for (int s = 1; s <= 6; ++s) {
            dealt.push_back(d.model->dealt().dealt_state[s]);
            dealt.push_back(d.model->dealt().card_a_position[s]);
            dealt.push_back(d.model->dealt().dealt_clue[s]);
        }
        dealt.push_back(d.model->dealt().zany_state);
    }
    // Per slot: state, card A position, clue; then the zany state. Round 2 finishes region 1
    // in slot 3 and goes on with region 2.
    EXPECT_EQ(dealt, (std::vector<int>{2,  4, 6,  46, 7, 1,  6,  1,  5, 44, 9,  2, 7,
                                       12, 6, 20, 11, 6, 2,  26, 12, 2, 21, 11, 2, 47,
                                       4,  1, 49, 1,  1, 39, 3,  4,  9, 10, 6,  21}));
}

TEST(Dealing, ClueChoiceDrawsPerLevelAndMode) {
    // Level 1 draws a clue from all, then clue 1 or 2; mode 5 redraws both until they differ.
    {
        GameDriver d(ScreenId::ThreeObject, 1, 1);
        std::vector<double> draws = {draw_for(2, 50), draw_for(6, 50), draw_for(7, 50)};
        for (int p = 1; p <= 6; ++p) {
            draws.push_back(draw_for(p, 6));
        }
        // Both draws belong to the zany question, which comes between the positions and the clues;
        // 0.1 selects slot 1 and pair 1.
        draws.insert(draws.end(), {0.1, 0.1});
        // Two draws for each slot, of which the second decides: 5 then 2 gives clue 2, 6 then 1
        // gives clue 1, 3 then 2 gives clue 2. The first draw still has to be supplied, or the
        // later ones would move up.
        draws.insert(draws.end(), {draw_for(5, 6), draw_for(2, 2), draw_for(6, 6), draw_for(1, 2),
                                   draw_for(3, 6), draw_for(2, 2)});
        d.random = ScriptedRandom(draws);
        d.open();
        EXPECT_EQ(d.model->dealt().dealt_clue[1], 2);
        EXPECT_EQ(d.model->dealt().dealt_clue[2], 1);
        EXPECT_EQ(d.model->dealt().dealt_clue[3], 2);
        EXPECT_EQ(d.card(d.card_b(1)).capsule_title.text, "CONNECTICUT");
    }
    {
        GameDriver d(ScreenId::ThreeObject, 6, 1);
        std::vector<double> draws = {draw_for(2, 50), draw_for(6, 50), draw_for(7, 50)};
        for (int p = 1; p <= 6; ++p) {
            draws.push_back(draw_for(p, 6));
        }
        draws.insert(draws.end(), {0.1, 0.1});
        // slot 1: first draw 3, then (2, 2) again, then (5, 1)
        draws.insert(draws.end(), {draw_for(3, 6), draw_for(2, 6), draw_for(2, 6), draw_for(5, 6),
                                   draw_for(1, 6)});
        d.random = ScriptedRandom(draws);
        d.open();
        EXPECT_EQ(d.model->dealt().dealt_clue[1], 5);
        EXPECT_EQ(d.model->dealt().second_clue[1], 1);
        // Card A shows the second clue and card B the first, so the two texts appear in the
        // opposite order to the draws.
        EXPECT_EQ(d.card(d.card_a(1)).capsule_title.text, "clue 1 of CONNECTICUT");
        EXPECT_EQ(d.card(d.card_b(1)).capsule_title.text, "clue 5 of CONNECTICUT");
    }
}

TEST(Dealing, EveryRoundObeysTheClueAndZanyRules) {
    for (int level : {1, 2, 3, 4, 5, 6, 7}) {
        const ScreenId screen = screen_for_level(level) == ScreenId::ThreeObject
                                    ? ScreenId::ThreeObject
                                    : ScreenId::SixObject;
        GameDriver d(screen, level, 0);
        d.random = ScriptedRandom({}, 42 + level);
        // The rounds share one driver, so the rules are checked across changes of region too; on
        // the six-object screen nine rounds are a whole game.
        for (int round = 0; round < 9; ++round) {
            d.open();
            const DealtRound& dealt = d.model->dealt();
            // The zany state comes from the first three slots on both screens, even where six
            // states are dealt.
            std::set<int> first_three = {dealt.dealt_state[1], dealt.dealt_state[2],
                                         dealt.dealt_state[3]};
            EXPECT_TRUE(first_three.count(dealt.zany_state));
            EXPECT_TRUE(dealt.zany_pick == 1 || dealt.zany_pick == 2);
            std::vector<int> positions;
            for (int s = 1; s <= d.n(); ++s) {
                positions.push_back(dealt.card_a_position[s]);
                positions.push_back(dealt.card_b_position[s]);
                if (level == 1) {
                    EXPECT_TRUE(dealt.dealt_clue[s] == 1 || dealt.dealt_clue[s] == 2);
                }
                if (level >= 6) {
                    EXPECT_NE(dealt.dealt_clue[s], dealt.second_clue[s]);
                }
                EXPECT_GE(dealt.dealt_clue[s], 1);
                EXPECT_LE(dealt.dealt_clue[s], 6);
            }
            // Sorted, the positions of both card sets must read 1 to 2N without a gap, which rules
            // out two cards on one place and an empty place at once.
            std::sort(positions.begin(), positions.end());
            for (int p = 0; p < 2 * d.n(); ++p) {
                EXPECT_EQ(positions[p], p + 1);
            }
        }
    }
}

// Each of the 36 pairs of position and value is expected 60000 / 6 = 10000 times, give or take
// 1000. That is about eleven standard deviations, so an even shuffle stays well inside, while a
// biased one that favours some places can fall outside.
TEST(Dealing, ShuffleGivesEveryPositionEveryValueAlike) {
    ScriptedRandom random({}, 99);
    std::map<std::pair<int, int>, int> counts;
    const int shuffles = 60000;
    for (int i = 0; i < shuffles; ++i) {
        DealtRound round;
        shuffle_positions(ScreenId::ThreeObject, round, random);
        for (int p = 1; p <= 6; ++p) {
            ++counts[{p, round.position_list[p]}];
        }
    }
    for (const auto& [key, count] : counts) {
        EXPECT_NEAR(count, shuffles / 6, shuffles / 60) << key.first << "->" << key.second;
    }
    // A pair that did not occur at all has no entry in the map and would escape the loop above.
    EXPECT_EQ(counts.size(), 36u);
}

// Returns the same value for every draw and ignores reseeding. Any step that draws again until the
// result is new would run on without end with this source unless it has a way out.
class ConstantRandom : public RandomSource {
public:
    explicit ConstantRandom(double value) : value_(value) {}
    void reseed(double) override {}
    double next_uniform() override { return value_; }

private:
    double value_;
};

TEST(Dealing, BrokenPreconditionsStillEndTheDeal) {
    // A source stuck on one value, a single clue in mode 5 and a region smaller than a round.
    for (double stuck : {0.0, 0.999}) {
        // Level 2 runs with all states, levels 6 and 7 with region 4. At the two higher levels the
        // second clue cannot differ from the first, as there is one clue per state, so the redraw
        // has to give up too.
        for (int level : {2, 6, 7}) {
            GameState state = make_game_state(1);
            const ScreenId screen = level == 7 ? ScreenId::SixObject : ScreenId::ThreeObject;
            ConstantRandom random(stuck);
            FakeClock clock;
            FakeSoundPlayer sound;
            state.level_number = level;
            state.subject_index = level == 2 ? 0 : 4;
            GameModel model(screen, state, clock, random, sound);
            for (int round = 0; round < 4; ++round) {
                model.open_round();
                const int n = model.states_per_round();
                // Giving up on a draw must not cost the round its shape: the states still differ
                // from each other, and the cards below still lie on 2N separate places.
                EXPECT_EQ(static_cast<int>(round_states(model).size()), n);
                std::set<int> positions;
                for (int s = 1; s <= n; ++s) {
                    positions.insert(model.dealt().card_a_position[s]);
                    positions.insert(model.dealt().card_b_position[s]);
                }
                EXPECT_EQ(static_cast<int>(positions.size()), 2 * n);
            }
        }
    }
    // Empties region 4 and puts one state back, but leaves region_size as it was, so the announced
    // size and the real one disagree. One state can fill one slot at most, so the six different
    // states expected in each round need at least five from other regions.
    GameState tiny = make_game_state();
    for (int t = 1; t <= 50; ++t) {
        if (tiny.state_region[t] == 4) {
            tiny.state_region[t] = 5;
        }
    }
    tiny.state_region[3] = 4; // region 4 now holds one state, still announced as six
    GameDriver d(ScreenId::SixObject, 5, 4, tiny);
    for (int round = 0; round < 3; ++round) {
        d.open();
        EXPECT_EQ(round_states(*d.model).size(), 6u);
    }
}

} // namespace
} // namespace tallaroo::testing
