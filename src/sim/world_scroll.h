#pragma once

#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

inline constexpr float kTitleWorldSpeed = 160;
inline constexpr float kTiredWorldSpeed = 60;
inline constexpr float kArrivedWorldSpeed = 160;

// How far along the route the goose is, 0 at the start and 1 at the end.
float route_progress(float miles);
// The world's speed in flight: 260 px/s at the start of the route, 480 at its end.
float world_speed(float miles);

// A cloud's height, size, drift and picture, drawn afresh: for a new game's clouds and for every
// cloud that comes back on the right.
void roll_cloud(Cloud& cloud, Rng& rng);

// Moves the scroll and the clouds; a cloud that has left the window on the left comes back on
// the right with a new height, size, drift and picture.
void scroll_world(Game& game, float dt, float speed, Rng& rng);

// Turns the frame's scrolled distance into miles and shows the banner when the region changes.
void advance_miles(Game& game, float dt, float speed);

}  // namespace tarvolin
