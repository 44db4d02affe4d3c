/*
 * Plays whole rounds and games and checks the points: the step for each right or wrong pair, the
 * time bonus at the last pair of a perfect round, the five points of the zany answer, and the
 * average recorded at the end. The fake clock is moved by hand and tick2() then makes the model
 * read it, so the bonus is exact. Tests that finish a game work in a TempFolder, because the
 * record goes to the working folder.
 */
#include "GameTestSupport.h"
#include "scores/ScoreHistory.h"
#include "support/TempFolder.h"

namespace tallaroo::testing {
namespace {

// Plays the open round: `wrong` wrong pairs, then every pair right, then the zany answer and
// on to the review.
void play_round(GameDriver& d, int wrong, bool zany_right, double seconds_before_answers = 0) {
    // The clock must move before tick2(), which works out the bonus anew; the pairs below are then
    // played with no further time passing.
    d.clock.advance(seconds_before_answers);
    d.tick2();
    for (int w = 0; w < wrong; ++w) {
        d.mismatch();
    }
    for (int s = 1; s <= d.n(); ++s) {
        d.match(s);
    }
    // ticks_until_zany() runs the ticks as well as counting them, so the answer below depends on
    // this line. A failing ASSERT returns from this helper only, not from the calling test.
    ASSERT_GT(d.ticks_until_zany(), 0);
    d.answer_zany(zany_right);
    d.continue_to_review();
}

TEST(RoundScoring, PerfectRoundWithBonus47Gives147Then152) {
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.open();
    // Level 2 gives 2 points for each second left of 28: 2 x (28 - 4.3) = 47.4, rounded to 47.
    d.clock.advance(4.3);
    d.tick2();
    EXPECT_EQ(d.values().time_bonus, 47);
    EXPECT_EQ(d.view().time_status_bonus.text, "Time Bonus 47");
    std::vector<std::string> captions;
    std::vector<int> totals;
    for (int s = 1; s <= 3; ++s) {
        d.match(s);
        captions.push_back(d.view().score_status_label.text);
        totals.push_back(d.values().total_score);
    }
    // The step is 33, but the last pair of a perfect round fills up to 100 instead of 99 before
    // the bonus is added: 100 + 47 = 147.
    EXPECT_EQ(captions, (std::vector<std::string>{"Score 33", "Score 66", "Score 147"}));
    EXPECT_EQ(totals, (std::vector<int>{33, 66, 147}));
    EXPECT_FALSE(d.values().time_bonus_running);
    // Time after the last pair no longer counts: the caption keeps 47 although five seconds and
    // three Timer2 ticks go by.
    d.clock.advance(5);
    d.tick2(3);
    EXPECT_EQ(d.view().time_status_bonus.text, "Time Bonus 47");
    ASSERT_GT(d.ticks_until_zany(), 0);
    d.answer_zany(true);
    EXPECT_EQ(d.view().score_status_label.text, "Score 152");
    EXPECT_EQ(d.view().total_game_score_label.text, "Total Score 152");
}

TEST(RoundScoring, WrongTriesCostAStepAndCancelTheBonus) {
    const struct {
        int wrong;
        std::vector<int> scores; // after each answer
    } cases[] = {
        {1, {-33, 0, 33, 66}},
        {4, {-33, -66, -99, -132, -99, -66, -33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong);
        GameDriver d(ScreenId::ThreeObject, 2, 1);
        d.open();
        std::vector<int> scores;
        for (int w = 0; w < c.wrong; ++w) {
            d.mismatch();
            scores.push_back(d.values().round_score);
        }
        d.tick2();
        EXPECT_EQ(d.view().time_status_bonus.text, "Time Bonus 0");
        for (int s = 1; s <= 3; ++s) {
            d.match(s);
            scores.push_back(d.values().round_score);
        }
        // One wrong try ends at -33 + 3 x 33 = 66, four end at -132 + 99 = -33. The score may fall
        // below zero, and there is no filling up to 100.
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(d.values().total_score, scores.back());
        EXPECT_TRUE(d.values().time_bonus_running);
        if (c.wrong == 4) {
            EXPECT_EQ(d.view().score_status_label.text, "Score -33");
        }
        ASSERT_GT(d.ticks_until_zany(), 0);
        d.answer_zany(true);
        EXPECT_EQ(d.values().round_score, scores.back() + 5);
    }
}

TEST(RoundScoring, SixObjectPerfectRoundRisesBy20PlusTheBonusAtTheSixthPair) {
    GameDriver d(ScreenId::SixObject, 4, 1);
    d.open();
    d.clock.advance(2);
    d.tick2();
    EXPECT_EQ(d.values().time_bonus, 40);
    std::vector<int> scores;
    for (int s = 1; s <= 6; ++s) {
        d.match(s);
        scores.push_back(d.values().round_score);
    }
    // Steps of 16 reach 80 after five pairs. The sixth brings the round to 100 and adds the bonus
    // of 42 - 2 = 40, which gives 140.
    EXPECT_EQ(scores, (std::vector<int>{16, 32, 48, 64, 80, 140}));
    EXPECT_EQ(d.values().total_score, 140);
}

TEST(RoundScoring, ModeFiveScoresNamesNotPairs) {
    GameDriver d(ScreenId::ThreeObject, 6, 1);
    d.open();
    d.click(d.card_a(1));
    d.click(d.card_b(1));
    // Finding the pair earns nothing yet; both the 33 points and the matched count wait for the
    // name.
    EXPECT_EQ(d.values().round_score, 0);
    EXPECT_EQ(d.values().pairs_matched, 0);
    d.choose_name(1);
    EXPECT_EQ(d.values().round_score, 33);
    EXPECT_EQ(d.values().pairs_matched, 1);
}

TEST(RoundScoring, AverageShowsFromTheZanyAnswerOfRoundTwo) {
    GameDriver d(ScreenId::ThreeObject, 2, 0);
    d.open();
    play_round(d, 1, true); // 71
    EXPECT_FALSE(d.view().average_score_label.visible);
    ASSERT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    d.open();
    EXPECT_FALSE(d.view().average_score_label.visible);
    EXPECT_EQ(d.view().total_game_score_label.text, "Total Score 71");
    EXPECT_EQ(d.view().score_status_label.text, "Score ");
    play_round(d, 2, false); // 33
    EXPECT_TRUE(d.view().average_score_label.visible);
    EXPECT_EQ(d.view().average_score_label.text, "Average Score 52"); // 104 / 2
    ASSERT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    d.open();
    EXPECT_TRUE(d.view().average_score_label.visible);
    EXPECT_EQ(d.view().average_score_label.text, "Average Score 52");
}

TEST(GameRecord, ThreeRoundsTotalling323Record108) {
    TempFolder folder;
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    // With no state marked as used, the whole subject is still to be dealt, which takes three
    // rounds.
    d.state.state_used.fill(false);
    d.open();
    play_round(d, 0, true, 4.3); // 147 + 5
    EXPECT_EQ(d.values().total_score, 152);
    EXPECT_EQ(d.view().review_continue_command.caption, "Continue");
    EXPECT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    EXPECT_TRUE(d.state.switching_screens);
    EXPECT_TRUE(read_records().empty());
    d.open();
    play_round(d, 1, true); // 66 + 5
    EXPECT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    d.open();
    EXPECT_TRUE(d.model->dealing_memory().last_round);
    // Forty seconds are past the 28-second limit, so this perfect round gets only its 100 points:
    // 152 + 71 + 100 = 323.
    play_round(d, 0, false, 40); // 100 + 0
    EXPECT_EQ(d.values().total_score, 323);
    EXPECT_EQ(d.view().review_continue_command.caption, "Show Scores Summary");
    EXPECT_TRUE(d.view().review_continue_command.visible);

    // The date must be set before the click that ends the game, as that click writes the record.
    // The recorded score is 323 / 3 = 107.67, rounded to 108.
    d.clock.date = Date{2024, 3, 9};
    EXPECT_EQ(d.model->click_review_continue(), ScreenId::ScoreSummary);
    EXPECT_EQ(d.state.last_game_score, 108);
    const auto records = read_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Ada Lovelace");
    EXPECT_EQ(records[0].level_number, 2);
    EXPECT_EQ(records[0].subject_index, 1);
    EXPECT_EQ(records[0].score, 108);
    EXPECT_EQ(folder.read(history_file_name),
              format_record(ScoreRecord{"Ada Lovelace", "03-09-2024", 2, 1, 108}));
    EXPECT_EQ(d.state.rounds_played, 0);
    EXPECT_EQ(d.values().total_score, 0);
    EXPECT_FALSE(d.model->dealing_memory().last_round);
    EXPECT_TRUE(d.state.switching_screens);
    for (int t = 1; t <= 50; ++t) {
        EXPECT_FALSE(d.state.state_used[t]);
    }
    EXPECT_EQ(d.view().review_continue_command.caption, "");
}

TEST(GameRecord, AverageHalfRoundsToEven) {
    TempFolder folder;
    GameDriver d(ScreenId::ThreeObject, 2, 4);
    d.open();
    play_round(d, 1, true); // 71
    ASSERT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    d.open();
    play_round(d, 1, false); // 66, total 137 over 2 rounds
    ASSERT_EQ(d.model->click_review_continue(), ScreenId::ScoreSummary);
    // 137 / 2 = 68.5 goes to the even 68; rounding halves up would record 69.
    EXPECT_EQ(d.state.last_game_score, 68);
    ASSERT_EQ(read_records().size(), 1u);
    EXPECT_EQ(read_records()[0].score, 68);
}

TEST(GameRecord, LeavingByAMenuRecordsNothingAndClearsTheScores) {
    TempFolder folder;
    GameDriver d(ScreenId::ThreeObject, 2, 1);
    d.open();
    d.match(1);
    d.model->clear_running_values();
    EXPECT_EQ(d.values().round_score, 0);
    EXPECT_EQ(d.values().total_score, 0);
    EXPECT_TRUE(read_records().empty());
    // After the reset the way on leads nowhere: neither to a next round nor to the score summary.
    EXPECT_EQ(d.model->click_review_continue(), ScreenId::None);
}

} // namespace
} // namespace tallaroo::testing
