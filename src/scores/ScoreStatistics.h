#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

// What the score summary shows about one player at one level and subject, computed once
// from the history in file order.
struct ScoreStatistics {
    std::vector<int> matching_scores; // file order, oldest first
    int highest_score = -100;         // the best of matching_scores; -100 when there is none
    int recent_average = 0;           // the last N games, N = min(matching_count, 10)
    int previous_average = 0;         // the 10 games before the last; 0 until there are 11
    int recent_count = 0;             // N
    std::vector<int> best_scores;     // the N highest of all matching scores, highest first

    int matching_count() const { return static_cast<int>(matching_scores.size()); }
};

// sum / count rounded to the nearest integer, halves to even; count must be positive.
int average_half_even(long long sum, long long count);

// Fills the highest score, the averages and the best scores from matching_scores.
void complete_statistics(ScoreStatistics& stats);

// Over any records in file order that carry name, level, subject and score.
template <typename Records>
ScoreStatistics compute_statistics(const Records& records, std::string_view player_name,
                                   int level_number, int subject_index) {
    ScoreStatistics stats;
    for (const auto& record : records) {
        if (std::string_view(record.name) == player_name && record.level_number == level_number &&
            record.subject_index == subject_index) {
            stats.matching_scores.push_back(record.score);
        }
    }
    complete_statistics(stats);
    return stats;
}

} // namespace tallaroo
