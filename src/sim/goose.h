#pragma once

#include <array>

#include "common/flight_band.h"
#include "common/geometry.h"
#include "sim/game.h"

namespace tarvolin {

inline constexpr float kHeadRadius = 18;
inline constexpr float kBodyRadius = 22;

using CrashPoints = std::array<Vec2, 8>;

// Nose up when climbing, down when diving, never more than 0.45 rad.
float goose_tilt(float goose_vy);
// A point given relative to a level goose's centre (x forward, y down), placed in the window by
// the goose's height and tilt.
Vec2 goose_point(const Game& game, Vec2 local);
Vec2 head_point(const Game& game);
Vec2 body_point(const Game& game);
// The outline points tested against obstacles, nose first.
CrashPoints crash_points(const Game& game);

// The goose accelerates toward the mouse's height with a smoothed, limited response.
void steer_goose(Game& game, float dt, float steer_y);
float wing_rate(const Game& game);
void beat_wings(Game& game, float dt);

// Motion outside flight.
void title_goose(Game& game);
void tired_goose(Game& game, float dt);
void arrived_goose(Game& game, float dt);

// Flying wears the goose out faster the farther south it is; progress is that of the frame's
// start.
void drain_stamina(Game& game, float dt, float progress);

}  // namespace tarvolin
