// The desktop's frame loop against the wall clock: a second of frames is a second of the game's
// time, and the frames come at the display's rate, neither racing nor dragging. Built twice:
// for the plain suite with SDL's dummy video driver (no display; the window's surface, and SDL's
// software renderer under the same painter a GPU runs), and for the real-window stage in the
// X display (TARVOLIN_FRAME_CLOCK_ON_X11).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "scoped_environment.h"

namespace tarvolin {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ScopedEnvironment;

// A second and a half of frames at 60 Hz.
constexpr int kFrames = 90;

struct FrameRecord {
    Clock::time_point now;
    float frame_time = 0;
    double wall_clock = 0;
    std::chrono::system_clock::time_point system_now;
};

// Draws a little every frame, as a game does, and notes the time as the routine sees it.
class TimingRoutine : public FrameRoutine {
public:
    void start(Platform&) override {}
    void frame(Platform& platform) override {
        platform.canvas().clear(kBlack);
        platform.canvas().fill_rect({10, 10, 100, 60}, {1, 0.8f, 0, 1});
        frames.push_back({Clock::now(), platform.frame_time(), platform.wall_clock(),
                          std::chrono::system_clock::now()});
        if (refresh_hz == 0) {
            // The display's rate as SDL reports it, read while the window is open.
            SDL_DisplayMode mode{};
            refresh_hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
            refresh_hz = refresh_hz > 0 ? refresh_hz : kRefreshWhenUnknown;
        }
        if (static_cast<int>(frames.size()) == kFrames) {
            platform.close_window();
        }
    }
    void stop(Platform&) override {}

    // Where SDL cannot tell the display's rate, the game takes the common 60 Hz.
    static constexpr int kRefreshWhenUnknown = 60;
    std::vector<FrameRecord> frames;
    int refresh_hz = 0;
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Route {
    const char* name;
    const char* video_driver;   // null: the one SDL picks for the display
    const char* render_driver;  // null: the game's own choice
};

void check_frame_clock(const Route& route) {
    SCOPED_TRACE(route.name);
    const ScopedEnvironment video("SDL_VIDEODRIVER", route.video_driver);
    const ScopedEnvironment render("SDL_RENDER_DRIVER", route.render_driver);
    TimingRoutine routine;
    ASSERT_EQ(run_window({"frame clock", 320, 200, false}, routine), 0);
    const std::vector<FrameRecord>& f = routine.frames;
    ASSERT_EQ(f.size(), static_cast<std::size_t>(kFrames));

    // The frame times add up to the time that passed: a second of frames moves the game on by a
    // second, so a goose crosses the screen as fast on every machine. The first frame's time
    // counts from before the loop and is left out.
    const double span = seconds(f.back().now - f.front().now);
    double summed = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
        summed += f[i].frame_time;
    }
    EXPECT_NEAR(summed, span, 0.01 * span + 0.004) << "frame times against the wall clock";

    // One frame each refresh of the display. Racing shows in the median interval, so a late
    // frame does not hide it; dragging in the quickest tenth, since on a busy machine most frames
    // may wake late, but a loop that waits too long makes every frame late. The whole run, so
    // frames cannot race for a while and rest after.
    const double period = 1.0 / routine.refresh_hz;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < f.size(); ++i) {
        intervals.push_back(seconds(f[i].now - f[i - 1].now));
    }
    std::sort(intervals.begin(), intervals.end());
    const double median = intervals[intervals.size() / 2];
    const double quickest_tenth = intervals[intervals.size() / 10];
    EXPECT_GT(median, 0.8 * period) << "frames come faster than the display shows them";
    EXPECT_LT(quickest_tenth, 1.25 * period) << "frames come slower than the display's rate";
    EXPECT_GT(span, 0.8 * period * (kFrames - 1)) << "frames raced part of the time";

    // The platform's wall clock is the system's, in seconds since the epoch, and keeps its pace.
    const double system_first =
        std::chrono::duration<double>(f.front().system_now.time_since_epoch()).count();
    EXPECT_NEAR(f.front().wall_clock, system_first, 0.5);
    EXPECT_NEAR(f.back().wall_clock - f.front().wall_clock, span, 0.01 * span + 0.004);
}

#ifndef TARVOLIN_FRAME_CLOCK_ON_X11

// Without a display: SDL's dummy video driver gives the window a surface in memory, which the
// game draws into with pixman; with SDL's software renderer named, the game draws through the
// painter a GPU uses. The game refuses such drivers unless they are asked for, as here.
TEST(FrameClock, ASecondOfFramesIsASecondAtTheDisplaysRateWithoutADisplay) {
    const Route routes[] = {
        {"window surface", "dummy", nullptr},
        {"SDL's software renderer", "dummy", "software"},
    };
    for (const Route& route : routes) {
        check_frame_clock(route);
    }
}

#else

TEST(FrameClock, ASecondOfFramesIsASecondAtTheDisplaysRateInTheXDisplay) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    const Route routes[] = {
        {"the game's own choice", nullptr, nullptr},
        {"SDL's software renderer", nullptr, "software"},
    };
    for (const Route& route : routes) {
        check_frame_clock(route);
    }
}

#endif

}  // namespace
}  // namespace tarvolin
