#include "host/shared/built_in_font.h"
#include "host/shared/sdl_canvas.h"
#include "host/shared/sdl_deleters.h"
#include "host/shared/window_drawing.h"

namespace tarvolin {

namespace {

class RendererDrawing : public WindowDrawing {
public:
    explicit RendererDrawing(SDL_Renderer* renderer)
        : renderer_(renderer), canvas_(renderer, font_) {}
    ~RendererDrawing() override {
        // The textures belong to the renderer and go before it.
        canvas_.release_all_textures();
    }

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    void prepare_frame() override {}
    void show_frame() override { SDL_RenderPresent(renderer_.get()); }
    void release_all_textures() override { canvas_.release_all_textures(); }

private:
    // Declared before the canvas so they go after it.
    RendererPtr renderer_;
    BuiltInFont font_;
    SdlCanvas canvas_;
};

}  // namespace

std::unique_ptr<WindowDrawing> renderer_drawing(SDL_Renderer* renderer) {
    return std::make_unique<RendererDrawing>(renderer);
}

}  // namespace tarvolin
