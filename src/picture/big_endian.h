/*
 * Converts by shifts, so the host's byte order does not matter; callers provide four accessible
 * bytes.
 */
#pragma once

#include <cstdint>

namespace tarvolin {

// PNG's numbers: four bytes, most significant first.
inline std::uint32_t read_u32(const std::uint8_t* at) {
    // Widened first: a byte promotes to signed int, which 0x80 << 24 would overflow.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

inline void write_u32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace tarvolin
