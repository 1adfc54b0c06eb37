#pragma once

#include <cstdint>
#include <string>

#include "common/frame_input.h"
#include "sim/game.h"
#include "sim/random.h"
#include "sim/update_game.h"

namespace tarvolin::testing {

// Every field of the game, floats in hex so that equal text means equal bits.
std::string dump(const Game& game);

// A game on its first flying frame, before anything has moved.
inline Game flying_game(std::uint64_t seed, Rng& rng) {
    rng = make_rng(seed);
    Game game = new_game(rng);
    start_flight(game);
    return game;
}

// Flies frames with the mouse held at one height.
inline void fly(Game& game, Rng& rng, int frames, float dt, float mouse_y) {
    FrameInput input;
    input.steer_y = mouse_y;
    for (int i = 0; i < frames; ++i) {
        update_game(game, dt, input, rng);
    }
}

}  // namespace tarvolin::testing
