#include "sim/update_game.h"

namespace tarvolin {

// Placeholder: the flight rules replace this.
void update_game(Game& game, float dt, const FrameInput&, Rng&) {
    game.phase_time += dt;
    game.clock += dt;
}

}  // namespace tarvolin
