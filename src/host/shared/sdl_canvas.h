#pragma once

#include "drawing/canvas.h"
#include "host/shared/sdl_painter.h"

namespace tarvolin {

namespace detail {
// The painter, a base of its own so it exists before the Canvas that paints with it.
struct SdlPainterHolder {
    explicit SdlPainterHolder(SDL_Renderer* renderer) : painter(renderer) {}
    SdlPainter painter;
};
}  // namespace detail

// The Canvas on one SDL renderer, for a GPU behind GL (or WebGL). The renderer and the font are
// borrowed and must outlive this object.
class SdlCanvas : private detail::SdlPainterHolder, public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, GlyphAtlasSource& font)
        : detail::SdlPainterHolder(renderer), Canvas(painter, font) {}
    // Destroys every texture and glyph atlas now. An owner that destroys the renderer calls this
    // first; handles still held afterwards release nothing.
    void release_all_textures() {
        Canvas::release_all_textures();
        painter.release_glyph_textures();
    }
};

}  // namespace tarvolin
