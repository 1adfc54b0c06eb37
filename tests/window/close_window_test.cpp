#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

// The frame loop itself, opened from inside the test: a routine that asks for the window to
// close ends the loop after that very frame, and still gets its stop call.

namespace tarvolin {
namespace {

class CountingRoutine : public FrameRoutine {
public:
    explicit CountingRoutine(int close_on_frame) : close_on_frame_(close_on_frame) {}

    void start(Platform&) override { ++starts; }
    void frame(Platform& platform) override {
        platform.canvas().clear(kBlack);
        if (++frames == close_on_frame_) {
            platform.close_window();
        }
    }
    void stop(Platform&) override { ++stops; }

    int starts = 0;
    int frames = 0;
    int stops = 0;

private:
    int close_on_frame_;
};

TEST(RunWindow, AskingToCloseEndsTheLoopAfterThatFrame) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    CountingRoutine routine(3);
    EXPECT_EQ(run_window({"close test", 320, 200, false}, routine), 0);
    EXPECT_EQ(routine.starts, 1);
    EXPECT_EQ(routine.frames, 3);
    EXPECT_EQ(routine.stops, 1);
}

}  // namespace
}  // namespace tarvolin
