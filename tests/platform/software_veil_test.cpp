#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/sdl/software_veil.h"

// The veil must give exactly the bytes SDL's software renderer gives for a blended filled
// rectangle, so pictures stay the same whichever way a frame's veils are painted.

namespace tarvolin {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kSide = 64;

// Every byte of every channel takes many values, alpha included.
SurfacePtr patterned(Uint32 format) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format));
    std::uint32_t state = 12345;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = state;
        }
    }
    return surface;
}

// The reference: SDL's software renderer blending a filled rectangle.
void sdl_fill(SDL_Surface* surface, SDL_Rect rect, SDL_Color c) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &rect);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
}

TEST(SoftwareVeil, GivesSdlsOwnBytesForEveryAlphaAndChannel) {
    struct Case {
        const char* name;
        SDL_Color colour;
        SDL_Rect rect;
    };
    const Case cases[] = {
        {"crash flash", {255, 26, 13, 31}, {0, 0, kSide, kSide}},
        {"city haze", {184, 209, 242, 97}, {0, 10, kSide, 30}},
        {"dimming veil", {0, 0, 0, 64}, {5, 7, 40, 40}},
        {"nearly opaque", {17, 200, 99, 254}, {1, 1, 62, 62}},
        {"nearly clear", {250, 250, 250, 1}, {0, 0, kSide, kSide}},
        {"half outside", {90, 60, 30, 128}, {-20, 40, 50, 60}},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + c.name);
            SurfacePtr expected = patterned(format);
            SurfacePtr actual = patterned(format);
            ASSERT_TRUE(expected && actual);
            ASSERT_TRUE(can_blend_veil(actual.get()));
            sdl_fill(expected.get(), c.rect, c.colour);
            blend_veil(actual.get(), c.rect, c.colour);
            int differing = 0;
            for (int y = 0; y < kSide; ++y) {
                const auto* e =
                    static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
                const auto* a =
                    static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch;
                differing += std::memcmp(e, a, kSide * 4) != 0;
            }
            EXPECT_EQ(differing, 0) << "rows differing from SDL's";
        }
    }
}

TEST(SoftwareVeil, LeavesOtherFormatsToSdl) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format));
        ASSERT_TRUE(surface);
        EXPECT_FALSE(can_blend_veil(surface.get())) << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
}  // namespace tarvolin
