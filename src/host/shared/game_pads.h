#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace tarvolin {

// The pads plugged in, through SDL's game controller API and its mapping database: each opened
// as it arrives (SDL announces the ones already there when its controller part starts) and
// closed as it goes.
class GamePads {
public:
    // Opens the pad SDL just announced, so that it steers from the next reading on.
    void plug_in(int device_index);
    // Closes the pad with this joystick instance id; true when it was one of ours.
    bool pull_out(SDL_JoystickID instance);
    // The strongest push up or down over every pad, from -1 to 1 (see pad_push).
    float push() const;
    bool any() const { return !pads_.empty(); }

private:
    struct Closer {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    std::vector<std::unique_ptr<SDL_GameController, Closer>> pads_;
};

}  // namespace tarvolin
