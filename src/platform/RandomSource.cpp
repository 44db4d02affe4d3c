/*
 * Seeds the generator, steps it and turns draws into integers. splitmix spreads a seed over the
 * four state words that next_uniform advances, so the same seed repeats the same draws.
 */
#include "RandomSource.h"

#include "Clock.h"

#include <bit>
#include <cmath>

namespace tallaroo {

void reseed_from_time_of_day(RandomSource& random, const Clock& clock) {
    random.reseed(clock.seconds_since_midnight());
}

// With low 1 and count 6, a draw of 0.5 gives floor(3.0) = 3 and so returns 4.
int draw_index(RandomSource& random, int low, int count) {
    if (count <= 0) {
        return low;
    }
    const int k = static_cast<int>(std::floor(count * random.next_uniform()));
    // Guards against a source that returns exactly 1.0.
    return low + (k >= count ? count - 1 : k);
}

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

StdRandomSource::StdRandomSource(std::uint64_t seed) {
    reseed_bits(seed);
}

void StdRandomSource::reseed(double seed) {
    // The double's bit pattern is the seed, so fractions of a second count too.
    reseed_bits(std::bit_cast<std::uint64_t>(seed));
}

void StdRandomSource::reseed_bits(std::uint64_t seed) {
    for (auto& word : s_) {
        word = splitmix(seed);
    }
}

double StdRandomSource::next_uniform() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below, as s_[2] needs the old value.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // The top 53 bits fit a double exactly; the largest result is 1 - 2^-53.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

} // namespace tallaroo
