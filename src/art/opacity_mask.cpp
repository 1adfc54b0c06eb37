/*
 * Boils a picture down to one solid-or-clear byte per pixel, so later checks need neither its
 * colours nor the threshold.
 */
#include "art/opacity_mask.h"

namespace tarvolin {

std::vector<std::uint8_t> opacity_mask(const RgbaImage& image) {
    constexpr std::size_t kBytesPerPixel = 4;
    constexpr std::size_t kAlphaOffset = 3;
    // The division drops a partial pixel: 10 bytes give 2 entries, and the last alpha read is byte
    // 7.
    const std::size_t pixel_count = image.pixels.size() / kBytesPerPixel;
    std::vector<std::uint8_t> mask(pixel_count);
    for (std::size_t i = 0; i < pixel_count; ++i) {
        mask[i] = image.pixels[i * kBytesPerPixel + kAlphaOffset] > kSolidAlphaAbove ? 1 : 0;
    }
    return mask;
}

}  // namespace tarvolin
