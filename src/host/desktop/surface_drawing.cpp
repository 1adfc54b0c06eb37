#include <cstddef>
#include <cstdint>
#include <optional>

#include "drawing/pixman/pixman_canvas.h"
#include "host/shared/built_in_font.h"
#include "host/shared/picture_fit.h"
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

// The part of the window's surface the picture goes to, as large as fits with its shape kept
// and centred; the bars round it are painted black. Null when pixman cannot paint there.
std::optional<PixelTarget> window_target(SDL_Window* window, PictureFit& fit) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_MUSTLOCK(surface)) {
        return std::nullopt;
    }
    const std::optional<PixelLayout> layout = pixel_layout(*surface);
    if (!layout) {
        return std::nullopt;
    }
    fit = fit_picture(surface->w, surface->h);
    if (fit.width != surface->w || fit.height != surface->h) {
        // Both bars, whichever two sides they are on; the picture covers the rest every frame.
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        const SDL_Rect bars[] = {
            {0, 0, surface->w, fit.y},
            {0, fit.y + fit.height, surface->w, surface->h - fit.y - fit.height},
            {0, fit.y, fit.x, fit.height},
            {fit.x + fit.width, fit.y, surface->w - fit.x - fit.width, fit.height},
        };
        SDL_FillRects(surface, bars, 4, black);
    }
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(fit.y) * surface->pitch + fit.x * 4;
    return PixelTarget{corner, fit.width, fit.height, surface->pitch, *layout};
}

class SurfaceDrawing : public WindowDrawing {
public:
    explicit SurfaceDrawing(SDL_Window* window) : window_(window), canvas_(font_) {}

    bool start() {
        PictureFit fit;
        const std::optional<PixelTarget> target = window_target(window_, fit);
        canvas_.set_device_scale(fit.scale);
        return target && canvas_.set_target(*target);
    }

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    void prepare_frame() override {
        // A resized window (fullscreen) gets a new surface; a vanished one draws nothing this
        // frame. The picture is drawn at the surface's own pixels.
        PictureFit fit;
        const std::optional<PixelTarget> target = window_target(window_, fit);
        if (!target || !canvas_.set_target(*target)) {
            canvas_.set_target({});
        }
        canvas_.set_device_scale(fit.scale);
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
