#pragma once

#include <string>
#include <string_view>

#include "common/frame_input.h"
#include "platform/audio.h"
#include "drawing/canvas.h"
#include "drawing/texture.h"

namespace tarvolin {

struct WindowConfig {
    std::string title;
    int width = 0;
    int height = 0;
    bool resizable = false;
};

// What a running window offers the game routine.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Canvas& canvas() = 0;
    virtual TextureStore& textures() = 0;
    virtual const FrameInput& input() const = 0;
    // Seconds since the previous frame (uncapped).
    virtual float frame_time() const = 0;
    // Seconds since the Unix epoch.
    virtual double wall_clock() const = 0;
    virtual void set_cursor_visible(bool visible) = 0;
    virtual void print_error(std::string_view text) = 0;
    // Ends the frame loop after this frame, as closing the window would. The game never asks;
    // tools that keep a window open for a set time do.
    virtual void close_window() = 0;
    // The sound device, or null when there is none (no sound card, a device that would not
    // open): the game then plays on silent.
    virtual AudioOutput* audio() { return nullptr; }
};

// The game's side of the frame loop.
class FrameRoutine {
public:
    virtual ~FrameRoutine() = default;
    // Once, after the window exists and before the first frame.
    virtual void start(Platform& platform) = 0;
    // Once per displayed frame; the platform shows the picture afterwards.
    virtual void frame(Platform& platform) = 0;
    // Once, when the window has been closed and before the renderer goes: the last chance to let
    // go of textures.
    virtual void stop(Platform& platform) = 0;
};

// Opens the window and runs the routine until the window is closed. Gives the exit status.
int run_window(const WindowConfig& config, FrameRoutine& routine);

}  // namespace tarvolin
