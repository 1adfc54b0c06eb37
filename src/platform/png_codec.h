#pragma once

#include <cstdint>
#include <span>
#include <string>
#include "common/expected.h"

#include "platform/rgba_image.h"

namespace tarvolin {

// Limits that keep a hostile or broken file from taking unbounded memory or time.
struct PngLimits {
    std::uint32_t max_width = 8192;
    std::uint32_t max_height = 8192;
    std::size_t max_chunk_bytes = 16u * 1024 * 1024;
};

// PNG bytes to 8-bit RGBA, whatever the file's colour type and depth. A failure's description
// begins with "error: ".
expected<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes,
                                            const PngLimits& limits = {});

// RGBA to PNG bytes, for screenshots and test pictures.
expected<std::vector<std::uint8_t>, std::string> encode_png(const RgbaImage& image);

}  // namespace tarvolin
