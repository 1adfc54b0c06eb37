#pragma once

#include <cstdint>

namespace tarvolin {

// PCG32 (O'Neill's XSH-RR generator on a 64-bit LCG): small, fast and the same sequence on every
// platform, so a seed replays a whole course. It is plain arithmetic, so the simulation owns it.
struct Rng {
    std::uint64_t state = 0;
    std::uint64_t increment = 1442695040888963407ull;  // must be odd
};

// Restarts the sequence from a 64-bit seed (the reference pcg32_srandom with stream 0).
Rng make_rng(std::uint64_t seed);
std::uint32_t next_u32(Rng& rng);

// u = next output / 2^32, in [0, 1), as a double.
double next_unit(Rng& rng);
// a + (b - a) * u, computed in double and rounded to float.
float random_range(Rng& rng, float a, float b);
// The whole part of a + (b - a) * u.
std::int64_t random_int(Rng& rng, std::int64_t a, std::int64_t b);
// The whole part of n * u: an index in [0, n).
std::uint32_t random_index(Rng& rng, std::uint32_t n);

// The wall clock's seconds turned into a seed: fraction dropped, negatives give 0, and values
// beyond the 64-bit range give the largest seed.
std::uint64_t seed_from_clock(double seconds_since_epoch);

}  // namespace tarvolin
