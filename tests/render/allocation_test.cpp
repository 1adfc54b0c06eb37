/*
 * Draws the busy scene twice on one canvas and counts the heap allocations of the second draw,
 * which must be none. A separate test shows that the counter itself works.
 */
#include <gtest/gtest.h>

#include "busy_scene.h"
#include "heap_counter.h"
#include "recording_canvas.h"
#include "render/draw_frame.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

long allocations_while_drawing(const Game& game, const ArtSet* art) {
    CountingCanvas canvas;
    // Whatever is allocated once and then kept, in the canvas or the drawing code, is paid for
    // here and stays out of the count.
    draw_frame(canvas, game, art);  // warm-up
    const long count = heap_allocations_during([&] { draw_frame(canvas, game, art); });
    // Keeps a frame that draws nothing from passing.
    EXPECT_GT(canvas.calls, 0u);
    return count;
}

TEST(DrawFrameAllocations, SteadyFrameAllocatesNothing) {
    FakeArt fake;
    for (const Phase phase :
         {Phase::Title, Phase::Flying, Phase::Paused, Phase::Tired, Phase::Arrived}) {
        SCOPED_TRACE(static_cast<int>(phase));
        Game game = busy_scene();
        game.phase = phase;
        game.phase_time = 2;
        game.best_score = 5000;
        game.obstacles.push_back({ObstacleKind::Kite, 1, 600, 200, 0, 0.4f});
        EXPECT_EQ(allocations_while_drawing(game, nullptr), 0);
        EXPECT_EQ(allocations_while_drawing(game, &fake.art), 0);
    }
}

TEST(DrawFrameAllocations, CounterSeesAnAllocation) {
    // Guards the test above against a counter that never counts.
    int* p = nullptr;
    EXPECT_EQ(heap_allocations_during([&] { p = new int(3); }), 1);
    delete p;
}

}  // namespace
}  // namespace tarvolin::testing
