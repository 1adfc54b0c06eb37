#pragma once

#include "screenshot.h"

// Where the tests look in the game's window to tell its screens and looks apart, shared by every
// test that plays a real window (this build's, the package's, the Windows build's under Wine).
// The places are the game's own; a window drawn at more pixels than the game's (a scaled desktop)
// shows the same picture larger, and they are scaled to it.
namespace tarvolin::window_testing {

// A place in the game's 1024-wide picture, in the pixels of a window that the picture fills.
inline PixelRect in_shot(const Screenshot& shot, PixelRect game) {
    const double scale = shot.width / 1024.0;
    return {static_cast<int>(game.x * scale), static_cast<int>(game.y * scale),
            static_cast<int>(game.width * scale), static_cast<int>(game.height * scale)};
}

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
    return count_pixels(shot, in_shot(shot, kTitleWord), is_pure_white) > 2000;
}
// A flight is under way: the heads-up display's stamina label shows, unveiled.
inline bool shows_flight(const Screenshot& shot) {
    return count_pixels(shot, in_shot(shot, kStaminaLabel), is_pure_white) > 30;
}
// The built-in north has brown ground; the shipped pictures' north a pale, bluish snow.
inline bool shows_builtin_ground(const Screenshot& shot) {
    const Rgb ground = mean_colour(shot, in_shot(shot, kGroundStrip));
    return ground.r - ground.b > 30;
}
inline bool shows_pictured_ground(const Screenshot& shot) {
    const Rgb ground = mean_colour(shot, in_shot(shot, kGroundStrip));
    return ground.b - ground.r > 5;
}

}  // namespace tarvolin::window_testing
