#pragma once

#include "drawing/canvas.h"
#include "drawing/pixman/pixman_painter.h"

namespace tarvolin {

// The Canvas painting with pixman on the CPU into a block of memory: a window's surface, a page's
// frame, or a picture in memory.
class PixmanCanvas : public Canvas {
public:
    // `font` is borrowed and must outlive the canvas. Paints nothing until it has a target.
    explicit PixmanCanvas(GlyphAtlasSource& font) : PixmanCanvas(new PixmanPainter, font) {}

    // Where the drawing goes from now on; the same memory again costs nothing. False (and no
    // target) for memory pixman cannot paint into.
    bool set_target(const PixelTarget& target) { return painter_.set_target(target); }
    // Paints what is still waiting; the frame is complete once this returns. Call it before
    // showing or reading the pixels.
    void finish_frame() { painter_.finish_frame(); }

private:
    // The Canvas takes the painter over at once; this keeps sight of it for what only pixman does.
    PixmanCanvas(PixmanPainter* painter, GlyphAtlasSource& font)
        : Canvas(std::unique_ptr<Painter>(painter), font), painter_(*painter) {}

    PixmanPainter& painter_;
};

}  // namespace tarvolin
