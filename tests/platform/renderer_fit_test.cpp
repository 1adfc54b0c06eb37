#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/shared/sdl_deleters.h"
#include "host/shared/window_drawing.h"

// The GPU route in a window larger than the game's picture, as fullscreen makes it: the frame's
// drawing fits the picture to the renderer's real pixels, centred between black bars, and the
// game's coordinates land on the scaled picture.

namespace tarvolin {
namespace {

TEST(RendererDrawing, FitsThePictureToTheRenderersPixelsBetweenBlackBars) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // A screen taller than the game's shape: 1280x1024 puts the picture at 1.25 times, from row
    // 112 to row 912.
    WindowPtr window(SDL_CreateWindow("fit probe", 0, 0, 1280, 1024,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::unique_ptr<WindowDrawing> drawing = renderer_drawing(renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 1024);

    drawing->prepare_frame();
    Canvas& canvas = drawing->canvas();
    canvas.clear(kBlack);
    // The whole picture white, and a red mark on its last game pixel, bottom right.
    canvas.fill_rect({0, 0, 1024, 640}, kWhite);
    canvas.fill_rect({1023, 639, 1, 1}, {1, 0, 0, 1});
    // SDL reads only the viewport, which is the picture's box now: the whole window, bars too.
    SDL_RenderSetViewport(renderer, nullptr);
    std::vector<std::uint8_t> rgba(std::size_t{1280} * 1024 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(),
                                   1280 * 4),
              0)
        << SDL_GetError();
    const auto red = [&](int x, int y) { return int{rgba[(std::size_t(y) * 1280 + x) * 4]}; };
    const auto green = [&](int x, int y) {
        return int{rgba[(std::size_t(y) * 1280 + x) * 4 + 1]};
    };
    EXPECT_EQ(red(640, 0), 0) << "the bar above is black";
    EXPECT_EQ(red(640, 111), 0);
    EXPECT_EQ(red(0, 112), 255) << "the picture starts on row 112";
    EXPECT_EQ(red(1279, 500), 255);
    EXPECT_EQ(red(640, 911), 255) << "the picture ends on row 911";
    EXPECT_EQ(red(640, 912), 0) << "the bar below is black";
    EXPECT_EQ(red(640, 1023), 0);
    // The last game pixel is 1.25 device pixels: its mark covers device (1279, 911).
    EXPECT_EQ(red(1279, 911), 255);
    EXPECT_EQ(green(1279, 911), 0);
    EXPECT_EQ(green(1277, 909), 255);

    // Left open to the end of the process, as the GL comparison leaves its window: closing the
    // GL renderer unloads Mesa's driver, whose own allocations would then look like leaks to the
    // sanitizer build.
    [[maybe_unused]] static WindowDrawing* const kept_drawing = drawing.release();
    [[maybe_unused]] static SDL_Window* const kept_window = window.release();
}

}  // namespace
}  // namespace tarvolin
