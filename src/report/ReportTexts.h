#pragma once

#include "ClassReport.h"

#include <array>
#include <string>
#include <vector>

namespace tallaroo {

// The texts of the class report, CP-1252 like every text of the game.

inline constexpr const char* report_window_title = "Tallaroo Class Report";

// "Level 3", "IQ test".
std::string level_caption(int level);
// The level as the CSV writes it: "3", "IQ".
std::string level_code(int level);

// The columns of the report's table: five about the pupil, then four per report level.
enum class ColumnKind {
    Pupil,
    Games,
    FirstPlayed,
    LastPlayed,
    HighestLevel,
    LevelGames,
    LevelBest,
    LevelAverage,
    LevelRank
};
struct ReportColumn {
    ColumnKind kind = ColumnKind::Pupil;
    int level = 0;         // for the per-level columns
    std::string header;    // short, for the table's header
    std::string full_name; // for a screen reader and a tooltip
};
const std::vector<ReportColumn>& report_columns();

// A cell's text; empty where the pupil has no games at the column's level.
std::string cell_text(const PupilReport& pupil, const ReportColumn& column);
// The value a column sorts by (dates as YYYYMMDD); a level never played sorts first.
long long cell_sort_value(const PupilReport& pupil, const ReportColumn& column);
// "Ada, Level 3 best score: 112"; "Ada, Level 3 best score: not played".
std::string cell_spoken_text(const PupilReport& pupil, const ReportColumn& column);

// What was left out of the figures: "12 lines could not be read", and the records whose
// level or subject the game does not have; empty when nothing was.
std::string left_out_summary(const ClassReport& report);
// One line per listed line or record, for the list the summary opens.
std::vector<std::string> left_out_details(const ClassReport& report);

// The charts in words.
std::string score_chart_title(const PupilReport& pupil);
std::string score_chart_text(const PupilReport& pupil);
inline constexpr const char* class_chart_title = "Pupils who reached each level";
std::string class_chart_text(const std::array<int, report_level_count>& reaching);

// The report's first line on paper: how many pupils and games, and the history's file.
std::string report_heading(const ClassReport& report, const std::vector<std::size_t>& chosen);

} // namespace tallaroo
