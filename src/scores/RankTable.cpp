/*
 * Turns a score or average into one of eight ranks and decides whether a higher average earns a
 * promotion. The level number picks a constant table, rank_index finds the value's row in it, and
 * the text functions read that row. promotion_for sends both averages through the same lookup and
 * compares names.
 */
#include "RankTable.h"

#include <array>

namespace tallaroo {

namespace {

struct Row {
    int lowest; // the row holds values from here up to the next row's lowest, exclusive
    const char* name;
    const char* caption;
};

constexpr std::array<Row, rank_count> game_rows = {{
    {-32768, "Novice", "  0   Novice"},
    {80, "Learner", "  80   Learner"},
    {90, "Advanced Learner", "  90   Master Learner"},
    {100, "Junior Geographer", "  100   Junior Geographer"},
    {110, "Geographer", "  110   Geographer"},
    {115, "Senior Geographer", "  115   Senior Geographer"},
    {120, "Master Geographer", "  120    Master Geographer"},
    {123, "Omnisage", "  123   Omnisage"},
}};

// Omnisage starts at 99 although its row is captioned 98.
constexpr std::array<Row, rank_count> iq_rows = {{
    {-32768, "Novice", "  0   Novice"},
    {20, "Learner", " 20 Learner"},
    {40, "Master Learner", " 40 Master Learner"},
    {60, "Junior Geographer", "  60 Junior Geographer"},
    {70, "Geographer", "  70 Geographer"},
    {80, "Senior Geographer", "  80 Senior Geographer"},
    {90, "Master Geographer", "  90 Master Geographer"},
    {99, "Omnisage", "  98 Omnisage"},
}};

const std::array<Row, rank_count>& rows_of(RankTableKind table) {
    return table == RankTableKind::Game ? game_rows : iq_rows;
}

int clamped(int index) {
    return index < 0 ? 0 : (index >= rank_count ? rank_count - 1 : index);
}

} // namespace

RankTableKind rank_table_for_level(int level_number) {
    return level_number < 1 ? RankTableKind::Iq : RankTableKind::Game;
}

int rank_index(RankTableKind table, int value) {
    const auto& rows = rows_of(table);
    int index = 0;
    for (int i = 1; i < rank_count; ++i) {
        // The last row reached wins, so the rows must ascend by lowest. Game value 112 passes rows
        // 1 to 4 and gives 4, Geographer. Row 0 is never compared; it takes whatever lies below
        // row 1.
        if (value >= rows[i].lowest) {
            index = i;
        }
    }
    return index;
}

std::string rank_name(RankTableKind table, int index) {
    return rows_of(table)[clamped(index)].name;
}

std::string rank_row_caption(RankTableKind table, int index, bool second_list) {
    // Only row 0 differs between the lists, by one leading space. A negative index skips this and
    // is clamped to the first list's text.
    if (index == 0) {
        return second_list ? " 0   Novice" : "  0   Novice";
    }
    return rows_of(table)[clamped(index)].caption;
}

Promotion promotion_for(RankTableKind table, int previous_average, int recent_average) {
    Promotion promotion;
    promotion.old_rank_name = rank_name(table, rank_index(table, previous_average));
    promotion.new_rank_name = rank_name(table, rank_index(table, recent_average));
    // A rise within one rank is not due: Game 85 to 89 stays Learner, while 89 to 90 is due.
    promotion.due = previous_average > 0 && previous_average < recent_average &&
                    promotion.old_rank_name != promotion.new_rank_name;
    return promotion;
}

} // namespace tallaroo
