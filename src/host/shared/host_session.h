#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "host/shared/input_pump.h"
#include "host/shared/pointer_reader.h"
#include "host/shared/sdl_audio.h"
#include "host/shared/sdl_deleters.h"
#include "host/shared/window_drawing.h"
#include "platform/platform.h"

namespace tarvolin {

// The game's window, as the desktop's loop and the page's frame callback both run it: it owns the
// window, its drawing, the input and the sound device, and is the `Platform` the game routine
// sees. One displayed frame is `frame()`: the events read into the frame's input, the pointer
// taken, the time since the last frame measured, the routine's frame drawn and shown.
class HostSession : public Platform {
public:
    // Takes the window and the drawing made for it; the routine must outlive the session.
    HostSession(WindowPtr window, std::unique_ptr<WindowDrawing> drawing, FrameRoutine& routine);
    ~HostSession() override;

    // Reads the pointer and starts the routine; the first frame's time counts from here.
    void start();
    // One displayed frame. False once the window has closed, by the player or by the routine:
    // the frames end then.
    bool frame();
    // While the window shows nothing (minimised): waits up to `milliseconds` for one event and
    // takes it in. False when that event closes the window.
    bool wait_for_event(int milliseconds);
    // Stops the routine, frees every texture and closes the window.
    void finish();

    // Seconds since the last frame began, for pacing a loop that vsync does not hold back.
    double seconds_since_frame_began() const;
    // Nothing is heard while the window is minimised or the page hidden.
    void set_window_shown(bool shown);
    SDL_Window* window() const { return window_.get(); }
    bool shown_at_vsync() const { return drawing_->shown_at_vsync(); }

    // The game routine's view.
    Canvas& canvas() override { return drawing_->canvas(); }
    TextureStore& textures() override { return drawing_->textures(); }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return frame_time_; }
    double wall_clock() const override;
    void set_cursor_visible(bool visible) override;
    void print_error(std::string_view text) override;
    void close_window() override { close_requested_ = true; }
    // Opened on the first call, not with the window: opening a sound device can take a tenth of
    // a second, which the first frame should not wait for.
    AudioOutput* audio() override;

private:
    // Acts on what happened to the window during the events just read. False when the window
    // has been closed.
    bool take_news(const PumpResult& found);

    // Declared first, so the drawing made for it goes before it.
    WindowPtr window_;
    std::unique_ptr<WindowDrawing> drawing_;
    FrameRoutine& routine_;
    PointerReaderPtr pointer_;
    FrameInput input_;
    double ticks_per_second_;
    Uint64 frame_began_ = 0;
    float frame_time_ = 0;
    bool close_requested_ = false;
    bool window_shown_ = true;
    bool audio_opened_ = false;
    std::unique_ptr<SdlAudio> audio_;  // null when there is no sound device
};

// One line on standard error naming what failed and SDL's reason.
void report_sdl_failure(const char* what);

}  // namespace tarvolin
