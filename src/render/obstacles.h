#pragma once

#include <cstdint>
#include <optional>

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// Each kind with what belongs to it, in list order. Buildings stand inside the scenery, which
// calls for them between its layers; the frame puts the kites, their strings first, behind the
// insects and the airplanes, with the warning of one still to come, in front of them.
void draw_buildings(Canvas& canvas, const Game& game, const ArtSet* art);
void draw_kites(Canvas& canvas, const Game& game, const ArtSet* art);
void draw_planes(Canvas& canvas, const Game& game, const ArtSet* art);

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
