#pragma once

#include <string_view>

#include "common/geometry.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

void add_popup(Game& game, std::string_view text, Vec2 at, Colour colour, float life);
// Twelve sparks in the caught insect's colour.
void catch_burst(Game& game, Vec2 at, Colour colour, Rng& rng);
// Sixteen warm grey sparks where the goose hit something.
void crash_burst(Game& game, Vec2 at, Rng& rng);
// Sparks fly, slow down and fall; popups rise; both expire when their life runs out.
void step_effects(Game& game, float dt);

}  // namespace tarvolin
