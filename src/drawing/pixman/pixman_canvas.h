#pragma once

#include "drawing/canvas.h"
#include "drawing/pixman/pixman_painter.h"

namespace tarvolin {

namespace detail {
// The painter, a base of its own so it exists before the Canvas that paints with it.
struct PixmanPainterHolder {
    PixmanPainter painter;
};
}  // namespace detail

// The Canvas painting with pixman on the CPU into a block of memory: a window's surface, a page's
// frame, or a picture in memory.
class PixmanCanvas : private detail::PixmanPainterHolder, public Canvas {
public:
    // `font` is borrowed and must outlive the canvas. Paints nothing until it has a target.
    explicit PixmanCanvas(GlyphAtlasSource& font) : Canvas(painter, font) {}

    // Where the drawing goes from now on; the same memory again costs nothing. False (and no
    // target) for memory pixman cannot paint into.
    bool set_target(const PixelTarget& target) { return painter.set_target(target); }
    // Paints what is still waiting; the frame is complete once this returns. Call it before
    // showing or reading the pixels.
    void finish_frame() { painter.finish_frame(); }
};

}  // namespace tarvolin
