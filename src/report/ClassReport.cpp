/*
 * Turns the history records into a report with figures for each pupil, level and subject. A first
 * pass over the records finds each one's pupil and gathers scores in a builds vector that runs
 * parallel to report.pupils; a second pass turns each group that has games into figures. Records
 * with an unknown level or subject are counted apart and enter no figures. The functions at the
 * end work on indexes into the finished report's pupils.
 */
#include "ClassReport.h"

#include "scores/RankTable.h"
#include "scores/ScoreStatistics.h"
#include "scores/SignIn.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace tallaroo {

// Levels 1 to 7 take slots 0 to 6 and level -1 the last slot; others, such as 0 or 8, have none.
std::optional<int> report_level_slot(int level) {
    if (level >= 1 && level <= 7) {
        return level - 1;
    }
    if (level == -1) {
        return report_level_count - 1;
    }
    return std::nullopt;
}

// Returns a reference, so a level without a slot needs a static empty value to refer to. Callers
// see it just like a level not played.
const std::optional<LevelFigures>& PupilReport::at_level(int level) const {
    static const std::optional<LevelFigures> none;
    const auto slot = report_level_slot(level);
    return slot ? levels[static_cast<std::size_t>(*slot)] : none;
}

// Zero-padded, so year 1987, month 3, day 7 gives "1987-03-07", and four-digit years sort as text
// in date order.
std::string iso_date(const RecordDate& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

namespace {

// The scores of one group of games in file order, with their first and last day.
struct Games {
    // While this is empty, first and last hold no real dates.
    std::vector<int> scores;
    RecordDate first;
    RecordDate last;

    void add(int score, const RecordDate& date) {
        // Compares dates rather than trusting the file's order. The empty test must come before
        // the push_back below, as it marks the first score.
        if (scores.empty() || date < first) {
            first = date;
        }
        if (scores.empty() || last < date) {
            last = date;
        }
        scores.push_back(score);
    }
};

// The score summary's own statistics and ranks over one group of games.
LevelFigures figures_of(int level, int subject, Games& games) {
    ScoreStatistics stats;
    // Takes the scores out of the group, so each group can be turned into figures once only; its
    // dates stay.
    stats.matching_scores = std::move(games.scores);
    complete_statistics(stats);
    LevelFigures figures;
    figures.level = level;
    // -1 stands for all subjects of the level together.
    figures.subject = subject;
    figures.games = stats.matching_count();
    figures.first_played = games.first;
    figures.last_played = games.last;
    figures.best = stats.highest_score;
    figures.average_last_10 = stats.recent_average;
    const RankTableKind table = rank_table_for_level(level);
    // The rank follows the recent average, not the best score.
    figures.rank = rank_index(table, stats.recent_average);
    figures.rank_name = rank_name(table, figures.rank);
    return figures;
}

// The scores of one pupil while the records are read. Each counted score goes in twice: under its
// level, and under its level and subject.
struct PupilBuild {
    std::array<Games, report_level_count> levels;
    std::array<std::array<Games, report_subject_count>, report_level_count> subjects;
};

} // namespace

ClassReport build_class_report(const HistoryRecords& records) {
    ClassReport report;
    report.status = records.status();
    report.unread_count = records.unread_count();
    report.unread_lines = records.unread_lines();
    // The reader has set apart the records whose level or subject the game lacks.
    report.out_of_range_count = records.set_apart_count();
    for (const HistoryRecord& r : records.set_apart()) {
        report.out_of_range.push_back(
            {std::string(r.name), r.level_number, r.subject_index, r.score});
    }

    // Names are stored once by the reader, so a name's text pointer stands for it; each
    // distinct spelling is folded once.
    std::unordered_map<const char*, std::size_t> pupil_of_spelling;
    // Spellings that name_key folds to the same key share one pupil.
    std::map<std::u32string, std::size_t> pupil_of_key;
    std::vector<PupilBuild> builds;
    // Remembers the previous record's pupil, so a run of records under one name needs no look-up.
    const char* last_spelling = nullptr;
    std::size_t last_pupil = 0;

    for (const HistoryRecord& record : records) {
        std::size_t pupil = last_pupil;
        // The empty test sends the first record through the look-up even if its name's pointer is
        // null, like last_spelling at the start.
        if (record.name.data() != last_spelling || report.pupils.empty()) {
            const auto known = pupil_of_spelling.find(record.name.data());
            if (known != pupil_of_spelling.end()) {
                pupil = known->second;
            } else {
                // The size is the index a new pupil is about to get: with 3 pupils stored, a new
                // key maps to 3. A known key keeps its old index, and added is false.
                const auto [at, added] =
                    pupil_of_key.emplace(name_key(record.name), report.pupils.size());
                if (added) {
                    report.pupils.emplace_back();
                    // The first spelling met becomes the pupil's name.
                    report.pupils.back().name = std::string(record.name);
                    // Must grow together with report.pupils, since both are read with the same
                    // index.
                    builds.emplace_back();
                }
                pupil = at->second;
                report.pupils[pupil].spellings.emplace_back(record.name);
                pupil_of_spelling.emplace(record.name.data(), pupil);
            }
            last_spelling = record.name.data();
            last_pupil = pupil;
        }
        const auto slot = report_level_slot(record.level_number);
        if (!slot || record.subject_index < 0 || record.subject_index >= report_subject_count) {
            ++report.out_of_range_count;
            // Only the list is capped, and the records copied from the reader fill it too; the
            // count above goes on.
            if (report.out_of_range.size() < unread_lines_kept) {
                report.out_of_range.push_back({std::string(record.name), record.level_number,
                                               record.subject_index, record.score});
            }
            continue;
        }
        PupilReport& p = report.pupils[pupil];
        PupilBuild& b = builds[pupil];
        // games is still 0 at a pupil's first counted record, so it may be raised only after both
        // date tests.
        if (p.games == 0 || record.date < p.first_played) {
            p.first_played = record.date;
        }
        if (p.games == 0 || p.last_played < record.date) {
            p.last_played = record.date;
        }
        ++p.games;
        // Level -1 lies outside the ladder of 1 to 7 and does not raise the highest level.
        if (record.level_number >= 1) {
            p.highest_level = std::max<int>(p.highest_level, record.level_number);
        }
        p.history.push_back({record.level_number, record.score});
        b.levels[static_cast<std::size_t>(*slot)].add(record.score, record.date);
        b.subjects[static_cast<std::size_t>(*slot)][static_cast<std::size_t>(record.subject_index)]
            .add(record.score, record.date);
        ++report.records;
    }

    // Has to run before pupils are erased below, as that shifts their indexes away from those of
    // builds. Groups without games get no figures, and by_subject comes out ordered by level slot,
    // then subject.
    for (std::size_t i = 0; i < report.pupils.size(); ++i) {
        PupilReport& p = report.pupils[i];
        PupilBuild& b = builds[i];
        for (std::size_t slot = 0; slot < report_level_count; ++slot) {
            const int level = report_levels[slot];
            if (!b.levels[slot].scores.empty()) {
                p.levels[slot] = figures_of(level, -1, b.levels[slot]);
            }
            for (std::size_t subject = 0; subject < report_subject_count; ++subject) {
                if (!b.subjects[slot][subject].scores.empty()) {
                    p.by_subject.push_back(
                        figures_of(level, static_cast<int>(subject), b.subjects[slot][subject]));
                }
            }
        }
    }
    // A name whose every record was out of range has no games: it is no pupil of the report.
    std::erase_if(report.pupils, [](const PupilReport& p) { return p.games == 0; });
    return report;
}

ClassReport read_class_report(const std::string& history_file, const HistoryAccess& access) {
    return build_class_report(read_records(history_file, access));
}

// Counts how many chosen pupils got at least as far as each level. A highest level of 3 adds one
// to slots 0, 1 and 2, even if levels 1 and 2 were never played. The last slot counts those with
// games at level -1. Each index must be valid in report.pupils, and one given twice counts twice.
std::array<int, report_level_count> pupils_reaching(const ClassReport& report,
                                                    const std::vector<std::size_t>& chosen) {
    std::array<int, report_level_count> counts{};
    for (const std::size_t i : chosen) {
        const PupilReport& p = report.pupils[i];
        for (int level = 1; level <= p.highest_level; ++level) {
            ++counts[static_cast<std::size_t>(level - 1)];
        }
        if (p.at_level(-1)) {
            ++counts[report_level_count - 1];
        }
    }
    return counts;
}

// The choice of everyone, in report order, in the form pupils_reaching takes.
std::vector<std::size_t> all_pupils(const ClassReport& report) {
    std::vector<std::size_t> every(report.pupils.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        every[i] = i;
    }
    return every;
}

} // namespace tallaroo
