// Fullscreen in a real window on a large screen: F11 fills the screen with the picture as large as
// it fits, centred, drawn at the screen's own pixels; the goose follows the pointer over the whole
// picture and from the bars; F11 again, and Alt+Enter, give back the window as it opened.
// Runs in an X display of its own with a large screen (see CMakeLists.txt), not the shared one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "screenshot.h"
#include "game_window_fixture.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

constexpr milliseconds kSettle{8000};  // generous: the game may share the machine's cores
constexpr milliseconds kExitTimeout{10000};

// The picture on the screen as the player should see it: the game's 1024x640 as large as the
// screen allows with its shape kept, centred.
struct Placement {
    double scale = 1;
    double x = 0;
    double y = 0;
};

Placement expected_placement(const ScreenBox& screen) {
    const double scale = std::min(screen.width / 1024.0, screen.height / 640.0);
    return {scale, (screen.width - 1024 * scale) / 2, (screen.height - 640 * scale) / 2};
}

// The dark pixels of a level goose (neck, head, tail) sit about this far above its centre, and
// the goose flies at x 230, right of the score panel: in game pixels.
constexpr double kDarkAboveCentre = 10;
constexpr double kGooseTop = 70;
constexpr double kGooseBottom = 515;

class FullscreenTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (ready()) {
            const std::optional<ScreenBox> found = screen_box();
            ASSERT_TRUE(found);
            screen = *found;
        }
    }

    std::optional<ScreenBox> box() { return window_box(window); }

    // Waits until the window has exactly this box on the screen.
    bool window_becomes(const ScreenBox& wanted) {
        return wait_until([&] { return box() == wanted; }, kSettle);
    }

    bool back_in_the_window() {
        return wait_until(
            [&] {
                const std::optional<ScreenBox> b = box();
                return b && b->width == 1024 && b->height == 640;
            },
            kSettle);
    }

    // A point of the game's picture on the screen, once it fills the screen.
    ScreenPoint on_screen(const Placement& p, double game_x, double game_y) const {
        return {static_cast<int>(std::lround(p.x + game_x * p.scale)),
                static_cast<int>(std::lround(p.y + game_y * p.scale))};
    }

    // Moves the pointer and waits for the goose's dark pixels, as large as the picture is, to
    // settle near the game row `expected_game_row`; the game row where they were last seen.
    std::optional<double> steer_to(const Placement& p, ScreenPoint pointer,
                                   double expected_game_row, const std::string& name) {
        EXPECT_TRUE(move_pointer(pointer));
        // The column right of the score panel where the goose flies, on the screen.
        const PixelRect column{static_cast<int>(p.x + 205 * p.scale),
                               static_cast<int>(p.y + 40 * p.scale),
                               static_cast<int>(85 * p.scale), static_cast<int>(515 * p.scale)};
        std::optional<double> row;
        wait_until(
            [&] {
                const std::optional<Screenshot> s = take_screenshot(window, name);
                const std::optional<double> screen_row =
                    s ? biggest_band_row(*s, column, is_near_black, static_cast<int>(16 * p.scale))
                      : std::nullopt;
                row = screen_row ? std::optional((*screen_row - p.y) / p.scale) : std::nullopt;
                return row && std::abs(*row - expected_game_row) < 20;
            },
            kSettle, milliseconds(200));
        return row;
    }

    ScreenBox screen;
};

TEST_F(FullscreenTest, F11FillsTheScreenThePointerSteersAndF11AndAltEnterGiveTheWindowBack) {
    const std::optional<ScreenBox> opened = box();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->width, 1024);
    ASSERT_EQ(opened->height, 640);

    ASSERT_TRUE(press_key(window, "F11"));
    ASSERT_TRUE(window_becomes(screen))
        << "F11 did not fill the " << screen.width << "x" << screen.height << " screen";
    const Placement p = expected_placement(screen);

    // The picture is drawn at the screen's pixels, as large as it fits: the sky reaches the
    // picture's top corners, and the bars round it, if the screen has another shape, are black.
    std::optional<Screenshot> full;
    const auto filled = [&] {
        full = take_screenshot(window, "fullscreen");
        if (!full || full->width != screen.width || full->height != screen.height) {
            return false;
        }
        for (const ScreenPoint corner : {on_screen(p, 2, 2), on_screen(p, 1021, 2)}) {
            if (brightness(full->at(corner.x, corner.y)) <= 150) {
                return false;
            }
        }
        return p.y < 2 || (is_near_black(full->at(screen.width / 2, 0)) &&
                           is_near_black(full->at(screen.width / 2, screen.height - 1)));
    };
    EXPECT_TRUE(wait_until(filled, kSettle))
        << "the picture does not fill the screen as large as it fits";

    // Take off with a click on the title, there. Only now: the flight must not end, tired, while
    // a loaded machine is slow to go fullscreen.
    ASSERT_TRUE(move_pointer(on_screen(p, 512, 400)));
    ASSERT_TRUE(click_left());
    ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "the click on the title did not take off; stderr: " << game.standard_error();

    // The goose follows the pointer over the whole picture ...
    const std::optional<double> high =
        steer_to(p, on_screen(p, 600, 120), 120 - kDarkAboveCentre, "fullscreen-high");
    const std::optional<double> low =
        steer_to(p, on_screen(p, 600, 480), 480 - kDarkAboveCentre, "fullscreen-low");
    ASSERT_TRUE(high && low) << "no goose found in its column";
    EXPECT_NEAR(*high, 120 - kDarkAboveCentre, 20);
    EXPECT_NEAR(*low, 480 - kDarkAboveCentre, 20);
    // ... and to the top and bottom of its band from the screen's edges, in the bars if any.
    const std::optional<double> top = steer_to(p, {static_cast<int>(p.x) + 600, 0},
                                               kGooseTop - kDarkAboveCentre, "fullscreen-top");
    const std::optional<double> bottom =
        steer_to(p, {static_cast<int>(p.x) + 600, screen.height - 1},
                 kGooseBottom - kDarkAboveCentre, "fullscreen-bottom");
    ASSERT_TRUE(top && bottom);
    EXPECT_NEAR(*top, kGooseTop - kDarkAboveCentre, 20);
    EXPECT_NEAR(*bottom, kGooseBottom - kDarkAboveCentre, 20);

    // F11 again gives back the window as it opened; Alt+Enter goes in and out the same way.
    ASSERT_TRUE(press_key(window, "F11"));
    EXPECT_TRUE(back_in_the_window()) << "F11 again did not give back the 1024x640 window";
    ASSERT_TRUE(press_key(window, "alt+Return"));
    EXPECT_TRUE(window_becomes(screen)) << "Alt+Enter did not fill the screen";
    ASSERT_TRUE(press_key(window, "alt+Return"));
    EXPECT_TRUE(back_in_the_window()) << "Alt+Enter again did not give back the 1024x640 window";
    const std::optional<Screenshot> back = take_screenshot(window, "back-in-the-window");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1024);
    EXPECT_EQ(back->height, 640);

    ASSERT_TRUE(request_close(window));
    EXPECT_EQ(game.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
}

}  // namespace
}  // namespace tarvolin::window_testing
