#pragma once

namespace tallaroo {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Time as the game reads it. Tests drive a fake; the program uses QtClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions (used to reseed the random source).
    virtual double seconds_since_midnight() const = 0;
    virtual Date today() const = 0;
    // Seconds on a clock that never jumps; elapsed times are measured on it so a round
    // that runs over midnight is not disturbed.
    virtual double monotonic_seconds() const = 0;
};

} // namespace tallaroo
