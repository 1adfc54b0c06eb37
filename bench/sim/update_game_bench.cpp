/*
 * Times single simulation steps of 1/60 second on a crowded scene, which is put back to its
 * prepared state after every 16 steps with the clock paused.
 */
#include <benchmark/benchmark.h>

#include "busy_scene.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

void BM_FlyingFrameBusyScene(benchmark::State& state) {
    const Rng start_rng = make_rng(2024);
    const Game prepared = testing::busy_scene();
    Game game = prepared;
    Rng rng = start_rng;
    FrameInput input;
    // Steers for the height the goose already has.
    input.steer_y = prepared.goose_y;
    constexpr int kFramesPerScene = 16;  // about a quarter second: the scene stays busy
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerScene) {
            state.PauseTiming();
            game = prepared;  // copies into the lists' existing room
            // The generator goes back together with the scene, so each run of 16 steps starts from
            // the same state and random sequence.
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
BENCHMARK(BM_FlyingFrameBusyScene);

}  // namespace
}  // namespace tarvolin
