// Plays the real game in a real window: the pointer and keys come through X exactly as a
// player's would, and what the game shows is read back from screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "screen_probes.h"
#include "screenshot.h"
#include "game_window_fixture.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

constexpr milliseconds kSettle{8000};  // generous: the game may share the machine's cores
constexpr milliseconds kExitTimeout{10000};
// Far enough down the 800-pixel-high test screen to leave room for the pointer above the window.
constexpr ScreenPoint kWindowPlace{128, 150};

// The goose flies at x 230; its neck, head and tail are the darkest things in this column (the
// band starts right of the score panel, which reaches x 200).
constexpr PixelRect kGooseColumn{205, 40, 85, 515};
// Where "PAUSED" is written, in white, centred on baseline 288.
constexpr PixelRect kPausedWord{350, 230, 324, 60};

// The goose is the biggest dark thing in its column; a dark insect passing it is left out.
std::optional<double> goose_row(const Screenshot& shot) {
    return biggest_band_row(shot, kGooseColumn, is_near_black);
}

int white_in_paused_word(const Screenshot& shot) {
    return count_pixels(shot, kPausedWord, is_pure_white);
}

class PlayTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (ready()) {
            ASSERT_TRUE(move_window(window, kWindowPlace));
        }
    }

    ScreenPoint in_window(int x, int y) const { return {kWindowPlace.x + x, kWindowPlace.y + y}; }

    std::optional<Screenshot> shot(const std::string& name) {
        return take_screenshot(window, name);
    }

    // Clicks on the title and waits for the flight to hide the cursor.
    void take_off() {
        ASSERT_TRUE(move_pointer(in_window(512, 400)));
        ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == true; }, kSettle))
            << "the title screen should show the cursor";
        ASSERT_TRUE(click_left());
        ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
            << "the cursor still shows after the click on the title"
            << (game.process().running() ? "" : "; the game has ended")
            << "; stderr: " << game.standard_error();
    }

    // Moves the pointer and waits for the goose's dark pixels to settle near `expected_row`;
    // the row where they were last seen.
    std::optional<double> steer_to(ScreenPoint pointer, double expected_row,
                                   const std::string& name, bool warp = false) {
        EXPECT_TRUE(warp ? warp_pointer(pointer) : move_pointer(pointer));
        std::optional<double> row;
        wait_until(
            [&] {
                const std::optional<Screenshot> s = shot(name);
                row = s ? goose_row(*s) : std::nullopt;
                return row && std::abs(*row - expected_row) < 30;
            },
            kSettle, milliseconds(200));
        return row;
    }

    void close_and_expect_clean_exit() {
        ASSERT_TRUE(request_close(window));
        EXPECT_EQ(game.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
    }

};

// The dark pixels of a level goose (neck, head, tail) sit about this far above its centre.
constexpr double kDarkAboveCentre = 10;

TEST_F(PlayTest, AClickTakesOffAndThePointerSteersTheGooseEvenFromOutsideTheWindow) {
    take_off();

    const std::optional<double> high =
        steer_to(in_window(600, 120), 120 - kDarkAboveCentre, "high");
    const std::optional<double> low = steer_to(in_window(600, 480), 480 - kDarkAboveCentre, "low");
    ASSERT_TRUE(high && low) << "no goose found in its column";
    EXPECT_NEAR(*high, 120 - kDarkAboveCentre, 30);
    EXPECT_NEAR(*low, 480 - kDarkAboveCentre, 30);
    EXPECT_GT(*low - *high, 300) << "the goose did not follow the pointer down";

    // With the pointer 100 pixels above the window the goose climbs to the top of its band, y 70:
    // the game keeps reading the mouse after it has left the window.
    const std::optional<double> top = steer_to(in_window(600, -100), 70 - kDarkAboveCentre, "top");
    ASSERT_TRUE(top);
    EXPECT_NEAR(*top, 70 - kDarkAboveCentre, 30);
    EXPECT_LT(*top, *low - 350);
    // Beside the window the pointer's height is still measured from the window's top, not the
    // screen's (the window sits 150 pixels down).
    const std::optional<double> beside =
        steer_to(in_window(-60, 300), 300 - kDarkAboveCentre, "beside");
    ASSERT_TRUE(beside);
    EXPECT_NEAR(*beside, 300 - kDarkAboveCentre, 30);

    ASSERT_TRUE(move_pointer(in_window(600, 300)));
    EXPECT_EQ(cursor_shown(window), std::optional<bool>(false)) << "the flight shows the cursor";
    close_and_expect_clean_exit();
}

// A pointer that jumps without device motion (a warp) must steer as well as a moving mouse.
TEST_F(PlayTest, AWarpedPointerSteersTheGooseToo) {
    take_off();
    const std::optional<double> high =
        steer_to(in_window(600, 120), 120 - kDarkAboveCentre, "warp-high", true);
    const std::optional<double> low =
        steer_to(in_window(600, 480), 480 - kDarkAboveCentre, "warp-low", true);
    ASSERT_TRUE(high && low) << "no goose found in its column";
    EXPECT_NEAR(*high, 120 - kDarkAboveCentre, 30);
    EXPECT_NEAR(*low, 480 - kDarkAboveCentre, 30);
    close_and_expect_clean_exit();
}

// A player who clicks into the window while another one has the focus takes off with that click.
// Here the press also waits in the game's queue with the focus, as it does behind a slow frame
// (a loaded machine, a sanitizer build), so both are handled in the same moment.
TEST_F(PlayTest, TheClickThatGivesTheWindowTheFocusTakesOff) {
    ASSERT_TRUE(move_pointer(in_window(512, 400)));
    ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == true; }, kSettle))
        << "the title screen should show the cursor";
    const std::string root = root_window();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(focus_window(root)) << "could not take the focus away from the game";

    ASSERT_TRUE(game.process().suspend());
    const bool focused = focus_window(window);
    const bool clicked = click_left();
    ASSERT_TRUE(game.process().resume());
    ASSERT_TRUE(focused && clicked);

    EXPECT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "the click that gave the focus did not take off; stderr: " << game.standard_error();
    close_and_expect_clean_exit();
}

TEST_F(PlayTest, PDarkensTheFrameWithPausedAndTheCursorSpaceResumes) {
    take_off();
    ASSERT_TRUE(move_pointer(in_window(600, 450)));

    // The reference is a frame known to be drawn in flight, without the title's veil.
    std::optional<Screenshot> flying;
    ASSERT_TRUE(wait_until(
        [&] {
            flying = shot("flying");
            return flying && shows_flight(*flying);
        },
        kSettle))
        << "no flight frame with its stamina label";
    const int flying_ground = brightness(mean_colour(*flying, kGroundStrip));
    EXPECT_LT(white_in_paused_word(*flying), 50) << "white in the middle before any pause";

    ASSERT_TRUE(press_key(window, "p"));
    std::optional<Screenshot> paused;
    ASSERT_TRUE(wait_until(
        [&] {
            paused = shot("paused");
            return paused && white_in_paused_word(*paused) > 1000;
        },
        kSettle))
        << "no white PAUSED appeared after P";
    // The whole frame lies under a black veil of alpha 0.4, so the ground keeps 0.6 of its light.
    const int paused_ground = brightness(mean_colour(*paused, kGroundStrip));
    EXPECT_LT(paused_ground, flying_ground * 0.75);
    EXPECT_GT(paused_ground, flying_ground * 0.45);
    EXPECT_TRUE(wait_until([&] { return cursor_shown(window) == true; }, kSettle))
        << "the pause screen hides the cursor";

    ASSERT_TRUE(press_key(window, "space"));
    std::optional<Screenshot> resumed;
    ASSERT_TRUE(wait_until(
        [&] {
            resumed = shot("resumed");
            return resumed && white_in_paused_word(*resumed) < 50;
        },
        kSettle))
        << "PAUSED still shows after Space";
    EXPECT_GT(brightness(mean_colour(*resumed, kGroundStrip)), flying_ground * 0.9)
        << "the frame stays dark after resuming";
    EXPECT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "the cursor still shows after resuming";

    close_and_expect_clean_exit();
}

// Another window taking the keyboard focus mid-flight (a notification, a switch of windows)
// pauses the flight as P would; the focus coming back leaves it paused until the player clicks.
TEST_F(PlayTest, AFlightPausesWhenAnotherWindowTakesTheFocusAndStaysPausedUntilAClick) {
    take_off();
    ASSERT_TRUE(focus_window(window));
    ASSERT_TRUE(wait_until(
        [&] {
            const std::optional<Screenshot> flying = shot("focused-flight");
            return flying && shows_flight(*flying) && white_in_paused_word(*flying) < 50;
        },
        kSettle))
        << "no flight frame with its stamina label";

    const std::string root = root_window();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(focus_window(root)) << "could not take the focus away from the game";
    const auto paused = [&] {
        const std::optional<Screenshot> s = shot("focus-lost");
        return s && white_in_paused_word(*s) > 1000;
    };
    const auto resumed = [&] {
        const std::optional<Screenshot> s = shot("focus-back");
        return s && white_in_paused_word(*s) < 50;
    };
    ASSERT_TRUE(wait_until(paused, kSettle)) << "the flight went on without the focus";

    ASSERT_TRUE(focus_window(window));
    EXPECT_FALSE(wait_until(resumed, milliseconds(1500)))
        << "the pause ended by itself when the focus came back";
    ASSERT_TRUE(click_left());
    EXPECT_TRUE(wait_until(resumed, kSettle)) << "a click did not resume";
    close_and_expect_clean_exit();
}

}  // namespace
}  // namespace tarvolin::window_testing
