#include <gtest/gtest.h>

#include "autopilot.h"
#include "heap_counter.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

TEST(Allocation, SteadyFlyingFramesDoNotTouchTheHeap) {
    Rng rng = make_rng(77);
    Game game = new_game(rng);
    start_flight(game);
    // Room for far more than a flight ever holds at once, so no list has to grow.
    game.bugs.reserve(512);
    game.obstacles.reserve(64);
    game.popups.reserve(256);
    game.particles.reserve(4096);
    game.miles = 560;

    const float dt = 1.0f / 60.0f;
    // Warm up into Chicago: buildings, airplanes, insects, sparks and popups.
    for (int i = 0; i < 600; ++i) {
        update_game(game, dt, autopilot(game), rng);
    }
    ASSERT_EQ(game.phase, Phase::Flying);
    ASSERT_GT(game.miles, 600);

    long frames = 0;
    std::size_t most_bugs = 0, most_particles = 0, most_obstacles = 0;
    std::uint32_t caught_before = game.bugs_caught;
    const long allocations = testing::heap_allocations_during([&] {
        for (int i = 0; i < 1200 && game.phase == Phase::Flying; ++i) {
            update_game(game, dt, autopilot(game), rng);
            ++frames;
            most_bugs = std::max(most_bugs, game.bugs.size());
            most_particles = std::max(most_particles, game.particles.size());
            most_obstacles = std::max(most_obstacles, game.obstacles.size());
        }
    });

    EXPECT_EQ(allocations, 0) << "over " << frames << " frames";
    // The frames measured were busy ones.
    EXPECT_GT(frames, 600);
    EXPECT_GT(game.bugs_caught, caught_before + 10);
    EXPECT_GT(most_bugs, 5u);
    EXPECT_GT(most_particles, 24u);
    EXPECT_GT(most_obstacles, 1u);
}

}  // namespace
}  // namespace tarvolin
