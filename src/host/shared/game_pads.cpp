#include "host/shared/game_pads.h"

#include <algorithm>
#include <cmath>

#include "host/shared/pad_steering.h"

namespace tarvolin {

void GamePads::plug_in(int device_index) {
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (pad == nullptr) {
        return;  // gone again already, or not a pad SDL knows how to read: it does not steer
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (const auto& open : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open.get())) == id) {
            // Announced twice (present at start and plugged in): SDL counts opens, so close ours.
            SDL_GameControllerClose(pad);
            return;
        }
    }
    pads_.emplace_back(pad);
}

bool GamePads::pull_out(SDL_JoystickID instance) {
    const auto gone = std::find_if(pads_.begin(), pads_.end(), [instance](const auto& pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == instance;
    });
    if (gone == pads_.end()) {
        return false;
    }
    pads_.erase(gone);
    return true;
}

float GamePads::push() const {
    float strongest = 0;
    for (const auto& pad : pads_) {
        const float push =
            pad_push(SDL_GameControllerGetAxis(pad.get(), SDL_CONTROLLER_AXIS_LEFTY),
                     SDL_GameControllerGetButton(pad.get(), SDL_CONTROLLER_BUTTON_DPAD_UP) != 0,
                     SDL_GameControllerGetButton(pad.get(), SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0);
        if (std::abs(push) > std::abs(strongest)) {
            strongest = push;
        }
    }
    return strongest;
}

}  // namespace tarvolin
