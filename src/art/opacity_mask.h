#pragma once

#include <cstdint>
#include <vector>

#include "picture/rgba_image.h"

namespace tarvolin {

// Alpha above this is solid for the crash test; exactly half-transparent edges are not.
inline constexpr std::uint8_t kSolidAlphaAbove = 128;

// One entry per whole pixel, in pixel order: 1 where the alpha is above the threshold, else 0.
// Bytes after the last whole pixel are ignored.
std::vector<std::uint8_t> opacity_mask(const RgbaImage& image);

}  // namespace tarvolin
