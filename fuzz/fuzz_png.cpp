// Feeds arbitrary bytes to the picture decoder with the limits the game loads its art with, and
// builds the opacity mask of whatever decodes. Any crash, leak, overflow or runaway allocation
// is a finding; so is a result that breaks the decoder's promises.
#include <cstddef>
#include <cstdint>
#include <span>

#include "art/load_image.h"
#include "art/opacity_mask.h"
#include "platform/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = tarvolin::decode_png(std::span(data, size), tarvolin::kPictureLimits);
    if (!image) {
        if (image.error().rfind("error: ", 0) != 0) {
            __builtin_trap();
        }
        return 0;
    }
    const std::size_t pixels = std::size_t{image->width} * image->height;
    if (image->width > tarvolin::kPictureLimits.max_width ||
        image->height > tarvolin::kPictureLimits.max_height || image->pixels.size() != pixels * 4) {
        __builtin_trap();
    }
    if (tarvolin::opacity_mask(*image).size() != pixels) {
        __builtin_trap();
    }
    return 0;
}
