#pragma once

#include <cstdint>

namespace tallaroo {

class Clock;

// The one uniform generator of the game. Every round set-up, IQ question and praise
// sound reseeds it from the time of day, then draws from it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(double seed) = 0;
    // Uniform on [0, 1).
    virtual double next_uniform() = 0;
};

void reseed_from_time_of_day(RandomSource& random, const Clock& clock);

// An integer in [low, low + count) from one draw: low + floor(count * r); low, without a
// draw, when the range is empty.
int draw_index(RandomSource& random, int low, int count);

// A small, fast, deterministic generator (xoshiro256**).
class StdRandomSource : public RandomSource {
public:
    explicit StdRandomSource(std::uint64_t seed = 0);
    void reseed(double seed) override;
    void reseed_bits(std::uint64_t seed);
    double next_uniform() override;

private:
    std::uint64_t s_[4] = {};
};

} // namespace tallaroo
