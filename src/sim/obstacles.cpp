/*
 * Spawns, moves and removes buildings, planes and kites, and handles the goose hitting them. All
 * three kinds share one list, and an obstacle stores only an index into the looks of its kind, so
 * size and mask are looked up through obstacle_look whenever they are needed. New obstacles are
 * appended, which keeps the list in spawn order; the kite spawner and the crash search both rely
 * on that order. A crash changes stamina, combo, velocity and immunity but leaves the phase alone.
 */
#include "sim/obstacles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/full_turn.h"
#include "common/window_size.h"
#include "sim/effects.h"
#include "sim/goose.h"
#include "sim/route.h"

namespace tarvolin {

namespace {
constexpr float kSpawnX = kWindowWidth + 10;  // just beyond the right edge
constexpr float kKitePairSpacing = 40;
constexpr float kKiteLowestTop = 400;
constexpr float kExitMargin = 40;
constexpr float kCrashPenalty = 20;
constexpr float kImmunitySeconds = 1.5f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kKnockSpeed = 380;
constexpr Colour kOuchColour{1, 0.35f, 0.3f, 1};
constexpr float kOuchLife = 1.2f;

const std::vector<SpriteVariant>& looks_of(const VariantLists& looks, ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Plane:
            return looks.planes;
        case ObstacleKind::Kite:
            return looks.kites;
        case ObstacleKind::Building:
            break;
    }
    return looks.buildings;
}

// A missing look counts as zero width, so such an obstacle can still scroll out and be dropped.
float look_width(const VariantLists& looks, const Obstacle& obstacle) {
    const SpriteVariant* look = obstacle_look(looks, obstacle);
    return look == nullptr ? 0.0f : static_cast<float>(look->width);
}

void spawn_building(Game& game, float dt, float speed, Rng& rng) {
    // The gap is measured in pixels of scrolling rather than seconds, so the spacing does not
    // depend on the world's speed.
    game.building_gap -= speed * dt;
    if (game.building_gap > 0) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(game.variants.buildings.size());
    if (count == 0) {
        return;  // no looks, no buildings
    }
    Obstacle building;
    building.kind = ObstacleKind::Building;
    building.variant = random_index(rng, count);
    building.x = kSpawnX;
    building.y = random_range(rng, 310, 450);
    game.obstacles.push_back(building);
    const auto width = static_cast<float>(game.variants.buildings[building.variant].width);
    // Counting from left edge to left edge, the width is added so that at least 150 px stay open
    // between neighbouring buildings.
    game.building_gap = width + random_range(rng, 150, 380);
}

void spawn_plane(Game& game, float dt, float speed, Rng& rng) {
    game.plane_timer -= dt;
    if (game.plane_timer > 0) {
        return;
    }
    Obstacle plane;
    plane.kind = ObstacleKind::Plane;
    plane.variant = next_unit(rng) < 0.6 ? 0 : 1;
    plane.speed = plane.variant == 0 ? kJetSpeed : kPropellerSpeed;
    const float centre = random_range(rng, 100, 200);
    // One second of closing distance beyond the right edge, so it does not pop into view.
    plane.x = kWindowWidth + speed + plane.speed;
    // With no look for the chosen variant the plane is skipped, but the timer below still
    // restarts, so the next attempt waits its full turn.
    if (plane.variant < game.variants.planes.size()) {
        plane.y = centre - static_cast<float>(game.variants.planes[plane.variant].height) / 2.0f;
        game.obstacles.push_back(plane);
    }
    game.plane_timer = random_range(rng, 1.8f, 3.2f);
}

void spawn_kites(Game& game, float dt, float speed, Rng& rng) {
    game.kite_gap -= speed * dt;
    if (game.kite_gap > 0) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(game.variants.kites.size());
    float tops[2] = {random_range(rng, 80, 360), 0};
    int group = 1;
    if (next_unit(rng) < 0.35) {
        group = 2;
        tops[0] = random_range(rng, 80, 140);
        // The second kite hangs 260 to 290 px below the first, capped at 400: tops of 130 and 280
        // more would give 410 and become 400.
        tops[1] = std::min(tops[0] + random_range(rng, 260, 290), kKiteLowestTop);
    }
    for (int i = 0; i < group && count > 0; ++i) {
        // Searching from the back finds the newest kite still in the list. It runs again for the
        // second of a pair, which is therefore compared with the first. The iterator must be used
        // before push_back, which may invalidate it.
        const auto last =
            std::find_if(game.obstacles.rbegin(), game.obstacles.rend(),
                         [](const Obstacle& o) { return o.kind == ObstacleKind::Kite; });
        Obstacle kite;
        kite.kind = ObstacleKind::Kite;
        if (last != game.obstacles.rend()) {
            // Never the same look twice in a row while there is another to choose.
            const auto step = static_cast<std::uint32_t>(random_int(rng, 1, count));
            // With three looks, a last look of 2 and a step of 2 give 4 % 3 = 1. Only a step that
            // is a multiple of count would repeat the look.
            kite.variant = (last->variant + step) % count;
        } else {
            kite.variant = random_index(rng, count);
        }
        kite.sway_phase = random_range(rng, 0, kFullTurn);
        kite.x = kSpawnX + kKitePairSpacing * static_cast<float>(i);
        kite.y = tops[i];
        game.obstacles.push_back(kite);
    }
    game.kite_gap = random_range(rng, 300, 520);
}

// "Ouch! -20": the penalty as a whole number.
std::string ouch_text(float penalty) {
    // printf rather than std::to_chars: the browser build's standard library has no
    // floating-point to_chars. Both round the same way.
    char buffer[32];
    const int length =
        std::snprintf(buffer, sizeof buffer, "Ouch! -%.0f", static_cast<double>(penalty));
    // snprintf returns a negative value on failure and the untruncated length when the buffer is
    // too small, so the length is held between 0 and 31 before it is used.
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp<int>(length, 0, sizeof buffer - 1)));
}
}  // namespace

const SpriteVariant* obstacle_look(const VariantLists& looks, const Obstacle& obstacle) {
    const std::vector<SpriteVariant>& list = looks_of(looks, obstacle.kind);
    return obstacle.variant < list.size() ? &list[obstacle.variant] : nullptr;
}

// Each gap and timer runs only inside its own stretch and keeps its value outside it.
void spawn_obstacles(Game& game, float dt, float speed, Rng& rng) {
    // The stretches are judged by the miles at the start of the frame.
    if (kCityObstacleMiles.holds(game.miles)) {
        spawn_building(game, dt, speed, rng);
        spawn_plane(game, dt, speed, rng);
    }
    if (kKiteMiles.holds(game.miles)) {
        spawn_kites(game, dt, speed, rng);
    }
}

void move_obstacles(Game& game, float dt, float speed) {
    for (Obstacle& obstacle : game.obstacles) {
        obstacle.x -= (obstacle.speed + speed) * dt;
        if (obstacle.kind == ObstacleKind::Kite) {
            // This is the velocity of a sine wave: 35.2 / 1.6 gives a swing of 22 px either side
            // of the middle. The clock must advance for the kite to turn back.
            obstacle.y += 35.2f * dt * std::cos(1.6f * game.clock + obstacle.sway_phase);
        }
    }
    // The right edge has to be 40 px beyond the window's left side, so wide obstacles stay until
    // all of them is out. Erasing keeps the order of the rest.
    std::erase_if(game.obstacles, [&](const Obstacle& obstacle) {
        return obstacle.x + look_width(game.variants, obstacle) <= -kExitMargin;
    });
}

void drift_obstacles(Game& game, float dt, float speed) {
    for (Obstacle& obstacle : game.obstacles) {
        obstacle.x -= (obstacle.speed + speed) * dt;
    }
}

bool point_hits(const Obstacle& obstacle, const SpriteVariant& look, Vec2 point) {
    const float dx = point.x - obstacle.x;
    const float dy = point.y - obstacle.y;
    const auto width = static_cast<float>(look.width);
    const auto height = static_cast<float>(look.height);
    // The right and bottom edges are excluded, so the truncated offsets below always name a pixel
    // inside the picture. The negated form also rejects NaN coordinates.
    if (!(dx >= 0 && dx < width && dy >= 0 && dy < height)) {
        return false;
    }
    if (!look.opaque) {
        return true;  // a built-in look is solid all over
    }
    // The mask is stored row by row: in a look 100 px wide, an offset of 7.6 across and 2.3 down
    // reads entry 2 * 100 + 7 = 207.
    const std::size_t index =
        static_cast<std::size_t>(dy) * look.width + static_cast<std::size_t>(dx);
    // A mask shorter than its picture counts as clear where it has no entry.
    return index < look.opaque->size() && (*look.opaque)[index] != 0;
}

std::optional<CrashHit> find_crash(const Game& game) {
    // Points form the outer loop, so a touch at the nose wins over one further back, whichever
    // obstacle is older.
    for (const Vec2 point : crash_points(game)) {
        for (const Obstacle& obstacle : game.obstacles) {
            const SpriteVariant* look = obstacle_look(game.variants, obstacle);
            if (look != nullptr && point_hits(obstacle, *look, point)) {
                return CrashHit{point, obstacle.kind};
            }
        }
    }
    return std::nullopt;
}

void crash(Game& game, const CrashHit& crash_hit, Rng& rng) {
    const Vec2 hit = crash_hit.point;
    game.stamina = std::max(game.stamina - kCrashPenalty, 0.0f);
    game.combo = 0;
    game.combo_timer = 0;
    game.crashes += 1;
    game.immunity = kImmunitySeconds;
    game.flash = kFlashSeconds;
    // Hit above the centre knocks the goose down, otherwise up.
    game.goose_vy = hit.y < game.goose_y - 4 ? kKnockSpeed : -kKnockSpeed;
    add_popup(game, ouch_text(kCrashPenalty), {hit.x + 10, hit.y - 20}, kOuchColour, kOuchLife);
    crash_burst(game, hit, rng);
    // Recorded after the stamina is cut, so the tired flag sees the new value: 15 left before the
    // crash becomes 0 and sets it.
    record_event(
        game,
        {.kind = EventKind::Crashed, .obstacle = crash_hit.obstacle, .tired = game.stamina <= 0});
}

void test_crash(Game& game, Rng& rng) {
    // Without this pause, an overlap lasting several frames would cost 20 stamina in each of them.
    if (game.immunity > 0) {
        return;
    }
    if (const auto hit = find_crash(game)) {
        crash(game, *hit, rng);
    }
}

}  // namespace tarvolin
