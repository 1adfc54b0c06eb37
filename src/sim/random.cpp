/*
 * Draws the game's pseudo-random numbers and turns clock time into a seed. The range helpers go
 * through next_unit, which takes one next_u32 output, so each draw moves the generator on by one
 * step and the order of calls decides what a seed replays.
 */
#include "sim/random.h"

#include <cmath>
#include <limits>

namespace tarvolin {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr double kTwoTo32 = 4294967296.0;
}  // namespace

std::uint32_t next_u32(Rng& rng) {
    const std::uint64_t old = rng.state;
    rng.state = old * kMultiplier + rng.increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // With rotation 0 the mask turns a left shift by 32, undefined for a 32-bit value, into a
    // shift by 0, and the result is xorshifted itself.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

Rng make_rng(std::uint64_t seed) {
    Rng rng;
    rng.state = 0;
    next_u32(rng);
    rng.state += seed;
    next_u32(rng);
    return rng;
}

double next_unit(Rng& rng) {
    return static_cast<double>(next_u32(rng)) / kTwoTo32;
}

float random_range(Rng& rng, float a, float b) {
    const double u = next_unit(rng);
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * u);
}

std::int64_t random_int(Rng& rng, std::int64_t a, std::int64_t b) {
    const double u = next_unit(rng);
    // floor rounds downwards, so a = -3, b = 0 and u = 0.5 give -2, not -1.
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(a) + static_cast<double>(b - a) * u));
}

std::uint32_t random_index(Rng& rng, std::uint32_t n) {
    return static_cast<std::uint32_t>(static_cast<double>(n) * next_unit(rng));
}

std::uint64_t seed_from_clock(double seconds) {
    if (!(seconds > 0)) {
        return 0;  // negative, zero or not a number
    }
    // 2^64 is exactly representable; anything at or beyond it saturates.
    if (seconds >= 18446744073709551616.0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(seconds);
}

}  // namespace tarvolin
