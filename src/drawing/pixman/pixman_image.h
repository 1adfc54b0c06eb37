/*
 * Gives pixman images an owning pointer and converts eight-bit colours to the form pixman takes.
 */
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>

#include "drawing/colour_bytes.h"

namespace tarvolin {

struct PixmanImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using ImagePtr = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// pixman's colours are sixteen bits a channel and premultiplied by their alpha.
inline pixman_color_t premultiplied(ColourBytes c) {
    // Alpha is widened first because 255 * 255 * 65535 exceeds a signed 32-bit int. Adding half
    // the divisor rounds to nearest: v 255 at alpha 128 gives 32896, equal to the alpha channel's
    // 128 * 257.
    const auto scaled = [a = std::uint64_t{c.a}](std::uint8_t v) {
        return static_cast<std::uint16_t>((v * a * 65535 + 255 * 255 / 2) / (255 * 255));
    };
    return {scaled(c.r), scaled(c.g), scaled(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

inline ImagePtr solid_image(ColourBytes c) {
    const pixman_color_t colour = premultiplied(c);
    return ImagePtr(pixman_image_create_solid_fill(&colour));
}

inline bool white(ColourBytes c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

}  // namespace tarvolin
