#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" {
extern const std::uint8_t tarvolin_font_data[];
extern const std::uint64_t tarvolin_font_size;
}

namespace tarvolin {

// PT Sans Narrow, built into the program so no font file is needed at run time.
inline std::span<const std::uint8_t> embedded_font() {
    return {tarvolin_font_data, static_cast<std::size_t>(tarvolin_font_size)};
}

}  // namespace tarvolin
