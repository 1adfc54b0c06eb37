// The game's sound as a player's machine plays it: SDL's disk audio driver writes everything the
// game sends to the device into a file, in real time, while the game is played through X.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "disk_audio_capture.h"
#include "scoped_environment.h"
#include "screenshot.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

using testing::read_capture;
using testing::samples_written;
using testing::ScopedEnvironment;

constexpr milliseconds kSettle{8000};
constexpr ScreenPoint kWindowPlace{128, 150};
// What the game asks the device for, which the disk driver takes as it is: mono 32-bit floats.
constexpr int kRate = 48000;
// Louder than this is sound; the effects peak at -12 dBFS or more, their fades reach far lower.
constexpr float kAudible = 0.003f;
// The sound still on its way out when a frame shows the pause or the notice of M: the master
// level's 40 ms fade and a buffer or two of 512 samples the device already took, with room.
constexpr std::size_t kPlayOut = kRate / 10;
// Where "PAUSED" is written, in white, centred on baseline 288.
constexpr PixelRect kPausedWord{350, 230, 324, 60};
// Where "Sound off" or "Sound on" is written, in white, centred at the foot of the window.
constexpr PixelRect kSoundNotice{432, 590, 160, 36};

float peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float most = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        most = std::max(most, std::abs(samples[i]));
    }
    return most;
}

// Separate sounds: loud stretches that begin after at least 30 ms of quiet.
int bursts(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    std::size_t quiet = kRate;  // the stretch before `from` counts as quiet
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        if (std::abs(samples[i]) > kAudible) {
            if (quiet >= static_cast<std::size_t>(kRate * 3 / 100)) {
                ++count;
            }
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return count;
}

TEST(SoundWindow, TakeOffCatchesPauseAndMuteAreHeardAsTheyHappen) {
    if (!have_display()) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    TempFolder capture_folder;
    const std::string capture = capture_folder.path() + "/capture.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment file("SDL_DISKAUDIOFILE", capture);
    GameSession game;
    ASSERT_TRUE(game.display_ready());
    const std::string window = game.find_window();
    ASSERT_FALSE(window.empty()) << "no game window; stderr: " << game.standard_error();
    ASSERT_TRUE(move_window(window, kWindowPlace));
    const auto at = [&](int x, int y) {
        return ScreenPoint{kWindowPlace.x + x, kWindowPlace.y + y};
    };

    // A moment on the title, which makes no sound.
    ASSERT_TRUE(move_pointer(at(512, 320)));
    ASSERT_TRUE(wait_until([&] { return samples_written(capture) > kRate / 2; }, kSettle))
        << "the disk driver writes nothing; stderr: " << game.standard_error();
    const std::size_t before_click = samples_written(capture);
    ASSERT_TRUE(click_left());
    ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "no take-off";

    // Sweep the goose up and down through the sky until a catch is heard after the take-off:
    // on this fixed course insects come within reach in the first seconds of flight, however
    // slowly a busy machine lets those seconds pass. Whether one was heard is checked below, with
    // the rest of the sound.
    int row = 0;
    wait_until(
        [&] {
            move_pointer(at(600, 150 + (row++ % 4) * 100));
            return bursts(read_capture(capture), before_click, samples_written(capture)) >= 2;
        },
        kSettle * 2, milliseconds(400));
    const std::size_t before_pause = samples_written(capture);
    // Silence is measured from the first frame that shows the pause or the notice of M: the
    // game tells the sound in that same frame, and what the device still held then, with the
    // fade, plays out within kPlayOut.
    const auto silent_from_now = [&] { return samples_written(capture) + kPlayOut; };
    const auto shows = [&](PixelRect area, int least_white) {
        const std::optional<Screenshot> shot = take_screenshot(window, "sound");
        return shot && count_pixels(*shot, area, is_pure_white) > least_white;
    };
    ASSERT_FALSE(shows(kPausedWord, 50)) << "white where PAUSED goes before any pause";
    ASSERT_TRUE(press_key(window, "p"));
    ASSERT_TRUE(wait_until([&] { return shows(kPausedWord, 1000); }, kSettle))
        << "no PAUSED after P";
    const std::size_t paused_from = silent_from_now();
    const std::size_t paused_to = paused_from + kRate * 12 / 10;
    ASSERT_TRUE(wait_until([&] { return samples_written(capture) >= paused_to; }, kSettle));
    ASSERT_TRUE(press_key(window, "p"));
    ASSERT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "P did not resume the flight";
    ASSERT_FALSE(shows(kSoundNotice, 20)) << "white where the notice of M goes before any M";
    ASSERT_TRUE(press_key(window, "m"));
    ASSERT_TRUE(wait_until([&] { return shows(kSoundNotice, 100); }, kSettle))
        << "no \"Sound off\" after M";
    const std::size_t muted_from = silent_from_now();
    // Muted, the goose keeps sweeping through the insects for well over two seconds of sound.
    const std::size_t muted_to = muted_from + kRate * 24 / 10;
    ASSERT_TRUE(wait_until(
        [&] {
            move_pointer(at(600, 150 + (row++ % 4) * 100));
            return samples_written(capture) >= muted_to;
        },
        kSettle, milliseconds(400)));
    EXPECT_TRUE(game.process().running());
    ASSERT_TRUE(request_close(window));
    ASSERT_TRUE(game.process().wait_for_exit(kSettle).has_value());

    const std::vector<float> sound = read_capture(capture);
    ASSERT_GE(sound.size(), muted_to);
    // Silent on the title; the click is heard within a tenth of a second of being seen.
    EXPECT_LT(peak(sound, 0, before_click), 1e-6f);
    EXPECT_GT(peak(sound, before_click, before_pause), 0.2f) << "no take-off sound";
    // Catches are bursts of their own after the take-off's.
    EXPECT_GE(bursts(sound, before_click, before_pause), 2) << "nothing but the take-off";
    // Nothing while paused, nothing while muted, whatever the flight did meanwhile.
    EXPECT_LT(peak(sound, paused_from, paused_to), 1e-6f);
    EXPECT_LT(peak(sound, muted_from, muted_to), 1e-6f);
    // Below full scale all the way.
    EXPECT_LT(peak(sound, 0, sound.size()), 1.0f);
    // SDL announces its disk driver itself (a developer's choice, never a player's); the game
    // adds nothing about sound.
    EXPECT_EQ(game.standard_error().find("ALSA"), std::string::npos) << game.standard_error();
}

TEST(SoundWindow, NoSoundDeviceAtAllPrintsNothing) {
    if (!have_display()) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    // ALSA with no card behind it is what a server or a CI machine has; where a card exists this
    // still shows that opening the device says nothing.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnvironment card("ALSA_CARD", "no-such-card");
    GameSession game;
    ASSERT_TRUE(game.display_ready());
    const std::string window = game.find_window();
    ASSERT_FALSE(window.empty()) << "no game window; stderr: " << game.standard_error();
    ASSERT_TRUE(move_window(window, kWindowPlace));
    ASSERT_TRUE(move_pointer({kWindowPlace.x + 512, kWindowPlace.y + 320}));
    ASSERT_TRUE(click_left());
    // The flight that hides the cursor runs on without a device to play to.
    EXPECT_TRUE(wait_until([&] { return cursor_shown(window) == false; }, kSettle))
        << "no take-off without a sound device";
    EXPECT_TRUE(game.process().running());
    ASSERT_TRUE(request_close(window));
    EXPECT_EQ(game.process().wait_for_exit(kSettle), 0);
    // The one line the game may print (this test build finds no pictures), and nothing else.
    EXPECT_EQ(game.standard_error(),
              "Art not loaded (assets folder not found); using built-in shapes.\n");
}

}  // namespace
}  // namespace tarvolin::window_testing
