// The game's clock against the wall clock, as the player sees it: the title's "Click to take off"
// blinks on the game's clock, so the time between two of its blinks on the screen is the time the
// game counts for it. A game whose clock ran fast or slow would blink so, and fly so. (The frame
// times themselves are held to the wall clock by tests/platform/frame_clock_test.cpp.)
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "screenshot.h"
#include "game_window_fixture.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

using Clock = std::chrono::steady_clock;

// The dark box under "Click to take off", which stays while the words blink.
constexpr PixelRect kTakeOffBox{322, 498, 380, 46};
// The game's clock between two appearances of the words (they show while sin(2.5 t) > -0.3), and
// how long they stay each time.
constexpr double kBlinkPeriod = 2 * 3.14159265358979 / 2.5;
constexpr double kShownFor = 1.5;
// Each moment is seen between two screenshots: half the time one takes on a busy machine, twice.
constexpr double kTolerance = 0.35;

// A frame longer than a twentieth of a second moves the game on by only that much, so on a
// machine too busy to keep up the game's clock lags the wall clock, on purpose: then it may blink
// slower, up to twice as slow (more with TARVOLIN_TEST_TIME_SCALE), but never faster. Twice:
// with two cores shared by a dozen busy processes the game was seen running 1.8 times slow.
double slowest(double seconds) {
    const double scale = static_cast<double>(scaled_timeout(milliseconds(1000)).count()) / 1000;
    return seconds * (1 + scale) + kTolerance;
}

bool take_off_yellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.g < 235 && c.b < 90;
}

class GameClock : public GameWindowFixture {
protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers make every frame several times longer than the capped frame step, so
        // the game's clock lags far behind on purpose there; the plain build's run holds it.
        GTEST_SKIP() << "the sanitizer build's frames are too slow for the game to keep time";
#endif
        GameWindowFixture::SetUp();
    }

    // Waits until the words show (or are gone) and gives the moment they changed: halfway
    // between the last screenshot of before and the first of after.
    std::optional<Clock::time_point> when_words(bool shown) {
        Clock::time_point last_before = Clock::now();
        std::optional<Clock::time_point> changed;
        wait_until(
            [&] {
                const Clock::time_point taken = Clock::now();
                const std::optional<Screenshot> shot = take_screenshot(window, "clock");
                if (!shot) {
                    return false;
                }
                const bool words = count_pixels(*shot, kTakeOffBox, take_off_yellow) > 300;
                if (words != shown) {
                    last_before = taken;
                    return false;
                }
                changed = last_before + (taken - last_before) / 2;
                return true;
            },
            scaled_timeout(milliseconds(12000)), milliseconds(1));
        return changed;
    }

};

TEST_F(GameClock, TheTitleBlinksOnTheWallClocksSeconds) {
    // From a moment the words are gone, so the next appearance is seen as it happens.
    ASSERT_TRUE(when_words(false)) << "the words never went away";
    const std::optional<Clock::time_point> first = when_words(true);
    ASSERT_TRUE(first) << "the words never showed";
    const std::optional<Clock::time_point> gone = when_words(false);
    ASSERT_TRUE(gone) << "the words did not go again";
    const std::optional<Clock::time_point> again = when_words(true);
    ASSERT_TRUE(again) << "the words did not come back";

    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    EXPECT_GT(seconds(*again - *first), kBlinkPeriod - kTolerance) << "from one blink to the next";
    EXPECT_LT(seconds(*again - *first), slowest(kBlinkPeriod)) << "from one blink to the next";
    EXPECT_GT(seconds(*gone - *first), kShownFor - kTolerance) << "how long the words show";
    EXPECT_LT(seconds(*gone - *first), slowest(kShownFor)) << "how long the words show";
}

}  // namespace
}  // namespace tarvolin::window_testing
