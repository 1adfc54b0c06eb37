/*
 * Scrambles the bits of a whole number and keeps a remainder below 10000 as the fraction.
 */
#include "render/unit_hash.h"

namespace tarvolin {

float unit_hash(std::int64_t n) {
    // Unsigned arithmetic wraps on overflow, so negative numbers work too.
    const std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
    std::uint64_t z = (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
    z ^= z >> 29;
    return static_cast<float>(z % 10000u) / 10000.0f;
}

}  // namespace tarvolin
