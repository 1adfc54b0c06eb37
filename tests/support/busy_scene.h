/*
 * Builds one fully populated `Game` by hand: the scalar state first, then the clouds, obstacles,
 * insects, particles and popups that are pushed into its lists. Positions and ages come from loop
 * counters and constants written here, with no random draw, so tests and timings that use it start
 * from the same layout each time.
 */
#pragma once

#include <string>

#include "sim/game.h"
#include "sim/route.h"

namespace tarvolin::testing {

// The busiest frame the game shows: over Chicago with buildings, airplanes (one still waiting
// beyond the edge), a cloud of insects, sparks, popups, a running combo and the region banner.
inline Game busy_scene() {
    Game game;
    game.phase = Phase::Flying;
    game.variants = builtin_variants();
    // Keep the miles and the argument of `region_at` below equal, or the banner names a region the
    // goose is not in.
    game.miles = 700;
    game.region_name = region_at(700);
    game.banner_time = 2;
    game.scroll = 61234.5f;
    game.clock = 118.3f;
    game.goose_y = 280;
    game.goose_vy = -230;
    game.wing_phase = 40.2f;
    game.stamina = 22;
    game.score = 4321;
    game.bugs_caught = 97;
    game.combo = 6;
    game.best_combo = 9;
    game.combo_timer = 1.1f;
    game.immunity = 0.7f;
    game.flash = 0.2f;
    for (int i = 0; i < kCloudCount; ++i) {
        game.clouds.push_back({200.0f * static_cast<float>(i) - 40, 90.0f + 25.0f * i,
                               static_cast<std::uint32_t>(i % 3), 0.7f + 0.1f * i, 0.2f});
    }
    // The counter also picks the variant, so four different looks stand 290 apart, at x -60, 230,
    // 520 and 810.
    for (int i = 0; i < 4; ++i) {
        game.obstacles.push_back({ObstacleKind::Building, static_cast<std::uint32_t>(i),
                                  -60.0f + 290.0f * i, 330.0f + 30.0f * i, 0, 0});
    }
    game.obstacles.push_back({ObstacleKind::Plane, 0, 420, 120, 280, 0});
    game.obstacles.push_back({ObstacleKind::Plane, 1, 760, 170, 150, 0});
    game.obstacles.push_back({ObstacleKind::Plane, 0, 1390, 140, 280, 0});
    // Steps of 37 wrapped at 180 scatter the heights over 100 to 279: insect 4 is at 248, insect 5
    // back at 105. The kinds take turns.
    for (int i = 0; i < 34; ++i) {
        const float x = 60.0f + 29.0f * i;
        const float y = 100.0f + static_cast<float>((i * 37) % 180);
        game.bugs.push_back({x, y, y, 0.1f * i, 0.3f * i, static_cast<BugKind>(i % kBugKindCount)});
    }
    // Three rows of 40, at y 200, 220 and 240.
    for (int i = 0; i < 120; ++i) {
        game.particles.push_back({{0.9f, 0.8f, 0.3f, 1},
                                  300.0f + static_cast<float>(i % 40) * 3,
                                  200.0f + static_cast<float>(i / 40) * 20,
                                  50,
                                  -20,
                                  0.05f * static_cast<float>(i % 20),
                                  2.5f});
    }
    const char* texts[] = {"+3 x5", "+10 x5", "+1 x4", "Ouch! -20", "+5 x3"};
    for (int i = 0; i < 5; ++i) {
        game.popups.push_back(
            {texts[i], 250.0f + 40 * i, 260.0f - 10 * i, {1, 0.8f, 0.2f, 1}, 0.2f * (i + 1), 0.9f});
    }
    return game;
}

}  // namespace tarvolin::testing
