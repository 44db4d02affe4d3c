/*
 * Rounds by way of the floor, so negative values take the same path.
 */
#include "Rounding.h"

#include <cmath>

namespace tallaroo {

int round_half_even(double value) {
    const double low = std::floor(value);
    const double fraction = value - low;
    double result = low;
    if (fraction > 0.5) {
        result = low + 1;
    } else if (fraction == 0.5) {
        // 2.5 gives 2; -2.5 has floor -3, giving -2.
        result = std::fmod(low, 2.0) == 0 ? low : low + 1;
    }
    return static_cast<int>(result);
}

} // namespace tallaroo
