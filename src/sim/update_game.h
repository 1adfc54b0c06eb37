#pragma once

#include "common/frame_input.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// The end screen ignores clicks for this long, so a click meant for the flight does not skip it.
inline constexpr float kRestartDelay = 0.8f;

// Advances the game by one frame of dt seconds (at most 0.05).
void update_game(Game& game, float dt, const FrameInput& input, Rng& rng);

}  // namespace tarvolin
