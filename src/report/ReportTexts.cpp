/*
 * Turns the figures of a class report into the words people read: column names, table cells, sort
 * values, the account of lines left out, and the charts told in sentences. The column list sets
 * the order of the table, and the cell functions take a pupil with one of those columns and pick
 * the figure by the column's kind and level. Level -1 stands for the IQ test. A level without
 * games has no figures, so the functions that read them check for that first. Apart from the
 * column list nothing is kept between calls.
 */
#include "ReportTexts.h"

#include "state/GameState.h"

#include <algorithm>

namespace tallaroo {

std::string level_caption(int level) {
    return level == -1 ? "IQ test" : "Level " + std::to_string(level);
}

std::string level_code(int level) {
    return level == -1 ? "IQ" : std::to_string(level);
}

// The list is built on the first call and the same object is handed out afterwards, so references
// into it stay valid. A column's place is also its number in the table: five pupil columns, then
// four for each entry of report_levels. The best score of the second entry thus stands at 5 + 4 +
// 1 = 10.
const std::vector<ReportColumn>& report_columns() {
    static const std::vector<ReportColumn> columns = [] {
        std::vector<ReportColumn> c = {
            {ColumnKind::Pupil, 0, "Pupil", "Pupil"},
            {ColumnKind::Games, 0, "Games", "Games played"},
            {ColumnKind::FirstPlayed, 0, "First played", "First day played"},
            {ColumnKind::LastPlayed, 0, "Last played", "Last day played"},
            {ColumnKind::HighestLevel, 0, "Highest level", "Highest level reached"},
        };
        for (const int level : report_levels) {
            const std::string short_name =
                level == -1 ? std::string("IQ") : std::string("L").append(std::to_string(level));
            const std::string caption = level_caption(level);
            c.push_back({ColumnKind::LevelGames, level, short_name + " games", caption + " games"});
            c.push_back(
                {ColumnKind::LevelBest, level, short_name + " best", caption + " best score"});
            c.push_back({ColumnKind::LevelAverage, level, short_name + " average",
                         caption + " average of the last 10 games"});
            c.push_back({ColumnKind::LevelRank, level, short_name + " rank", caption + " rank"});
        }
        return c;
    }();
    return columns;
}

std::string cell_text(const PupilReport& pupil, const ReportColumn& column) {
    switch (column.kind) {
    case ColumnKind::Pupil:
        return pupil.name;
    case ColumnKind::Games:
        return std::to_string(pupil.games);
    case ColumnKind::FirstPlayed:
        return iso_date(pupil.first_played);
    case ColumnKind::LastPlayed:
        return iso_date(pupil.last_played);
    case ColumnKind::HighestLevel:
        // 0 means that no numbered level was reached; the cell stays empty and the spoken text
        // puts it in words.
        return pupil.highest_level == 0 ? std::string() : std::to_string(pupil.highest_level);
    default:
        break;
    }
    // The first switch has returned for the columns about the pupil as a whole, so only the
    // per-level kinds get here and column.level is meaningful.
    const auto& figures = pupil.at_level(column.level);
    if (!figures) {
        return {};
    }
    switch (column.kind) {
    case ColumnKind::LevelGames:
        return std::to_string(figures->games);
    case ColumnKind::LevelBest:
        return std::to_string(figures->best);
    case ColumnKind::LevelAverage:
        return std::to_string(figures->average_last_10);
    default:
        return figures->rank_name;
    }
}

// Sorting needs numbers, since text would put 10 before 9. A day becomes one number that grows
// with the calendar: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
long long cell_sort_value(const PupilReport& pupil, const ReportColumn& column) {
    const auto day = [](const RecordDate& d) {
        return static_cast<long long>(d.year) * 10000 + d.month * 100 + d.day;
    };
    // Below every score a game can reach.
    constexpr long long never = -1'000'000;
    switch (column.kind) {
    case ColumnKind::Pupil:
        return 0; // sorted by its text
    case ColumnKind::Games:
        return pupil.games;
    case ColumnKind::FirstPlayed:
        return day(pupil.first_played);
    case ColumnKind::LastPlayed:
        return day(pupil.last_played);
    case ColumnKind::HighestLevel:
        return pupil.highest_level;
    default:
        break;
    }
    const auto& figures = pupil.at_level(column.level);
    if (!figures) {
        return never;
    }
    switch (column.kind) {
    case ColumnKind::LevelGames:
        return figures->games;
    case ColumnKind::LevelBest:
        return figures->best;
    case ColumnKind::LevelAverage:
        return figures->average_last_10;
    default:
        // Ranks sort by their number, not by the alphabet of their names.
        return figures->rank;
    }
}

std::string cell_spoken_text(const PupilReport& pupil, const ReportColumn& column) {
    if (column.kind == ColumnKind::Pupil) {
        return "Pupil " + pupil.name;
    }
    std::string text = cell_text(pupil, column);
    if (text.empty()) {
        // An empty cell would tell a listener nothing, so the gap is spoken; for the highest level
        // it stands for the value 0.
        text = column.kind == ColumnKind::HighestLevel ? "IQ tests only" : "not played";
    }
    return pupil.name + ", " + column.full_name + ": " + text;
}

namespace {
std::string count_of(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

// With 1 unread line and 2 records out of range the text begins "1 line could not be read; 2
// records have a level or subject the game does not have." The semicolon appears only when both
// parts do.
std::string left_out_summary(const ClassReport& report) {
    std::string text;
    if (report.unread_count > 0) {
        text = count_of(report.unread_count, "line", "lines") + " could not be read";
    }
    if (report.out_of_range_count > 0) {
        if (!text.empty()) {
            text += "; ";
        }
        text += count_of(report.out_of_range_count, "record has", "records have") +
                " a level or subject the game does not have";
    }
    return text.empty() ? text : text + ". They are left out of the figures and kept in the file.";
}

std::vector<std::string> left_out_details(const ClassReport& report) {
    std::vector<std::string> lines;
    for (const UnreadLine& line : report.unread_lines) {
        lines.push_back("Line " + std::to_string(line.number) + ": " + line.text);
    }
    // The list may hold fewer entries than the count. With 120 unread lines and 100 of them
    // listed, the closing line reads "... and 20 lines more". The comparison must come before the
    // subtraction, which is unsigned and would wrap round below zero.
    if (report.unread_count > report.unread_lines.size()) {
        lines.push_back(
            "... and " +
            count_of(report.unread_count - report.unread_lines.size(), "line", "lines") + " more");
    }
    for (const OutOfRangeRecord& r : report.out_of_range) {
        lines.push_back(r.name + ": level " + std::to_string(r.level_number) + ", subject " +
                        std::to_string(r.subject_index) + ", score " + std::to_string(r.score));
    }
    if (report.out_of_range_count > report.out_of_range.size()) {
        lines.push_back(
            "... and " +
            count_of(report.out_of_range_count - report.out_of_range.size(), "record", "records") +
            " more");
    }
    return lines;
}

std::string score_chart_title(const PupilReport& pupil) {
    return "Scores of " + pupil.name + ", game by game";
}

std::string score_chart_text(const PupilReport& pupil) {
    std::string text = "Scores of " + pupil.name + " over " +
                       count_of(static_cast<std::size_t>(pupil.games), "game", "games") +
                       ", from " + iso_date(pupil.first_played) + " to " +
                       iso_date(pupil.last_played) + ".";
    for (const int level : report_levels) {
        const auto& figures = pupil.at_level(level);
        if (!figures) {
            continue;
        }
        int low = 0;
        int high = 0;
        int last = 0;
        bool any = false;
        for (const PupilGame& game : pupil.history) {
            if (game.level == level) {
                // The first score found at the level sets both ends; starting from 0 could report
                // a lowest or highest score that was never made. Scores 40, 112 and 75 in that
                // order read "3 games, scores from 40 to 112, the last 75".
                low = any ? std::min<int>(low, game.score) : game.score;
                high = any ? std::max<int>(high, game.score) : game.score;
                last = game.score;
                any = true;
            }
        }
        text.append(" ").append(level_caption(level)).append(": ");
        text.append(count_of(static_cast<std::size_t>(figures->games),
                             level == -1 ? "test" : "game", level == -1 ? "tests" : "games"));
        text += figures->games == 1
                    ? ", scored " + std::to_string(last)
                    : ", scores from " + std::to_string(low) + " to " + std::to_string(high) +
                          ", the last " + std::to_string(last);
        text += ".";
    }
    return text;
}

std::string class_chart_text(const std::array<int, report_level_count>& reaching) {
    std::string text = std::string(class_chart_title) + ":";
    // The counts share their order with report_levels, so one slot number serves both arrays.
    for (std::size_t slot = 0; slot < report_level_count; ++slot) {
        text += (slot == 0 ? " " : "; ") + level_caption(report_levels[slot]) + ", " +
                count_of(static_cast<std::size_t>(reaching[slot]), "pupil", "pupils");
    }
    return text + ".";
}

// The numbers in chosen are indexes into report.pupils and are not checked here, so they must come
// from this same report. Two pupils with 12 and 3 games give "2 pupils, 15 games and tests".
std::string report_heading(const ClassReport& report, const std::vector<std::size_t>& chosen) {
    std::size_t games = 0;
    for (const std::size_t i : chosen) {
        games += static_cast<std::size_t>(report.pupils[i].games);
    }
    return count_of(chosen.size(), "pupil", "pupils") + ", " +
           count_of(games, "game or test", "games and tests");
}

} // namespace tallaroo
