#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/expected.h"
#include "drawing/pixman/pixman_canvas.h"
#include "host/shared/built_in_font.h"
#include "picture/rgba_image.h"

namespace tarvolin {

// A canvas that paints into memory with pixman, the same canvas a window without a GPU shows:
// no window and no display needed. For tests, screenshots and benchmarks.
class OffscreenCanvas : public PixmanCanvas {
public:
    static expected<std::unique_ptr<OffscreenCanvas>, std::string> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture so far, four bytes per pixel (red, green, blue, alpha), rows from the top.
    RgbaImage read_pixels();
    expected<void, std::string> write_png(const std::string& path);

private:
    OffscreenCanvas(int width, int height);

    int width_;
    int height_;
    BuiltInFont font_;
    std::vector<std::uint32_t> pixels_;  // the painter's target, set once they exist
};

}  // namespace tarvolin
