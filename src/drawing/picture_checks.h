#pragma once

#include <optional>
#include <string>

#include "picture/rgba_image.h"

namespace tarvolin {

// Why a picture cannot become a texture no larger than `max_width` by `max_height` (empty, too
// large, or its pixels not matching its size), or nothing when it can.
std::optional<std::string> refuse_picture(const RgbaImage& image, int max_width, int max_height);

// Whether every pixel of the picture is fully opaque, so drawing it needs no blending.
bool every_pixel_solid(const RgbaImage& image);

}  // namespace tarvolin
