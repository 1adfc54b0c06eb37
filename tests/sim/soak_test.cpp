#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "autopilot.h"
#include "sim/sprite_variant.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// Two simulated hours by default (a few seconds, even under the sanitizers);
// TARVOLIN_SOAK_HOURS asks for a longer run.
double soak_hours() {
    if (const char* text = std::getenv("TARVOLIN_SOAK_HOURS")) {
        const double hours = std::atof(text);
        if (hours > 2.0) {
            return hours;
        }
    }
    return 2.0;
}

bool variant_valid(const Game& game, const Obstacle& obstacle) {
    switch (obstacle.kind) {
        case ObstacleKind::Building:
            return obstacle.variant < game.variants.buildings.size();
        case ObstacleKind::Plane:
            return obstacle.variant < game.variants.planes.size();
        case ObstacleKind::Kite:
            return obstacle.variant < game.variants.kites.size();
    }
    return false;
}

std::string broken_invariant(const Game& game) {
    if (game.clouds.size() != 6) {
        return "cloud count";
    }
    if (!(game.stamina >= 0 && game.stamina <= 100)) {
        return "stamina " + std::to_string(game.stamina);
    }
    if (!(game.miles >= 0 && game.miles <= 1500)) {
        return "miles " + std::to_string(game.miles);
    }
    if (!(game.goose_y >= 0 && game.goose_y <= 640)) {
        return "goose height " + std::to_string(game.goose_y);
    }
    for (const Obstacle& obstacle : game.obstacles) {
        if (!variant_valid(game, obstacle)) {
            return "obstacle look";
        }
    }
    // Far above anything a flight produces, but finite: the lists must not grow without end.
    if (game.bugs.size() > 200 || game.obstacles.size() > 40 || game.popups.size() > 60 ||
        game.particles.size() > 800) {
        return "list sizes " + std::to_string(game.bugs.size()) + " " +
               std::to_string(game.obstacles.size()) + " " + std::to_string(game.popups.size()) +
               " " + std::to_string(game.particles.size());
    }
    if (game.best_score < game.score && game.phase != Phase::Flying &&
        game.phase != Phase::Paused) {
        return "best score below a finished flight's";
    }
    return {};
}

TEST(Soak, RandomPlayForHoursKeepsTheInvariants) {
    const double seconds = soak_hours() * 3600.0;
    Rng rng = make_rng(20240601);
    Rng input_rng = make_rng(99);
    Game game = new_game(rng);
    double elapsed = 0;
    long frames = 0;
    float mouse_y = 300;
    bool steady_pilot = false;
    std::uint32_t arrivals = 0, tired = 0;
    Phase last_phase = game.phase;
    while (elapsed < seconds) {
        // Some flights are flown by the autopilot so that every stretch of the route is seen;
        // the rest are random flailing.
        if (game.phase == Phase::Flying && last_phase != Phase::Flying &&
            last_phase != Phase::Paused) {
            steady_pilot = next_unit(input_rng) < 0.5;
        }
        if (game.phase != last_phase) {
            arrivals += game.phase == Phase::Arrived;
            tired += game.phase == Phase::Tired;
        }
        last_phase = game.phase;

        mouse_y = std::clamp(mouse_y + random_range(input_rng, -60, 60), -200.0f, 840.0f);
        FrameInput input = steady_pilot ? autopilot(game) : FrameInput{};
        if (!steady_pilot) {
            input.steer_y = mouse_y;
        }
        input.click = input.click || next_unit(input_rng) < 0.01;
        // Two draws, for P and for Space, as the keys once were: the same course as before.
        const bool p = next_unit(input_rng) < 0.002;
        const bool space = next_unit(input_rng) < 0.002;
        input.pause = p || space;
        const float dt = random_range(input_rng, 0, 0.05f);
        update_game(game, dt, input, rng);
        elapsed += dt;
        ++frames;

        const std::string broken = broken_invariant(game);
        ASSERT_TRUE(broken.empty()) << broken << " at frame " << frames;
    }
    // The run went through whole flights both ways.
    EXPECT_GT(arrivals, 0u);
    EXPECT_GT(tired, 0u);
    RecordProperty("frames", std::to_string(frames));
}

}  // namespace
}  // namespace tarvolin
