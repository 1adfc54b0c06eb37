#pragma once

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/colour_bytes.h"
#include "drawing/pixman/pixman_image.h"

namespace tarvolin {

// How the 32-bit pixels of a target are laid out, named from the most significant byte of the
// native word down: Xrgb is what most window systems show, Argb keeps an alpha too.
enum class PixelLayout { Xrgb, Argb, Xbgr, Abgr };

// Memory the canvas paints into, borrowed: `stride` bytes from one row to the next.
struct PixelTarget {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelLayout layout = PixelLayout::Xrgb;
};

// Whole pixels [x0, x1) by [y0, y1) of the frame.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelBox&) const = default;
};

inline PixelBox clipped(PixelBox box, int width, int height) {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
            std::min(box.y1, height)};
}

// Coordinates go to pixman as 16.16 fixed point. Far-off or broken ones are pinned well outside
// any window first, so they cannot wrap around into it.
inline constexpr float kFar = 16000.0f;

inline float pinned(float v) {
    return std::isnan(v) ? -kFar : std::clamp(v, -kFar, kFar);
}

// The frame the pixman backend paints into: the target's memory as a pixman image, and a clear
// that waits until something is painted that does not cover its rows. A frame that starts with
// opaque bands or a picture across the whole width from the top (the sky) never pays for it.
class PixelFrame {
public:
    // Where the drawing goes from now on; the same memory again costs nothing. False (and no
    // target) for memory pixman cannot paint into.
    bool set_target(const PixelTarget& target);
    // Null while there is no target.
    pixman_image_t* image() const { return image_.get(); }
    const PixelTarget& where() const { return where_; }

    void clear(ColourBytes colour);
    // Called before anything is painted, with the box when it is painted opaque: a box across the
    // whole width that continues the rows covered since a clear adds to them; anything else first
    // paints the waiting clear where nothing covers it yet.
    void before_painting(const PixelBox* opaque_box);
    // Paints a clear still waiting where its rows are not covered.
    void paint_waiting_clear();

private:
    PixelTarget where_;
    ImagePtr image_;
    std::optional<pixman_color_t> waiting_clear_;
    int rows_covered_ = 0;  // from the top, painted opaque across the whole width since the clear
};

}  // namespace tarvolin
