#pragma once

#include <cstdint>
#include <vector>

namespace tarvolin {

// A decoded picture: four bytes per pixel (red, green, blue, alpha), rows from the top.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace tarvolin
