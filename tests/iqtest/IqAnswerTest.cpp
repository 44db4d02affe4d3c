/*
 * Checks how a click on a state button is judged, scored, voiced and finally written to the
 * history file. Single-answer tests first ask a real question from a scripted draw, then pass it
 * to answer_question with a caption; the question must come first, as it sets the session and uses
 * up its own draw. Whole-test runs repeat that pair twenty times on one session, and finish_test
 * then records the score and clears the session for the next test.
 */
#include "iqtest/IqAnswer.h"

#include "iqtest/IqQuestion.h"
#include "iqtest/IqTestFixture.h"
#include "iqtest/IqTestSession.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>

namespace tallaroo::testing {
namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        // std::toupper is undefined for negative values, which a plain char may hold, so the
        // character goes through unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

class IqAnswerTest : public ::testing::Test {
protected:
    // The draw is (15 - 0.5) / 19, about 0.763, which lands in the middle of pick 15 of region 7's
    // 19 clues: Oregon's first clue.
    IqQuestion oregon_question() {
        state.subject_index = 7;
        random.push(draw_for_pick(15, 19));
        return ask_next_question(session, state, random, clock);
    }
    IqAnswer click(const IqQuestion& question, const std::string& caption) {
        return answer_question(session, question, caption, state, sound, random, clock);
    }

    TempFolder folder;
    GameState state = load_test_catalogue();
    IqTestSession session;
    ScriptedRandom random;
    FakeClock clock;
    FakeSoundPlayer sound;
};

TEST(IqAnswerButtons, EveryCaptionInUpperCaseIsACatalogueStateNameExactlyOnce) {
    const auto& captions = answer_button_captions();
    std::set<std::string> from_buttons;
    for (const char* caption : captions) {
        from_buttons.insert(upper(caption));
    }
    const auto& names = expected_state_names();
    const std::set<std::string> from_catalogue(names.begin(), names.end());
    // A caption used twice would collapse in the set and leave fewer than 50 entries.
    EXPECT_EQ(from_buttons.size(), 50u);
    EXPECT_EQ(from_buttons, from_catalogue);
    // The captions are C strings, so they are compared as std::string; a plain less-than would
    // order their addresses.
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end(),
                               [](const char* a, const char* b) { return std::string(a) < b; }));
}

TEST_F(IqAnswerTest, AWrongClickNamesTheChosenAndTheRightStateInUpperCase) {
    const IqQuestion question = oregon_question();
    const IqAnswer answer = click(question, "New Mexico");
    EXPECT_FALSE(answer.right);
    EXPECT_EQ(answer.incorrect_answer_text, "Oops! NEW MEXICO is wrong.");
    EXPECT_EQ(answer.correct_answer_text, "OREGON is the correct answer.");
    EXPECT_EQ(session.iq_score, 0);
    EXPECT_EQ(sound.played, std::vector<std::string>{"M_Error.wav"});
}

TEST_F(IqAnswerTest, ARightClickScoresFivePointsAndPlaysAPraiseSound) {
    const IqQuestion question = oregon_question();
    // Asking the question has already reseeded once, so the count is taken afterwards and the
    // click must add exactly one more.
    const int reseeds = random.reseeds;
    random.push(0.5); // the praise draw: "excellent.wav"
    const IqAnswer answer = click(question, "Oregon");
    EXPECT_TRUE(answer.right);
    EXPECT_EQ(answer.correct_answer_text, "OREGON is correct.");
    EXPECT_TRUE(answer.incorrect_answer_text.empty());
    EXPECT_EQ(session.iq_score, 5);
    EXPECT_EQ(random.reseeds, reseeds + 1);
    EXPECT_EQ(sound.played, std::vector<std::string>{"excellent.wav"});
}

TEST_F(IqAnswerTest, WithTheSoundOffNothingPlaysAndNothingIsDrawn) {
    state.sound_on = false;
    const IqQuestion question = oregon_question();
    // Counted after the question has taken its draw, so a praise draw made by the right click
    // would show up as a difference.
    const int draws = random.draws_taken;
    click(question, "Oregon");
    click(question, "Texas");
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(random.draws_taken, draws);
}

TEST_F(IqAnswerTest, TheAnswerIsJudgedByNameNotByTheButtonsPosition) {
    // Oregon is button 36 but state 28 in the catalogue.
    const IqQuestion question = oregon_question();
    EXPECT_EQ(std::string(answer_button_captions()[36]), "Oregon");
    EXPECT_EQ(question.answer_state, 28);
    EXPECT_TRUE(click(question, answer_button_captions()[36]).right);
    // Button 28 carries another state's name, so a comparison of button index with catalogue
    // number would wrongly accept it.
    EXPECT_FALSE(click(question, answer_button_captions()[28]).right);
}

// Plays a whole test, answering right while `right` says so, and returns the history file.
std::string play_whole_test(const TempFolder& folder, GameState& state, int subject,
                            bool (*right)(int question)) {
    state.subject_index = subject;
    state.player_name = "Pat Smith";
    IqTestSession session;
    StdRandomSource random(5);
    FakeClock clock;
    FakeSoundPlayer sound;
    for (int q = 1; q <= iq_question_total; ++q) {
        clock.advance(3.0);
        const IqQuestion question = ask_next_question(session, state, random, clock);
        std::string caption = "Texas";
        // Takes the first caption whose match with the answer equals what right(q) asks for. For a
        // wrong answer that is the first button, or the second when the first happens to be the
        // answer.
        for (const char* c : answer_button_captions()) {
            const bool matches = upper(c) == question.answer_name;
            if (matches == right(q)) {
                caption = c;
                break;
            }
        }
        answer_question(session, question, caption, state, sound, random, clock);
    }
    // The session stays at question 20 after the last answer; it is finish_test that sets it back
    // to 0.
    EXPECT_EQ(session.question_number, 20);
    finish_test(session, state, clock.today());
    EXPECT_EQ(session.question_number, 0);
    EXPECT_EQ(session.iq_score, 0);
    return folder.read("tallaroo.txt");
}

TEST_F(IqAnswerTest, TwentyRightAnswersRecordOneHundredAtLevelMinusOne) {
    state.level_number = -1;
    const std::string file = play_whole_test(folder, state, 3, [](int) { return true; });
    // The row holds player, date, level, subject and score: twenty answers at five points make
    // 100.
    EXPECT_EQ(file, "\"Pat Smith\",\"11-02-2000\",-1,3,100\r\n");
    EXPECT_EQ(state.last_game_score, 100);
    EXPECT_EQ(state.level_number, -1);
}

TEST_F(IqAnswerTest, NoRightAnswerRecordsZero) {
    const std::string file = play_whole_test(folder, state, 0, [](int) { return false; });
    EXPECT_EQ(file, "\"Pat Smith\",\"11-02-2000\",-1,0,0\r\n");
    EXPECT_EQ(state.last_game_score, 0);
    EXPECT_EQ(state.level_number, -1);
}

TEST_F(IqAnswerTest, EveryOtherRightAnswerRecordsFifty) {
    // Questions 2, 4 and so on to 20 are right: ten answers at five points make 50.
    const std::string file = play_whole_test(folder, state, 5, [](int q) { return q % 2 == 0; });
    EXPECT_EQ(file, "\"Pat Smith\",\"11-02-2000\",-1,5,50\r\n");
}

TEST(IqTexts, CaptionAndStatusLineTexts) {
    // The leading space and the runs of spaces are part of the expected caption.
    EXPECT_EQ(iq_window_caption("All States"), " Tallaroo           IQ Test           All States");
    EXPECT_EQ(question_counter_text(7), "Q 7 of 20");
    EXPECT_EQ(total_score_text(0), "Total Score 0");
    EXPECT_EQ(total_score_text(100), "Total Score 100");
    EXPECT_STREQ(iq_reward_text, "!!!   CORRECT   !!!");
}

} // namespace
} // namespace tallaroo::testing
