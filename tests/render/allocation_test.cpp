#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "busy_scene.h"
#include "recording_canvas.h"
#include "render/draw_frame.h"
#include "render_fixtures.h"

// Counts heap allocations while a test asks for it, to show that painting a frame needs none.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tarvolin::testing {
namespace {

long allocations_while_drawing(const Game& game, const ArtSet* art) {
    CountingCanvas canvas;
    draw_frame(canvas, game, art);  // warm-up
    allocations = 0;
    counting = true;
    draw_frame(canvas, game, art);
    counting = false;
    EXPECT_GT(canvas.calls, 0u);
    return allocations.load();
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
    counting = true;
    allocations = 0;
    auto* p = new int(3);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

}  // namespace
}  // namespace tarvolin::testing
