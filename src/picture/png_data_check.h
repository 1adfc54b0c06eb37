#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/expected.h"

namespace tarvolin {

// What a PNG header says about the layout of the image data.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bit_depth = 0;
    std::uint8_t color_type = 0;
    bool interlaced = false;
};

// The number of bytes the image data inflates to: every scanline of every interlace pass with
// its filter byte.
std::uint64_t inflated_image_data_bytes(const PngLayout& layout);

// Walks every chunk from the signature to the end marker, checking each chunk's checksum, and
// inflates the image data without keeping it, to prove it holds exactly `image_data_bytes`.
// Passing proves the file is whole before anything the size of the picture is allocated; a
// failure's description begins with "error: ".
expected<void, std::string> check_png_data(std::span<const std::uint8_t> bytes,
                                           std::uint64_t image_data_bytes);

}  // namespace tarvolin
