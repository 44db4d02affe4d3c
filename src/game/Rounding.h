#pragma once

namespace tallaroo {

// The game's conversion of a computed value to an integer: to the nearest, halves to even.
int round_half_even(double value);

} // namespace tallaroo
