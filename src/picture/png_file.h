#pragma once

#include <string>

#include "common/expected.h"
#include "picture/png_codec.h"
#include "picture/rgba_image.h"

namespace tarvolin {

// Encodes a picture as PNG and writes it to `path`, replacing any file there. Screenshots, the
// painted art and test pictures all leave the program this way. A failure's description begins
// with "error: " and names the path.
expected<void, std::string> write_png_file(const std::string& path, const RgbaImage& image,
                                           PngPacking packing = PngPacking::general);

}  // namespace tarvolin
