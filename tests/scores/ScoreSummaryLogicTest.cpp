/*
 * Checks the calculations behind the score summary without opening a window. Score records are
 * filtered by player, level and subject and reduced to averages and best scores; the averages then
 * select a rank, two neighbouring averages decide on a promotion, and the ranks steer which list
 * rows are visible at each tick. Most tests are tables of cases, with boundary values on both
 * sides of a limit. Captions are compared blank by blank, because their spacing is part of what is
 * expected.
 */
#include "scores/RankAnimation.h"
#include "scores/RankTable.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreStatistics.h"
#include "scores/ScoreSummaryTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallaroo {
namespace {

// Builds one record per score, in the order given, which counts as the order of play. The date is
// the same for all of them.
std::vector<ScoreRecord> games(const std::string& name, int level, int subject,
                               const std::vector<int>& scores) {
    std::vector<ScoreRecord> records;
    for (int s : scores) {
        records.push_back({name, "11-02-2000", level, subject, s});
    }
    return records;
}

TEST(AverageHalfEven, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        long long sum, count;
        int expected;
    };
    // A tie goes to the even neighbour: 201/2 is 100.5 and gives 100, while 203/2 is 101.5 and
    // gives 102. Negative sums follow the same rule, so -1.5 and -2.5 both give -2. Other
    // quotients go to the nearest integer, as 124.9995 does to 125.
    const Case cases[] = {{201, 2, 100}, {203, 2, 102}, {205, 2, 102}, {10, 4, 2},
                          {14, 4, 4},    {7, 3, 2},     {8, 3, 3},     {-3, 2, -2},
                          {-5, 2, -2},   {-7, 3, -2},   {0, 5, 0},     {1249995, 10000, 125}};
    for (const Case& c : cases) {
        EXPECT_EQ(average_half_even(c.sum, c.count), c.expected) << c.sum << "/" << c.count;
    }
}

TEST(ScoreStatistics, TableOfHistories) {
    struct Case {
        const char* what;
        std::vector<int> scores;
        int highest, recent, previous, n;
        std::vector<int> best;
    };
    // The recent average covers at most the last ten games, and n is how many it used. The
    // previous average is the ten games ending one game earlier, so it needs eleven games and is 0
    // below that. With no game at all the highest score is -100.
    const Case cases[] = {
        {"no game", {}, -100, 0, 0, 0, {}},
        {"first game", {87}, 87, 87, 0, 1, {87}},
        {"five games", {80, 90, 100, 110, 121}, 121, 100, 0, 5, {121, 110, 100, 90, 80}},
        {"half rounds down to even", {100, 101}, 101, 100, 0, 2, {101, 100}},
        {"half rounds up to even", {101, 102}, 102, 102, 0, 2, {102, 101}},
        {"ten games have no previous average",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         10,
         6,
         0,
         10,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"eleven games: previous is games 1-10, recent 2-11",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120},
         120,
         66,
         55,
         10,
         {120, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
        {"the highest of all games, the best ten of all games",
         {125, 124, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         125,
         0,
         12,
         10,
         {125, 124, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"negative scores", {-20, -30}, -20, -25, 0, 2, {-20, -30}},
        {"the highest is a score played, even below -100",
         {-150, -132},
         -132,
         -141,
         0,
         2,
         {-132, -150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Matching scores keep the order of play, while best_scores is sorted downwards and cut to
        // ten. In the case with twelve games, previous covers games 2 to 11, 124/10 = 12.4, giving
        // 12, and recent covers ten zeros.
        const ScoreStatistics s =
            compute_statistics(games("Ann Lee", 3, 0, c.scores), "Ann Lee", 3, 0);
        EXPECT_EQ(s.matching_count(), static_cast<int>(c.scores.size()));
        EXPECT_EQ(s.matching_scores, c.scores);
        EXPECT_EQ(s.highest_score, c.highest);
        EXPECT_EQ(s.recent_average, c.recent);
        EXPECT_EQ(s.previous_average, c.previous);
        EXPECT_EQ(s.recent_count, c.n);
        EXPECT_EQ(s.best_scores, c.best);
    }
}

TEST(ScoreStatistics, CountsOnlyThePlayersGamesAtThisLevelAndSubject) {
    std::vector<ScoreRecord> records = games("Ann Lee", 3, 0, {90});
    // Each of these records differs in one thing: the case of the name, a shorter name, a trailing
    // blank, the level or the subject. Most score 125, so letting one through would lift the
    // highest score above 100 and the average above 95.
    for (const ScoreRecord& other :
         {ScoreRecord{"ann lee", "", 3, 0, 125}, ScoreRecord{"Ann Lee", "", 4, 0, 125},
          ScoreRecord{"Ann Lee", "", 3, 1, 125}, ScoreRecord{"Ann", "", 3, 0, 125},
          ScoreRecord{"Ann Lee ", "", 3, 0, 125}, ScoreRecord{"Ann Lee", "", -1, 0, 100}}) {
        records.push_back(other);
    }
    records.push_back({"Ann Lee", "", 3, 0, 100});
    const ScoreStatistics s = compute_statistics(records, "Ann Lee", 3, 0);
    EXPECT_EQ(s.matching_scores, (std::vector<int>{90, 100}));
    EXPECT_EQ(s.highest_score, 100);
    EXPECT_EQ(s.recent_average, 95);
}

TEST(ScoreStatistics, ReadsTheHistoryFileFormatAndManyThousandGames) {
    std::string bytes;
    // Every third game is an IQ game at level -1, which leaves 4000 of those and 8000 at level 2.
    // The score of 110 starts at i = 11990, so it reaches only the tail of the level-2 games.
    for (int i = 0; i < 12000; ++i) {
        bytes += "\"Bo\",\"01-05-2001\"," + std::string(i % 3 == 0 ? "-1" : "2") + ",0," +
                 std::to_string(i % 3 == 0 ? 95 : (i < 11990 ? 80 : 110)) + "\r\n";
    }
    const HistoryRecords records = parse_records(bytes);
    const ScoreStatistics game = compute_statistics(records, "Bo", 2, 0);
    EXPECT_EQ(game.matching_count(), 8000);
    EXPECT_EQ(game.highest_score, 110);
    // Of the last ten level-2 games, seven score 110 and three 80.
    EXPECT_EQ(game.recent_average, 101);
    EXPECT_EQ(game.best_scores.size(), 10u);
    const ScoreStatistics iq = compute_statistics(records, "Bo", -1, 0);
    EXPECT_EQ(iq.matching_count(), 4000);
    EXPECT_EQ(iq.recent_average, 95);
}

TEST(RankTables, RankIndexAndNamesAtEveryBoundary) {
    struct Case {
        RankTableKind table;
        int value;
        int index;
        const char* name;
    };
    // A rank begins exactly at its lower limit: in the Game table 79 is still rank 0 and 80 is
    // rank 1. The two tables have different limits and partly different names, so rank 2 is
    // "Advanced Learner" in one and "Master Learner" in the other.
    const Case cases[] = {
        {RankTableKind::Game, -100, 0, "Novice"},
        {RankTableKind::Game, 79, 0, "Novice"},
        {RankTableKind::Game, 80, 1, "Learner"},
        {RankTableKind::Game, 89, 1, "Learner"},
        {RankTableKind::Game, 90, 2, "Advanced Learner"},
        {RankTableKind::Game, 99, 2, "Advanced Learner"},
        {RankTableKind::Game, 100, 3, "Junior Geographer"},
        {RankTableKind::Game, 109, 3, "Junior Geographer"},
        {RankTableKind::Game, 110, 4, "Geographer"},
        {RankTableKind::Game, 114, 4, "Geographer"},
        {RankTableKind::Game, 115, 5, "Senior Geographer"},
        {RankTableKind::Game, 119, 5, "Senior Geographer"},
        {RankTableKind::Game, 120, 6, "Master Geographer"},
        {RankTableKind::Game, 122, 6, "Master Geographer"},
        {RankTableKind::Game, 123, 7, "Omnisage"},
        {RankTableKind::Game, 125, 7, "Omnisage"},
        {RankTableKind::Iq, 0, 0, "Novice"},
        {RankTableKind::Iq, 19, 0, "Novice"},
        {RankTableKind::Iq, 20, 1, "Learner"},
        {RankTableKind::Iq, 40, 2, "Master Learner"},
        {RankTableKind::Iq, 59, 2, "Master Learner"},
        {RankTableKind::Iq, 60, 3, "Junior Geographer"},
        {RankTableKind::Iq, 70, 4, "Geographer"},
        {RankTableKind::Iq, 80, 5, "Senior Geographer"},
        {RankTableKind::Iq, 90, 6, "Master Geographer"},
        {RankTableKind::Iq, 98, 6, "Master Geographer"},
        {RankTableKind::Iq, 99, 7, "Omnisage"},
        {RankTableKind::Iq, 100, 7, "Omnisage"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rank_index(c.table, c.value), c.index) << c.value;
        EXPECT_EQ(rank_name(c.table, c.index), c.name) << c.value;
    }
    // Level -1 stands for the IQ game and selects the Iq table; the ordinary levels 1 and 7 select
    // Game.
    EXPECT_EQ(rank_table_for_level(1), RankTableKind::Game);
    EXPECT_EQ(rank_table_for_level(7), RankTableKind::Game);
    EXPECT_EQ(rank_table_for_level(-1), RankTableKind::Iq);
}

TEST(RankTables, RowCaptionsKeepTheirOwnSpacingAndQuirks) {
    // The last argument selects the second of the two lists on the summary, whose rows can have
    // different leading blanks. Captions are texts of their own and cannot be built from
    // rank_name: Game row 2 reads "Master Learner" here, while rank_name gives "Advanced Learner".
    EXPECT_EQ(rank_row_caption(RankTableKind::Game, 0, false), "  0   Novice");
    EXPECT_EQ(rank_row_caption(RankTableKind::Game, 0, true), " 0   Novice");
    EXPECT_EQ(rank_row_caption(RankTableKind::Iq, 0, false), "  0   Novice");
    EXPECT_EQ(rank_row_caption(RankTableKind::Iq, 0, true), " 0   Novice");
    EXPECT_EQ(rank_row_caption(RankTableKind::Game, 2, true), "  90   Master Learner");
    EXPECT_EQ(rank_row_caption(RankTableKind::Game, 6, false), "  120    Master Geographer");
    EXPECT_EQ(rank_row_caption(RankTableKind::Game, 7, false), "  123   Omnisage");
    EXPECT_EQ(rank_row_caption(RankTableKind::Iq, 1, false), " 20 Learner");
    EXPECT_EQ(rank_row_caption(RankTableKind::Iq, 3, true), "  60 Junior Geographer");
    EXPECT_EQ(rank_row_caption(RankTableKind::Iq, 7, false), "  98 Omnisage");
}

TEST(Promotion, DueOnlyWhenTheAverageRoseIntoAnotherRank) {
    struct Case {
        RankTableKind table;
        int previous, recent;
        bool due;
        const char* old_name;
        const char* new_name;
    };
    // A promotion needs a previous average other than 0, a higher recent one, and a change of
    // rank. 88 to 91 crosses 90 and is due; 91 to 95 rises within one rank; 110 to 100 changes
    // rank downwards. Both rank names are filled in even when nothing is due.
    const Case cases[] = {
        {RankTableKind::Game, 88, 91, true, "Learner", "Advanced Learner"},
        {RankTableKind::Game, 91, 95, false, "Advanced Learner", "Advanced Learner"},
        {RankTableKind::Game, 95, 93, false, "Advanced Learner", "Advanced Learner"},
        {RankTableKind::Game, 110, 100, false, "Geographer", "Junior Geographer"},
        {RankTableKind::Game, 0, 123, false, "Novice", "Omnisage"}, // no previous yet
        {RankTableKind::Game, 79, 80, true, "Novice", "Learner"},
        {RankTableKind::Iq, 82, 85, false, "Senior Geographer", "Senior Geographer"},
        {RankTableKind::Iq, 85, 92, true, "Senior Geographer", "Master Geographer"},
        {RankTableKind::Iq, 90, 98, false, "Master Geographer", "Master Geographer"},
        {RankTableKind::Iq, 98, 99, true, "Master Geographer", "Omnisage"},
    };
    for (const Case& c : cases) {
        const Promotion p = promotion_for(c.table, c.previous, c.recent);
        EXPECT_EQ(p.due, c.due) << c.previous << " -> " << c.recent;
        EXPECT_EQ(p.old_rank_name, c.old_name);
        EXPECT_EQ(p.new_rank_name, c.new_name);
    }
}

// Rows of one list as a string, "#" shown and "." hidden, for the ticks given.
std::vector<std::string> first_list_frames(int rank, int ticks) {
    // The second list runs along at rank 0 but is not looked at; rows 0 to 7 belong to the first.
    RankAnimation animation(rank, 0);
    std::vector<std::string> frames;
    for (int i = 0; i < ticks; ++i) {
        animation.tick();
        std::string frame;
        for (int row = 0; row < 8; ++row) {
            frame += animation.row_visible(row) ? '#' : '.';
        }
        frames.push_back(frame);
    }
    return frames;
}

TEST(RankAnimation, WalksAGapDownThenBlinksTheRanksRow) {
    // The gap moves down one row per tick until it reaches the rank's row, which then blinks:
    // hidden on even ticks, shown on odd ones. For rank 3, ticks 1 to 3 hide rows 0 to 2, tick 4
    // hides row 3 and tick 5 shows it again.
    EXPECT_EQ(first_list_frames(3, 7),
              (std::vector<std::string>{".#######", "#.######", "##.#####", "###.####", "########",
                                        "###.####", "########"}));
    // Rank 0 has no rows to walk through, so its row blinks from tick 1, starting with the shown
    // phase.
    EXPECT_EQ(first_list_frames(0, 4),
              (std::vector<std::string>{"########", ".#######", "########", ".#######"}));
    EXPECT_EQ(first_list_frames(7, 9),
              (std::vector<std::string>{".#######", "#.######", "##.#####", "###.####", "####.###",
                                        "#####.##", "######.#", "#######.", "########"}));
}

TEST(RankAnimation, TheTwoListsRunOnTheirOwnRanks) {
    // Rows 0 to 7 follow the first rank and rows 8 to 15 the second, so row 10 is the second
    // list's rank 2.
    RankAnimation animation(1, 2);
    animation.tick(); // t = 1: each list hides its top row
    EXPECT_FALSE(animation.row_visible(0));
    EXPECT_TRUE(animation.row_visible(1));
    EXPECT_FALSE(animation.row_visible(8));
    animation.tick(); // t = 2
    EXPECT_TRUE(animation.row_visible(0));
    EXPECT_FALSE(animation.row_visible(1));
    EXPECT_TRUE(animation.row_visible(8));
    EXPECT_FALSE(animation.row_visible(9));
    animation.tick(); // t = 3: second list reaches its rank, row 10 shown on an odd tick
    EXPECT_TRUE(animation.row_visible(1));
    EXPECT_TRUE(animation.row_visible(9));
    EXPECT_TRUE(animation.row_visible(10));
    animation.tick();
    EXPECT_FALSE(animation.row_visible(10));
    // Both counters advance on every tick, whatever the ranks are.
    EXPECT_EQ(animation.this_game_ticks(), 4);
    EXPECT_EQ(animation.average_ticks(), 4);
}

TEST(SummaryTexts, CaptionsAndNumbersAsTheSummaryWritesThem) {
    // A number that is not negative gets a blank where the minus sign would stand. That is why the
    // captions below have two blanks before the count.
    EXPECT_EQ(signed_text(5), " 5");
    EXPECT_EQ(signed_text(0), " 0");
    EXPECT_EQ(signed_text(-100), "-100");
    EXPECT_EQ(last_games_caption(5), "Your last  5 Game");
    EXPECT_EQ(rank_for_caption(10), "For Your Last  10 Games");
    EXPECT_EQ(level_number_caption(3), " LEVEL 3");
    EXPECT_EQ(level_number_caption(-1), " IQ Game");
    // The level and IQ captions have different runs of blanks, so one cannot be made from the
    // other by swapping the level text.
    EXPECT_EQ(summary_window_caption(2, "All States"),
              " Tallaroo           Level 2          All States         Review Screen");
    EXPECT_EQ(summary_window_caption(-1, "Rocky Mountain States"),
              " Tallaroo        IQ Game           Rocky Mountain States         Review Screen");
    // Each score adds a blank, the number and three blanks after a heading that ends in two
    // blanks. The leading blank is there for negative scores too, so -5 follows 110 after four
    // blanks.
    EXPECT_EQ(high_scores_line({87}), "Your Highest Scores:   87   ");
    EXPECT_EQ(high_scores_line({}), "Your Highest Scores:  ");
    EXPECT_EQ(high_scores_line({110, -5}), "Your Highest Scores:   110    -5   ");
    // Levels 1 to 6 have a next level. Level 7 is the last, and the IQ game at -1 does not lead on
    // to one.
    for (int level = -2; level <= 8; ++level) {
        EXPECT_EQ(next_level_offered(level), level >= 1 && level <= 6) << level;
    }
}

} // namespace
} // namespace tallaroo
