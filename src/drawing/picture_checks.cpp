/*
 * Tests an image's sides and then its byte count, and separately scans its alpha bytes for one
 * below 255.
 */
#include "drawing/picture_checks.h"

#include <cstddef>
#include <cstdint>

namespace tarvolin {

std::optional<std::string> refuse_picture(const RgbaImage& image, int max_width, int max_height) {
    const auto max_w = static_cast<std::uint32_t>(max_width);
    const auto max_h = static_cast<std::uint32_t>(max_height);
    // Must come first: a 0x5 image with no bytes could pass both later tests.
    if (image.width == 0 || image.height == 0) {
        return std::string("error: empty image");
    }
    if (image.width > max_w || image.height > max_h) {
        return "error: image " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " exceeds the largest texture " + std::to_string(max_w) + "x" +
               std::to_string(max_h);
    }
    // Both sides are bounded above, so this product cannot overflow.
    if (image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        return std::string("error: image data does not match its size");
    }
    return std::nullopt;
}

bool every_pixel_solid(const RgbaImage& image) {
    // Alpha is the last of a pixel's four bytes, at 3, 7, 11 and so on; without pixels the answer
    // is true.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace tarvolin
