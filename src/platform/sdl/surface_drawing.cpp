#include <optional>

#include "platform/pixman/pixman_canvas.h"
#include "platform/sdl/built_in_font.h"
#include "platform/sdl/window_drawing.h"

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

// Seconds one refresh of the window's display lasts.
double refresh_period(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

// A window's surface is shown at once, with no vsync to hold the next frame back: frames are
// released on a steady beat of the display's refresh instead, as vsync would, so a frame that
// comes early waits for its turn and one that comes late does not make the next one late too.
class RefreshBeat {
public:
    explicit RefreshBeat(double period_seconds)
        : ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())),
          period_(static_cast<Uint64>(period_seconds * ticks_per_second_)) {}

    void wait() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame, or one more than a refresh late: the beat starts again from now.
        next_ = (next_ == 0 || now > next_ + period_) ? now + period_ : next_ + period_;
        if (now < next_) {
            const double ms = static_cast<double>(next_ - now) * 1000.0 / ticks_per_second_;
            SDL_Delay(static_cast<Uint32>(ms));
        }
    }

private:
    double ticks_per_second_;
    Uint64 period_;
    Uint64 next_ = 0;
};

class SurfaceDrawing : public WindowDrawing {
public:
    explicit SurfaceDrawing(SDL_Window* window)
        : window_(window), canvas_(font_), beat_(refresh_period(window)) {}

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
        beat_.wait();
    }
    void release_all_textures() override { canvas_.release_all_textures(); }

private:
    SDL_Window* window_;
    BuiltInFont font_;  // before the canvas, which borrows it
    PixmanCanvas canvas_;
    RefreshBeat beat_;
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
