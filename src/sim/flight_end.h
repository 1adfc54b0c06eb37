#pragma once

#include <cstdint>

#include "sim/game.h"

namespace tarvolin {

// Five points for every whole stamina point left, halves rounded up.
std::uint32_t arrival_bonus(float stamina);
// Stamina ran out: the goose is too tired to fly on.
void end_flight_tired(Game& game);
// Mile 1500 reached: the stamina left pays a bonus.
void end_flight_arrived(Game& game);

}  // namespace tarvolin
