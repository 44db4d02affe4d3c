/*
 * Derives the summary figures from one player's matching scores: the highest, two averages and a
 * best-first list. complete_statistics expects matching_scores in file order and fills the other
 * fields from it; both averages share one integer rounding with ties to even.
 */
#include "ScoreStatistics.h"

#include <algorithm>
#include <functional>

namespace tallaroo {

int average_half_even(long long sum, long long count) {
    // Floor division, then the remainder decides; exact for every sum, unlike a double.
    long long quotient = sum / count;
    long long remainder = sum % count;
    // Division truncates toward zero, so a negative sum needs shifting to floor form: -7 / 2 gives
    // -3 rest -1, which becomes -4 rest 1, and the tie keeps the even -4.
    if (remainder < 0) {
        remainder += count;
        --quotient;
    }
    const long long twice = 2 * remainder;
    if (twice > count || (twice == count && quotient % 2 != 0)) {
        ++quotient;
    }
    return static_cast<int>(quotient);
}

namespace {
int average_of(const std::vector<int>& scores, std::size_t first, std::size_t count) {
    long long sum = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        sum += scores[i];
    }
    return average_half_even(sum, static_cast<long long>(count));
}
} // namespace

void complete_statistics(ScoreStatistics& stats) {
    const std::size_t count = stats.matching_scores.size();
    const std::size_t recent = std::min<std::size_t>(count, 10);
    stats.recent_count = static_cast<int>(recent);
    // A game can score below -100, so -100 only stands in for a missing score.
    stats.highest_score =
        count > 0 ? *std::max_element(stats.matching_scores.begin(), stats.matching_scores.end())
                  : -100;
    // Without scores there is nothing to divide by, so the average keeps its 0.
    if (recent > 0) {
        stats.recent_average = average_of(stats.matching_scores, count - recent, recent);
    }
    if (count > 10) {
        // With 12 scores this window covers indexes 1 to 10, while recent_average covers 2 to 11.
        stats.previous_average = average_of(stats.matching_scores, count - 11, 10);
    }
    stats.best_scores.resize(recent);
    // Sorting into the copy leaves matching_scores in file order.
    std::partial_sort_copy(stats.matching_scores.begin(), stats.matching_scores.end(),
                           stats.best_scores.begin(), stats.best_scores.end(), std::greater<int>());
}

} // namespace tallaroo
