#pragma once

#include "sim/frame_input.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// Advances the game by one frame of dt seconds (at most 0.05).
void update_game(Game& game, float dt, const FrameInput& input, Rng& rng);

}  // namespace tarvolin
