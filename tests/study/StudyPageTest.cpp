/*
 * Checks the study pages as plain state changes, with no window: a GameState goes in and a
 * StudyPage comes back. Opening a page is what moves the study along. It adds one to rounds_played
 * and shows the page of that number, while a counter at or past the subject's total starts again
 * at page 1. Tests therefore set subject_index and rounds_played before they open a page. The last
 * part pins down how an essay is wrapped for the printer.
 */
#include "study/StudyPage.h"

#include "state/GameState.h"
#include "study/WrapForPrint.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallaroo::testing {
namespace {

// The names are copied with n - 1 because expected_state_names() counts from 0 while state_name
// counts from 1.
GameState geography() {
    GameState state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    for (int n = 1; n <= max_states; ++n) {
        state.state_name[n] = expected_state_names()[n - 1];
    }
    return state;
}

TEST(StudyPages, EssayTotalsAreTheSubjectsSizes) {
    // Entry 0 is All States; entries 1 to 7 are the regions and add up to the same 50 (9 + 8 + 8 +
    // 6 + 6 + 6 + 7).
    const int totals[] = {50, 9, 8, 8, 6, 6, 6, 7};
    GameState state = geography();
    for (int subject = 0; subject <= 7; ++subject) {
        EXPECT_EQ(essay_total(subject), totals[subject]);
        if (subject > 0) {
            EXPECT_EQ(essay_total(subject), state.region_size[subject]);
        }
    }
}

TEST(StudyPages, AllStatesShowsStateAfterStateAndOffersTheEndOnPageFifty) {
    GameState state = geography();
    state.subject_index = 0;
    for (int p = 1; p <= 50; ++p) {
        const StudyPage page = open_study_page(state);
        EXPECT_EQ(page.page, p);
        EXPECT_EQ(page.shown_state, p);
        EXPECT_EQ(page.state_name, expected_state_names()[p - 1]);
        EXPECT_EQ(page.essay_total, 50);
        EXPECT_EQ(page.last_page, p == 50) << p;
        if (!page.last_page) {
            // Must leave rounds_played alone, since opening already counts the page. If this call
            // added one too, page 2 would come up as page 3.
            go_to_next_page(state);
        }
    }
    EXPECT_EQ(state.rounds_played, 50);
}

TEST(StudyPages, ARegionShowsItsStatesInCatalogueOrder) {
    GameState state = geography();
    state.subject_index = 4;
    // Region 4: Illinois, Indiana, Michigan, Minnesota, Ohio, Wisconsin.
    const int expected[] = {3, 13, 15, 16, 32, 35};
    std::vector<std::string> counters;
    for (int p = 1; p <= 6; ++p) {
        const StudyPage page = open_study_page(state);
        // Pages count within the region, so page 2 of region 4 is state 13, not state 2.
        EXPECT_EQ(page.shown_state, expected[p - 1]);
        EXPECT_EQ(page.last_page, p == 6);
        counters.push_back(essay_counter_text(page.page, page.essay_total));
    }
    EXPECT_EQ(counters.front(), "Essay 1 of 6");
    EXPECT_EQ(counters.back(), "Essay 6 of 6");
}

TEST(StudyPages, ReviewAgainStartsOverAtPageOne) {
    GameState state = geography();
    state.subject_index = 2;
    for (int p = 1; p <= 8; ++p) {
        open_study_page(state);
    }
    state.state_used[4] = true;
    review_again(state);
    // Checked before the next opening: eight openings put the counter at region 2's total, where
    // it would start over by itself and hide a missing reset.
    EXPECT_EQ(state.rounds_played, 0);
    EXPECT_FALSE(state.state_used[4]);
    EXPECT_TRUE(state.switching_screens);
    const StudyPage page = open_study_page(state);
    EXPECT_EQ(page.page, 1);
    EXPECT_FALSE(page.last_page);
}

TEST(StudyPages, OpeningSetsTheSubjectNameGameModeAndClearsTheFlag) {
    GameState state = geography();
    state.subject_index = 6;
    state.game_mode = 5;
    state.switching_screens = true;
    open_study_page(state);
    EXPECT_EQ(state.subject_name, "Rocky Mountain States");
    EXPECT_EQ(state.game_mode, 1);
    EXPECT_FALSE(state.switching_screens);
    EXPECT_EQ(study_window_caption(state.subject_name),
              " Tallaroo            Level S Study           Rocky Mountain States");
}

TEST(StudyPages, ACounterLeftBeyondTheSubjectStartsItOver) {
    GameState state = geography();
    state.subject_index = 5;
    state.rounds_played = 30; // left over from All States by a caller that did not reset it
    const StudyPage page = open_study_page(state);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(state.state_region[page.shown_state], 5);
}

// A counter the last page left at the subject's total (a study reopened from its last page
// without "Review Again") starts over too, and one page short of the total shows the last page.
TEST(StudyPages, ACounterAtTheSubjectsTotalStartsOverAndOneShortShowsTheLastPage) {
    for (int subject = 0; subject <= max_regions; ++subject) {
        SCOPED_TRACE(subject);
        const int total = essay_total(subject);
        GameState state = geography();
        state.subject_index = subject;
        state.rounds_played = total;
        const StudyPage first = open_study_page(state);
        EXPECT_EQ(first.page, 1);
        EXPECT_EQ(first.shown_state, state_for_page(state, subject, 1));
        // Keeps the comparison above from passing just because both sides are 0.
        EXPECT_NE(first.shown_state, 0);
        EXPECT_FALSE(first.last_page);

        // The opening above left the counter at 1, so it is set again. For region 4, a counter of
        // 5 gives page 6 of 6 and ends at 6.
        state.rounds_played = total - 1;
        const StudyPage last = open_study_page(state);
        EXPECT_EQ(last.page, total);
        EXPECT_EQ(last.shown_state, state_for_page(state, subject, total));
        EXPECT_NE(last.shown_state, 0);
        EXPECT_TRUE(last.last_page);
        EXPECT_EQ(state.rounds_played, total);
    }
}

TEST(StudyPages, ThePageKeepsTheEssayFileExactly) {
    TempFolder folder;
    const std::string essay = "Heading\r\n\r\nFirst paragraph.\r\n\r\n\r\nLast line";
    folder.write("states7.txt", essay);
    GameState state = geography();
    state.subject_index = 0;
    // A counter of 6 opens page 7, which in All States is state 7, hence states7.txt.
    state.rounds_played = 6;
    EXPECT_EQ(open_study_page(state).shown_essay_text, essay);
}

TEST(StudyPages, PlayFirstGameLevelLeavesForLevelOne) {
    GameState state = geography();
    state.level_number = 0;
    state.rounds_played = 50;
    state.state_used[9] = true;
    leave_for_first_level(state);
    EXPECT_EQ(state.level_number, 1);
    EXPECT_EQ(state.rounds_played, 0);
    EXPECT_FALSE(state.state_used[9]);
    EXPECT_TRUE(state.switching_screens);
}

struct WrapCase {
    const char* what;
    std::string text;
    std::string wrapped;
};

std::string repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

TEST(WrapForPrint, BreaksBeforeTheFirstSpaceMetPastSeventyCharacters) {
    const std::string long_line =
        repeat('a', 70) + " " + "bbb" + " " + repeat('c', 125); // spaces at 71 and 75
    // A space breaks the line only when more than 70 characters already stand before it, and it
    // then leads the new line. In the row with 69 b's, the leading space and the b's make 70, so
    // the space before c stays; that space and c raise the count to 72, so the break comes before
    // d. After a CR the count includes CR and LF: 68 + 2 = 70 stays, 69 + 2 = 71 breaks.
    const std::vector<WrapCase> cases = {
        {"empty text", "", ""},
        {"a short line stays", "A short line.\r\n", "A short line.\r\n"},
        {"the counter is 70 at the space at 71, so the break comes before 75", long_line,
         repeat('a', 70) + " bbb\r\n " + repeat('c', 125)},
        {"a space at 72 is the first met past 70", repeat('a', 71) + " z",
         repeat('a', 71) + "\r\n z"},
        {"the new line counts from its leading space",
         repeat('a', 71) + " " + repeat('b', 69) + " c " + "d",
         repeat('a', 71) + "\r\n " + repeat('b', 69) + " c\r\n d"},
        {"no space: no break", repeat('x', 150), repeat('x', 150)},
        {"the file's line break restarts the count",
         repeat('x', 60) + "\r\n" + repeat('y', 68) + " z",
         repeat('x', 60) + "\r\n" + repeat('y', 68) + " z"},
        {"the count restarts at the CR, so CR and LF count on the new line",
         repeat('x', 60) + "\r\n" + repeat('y', 69) + " z",
         repeat('x', 60) + "\r\n" + repeat('y', 69) + "\r\n z"},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrap_for_print(c.text), c.wrapped) << c.what;
    }
}

} // namespace
} // namespace tallaroo::testing
