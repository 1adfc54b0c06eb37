#include "host/shared/built_in_font.h"
#include "host/shared/picture_fit.h"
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
    void prepare_frame() override {
        // Drawn at the renderer's own pixels, which a dense display or fullscreen makes more
        // than the game's: the picture as large as fits, centred between black bars.
        SDL_Renderer* renderer = renderer_.get();
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
            return;
        }
        const PictureFit fit = fit_picture(width, height);
        SDL_RenderSetViewport(renderer, nullptr);
        if (fit.width != width || fit.height != height) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        // Everything drawn from here on is relative to the picture's box and cut to it.
        const SDL_Rect picture{fit.x, fit.y, fit.width, fit.height};
        SDL_RenderSetViewport(renderer, &picture);
        canvas_.set_device_scale(fit.scale);
    }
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
