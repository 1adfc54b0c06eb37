#include "sim/world_scroll.h"

#include <algorithm>

#include "common/window_size.h"
#include "sim/route.h"

namespace tarvolin {

namespace {
constexpr float kMilesPerPixel = 0.0225f;
constexpr float kBannerSeconds = 3.0f;
constexpr float kCloudRecycleX = -320;
}  // namespace

float route_progress(float miles) {
    return std::clamp(miles / kRouteMiles, 0.0f, 1.0f);
}

float world_speed(float miles) {
    return 260.0f + 220.0f * route_progress(miles);
}

void roll_cloud(Cloud& cloud, Rng& rng) {
    // The draw order is part of the course a seed replays.
    cloud.y = random_range(rng, 60, 260);
    cloud.scale = random_range(rng, 0.6f, 1.4f);
    cloud.drift = random_range(rng, 0.15f, 0.4f);
    cloud.variant = random_index(rng, kCloudLooks);
}

void scroll_world(Game& game, float dt, float speed, Rng& rng) {
    game.scroll += dt * speed;
    for (Cloud& cloud : game.clouds) {
        cloud.x -= cloud.drift * speed * dt;
        // Strictly beyond: a cloud resting exactly on the line stays where it is.
        if (cloud.x < kCloudRecycleX) {
            cloud.x = kWindowWidth + random_range(rng, 20, 200);
            roll_cloud(cloud, rng);
        }
    }
}

void advance_miles(Game& game, float dt, float speed) {
    // Never past the end of the route, even in the frame that ends the flight tired.
    game.miles = std::min(game.miles + speed * dt * kMilesPerPixel, kRouteMiles);
    const std::string_view name = region_at(game.miles);
    if (name != game.region_name) {
        game.region_name = name;
        game.banner_time = kBannerSeconds;
        record_event(game, {.kind = EventKind::EnteredRegion, .region = name});
    }
}

}  // namespace tarvolin
