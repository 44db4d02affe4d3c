/*
 * Pins down how the catalogue's bytes fill a GameState and which damage makes a catalogue
 * unusable. A name ending in $ opens a state, the lines after it carry two two-digit numbers and a
 * text, and the state's last four lines become its two zany pairs. Small cases hand a byte string
 * straight to parse_clue_catalogue; others copy a fixture into a temporary folder and go through
 * load_clue_catalogue. What went wrong is read from the returned CatalogueLoad, the rest from the
 * state.
 */
#include "content/ClueCatalogue.h"

#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

GameState fresh_state() {
    GameState state;
    set_fixed_geography(state);
    return state;
}

TEST(ClueCatalogue, ReadsStatesCluesAndZanyPairs) {
    GameState state = fresh_state();
    // Alaska has seven lines that are not empty: the last four are the zany pairs, which leaves 7
    // - 4 = 3 clues. The empty lines between them take no place in the count.
    const std::string bytes = "Alaska$\r\n"
                              "1203The capital; Juneau\r\n"
                              "0709Second clue\r\n"
                              "\r\n"
                              "0a0bThird clue\r\n"
                              "0000Zany question one\r\n"
                              "0000Zany answer one\r\n"
                              "\r\n"
                              "0000Zany question two\r\n"
                              "0000Zany answer two\r\n"
                              "New Hampshire$\r\n"
                              "\r\n";
    parse_clue_catalogue(state, bytes);
    // States are numbered by their order in the file, and their names are stored in capitals.
    EXPECT_EQ(state.state_name[1], "ALASKA");
    EXPECT_EQ(state.state_name[2], "NEW HAMPSHIRE");
    ASSERT_EQ(state.clue_count[1], 3);
    // A semicolon in the file stands for a comma in the clue.
    EXPECT_EQ(state.clue_text[1][1], "The capital, Juneau");
    EXPECT_EQ(state.clue_essay_paragraph[1][1], 12);
    EXPECT_EQ(state.clue_essay_sentence[1][1], 3);
    EXPECT_EQ(state.clue_essay_paragraph[1][2], 7);
    EXPECT_EQ(state.clue_essay_sentence[1][2], 9);
    // A character that is not a digit counts as 0.
    EXPECT_EQ(state.clue_essay_paragraph[1][3], 0);
    EXPECT_EQ(state.clue_essay_sentence[1][3], 0);
    EXPECT_EQ(state.zany_question[1][1], "Zany question one");
    EXPECT_EQ(state.zany_answer[1][1], "Zany answer one");
    EXPECT_EQ(state.zany_question[1][2], "Zany question two");
    EXPECT_EQ(state.zany_answer[1][2], "Zany answer two");
}

TEST(ClueCatalogue, StateWithTenLinesHasSixOrdinaryClues) {
    GameState state = fresh_state();
    std::string bytes = "Alaska$\r\n";
    for (int i = 1; i <= 10; ++i) {
        bytes += "0101Line " + std::to_string(i) + "\r\n";
    }
    bytes += "\r\n";
    parse_clue_catalogue(state, bytes);
    EXPECT_EQ(state.clue_count[1], 6);
    EXPECT_EQ(state.clue_text[1][6], "Line 6");
    EXPECT_EQ(state.zany_question[1][1], "Line 7");
    EXPECT_EQ(state.zany_answer[1][1], "Line 8");
    EXPECT_EQ(state.zany_question[1][2], "Line 9");
    EXPECT_EQ(state.zany_answer[1][2], "Line 10");
    // The zany lines stay in the clue table after the ordinary clues.
    EXPECT_EQ(state.clue_text[1][7], "Line 7");
}

TEST(ClueCatalogue, LastLineOfTheFileIsNeverTaken) {
    GameState with_empty_line = fresh_state();
    GameState without = fresh_state();
    const std::string lines =
        "Alaska$\r\n0101A\r\n0101B\r\n0000Q1\r\n0000A1\r\n0000Q2\r\n0000A2\r\n";
    parse_clue_catalogue(with_empty_line, lines + "\r\n");
    parse_clue_catalogue(without, lines);
    EXPECT_EQ(with_empty_line.clue_count[1], 2);
    EXPECT_EQ(with_empty_line.zany_answer[1][2], "A2");
    // Without the closing line the last clue line is lost and the zany pairs shift by one;
    // start-up is told so rather than playing shifted pairs.
    EXPECT_EQ(without.clue_count[1], 1);
    // A2 is the line lost, leaving A, B, Q1, A1 and Q2. The last four of these are taken as the
    // pairs, so B becomes the first question and Q2 the last answer.
    EXPECT_EQ(without.zany_question[1][1], "B");
    EXPECT_EQ(without.zany_answer[1][2], "Q2");
    EXPECT_FALSE(parse_clue_catalogue(without, lines).usable());
}

// Puts 2005 lines into one state, past the limits for the file and for a state. Of the 40 lines
// kept, four go to the zany pairs, hence 36 clues.
TEST(ClueCatalogue, StopsAfterTwoThousandClueLines) {
    GameState state = fresh_state();
    std::string bytes = "Alaska$\r\n";
    for (int i = 0; i < 2005; ++i) {
        bytes += "0101Clue\r\n";
    }
    bytes += "\r\n";
    const CatalogueLoad load = parse_clue_catalogue(state, bytes);
    // Only 40 lines fit one state; the rest are counted against the limit and reported.
    EXPECT_EQ(state.clue_count[1], 36);
    EXPECT_FALSE(load.usable());
}

TEST(ClueCatalogue, TheBundledShapeOfFixtureIsUsable) {
    TempFolder folder;
    // Copied under the catalogue's real name, because the load below is given no path.
    folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
    GameState state = fresh_state();
    const CatalogueLoad load = load_clue_catalogue(state);
    EXPECT_TRUE(load.opened);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    EXPECT_EQ(load.states_read, 50);
    EXPECT_EQ(state.state_name[20], "NEW HAMPSHIRE");
    EXPECT_EQ(state.clue_count[50], 2);
    EXPECT_EQ(state.clue_text[7][2], "Clue two of state 7, with a comma");
    EXPECT_EQ(state.zany_answer[50][2], "Zany answer two of state 50");
}

TEST(ClueCatalogue, MissingFileIsNotOpened) {
    // Left empty, so that there is no catalogue for the load to open.
    TempFolder folder;
    GameState state = fresh_state();
    EXPECT_FALSE(load_clue_catalogue(state).opened);
}

std::string minimal_catalogue() {
    TempFolder folder;
    folder.copy_fixture("catalogue_minimal.txt", "c.txt");
    return folder.read("c.txt");
}

TEST(ClueCatalogue, BrokenLimitsAreNamedWithTheirState) {
    const std::string good = minimal_catalogue();
    // Works on a copy, so the good text stays whole for the other cases. The first match alone is
    // changed, and the searched text must occur: otherwise find returns npos and replace throws.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case pairs damaged bytes with a part of the message it must cause. In the fixture a
    // state has two clues and four zany lines, so taking three away from state 3 leaves the 3
    // reported. Cutting two bytes at the end removes the empty closing line; cutting four also
    // removes the line end of the last answer. The searched texts run on past the state's number,
    // so that state 3 is not confused with state 30.
    const struct {
        const char* what;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"a state too few", replace(good, "South Dakota$\r\n", ""), "lists 49 states"},
        {"wrong name", replace(good, "Texas$", "Tejas$"), "TEJAS"},
        {"clue line too short", replace(good, "0101Clue one of state 5\r\n", "01\r\n"),
         "state 5 (ALABAMA), a clue line is shorter"},
        {"one ordinary clue", replace(good, "0201Clue two of state 9; with a comma\r\n", ""),
         "state 9 (FLORIDA), there are fewer than two ordinary clues"},
        {"too few lines",
         replace(replace(replace(good, "0201Clue two of state 3; with a comma\r\n", ""),
                         "0101Clue one of state 3\r\n", ""),
                 "0000Zany question one of state 3\r\n", ""),
         "state 3 (ILLINOIS), there are 3 clue lines"},
        {"no empty line at the end", good.substr(0, good.size() - 2),
         "last line of statesclu_numb.txt is not followed by an empty line"},
        {"no line end at all", good.substr(0, good.size() - 4),
         "zany questions of state 50 (SOUTH DAKOTA) would be shifted"},
    };
    for (const auto& c : cases) {
        GameState state = fresh_state();
        const CatalogueLoad load = parse_clue_catalogue(state, c.bytes);
        ASSERT_FALSE(load.usable()) << c.what;
        bool named = false;
        // The expected text may stand in any of the problems, since one kind of damage can cause
        // several.
        for (const auto& p : load.problems) {
            named = named || p.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.what << ": " << load.problems.front();
    }
}

// Characters are judged singly: a blank before 3 counts as 0 and gives 0 * 10 + 3 = 3, while two
// letters give 0 rather than an error.
TEST(ClueCatalogue, TwoDigitNumbers) {
    EXPECT_EQ(two_digit_number('1', '2'), 12);
    EXPECT_EQ(two_digit_number('0', '7'), 7);
    EXPECT_EQ(two_digit_number(' ', '3'), 3);
    EXPECT_EQ(two_digit_number('x', 'y'), 0);
}

} // namespace
} // namespace tallaroo
