// Plays the game in a window with the autopilot steering and clicking, for a number of seconds,
// and closes it. The sound goes wherever SDL's audio driver sends it: to capture a flight,
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=flight.raw sound_flight [--seconds S]
//
// writes mono 32-bit float samples at 48 kHz (convert with
// `sox -t raw -r 48000 -e floating-point -b 32 -c 1 flight.raw flight.wav`).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "autopilot.h"
#include "common/window_size.h"
#include "shell/run_game.h"

namespace tarvolin {
namespace {

// The window's platform with the autopilot's hand on the mouse.
class PilotedPlatform : public Platform {
public:
    PilotedPlatform(Platform& real, const FrameInput& input) : real_(real), input_(input) {}
    Canvas& canvas() override { return real_.canvas(); }
    TextureStore& textures() override { return real_.textures(); }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return real_.frame_time(); }
    double wall_clock() const override { return real_.wall_clock(); }
    void set_cursor_visible(bool visible) override { real_.set_cursor_visible(visible); }
    void print_error(std::string_view text) override { real_.print_error(text); }
    void close_window() override { real_.close_window(); }
    AudioOutput* audio() override { return real_.audio(); }

private:
    Platform& real_;
    const FrameInput& input_;
};

class PilotedRun : public FrameRoutine {
public:
    explicit PilotedRun(double seconds) : seconds_(seconds) {}
    void start(Platform& platform) override {
        PilotedPlatform piloted(platform, input_);
        run_.start(piloted);
        if (platform.audio() == nullptr) {
            std::fprintf(stderr, "sound_flight: no audio device; the flight is silent\n");
        }
    }
    void frame(Platform& platform) override {
        input_ = autopilot(run_.game());
        PilotedPlatform piloted(platform, input_);
        run_.frame(piloted);
        flown_ += platform.frame_time();
        if (flown_ >= seconds_) {
            platform.close_window();
        }
    }
    void stop(Platform& platform) override {
        PilotedPlatform piloted(platform, input_);
        run_.stop(piloted);
        std::printf("flew %.1f s: mile %.0f, %u insects, %u crashes, score %u\n", flown_,
                    static_cast<double>(run_.game().miles), run_.game().bugs_caught,
                    run_.game().crashes, run_.game().score);
    }

private:
    GameRun run_;
    FrameInput input_;
    double seconds_;
    double flown_ = 0;
};

}  // namespace
}  // namespace tarvolin

int main(int argc, char** argv) {
    double seconds = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: sound_flight [--seconds S]\n");
            return 2;
        }
    }
    tarvolin::PilotedRun run(seconds);
    const tarvolin::WindowConfig config{"Tarvolin sound flight",
                                        static_cast<int>(tarvolin::kWindowWidth),
                                        static_cast<int>(tarvolin::kWindowHeight), false};
    return tarvolin::run_window(config, run);
}
