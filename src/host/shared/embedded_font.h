#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Defined by the C source that the build generates from the font file (tarvolin_embed_file).
extern "C" {
extern const unsigned char tarvolin_font_data[];
extern const unsigned long tarvolin_font_size;
}

namespace tarvolin {

// The built-in font, compiled into the program so no font file is needed at run time.
inline std::span<const std::uint8_t> embedded_font() {
    return {tarvolin_font_data, static_cast<std::size_t>(tarvolin_font_size)};
}

}  // namespace tarvolin
