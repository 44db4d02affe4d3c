#pragma once

#include "platform/FileText.h"
#include "scores/ScoreHistory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallaroo {

// The report's levels in the order it shows them: the seven game levels, then the IQ test.
inline constexpr int report_level_count = 8;
inline constexpr std::array<int, report_level_count> report_levels = {1, 2, 3, 4, 5, 6, 7, -1};
// The slot of a level in report_levels; nothing for a level the game does not have.
std::optional<int> report_level_slot(int level);
inline constexpr int report_subject_count = 8; // All States and the seven regions

// One pupil's games at one level, over every subject or over one.
struct LevelFigures {
    int level = 0;
    int subject = -1; // -1: every subject
    int games = 0;
    RecordDate first_played;
    RecordDate last_played;
    int best = 0;
    int average_last_10 = 0; // the score summary's recent average
    int rank = 0;            // its row in the level's rank table
    std::string rank_name;   // CP-1252, as the promotion says it
};

// One game of a pupil, in file order.
struct PupilGame {
    std::int16_t level = 0;
    std::int16_t score = 0;
};

// Everything under one name, names compared as the sign-in compares them.
struct PupilReport {
    std::string name;                   // as first stored (CP-1252)
    std::vector<std::string> spellings; // every stored spelling, the first one first
    int games = 0;
    RecordDate first_played;
    RecordDate last_played;
    int highest_level = 0; // of the game levels; 0 when there are only IQ tests
    std::array<std::optional<LevelFigures>, report_level_count> levels; // by report slot
    std::vector<LevelFigures> by_subject; // per level (report order) and subject played
    std::vector<PupilGame> history;       // every game in file order, for the chart

    const std::optional<LevelFigures>& at_level(int level) const;
};

// A record whose level or subject the game does not have: counted apart, never in a figure.
struct OutOfRangeRecord {
    std::string name;
    int level_number = 0;
    int subject_index = 0;
    int score = 0;
};

struct ClassReport {
    FileStatus status = FileStatus::Ok; // whether the history could be read at all
    std::vector<PupilReport> pupils;    // in order of first appearance
    std::size_t records = 0;            // the games in the figures
    std::size_t unread_count = 0;       // lines that hold no record
    std::vector<UnreadLine> unread_lines;
    std::size_t out_of_range_count = 0;
    std::vector<OutOfRangeRecord> out_of_range; // the first unread_lines_kept of them

    // Lines left out of the figures, whatever the reason.
    std::size_t left_out() const { return unread_count + out_of_range_count; }
};

// Builds the report over the records of a history in file order.
ClassReport build_class_report(const HistoryRecords& records);

// Reads the history file and builds its report.
ClassReport read_class_report(const std::string& history_file, const HistoryAccess& access = {});

// For the class chart: of the chosen pupils (indexes into report.pupils), how many reached
// each report level: a game level counts a pupil whose highest level is that one or above,
// the IQ test a pupil who took one.
std::array<int, report_level_count> pupils_reaching(const ClassReport& report,
                                                    const std::vector<std::size_t>& chosen);

// Every pupil, in the report's order.
std::vector<std::size_t> all_pupils(const ClassReport& report);

// "YYYY-MM-DD".
std::string iso_date(const RecordDate& date);

} // namespace tallaroo
