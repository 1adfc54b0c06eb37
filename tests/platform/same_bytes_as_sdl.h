#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/sdl/software_veil.h"

// Painting a surface SDL's way and the game's way, and comparing the bytes: the game's own
// blends on SDL's software renderer must leave every picture as SDL would.

namespace tarvolin::testing {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kSide = 64;

// Every byte of every channel takes many values, alpha included.
inline SurfacePtr patterned(Uint32 format) {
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

// How many rows of two surfaces of the same size differ in any byte.
inline int rows_differing(const SDL_Surface* expected, const SDL_Surface* actual) {
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        const auto* e = static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
        const auto* a = static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch;
        differing += std::memcmp(e, a, kSide * 4) != 0;
    }
    return differing;
}

// Paints a patterned surface SDL's way and another the game's way, in both pixel layouts a
// window or a screenshot uses, and expects the same bytes.
template <typename SdlPaint, typename GamePaint>
void expect_sdls_bytes(const char* name, SdlPaint sdl_paint, GamePaint game_paint) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + name);
        SurfacePtr expected = patterned(format);
        SurfacePtr actual = patterned(format);
        ASSERT_TRUE(expected && actual);
        ASSERT_TRUE(can_blend_veil(actual.get()));
        sdl_paint(expected.get());
        game_paint(actual.get());
        EXPECT_EQ(rows_differing(expected.get(), actual.get()), 0) << "rows differing from SDL's";
    }
}

}  // namespace tarvolin::testing
