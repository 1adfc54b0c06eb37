/*
 * Turns controller readings into a height to steer to and into button presses. The stick's value
 * is shaped by `stick_push`, `pad_push` lets the D-pad override it, and `steer` adds the push to
 * an aim that `Steering` carries from frame to frame.
 */
#include "host/shared/pad_steering.h"

#include <algorithm>
#include <cmath>

#include "common/flight_band.h"

namespace tarvolin {

namespace {
constexpr float kFullThrow = 32767;
}  // namespace

float stick_push(Sint16 axis_value) {
    // The lowest axis value, -32768, divides to just past -1, so it is clamped.
    const float deflection = std::clamp(static_cast<float>(axis_value) / kFullThrow, -1.0f, 1.0f);
    // An axis value of 16384 is a deflection of about 0.5: a third of the way beyond the dead
    // zone, giving a push of about 0.11.
    const float beyond = (std::abs(deflection) - kStickDeadZone) / (1 - kStickDeadZone);
    if (beyond <= 0) {
        return 0;
    }
    return std::copysign(beyond * beyond, deflection);
}

float pad_push(Sint16 left_stick_y, bool dpad_up, bool dpad_down) {
    // Both directions held cancel out and leave the stick to decide.
    if (dpad_up != dpad_down) {
        return dpad_up ? -1.0f : 1.0f;
    }
    return stick_push(left_stick_y);
}

void steer(Steering& steering, float pointer_y, float push, float dt, FrameInput& input) {
    // When pointer and pad move in the same frame the pad wins, restarting its aim from the new
    // pointer height.
    if (pointer_y != steering.last_pointer_y) {
        steering.pad_steers = false;
        steering.last_pointer_y = pointer_y;
    }
    if (push != 0) {
        if (!steering.pad_steers) {
            // The pad takes over from where the pointer had the goose heading, without a jump.
            steering.pad_steers = true;
            steering.aimed_y = std::clamp(pointer_y, kGooseTop, kGooseBottom);
        }
        steering.aimed_y =
            std::clamp(steering.aimed_y + push * kPadAimSpeed * dt, kGooseTop, kGooseBottom);
    }
    input.steer_y = steering.pad_steers ? steering.aimed_y : pointer_y;
}

void apply_pad_button(Uint8 button, FrameInput& input) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            input.click = true;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            input.pause = true;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_Y:
            input.mute = true;
            break;
        default:
            break;
    }
}

}  // namespace tarvolin
