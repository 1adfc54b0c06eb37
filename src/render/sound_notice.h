#pragma once

#include "drawing/canvas.h"

namespace tarvolin {

// How long "Sound off" / "Sound on" stays after M is pressed.
inline constexpr float kSoundNoticeSeconds = 1.5f;

// The short line that answers the M key, at the foot of the window, fading over its last
// moments. `time_left` counts down from kSoundNoticeSeconds; at 0 or less nothing is drawn.
void draw_sound_notice(Canvas& canvas, bool muted, float time_left);

}  // namespace tarvolin
