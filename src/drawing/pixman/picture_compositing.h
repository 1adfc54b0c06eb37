#pragma once

#include <cstdint>

#include "drawing/painter.h"
#include "drawing/pixman/picture_store.h"
#include "drawing/pixman/pixel_frame.h"

namespace tarvolin {

// Composites the draw's part of the picture onto the frame: at its own size, unturned and
// unflipped, pixel for pixel on the nearest whole pixels; otherwise through a smooth (bilinear)
// transform, a scaled picture ending sharply at its destination's edges and a turned one
// fading out over its rim. Only the inked box of the part is read.
void composite_picture(PixelFrame& frame, const Picture& picture, const PictureDraw& draw);

// The sky's slow change from one picture to the next comes as two draws: an opaque picture
// filling the window, then another of its size in the same place over it, part transparent. The
// pixman backend keeps that blend as a picture of its own while the opacity stays on the same
// step of 256, and paints it with one pass a frame instead of two: the same pixels at the
// picture's own size, the same to a step of rounding when scaled.
class KeptFade {
public:
    // Whether `over` drawn over `under` is such a pair.
    static bool fits(const Picture& under, const PictureDraw& under_draw, const Picture& over,
                     const PictureDraw& over_draw);
    // Paints the pair, making the blend first unless the same pair at the same opacity was kept.
    // False, painting nothing, when there is no memory for it.
    bool paint(PixelFrame& frame, const Picture& under, const PictureDraw& under_draw,
               const Picture& over, const PictureDraw& over_draw);
    // Forgets the blend when either of its pictures goes.
    void forget(std::uint32_t id);

private:
    std::uint32_t under_ = 0;
    std::uint32_t over_ = 0;
    std::uint8_t alpha_ = 0;
    Picture blend_;
};

}  // namespace tarvolin
