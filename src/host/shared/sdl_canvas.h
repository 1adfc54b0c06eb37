#pragma once

#include "drawing/canvas.h"
#include "host/shared/sdl_painter.h"

namespace tarvolin {

// The Canvas on one SDL renderer, for a GPU behind GL (or WebGL). The renderer and the font are
// borrowed and must outlive this object.
class SdlCanvas : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, GlyphAtlasSource& font)
        : SdlCanvas(new SdlPainter(renderer), font) {}
    // Destroys every texture and glyph atlas now. An owner that destroys the renderer calls this
    // first; handles still held afterwards release nothing.
    void release_all_textures() {
        Canvas::release_all_textures();
        painter_.release_glyph_textures();
    }

private:
    // The Canvas takes the painter over at once; this keeps sight of it for its glyph textures.
    SdlCanvas(SdlPainter* painter, GlyphAtlasSource& font)
        : Canvas(std::unique_ptr<Painter>(painter), font), painter_(*painter) {}

    SdlPainter& painter_;
};

}  // namespace tarvolin
