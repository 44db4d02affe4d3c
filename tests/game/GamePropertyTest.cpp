/*
 * Plays whole games with random clicks and ticks, and checks after each event that scores, cards,
 * buttons and stages still agree. A player opens a round, sends events until the model names a
 * next screen, closes the round into a tally and opens another, until the score summary ends the
 * game. The test runs this for each level and subject with several seeds. It then reads the
 * tallies, because invariants that hold prove little if the games never reached the later parts of
 * a round.
 */
#include "GameTestSupport.h"
#include "game/TimeBonus.h"
#include "scores/ScoreStatistics.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <set>

#ifndef TALLAROO_PROPERTY_SEEDS
// A build can define its own number. With 60 the run is 7 levels x 8 subjects x 60 = 3360 games.
#define TALLAROO_PROPERTY_SEEDS 60
#endif

namespace tallaroo::testing {
namespace {

// What the random games went through, so the test can tell the invariants were checked in
// every part of a round and not only in the first few clicks.
struct PlayTally {
    int games = 0;
    int rounds = 0;
    long events = 0;
    int rounds_with_a_wrong_try = 0;
    // A round counts here once its time bonus has stopped running, which the invariants allow only
    // with all pairs matched and no wrong try.
    int perfect_rounds = 0;
    int closed_rounds = 0;
    int game_overs = 0;
    int reviewed_rounds = 0; // of the rounds before a game's last
    int zany_questions = 0;
    int zany_answered_right = 0;
    int named_pairs = 0;

    // A counter added to the struct must be added here too, or it stays zero in the sums the test
    // looks at.
    void add(const PlayTally& other) {
        games += other.games;
        rounds += other.rounds;
        events += other.events;
        rounds_with_a_wrong_try += other.rounds_with_a_wrong_try;
        perfect_rounds += other.perfect_rounds;
        closed_rounds += other.closed_rounds;
        game_overs += other.game_overs;
        reviewed_rounds += other.reviewed_rounds;
        zany_questions += other.zany_questions;
        zany_answered_right += other.zany_answered_right;
        named_pairs += other.named_pairs;
    }
};

// Plays random games through the model and checks the game's invariants after every event.
class RandomPlayer {
public:
    // The clicks and the game's own random source are separate, but both follow from the one seed,
    // so a failing game can be played again from its seed. The multiplier and offset keep the two
    // from starting on the same number.
    RandomPlayer(ScreenId screen, int level, int subject, std::uint64_t seed)
        : d_(screen, level, subject), dice_(seed * 7919 + 13) {
        d_.random = ScriptedRandom({}, seed);
        // Sound is off where the seed divides by 3, so both settings are played.
        d_.state.sound_on = seed % 3 != 0;
        d_.model->set_essay_source([](int t) {
            return "Opening words about " + std::to_string(t) +
                   ".\r\n\r\nA second paragraph about the state. It has two sentences.\r\n";
        });
    }

    // Plays one whole game; returns its number of rounds.
    int play_game() {
        // Returns -1 when an invariant broke or the game did not end, which can never equal the
        // number of rounds the test expects.
        open_round();
        for (long event = 0; event < 400000; ++event) {
            const ScreenId next = random_event();
            ++tally_.events;
            // This must return before the invariants are checked: the record has set the total
            // back to zero, so the total no longer moves with the round score.
            if (next == ScreenId::ScoreSummary) {
                check_record();
                close_round(true);
                ++tally_.games;
                return rounds_;
            }
            // Closing comes first, since opening clears what was noted about the round.
            if (next != ScreenId::None) {
                EXPECT_EQ(next, d_.model->screen());
                close_round(false);
                open_round();
            }
            check_invariants();
            note_round();
            // Stops at the first broken invariant, which would otherwise be reported again after
            // each later event.
            if (::testing::Test::HasFatalFailure() || failures_ > 0) {
                return -1;
            }
        }
        ADD_FAILURE() << "the game did not end";
        return -1;
    }

    const PlayTally& tally() const { return tally_; }

private:
    // The total is taken before the deal as the base against which the score of this round is
    // checked.
    void open_round() {
        total_at_open_ = d_.values().total_score;
        d_.open();
        ++rounds_;
        zany_answered_right_ = false;
        round_ = {};
        // Sets drop duplicates, so a full size proves that all values differ. With 2n different
        // positions, a lowest of 1 and a highest of 2n leave no gap: for six pairs they are
        // exactly 1 to 12.
        const int n = d_.n();
        std::set<int> states;
        std::set<int> positions;
        for (int s = 1; s <= n; ++s) {
            states.insert(d_.model->dealt().dealt_state[s]);
            positions.insert(d_.model->dealt().card_a_position[s]);
            positions.insert(d_.model->dealt().card_b_position[s]);
        }
        check(static_cast<int>(states.size()) == n, "a state dealt twice in a round");
        check(*states.begin() >= 1 && *states.rbegin() <= 50, "a state out of range");
        check(static_cast<int>(positions.size()) == 2 * n && *positions.begin() == 1 &&
                  *positions.rbegin() == 2 * n,
              "positions are not a permutation");
        check(d_.values().round_score == 0 && d_.values().pairs_matched == 0, "fresh round");
    }

    // What the round has been through so far; counted once per round when it closes.
    struct RoundSeen {
        bool wrong_try = false;
        bool perfect = false;
        bool closed = false;
        bool game_over = false;
        bool reviewed = false;
        bool zany_question = false;
        int named_pairs = 0;
    };
    // Flags stay set once seen, because what they record, such as the visible question, may be
    // gone again by the time the round closes.
    void note_round() {
        const GameValues& v = d_.values();
        round_.wrong_try = round_.wrong_try || v.wrong_tries > 0;
        round_.perfect = round_.perfect || !v.time_bonus_running;
        round_.closed = round_.closed || !playing();
        round_.game_over = round_.game_over || d_.model->stage() == RoundStage::GameOver;
        round_.reviewed = round_.reviewed || d_.model->stage() == RoundStage::Reviewed;
        round_.zany_question = round_.zany_question || d_.view().zany_q.visible;
        if (d_.state.game_mode == mode_clue_pairs) {
            round_.named_pairs = std::max(round_.named_pairs, v.names_chosen);
        }
    }
    void close_round(bool last_of_game) {
        ++tally_.rounds;
        tally_.rounds_with_a_wrong_try += round_.wrong_try;
        tally_.perfect_rounds += round_.perfect;
        tally_.closed_rounds += round_.closed;
        tally_.game_overs += round_.game_over;
        // The last round of a game is left out, so a game of one round must count none.
        tally_.reviewed_rounds += round_.reviewed && !last_of_game;
        tally_.zany_questions += round_.zany_question;
        tally_.zany_answered_right += zany_answered_right_;
        tally_.named_pairs += round_.named_pairs;
    }

    double roll() { return dice_.next_uniform(); }
    // Gives 0 to count - 1 as long as the uniform number stays below 1: 0.99 x 12 is 11.88, cut to
    // 11.
    int roll(int count) { return static_cast<int>(roll() * count); }

    // The limits are running sums: 30% first ticks, 10% second ticks, 22% clicks at any index, 22%
    // clicks on a dealt card, 7% names, 4% leaving the question, 2% essays and 3% review. Events
    // are not fitted to the stage, so the model also meets clicks that make no sense at that
    // moment. Only the review button can lead to another screen; all others return none.
    ScreenId random_event() {
        const double r = roll();
        if (r < 0.30) {
            d_.clock.advance(0.1);
            d_.tick1();
        } else if (r < 0.40) {
            d_.clock.advance(0.2);
            d_.tick2();
        } else if (r < 0.62) {
            // With three pairs only indexes 0 to 5 are dealt, so half of these clicks fall beyond
            // the cards in play.
            click_card(roll(12));
        } else if (r < 0.84) {
            const int slot = 1 + roll(d_.n());
            click_card(roll(2) ? d_.card_a(slot) : d_.card_b(slot));
        } else if (r < 0.91) {
            d_.model->click_name_button(roll(3));
        } else if (r < 0.95) {
            d_.model->click_zany_continue();
        } else if (r < 0.97) {
            if (roll(2)) {
                d_.model->click_essay_button(roll(6));
            } else {
                d_.model->click_go_back();
            }
        } else {
            return d_.model->click_review_continue();
        }
        return ScreenId::None;
    }

    void click_card(int index) {
        // Read before the click, which may itself answer the question. A rise of exactly 5 then
        // means a right answer, as pairs move the score by 16 or 33.
        const bool zany_open = d_.view().zany_q.visible && !d_.view().zany_continue_command.visible;
        const int before = d_.values().round_score;
        d_.click(index);
        if (zany_open && d_.values().round_score == before + 5) {
            zany_answered_right_ = true;
        }
    }

    // Counts the failure besides reporting it, so that the game can stop, and adds the level,
    // subject and round needed to find it.
    void check(bool condition, const char* what) {
        if (!condition) {
            ++failures_;
            ADD_FAILURE() << what << " (level " << d_.state.level_number << ", subject "
                          << d_.state.subject_index << ", round " << rounds_ << ")";
        }
    }

    bool playing() const {
        const RoundStage stage = d_.model->stage();
        return stage == RoundStage::Playing || stage == RoundStage::Naming ||
               stage == RoundStage::Settling;
    }

    void check_invariants() {
        const GameValues& v = d_.values();
        const GameView& view = d_.view();
        const int n = d_.n();
        const bool three = d_.model->screen() == ScreenId::ThreeObject;
        // Three pairs give at most 3 x 33 = 99 and six give 6 x 16 = 96, so neither reaches the
        // 100 of a perfect round by steps alone.
        const int step = three ? 33 : 16;
        const bool clue_pairs = d_.state.game_mode == mode_clue_pairs;

        // A picked card counts as marked too, so one waiting pick must give exactly one marked
        // card, and a judged pair gives two.
        int picked = 0;
        int marked = 0;
        int removed = 0;
        for (int i = 0; i < 2 * n; ++i) {
            const CardView& card = view.cards[i];
            picked += card.look == CardLook::Picked;
            marked += card.look == CardLook::Picked || card.look == CardLook::Right ||
                      card.look == CardLook::Wrong;
            removed += card.look == CardLook::Removed;
            if (card.look == CardLook::Removed && playing()) {
                check(!card.capsule_title.visible && !card.image.visible,
                      "a removed card still shows");
            }
            // The comparison binds tighter than the "or", so a board at rest passes whatever its
            // frames show.
            check(card.selection_frame.visible ==
                          (card.look != CardLook::Idle && card.look != CardLook::Removed) ||
                      board_at_rest(d_.model->stage()),
                  "the selection frame does not follow the look");
        }
        check(v.pick_count == 0 || v.pick_count == 1, "pick_count");
        check(v.pick_count == picked, "a pick waits exactly while one card is picked");
        check(marked <= 2, "more than two cards picked or judged");
        if (v.pick_count == 1) {
            check(marked == 1, "a waiting pick beside a judged pair");
        }
        check(v.pairs_matched >= 0 && v.pairs_matched <= n, "pairs_matched out of range");
        check(view.stage == d_.model->stage(), "the view shows another stage");
        check(v.effect_ticks >= 0 && v.effect_ticks <= 40, "effect_ticks");
        check(v.pair_ticks >= 0 && v.pair_ticks < 20, "pair_ticks");
        check(v.settle_ticks >= 0 && v.settle_ticks < 10, "settle_ticks");

        if (playing()) {
            check(v.names_chosen <= v.pairs_matched, "names chosen before their pairs");
            check(!view.zany_q.visible && !view.one_hundred_percent.visible &&
                      !view.game_over.visible,
                  "round-end controls during play");
            // Outside the clue pairs cards leave two at a time and may still lie there after their
            // match: with two pairs matched, 0, 2 or 4 may be gone. Clue cards wait for the name,
            // so exactly two are gone for each name chosen.
            if (!clue_pairs) {
                check(removed % 2 == 0 && removed <= 2 * v.pairs_matched, "removed cards");
            } else {
                check(removed == 2 * v.names_chosen, "removed clue cards");
            }
        } else {
            check(v.pick_count == 0, "a pick left after the round closed");
        }
        bool names_shown = false;
        for (const auto& button : view.correct_choice) {
            names_shown = names_shown || button.visible;
        }
        if (names_shown) {
            check(clue_pairs, "name buttons outside mode 5");
            // Counting the captions catches both a missing right name and one offered twice.
            int right_captions = 0;
            for (const auto& button : view.correct_choice) {
                right_captions += button.caption == d_.state.state_name[v.picked_state];
            }
            check(right_captions == 1, "exactly one offered name is right");
            for (int i = 0; i < 2 * n; ++i) {
                check(!view.cards[i].clickable, "a card takes clicks while a name is due");
            }
        }
        if (board_at_rest(d_.model->stage())) {
            for (const auto& card : view.cards) {
                const bool shown = card.capsule_title.visible || card.image.visible;
                check(!(shown && card.clickable), "a review control takes clicks");
            }
        }

        // The round score is the steps of the answers, or 100 plus the frozen bonus, plus the
        // zany 5.
        const int zany = zany_answered_right_ ? 5 : 0;
        // Six pairs matched with two wrong tries give 16 x (6 - 2) = 64, and 69 with the question
        // answered right. One wrong try before any match gives -16, so a score below zero is
        // valid. A perfect round with a bonus of 12 gives 112, or 117.
        const int answered = std::min(v.pairs_matched, n);
        if (!v.time_bonus_running) {
            check(v.wrong_tries == 0 && answered == n, "bonus frozen without a perfect round");
            check(v.round_score == 100 + v.time_bonus + zany, "perfect round score");
        } else {
            check(v.round_score == step * (answered - v.wrong_tries) + zany, "round score steps");
        }
        check(v.total_score == total_at_open_ + v.round_score, "total moves with the round");
        const TimeBonusRule rule = time_bonus_rule(d_.model->screen(), d_.state.game_mode);
        // The extra half leaves room for rounding to a whole number: a product of 37.5 allows a
        // bonus of 38.
        check(v.time_bonus >= 0 && v.time_bonus <= rule.k * rule.limit_seconds + 0.5,
              "time bonus out of range");
        if (v.wrong_tries > 0 && view.time_status_bonus.text != "Time Bonus ") {
            check(v.time_bonus == 0 || v.time_bonus_running, "bonus after a wrong");
        }
        check(!(view.one_hundred_percent.visible && view.game_over.visible), "two banners");
        check(!view.zany_q.visible || d_.model->stage() == RoundStage::ZanyAsked ||
                  d_.model->stage() == RoundStage::ZanyAnswered,
              "the question outside its phase");
    }

    // The total is already cleared here, so the game's sum is rebuilt from the total at the last
    // opening and the last round's score. This needs the round score to outlive the record, and
    // the round count to be that of the rounds opened.
    void check_record() {
        check(d_.state.rounds_played == 0, "rounds_played after the record");
        check(d_.values().total_score == 0, "total after the record");
        check(d_.state.last_game_score ==
                  average_half_even(total_at_open_ + last_round_score(), rounds_),
              "recorded game score");
    }
    int last_round_score() const { return d_.values().round_score; }

    GameDriver d_;
    StdRandomSource dice_;
    int rounds_ = 0;
    int total_at_open_ = 0;
    bool zany_answered_right_ = false;
    int failures_ = 0;
    RoundSeen round_;
    PlayTally tally_;
};

// The sanitizer build plays fewer games; every level and subject is still played.
TEST(GameProperty, RandomGamesOnEveryLevelAndSubjectKeepTheInvariants) {
    TempFolder folder;
    const int seeds = TALLAROO_PROPERTY_SEEDS;
    PlayTally all;
    for (int level = 1; level <= 7; ++level) {
        // A level that does not belong to the three-object screen is played on the six-object one,
        // whatever screen it names.
        const ScreenId screen = screen_for_level(level) == ScreenId::ThreeObject
                                    ? ScreenId::ThreeObject
                                    : ScreenId::SixObject;
        const int pairs_per_round = screen == ScreenId::ThreeObject ? 3 : 6;
        PlayTally on_level;
        for (int subject = 0; subject <= 7; ++subject) {
            // 17 and 9 are the fewest rounds that can hold 50 states in threes or sixes, since 16
            // x 3 and 8 x 6 both reach only 48. They are written out so that this case does not
            // lean on the function used for the other subjects.
            const int expected_rounds = subject == 0 ? (screen == ScreenId::ThreeObject ? 17 : 9)
                                                     : rounds_per_game(screen, subject);
            PlayTally pair;
            for (int seed = 1; seed <= seeds; ++seed) {
                // Level and subject are single digits, so no two games share a seed: seed 2 on
                // level 3 with subject 4 gives 234.
                RandomPlayer player(screen, level, subject, seed * 100 + level * 10 + subject);
                const int rounds = player.play_game();
                // Ends the whole test at the first bad game, as the tallies below would be
                // incomplete.
                ASSERT_EQ(rounds, expected_rounds)
                    << "level " << level << " subject " << subject << " seed " << seed;
                pair.add(player.tally());
            }
            // Every game ran to its record and every round to its end, with wrong tries and
            // reviews on the way, so the checks above saw each part of a round.
            const auto where = ::testing::Message() << "level " << level << " subject " << subject
                                                    << ", " << pair.events << " events";
            EXPECT_EQ(pair.games, seeds) << where;
            EXPECT_EQ(pair.rounds, seeds * expected_rounds) << where;
            EXPECT_EQ(pair.closed_rounds, pair.rounds) << where;
            EXPECT_EQ(pair.zany_questions, pair.rounds) << where;
            EXPECT_EQ(pair.game_overs, pair.games) << where;
            EXPECT_EQ(pair.reviewed_rounds > 0, expected_rounds > 1) << where;
            EXPECT_GT(pair.rounds_with_a_wrong_try, 0) << where;
            const bool names_asked = mode_for_level(level) == mode_clue_pairs;
            // In the clue mode each pair must also have been named, so a round of six adds six;
            // any other mode must add none.
            EXPECT_EQ(pair.named_pairs, names_asked ? pair.rounds * pairs_per_round : 0) << where;
            on_level.add(pair);
        }
        // Random clicks seldom answer the question right, so this is asked of a whole level and
        // not of each subject.
        EXPECT_GT(on_level.zany_answered_right, 0) << "level " << level;
        all.add(on_level);
    }
    EXPECT_EQ(all.games, 7 * 8 * seeds);
    // Rarer still, as each pair must be matched without one wrong try, so it is asked only of the
    // whole run. A much smaller number of seeds might not produce one.
    EXPECT_GT(all.perfect_rounds, 0);
}

} // namespace
} // namespace tallaroo::testing
