#include <optional>

#include "drawing/pixman/pixman_canvas.h"
#include "host/shared/built_in_font.h"
#include "host/desktop/choose_window_drawing.h"

namespace tarvolin {

namespace {

// The layouts of 32-bit window surfaces pixman paints into; others (16-bit displays) are left to
// SDL's software renderer.
std::optional<PixelLayout> pixel_layout(const SDL_Surface& surface) {
    switch (surface.format->format) {
        case SDL_PIXELFORMAT_RGB888:
            return PixelLayout::Xrgb;
        case SDL_PIXELFORMAT_ARGB8888:
            return PixelLayout::Argb;
        case SDL_PIXELFORMAT_BGR888:
            return PixelLayout::Xbgr;
        case SDL_PIXELFORMAT_ABGR8888:
            return PixelLayout::Abgr;
        default:
            return std::nullopt;
    }
}

std::optional<PixelTarget> window_target(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_MUSTLOCK(surface)) {
        return std::nullopt;
    }
    const std::optional<PixelLayout> layout = pixel_layout(*surface);
    if (!layout) {
        return std::nullopt;
    }
    return PixelTarget{surface->pixels, surface->w, surface->h, surface->pitch, *layout};
}

class SurfaceDrawing : public WindowDrawing {
public:
    explicit SurfaceDrawing(SDL_Window* window) : window_(window), canvas_(font_) {}

    bool start() {
        const std::optional<PixelTarget> target = window_target(window_);
        return target && canvas_.set_target(*target);
    }

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    void prepare_frame() override {
        // A resized window gets a new surface; a vanished one draws nothing this frame.
        const std::optional<PixelTarget> target = window_target(window_);
        if (!target || !canvas_.set_target(*target)) {
            canvas_.set_target({});
        }
    }
    void show_frame() override {
        canvas_.finish_frame();
        SDL_UpdateWindowSurface(window_);
    }
    void release_all_textures() override { canvas_.release_all_textures(); }
    // Shown at once: the frame loop paces it to the display's refresh.
    bool shown_at_vsync() const override { return false; }

private:
    SDL_Window* window_;
    BuiltInFont font_;  // before the canvas, which borrows it
    PixmanCanvas canvas_;
};

}  // namespace

std::unique_ptr<WindowDrawing> surface_drawing(SDL_Window* window) {
    auto drawing = std::make_unique<SurfaceDrawing>(window);
    if (!drawing->start()) {
        return nullptr;
    }
    return drawing;
}

}  // namespace tarvolin
