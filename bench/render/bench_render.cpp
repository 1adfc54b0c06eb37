#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "art/load_art.h"
#include "busy_scene.h"
#include "common/window_size.h"
#include "offscreen_canvas.h"
#include "recording_canvas.h"
#include "render/draw_frame.h"

namespace tarvolin {
namespace {

// The pixman canvas at the game window's size, as a window without a GPU draws; null, with the
// benchmark skipped, when it cannot be made.
std::unique_ptr<OffscreenCanvas> window_sized_canvas(benchmark::State& state) {
    auto created =
        OffscreenCanvas::create(static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight));
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return nullptr;
    }
    return std::move(*created);
}

// The drawing code alone: the busiest frame, built-in look, into a canvas that only counts.
void BM_DrawFrameBusyBuiltinCounting(benchmark::State& state) {
    const Game game = testing::busy_scene();
    testing::CountingCanvas canvas;
    for (auto _ : state) {
        draw_frame(canvas, game, nullptr);
        benchmark::DoNotOptimize(canvas.calls);
    }
    state.counters["calls_per_frame"] =
        static_cast<double>(canvas.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawFrameBusyBuiltinCounting)->Unit(benchmark::kMicrosecond);

// The same frame painted into pixels by the pixman canvas at the window's size.
void BM_DrawFrameBusyBuiltinSoftware(benchmark::State& state) {
    const Game game = testing::busy_scene();
    const std::unique_ptr<OffscreenCanvas> created = window_sized_canvas(state);
    if (!created) {
        return;
    }
    OffscreenCanvas& canvas = *created;
    for (auto _ : state) {
        canvas.clear(kBlack);
        draw_frame(canvas, game, nullptr);
        // The frame is complete once finished, as it is when a window shows it.
        canvas.finish_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameBusyBuiltinSoftware)->Unit(benchmark::kMillisecond);

// The reference for the two above: the clear alone, which they include.
void BM_EmptyFrameSoftware(benchmark::State& state) {
    const std::unique_ptr<OffscreenCanvas> created = window_sized_canvas(state);
    if (!created) {
        return;
    }
    OffscreenCanvas& canvas = *created;
    for (auto _ : state) {
        canvas.clear(kBlack);
        canvas.finish_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyFrameSoftware)->Unit(benchmark::kMillisecond);

// The same moment in the picture look, with the game's own pictures: what a machine without a
// GPU draws.
void BM_DrawFrameBusyPicturesSoftware(benchmark::State& state) {
    const std::unique_ptr<OffscreenCanvas> created = window_sized_canvas(state);
    if (!created) {
        return;
    }
    OffscreenCanvas& canvas = *created;
    auto art = load_art_from(std::string(TARVOLIN_PROJECT_DIR) + "/assets", canvas);
    if (!art) {
        state.SkipWithError(art.error().c_str());
        return;
    }
    Game game = testing::busy_scene();
    game.variants = art->variants;
    for (auto _ : state) {
        canvas.clear(kBlack);
        draw_frame(canvas, game, &*art);
        canvas.finish_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameBusyPicturesSoftware)->Unit(benchmark::kMillisecond);

// The busiest frame for a denser screen: the window at 150 % and 200 % scaling, a 1920x1200
// screen in fullscreen (1.875) and a 2560x1600 one (2.5). The first argument is the scale in
// thousandths, the second 1 for the picture look. Beside the window-sized frames above, what each
// pixel the scale adds costs the CPU route.
void BM_DrawFrameBusyAtScale(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 1000.0f;
    const bool pictures = state.range(1) != 0;
    auto created = OffscreenCanvas::create(static_cast<int>(kWindowWidth * scale),
                                           static_cast<int>(kWindowHeight * scale));
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    OffscreenCanvas& canvas = **created;
    canvas.set_device_scale(scale);
    Game game = testing::busy_scene();
    std::optional<ArtSet> art;
    if (pictures) {
        auto loaded = load_art_from(std::string(TARVOLIN_PROJECT_DIR) + "/assets", canvas);
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        art = std::move(*loaded);
        game.variants = art->variants;
    }
    for (auto _ : state) {
        canvas.clear(kBlack);
        draw_frame(canvas, game, art ? &*art : nullptr);
        canvas.finish_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameBusyAtScale)
    ->ArgsProduct({{1000, 1500, 1875, 2000, 2500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolin
