// The painter a GPU runs (SDL's renderer under SdlCanvas) turns, flips and cuts pictures as the
// pixman canvas does: the same cases, drawn here by SDL's software renderer into a surface in
// memory, so no display is needed and a fault in the GPU route's arithmetic (an angle in the
// wrong unit, a pivot from the wrong corner) is found in the plain suite.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/shared/built_in_font.h"
#include "host/shared/sdl_canvas.h"
#include "turn_cases.h"

namespace tarvolin::testing {
namespace {

constexpr int kSize = 200;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

class RendererTurnTest : public ::testing::TestWithParam<TurnCase> {
protected:
    void SetUp() override {
        surface_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888));
        ASSERT_TRUE(surface_) << SDL_GetError();
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }

    // The surface's pixel, bytes R, G, B, A in memory.
    const std::uint8_t* at(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    }
    bool red(int x, int y) const { return at(x, y)[0] > 200 && at(x, y)[2] < 50; }
    bool blue(int x, int y) const { return at(x, y)[2] > 200 && at(x, y)[0] < 50; }
    bool dark(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2] < 3 * 16; }

    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

TEST_P(RendererTurnTest, LandsWhereThePixmanCanvasPutsIt) {
    const TurnCase& c = GetParam();
    BuiltInFont font;
    SdlCanvas canvas(renderer_.get(), font);
    auto bar = canvas.make_texture(red_blue_bar());
    ASSERT_TRUE(bar.has_value()) << bar.error();
    canvas.clear(kBlack);
    canvas.draw_texture_ex(*bar, c.how);
    SDL_RenderPresent(renderer_.get());
    for (auto [x, y] : c.red_at) {
        EXPECT_TRUE(red(x, y)) << "red expected at " << x << "," << y;
    }
    for (auto [x, y] : c.blue_at) {
        EXPECT_TRUE(blue(x, y)) << "blue expected at " << x << "," << y;
    }
    for (auto [x, y] : c.empty_at) {
        EXPECT_TRUE(dark(x, y)) << "nothing expected at " << x << "," << y;
    }
    canvas.release_all_textures();
}

INSTANTIATE_TEST_SUITE_P(SoftwareRenderer, RendererTurnTest, ::testing::ValuesIn(turn_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tarvolin::testing
