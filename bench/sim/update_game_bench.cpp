#include <benchmark/benchmark.h>

#include "sim/bugs.h"
#include "sim/effects.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// Over Chicago with the sky full: insects everywhere, buildings and airplanes, sparks and popups.
Game busy_chicago(Rng& rng) {
    Game game = new_game(rng);
    start_flight(game);
    game.miles = 650;
    game.goose_y = 260;
    game.bug_timer = 0.3f;
    game.plane_timer = 0.8f;
    game.building_gap = 200;
    for (int i = 0; i < 36; ++i) {
        Bug bug;
        bug.kind = static_cast<BugKind>(i % kBugKindCount);
        bug.x = 330.0f + 20.0f * static_cast<float>(i);
        bug.base_y = 100.0f + 5.0f * static_cast<float>(i);
        bug.y = bug.base_y;
        bug.wave_phase = 0.3f * static_cast<float>(i);
        game.bugs.push_back(bug);
    }
    const float building_x[] = {120, 420, 760};
    for (int i = 0; i < 3; ++i) {
        game.obstacles.push_back(Obstacle{ObstacleKind::Building, static_cast<std::uint32_t>(i),
                                          building_x[i], 360, 0, 0});
    }
    game.obstacles.push_back(Obstacle{ObstacleKind::Plane, 0, 900, 130, 280, 0});
    game.obstacles.push_back(Obstacle{ObstacleKind::Plane, 1, 500, 160, 150, 0});
    for (int i = 0; i < 10; ++i) {
        catch_burst(game, {400.0f + 30.0f * static_cast<float>(i), 200}, bug_kinds[1].colour, rng);
        add_popup(game, "+3 x2", {400.0f + 30.0f * static_cast<float>(i), 200}, bug_kinds[1].colour,
                  0.9f);
    }
    return game;
}

void BM_FlyingFrameBusyChicago(benchmark::State& state) {
    Rng start_rng = make_rng(2024);
    const Game prepared = busy_chicago(start_rng);
    Game game = prepared;
    Rng rng = start_rng;
    FrameInput input;
    input.mouse_y = 260;
    constexpr int kFramesPerScene = 16;  // about a quarter second: the scene stays busy
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerScene) {
            state.PauseTiming();
            game = prepared;  // copies into the lists' existing room
            rng = start_rng;
            frame = 0;
            state.ResumeTiming();
        }
        update_game(game, 1.0f / 60.0f, input, rng);
        benchmark::DoNotOptimize(game.score);
        ++frame;
    }
    state.counters["bugs"] = static_cast<double>(prepared.bugs.size());
    state.counters["particles"] = static_cast<double>(prepared.particles.size());
}
BENCHMARK(BM_FlyingFrameBusyChicago);

}  // namespace
}  // namespace tarvolin
