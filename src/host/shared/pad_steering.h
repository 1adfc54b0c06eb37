#pragma once

#include <SDL.h>

#include "common/frame_input.h"

namespace tarvolin {

// A pad steers by moving the height the goose aims for, at a speed set by how far the stick is
// pushed: with the stick at rest the aim stays where it is, so the goose holds its height, and
// holding the stick takes the aim to either edge of the band. (A stick whose deflection was the
// height itself would drop the goose to the middle each time the thumb lets go.)

// Full push moves the aim this many window pixels a second: the whole band in three quarters of a
// second. The goose itself climbs at up to 700 and steers towards a height some 70 pixels ahead
// of it at that speed; an aim that ran faster than the goose would pull ever further ahead, and
// the goose would fly on long after the thumb let go.
inline constexpr float kPadAimSpeed = 600;
// Sticks rest a little off centre and wear; a push inside this part of the full throw is none.
inline constexpr float kStickDeadZone = 0.25f;

// The stick's push from -1 (all the way up) to 1 (all the way down), from SDL's axis value: none
// inside the dead zone, then rising with the square of the push beyond it, so that small pushes
// aim finely and a full push moves at full speed.
float stick_push(Sint16 axis_value);

// One pad's push: the D-pad pushes fully, and wins over the stick; else the left stick's.
float pad_push(Sint16 left_stick_y, bool dpad_up, bool dpad_down);

// Which of the pointer and the pads steers, and where a pad aims. Whichever moved last steers:
// the pointer when it moved since the last frame, a pad while it is pushed.
struct Steering {
    bool pad_steers = false;
    float aimed_y = 0;         // where the pads aim, inside the goose's band
    float last_pointer_y = 0;  // the pointer's height in the last frame
};

// Puts the height to steer to into the frame's input, from the pointer's height and the pads'
// push during a frame of `dt` seconds.
void steer(Steering& steering, float pointer_y, float push, float dt, FrameInput& input);

// A pad's button pressed: south (A, cross) is the click, Start pauses and resumes, Back (Select)
// and north (Y, triangle) mute.
void apply_pad_button(Uint8 button, FrameInput& input);

}  // namespace tarvolin
