#pragma once

#include "screenshot.h"

// Where the tests look in the game's window to tell its screens and looks apart, shared by every
// test that plays a real window (this build's, the package's, the Windows build's under Wine).
namespace tarvolin::window_testing {

// "TARVOLIN" in white at the top of the title screen; everything else there lies under the
// title's dark veil, so no other pixel is pure white.
inline constexpr PixelRect kTitleWord{300, 60, 424, 75};
// The ground along the bottom of the window: plain colour, whatever the scenery does above it.
inline constexpr PixelRect kGroundStrip{0, 622, 1024, 16};
// "STAMINA" in white on the heads-up display's bar, centred on baseline 36: only a flight frame
// has it, and only an unveiled frame has pure white there.
inline constexpr PixelRect kStaminaLabel{462, 20, 100, 20};

// The title screen is up: its name is drawn in white.
inline bool shows_title(const Screenshot& shot) {
    return count_pixels(shot, kTitleWord, is_pure_white) > 2000;
}
// A flight is under way: the heads-up display's stamina label shows, unveiled.
inline bool shows_flight(const Screenshot& shot) {
    return count_pixels(shot, kStaminaLabel, is_pure_white) > 30;
}
// The built-in north has brown ground; the shipped pictures' north a pale, bluish snow.
inline bool shows_builtin_ground(const Screenshot& shot) {
    const Rgb ground = mean_colour(shot, kGroundStrip);
    return ground.r - ground.b > 30;
}
inline bool shows_pictured_ground(const Screenshot& shot) {
    const Rgb ground = mean_colour(shot, kGroundStrip);
    return ground.b - ground.r > 5;
}

}  // namespace tarvolin::window_testing
