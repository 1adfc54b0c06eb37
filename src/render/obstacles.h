#pragma once

#include <cstdint>
#include <optional>

#include "art/art_set.h"
#include "platform/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// One building, airplane or kite. w and h are the size of its look; t is the game clock, which
// sways kites and spins propellers.
void draw_obstacle(Canvas& canvas, const Obstacle& obstacle, const ArtSet* art, float w, float h,
                   float t);

// The width and height of an obstacle's look, or nothing when its look index names no look.
std::optional<Vec2> look_size(const VariantLists& looks, const Obstacle& obstacle);

// Whether a window of a built-in building is lit. It depends only on the window's column and row
// inside the building and on values fixed for the building, never on where the building is.
bool building_window_lit(float building_top, std::uint32_t variant, int column, int row);

}  // namespace tarvolin
