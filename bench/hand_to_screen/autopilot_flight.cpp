// The game in its window, flown by the developer kit's autopilot instead of a hand, for as long
// as it runs: hand_to_screen watches its frames from outside for a minute of flight. Everything
// but the hand is the game's own: the shell's routine (rules, drawing, sound), the desktop's
// frame loop and pacing, and the look it finds from its working folder (the pictures in
// ./assets, or its built-in shapes in the build of it that finds none). When it is told to end
// (SIGTERM, as SDL turns that into a quit) it prints how many of its frames were in flight and
// how many it showed in all.

#include <cstdio>
#include <string_view>

#include "autopilot.h"
#include "common/window_size.h"
#include "platform/platform.h"
#include "shell/run_game.h"

namespace tarvolin {
namespace {

// The window's platform with the autopilot's input in place of the devices'.
class PilotedPlatform : public Platform {
public:
    PilotedPlatform(Platform& window, const FrameInput& input) : window_(window), input_(input) {}

    Canvas& canvas() override { return window_.canvas(); }
    TextureStore& textures() override { return window_.textures(); }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return window_.frame_time(); }
    double wall_clock() const override { return window_.wall_clock(); }
    void set_cursor_visible(bool visible) override { window_.set_cursor_visible(visible); }
    void print_error(std::string_view text) override { window_.print_error(text); }
    void close_window() override { window_.close_window(); }
    AudioOutput* audio() override { return window_.audio(); }

private:
    Platform& window_;
    const FrameInput& input_;
};

class AutopilotFlight : public FrameRoutine {
public:
    void start(Platform& platform) override { game_.start(platform); }
    void frame(Platform& platform) override {
        input_ = autopilot(game_.game());
        PilotedPlatform piloted(platform, input_);
        game_.frame(piloted);
        ++frames_;
        flying_frames_ += game_.game().phase == Phase::Flying ? 1 : 0;
    }
    void stop(Platform& platform) override {
        game_.stop(platform);
        std::printf("%ld %ld\n", flying_frames_, frames_);
        std::fflush(stdout);
    }

private:
    GameRun game_;
    FrameInput input_;
    long frames_ = 0;
    long flying_frames_ = 0;
};

}  // namespace
}  // namespace tarvolin

int main() {
    using namespace tarvolin;
    const WindowConfig config{"Tarvolin", static_cast<int>(kWindowWidth),
                              static_cast<int>(kWindowHeight), false};
    AutopilotFlight flight;
    return run_window(config, flight);
}
