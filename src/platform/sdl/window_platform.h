#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/sdl/sdl_canvas.h"
#include "platform/window.h"

namespace tarvolin {

// The platform that the game routine sees inside an SDL window, on the desktop or in a page.
// The frame loop around it feeds it each frame's input and frame time.
class WindowPlatform : public Platform {
public:
    // `frame` is the surface when `renderer` is a software renderer painting into memory rather
    // than into the window (see SdlCanvas).
    WindowPlatform(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* frame = nullptr);

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return frame_time_; }
    double wall_clock() const override;
    void set_cursor_visible(bool visible) override;
    void print_error(std::string_view text) override;
    void close_window() override { close_requested_ = true; }

    SdlCanvas& sdl_canvas() { return canvas_; }
    FrameInput& mutable_input() { return input_; }
    void set_frame_time(float seconds) { frame_time_ = seconds; }
    // Takes the pointer from SDL, also from outside the window where the video driver can tell.
    void read_pointer();
    bool close_requested() const { return close_requested_; }

private:
    SDL_Window* window_;
    SdlCanvas canvas_;
    bool global_mouse_;
    FrameInput input_;
    float frame_time_ = 0;
    bool close_requested_ = false;
};

// One line on standard error naming what failed and SDL's reason.
void report_sdl_failure(const char* what);

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace tarvolin
