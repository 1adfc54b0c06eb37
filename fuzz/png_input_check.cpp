/*
 * Turns a broken promise of the decoder into a trap, which the fuzzer and the replay see as a
 * crash. An input that is refused with a proper message returns normally.
 */
#include "png_input_check.h"

#include <cstddef>

#include "art/load_image.h"
#include "art/opacity_mask.h"
#include "picture/png_codec.h"

namespace tarvolin {

void check_png_input(std::span<const std::uint8_t> bytes) {
    const auto image = decode_png(bytes, kPictureLimits);
    if (!image) {
        if (image.error().rfind("error: ", 0) != 0) {
            __builtin_trap();
        }
        return;
    }
    const std::size_t pixels = std::size_t{image->width} * image->height;
    // Checked before the mask is built, so opacity_mask only gets pictures with four bytes to a
    // pixel.
    if (image->width > kPictureLimits.max_width || image->height > kPictureLimits.max_height ||
        pixels > kPictureLimits.max_pixels || image->pixels.size() != pixels * 4) {
        __builtin_trap();
    }
    if (opacity_mask(*image).size() != pixels) {
        __builtin_trap();
    }
}

}  // namespace tarvolin
