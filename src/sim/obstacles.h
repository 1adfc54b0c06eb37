#pragma once

#include <optional>

#include "common/geometry.h"
#include "sim/game.h"
#include "sim/random.h"
#include "sim/sprite_variant.h"

namespace tarvolin {

inline constexpr float kJetSpeed = 280;
inline constexpr float kPropellerSpeed = 150;

// The look an obstacle wears, or nothing if its index does not name one.
const SpriteVariant* obstacle_look(const VariantLists& looks, const Obstacle& obstacle);

// Buildings and airplanes over Chicago, kites over the Gulf Coast; s is the frame's world speed.
void spawn_obstacles(Game& game, float dt, float speed, Rng& rng);
// Scrolls the obstacles, bobs the kites and drops those that have left the window.
void move_obstacles(Game& game, float dt, float speed);
// On the end screens the leftover obstacles just slide away.
void drift_obstacles(Game& game, float dt, float speed);

// Whether a window point touches the obstacle: inside its rectangle and, when the look has a
// mask, over a solid pixel.
bool point_hits(const Obstacle& obstacle, const SpriteVariant& look, Vec2 point);
// Where the goose touched an obstacle, and what kind of obstacle it was.
struct CrashHit {
    Vec2 point;
    ObstacleKind obstacle = ObstacleKind::Building;
};

// The first crash point, in order, that touches any obstacle (in list order).
std::optional<CrashHit> find_crash(const Game& game);
// Everything a crash at the hit point brings.
void crash(Game& game, const CrashHit& hit, Rng& rng);
// The crash test of a flying frame: nothing while immune, at most one crash.
void test_crash(Game& game, Rng& rng);

}  // namespace tarvolin
