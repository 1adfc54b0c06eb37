#pragma once

#include <cstdint>

#include "sim/game.h"

namespace tarvolin {

// Five points for every whole stamina point left, halves rounded up.
std::uint32_t arrival_bonus(float stamina);
// Whether the end screen calls this flight's score a new best: one that sets or equals the best,
// never an empty flight. Decided here once, for the screen and for everything that follows it.
bool shows_new_best(const Game& game);
// Stamina ran out: the goose is too tired to fly on.
void end_flight_tired(Game& game);
// Mile 1500 reached: the stamina left pays a bonus.
void end_flight_arrived(Game& game);

}  // namespace tarvolin
