#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "host/shared/sdl_audio.h"
#include "host/shared/sdl_deleters.h"
#include "host/shared/window_drawing.h"
#include "platform/platform.h"

namespace tarvolin {

// The platform that the game routine sees inside an SDL window, on the desktop or in a page.
// The frame loop around it feeds it each frame's input and frame time.
class WindowPlatform : public Platform {
public:
    // `drawing` is borrowed and must outlive the platform.
    WindowPlatform(SDL_Window* window, WindowDrawing& drawing);

    Canvas& canvas() override { return drawing_.canvas(); }
    TextureStore& textures() override { return drawing_.textures(); }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return frame_time_; }
    double wall_clock() const override;
    void set_cursor_visible(bool visible) override;
    void print_error(std::string_view text) override;
    void close_window() override { close_requested_ = true; }
    // Opened on the first call, not with the window: opening a sound device can take a tenth of
    // a second, which the first frame should not wait for.
    AudioOutput* audio() override;

    WindowDrawing& drawing() { return drawing_; }
    FrameInput& mutable_input() { return input_; }
    void set_frame_time(float seconds) { frame_time_ = seconds; }
    // Takes the pointer from SDL, also from outside the window where the video driver can tell.
    void read_pointer();
    bool close_requested() const { return close_requested_; }
    // Nothing is heard while the window is minimised or hidden.
    void set_window_shown(bool shown);

private:
    SDL_Window* window_;
    WindowDrawing& drawing_;
    bool global_mouse_;
    FrameInput input_;
    float frame_time_ = 0;
    bool close_requested_ = false;
    bool window_shown_ = true;
    bool audio_opened_ = false;
    std::unique_ptr<SdlAudio> audio_;  // null when there is no sound device
};

// One line on standard error naming what failed and SDL's reason.
void report_sdl_failure(const char* what);

}  // namespace tarvolin
