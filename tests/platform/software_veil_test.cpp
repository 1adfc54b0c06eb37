#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/sdl/software_picture.h"
#include "platform/sdl/software_veil.h"
#include "test_pictures.h"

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

// How many rows of two surfaces of the same size differ in any byte.
int rows_differing(const SDL_Surface* expected, const SDL_Surface* actual) {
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
        {"an odd width", {30, 160, 90, 200}, {3, 3, 33, 9}},
    };
    for (const Case& c : cases) {
        expect_sdls_bytes(
            c.name, [&](SDL_Surface* s) { sdl_fill(s, c.rect, c.colour); },
            [&](SDL_Surface* s) { blend_veil(s, c.rect, c.colour); });
    }
}

// A solid picture with every channel value: 24 by 20, RGBA bytes.
RgbaImage solid_picture() {
    RgbaImage picture{24, 20, {}};
    std::uint32_t state = 777;
    for (std::uint32_t i = 0; i < picture.width * picture.height; ++i) {
        state = state * 1664525u + 1013904223u;
        picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(state >> 24),
                                                     static_cast<std::uint8_t>(state >> 16),
                                                     static_cast<std::uint8_t>(state >> 8), 255});
    }
    return picture;
}

// The reference: SDL's software renderer copying the picture as the canvas makes its textures,
// tinted to an alpha.
void sdl_copy(SDL_Surface* surface, const RgbaImage& picture, SDL_Rect source, SDL_Point at,
              Uint8 alpha, SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const int w = static_cast<int>(picture.width);
    const int h = static_cast<int>(picture.height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_Rect to{at.x, at.y, source.w, source.h};
    SDL_RenderCopy(renderer, texture, &source, &to);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

TEST(SoftwareVeil, SolidPictureCopiedOrFadedGivesSdlsOwnBytes) {
    struct Case {
        const char* name;
        SDL_Rect source;
        SDL_Point at;
        Uint8 alpha;
    };
    const Case cases[] = {
        {"sky fading in", {0, 0, 24, 20}, {10, 10}, 120},
        {"nearly opaque", {0, 0, 24, 20}, {0, 0}, 254},
        {"nearly clear", {0, 0, 24, 20}, {40, 44}, 1},
        {"a part of it", {5, 3, 10, 12}, {30, 2}, 200},
        {"over the left and top edges", {0, 0, 24, 20}, {-7, -5}, 77},
        {"over the right and bottom edges", {0, 0, 24, 20}, {50, 55}, 160},
        // Opaque: copied without blending, as the canvas draws a solid picture at full alpha.
        {"copied whole", {0, 0, 24, 20}, {3, 4}, 255},
        {"a part copied over the edges", {2, 1, 20, 18}, {-5, 50}, 255},
    };
    const RgbaImage picture = solid_picture();
    const ArgbPicture argb = argb_picture(picture);
    for (const Case& c : cases) {
        const bool opaque = c.alpha == 255;
        expect_sdls_bytes(
            c.name,
            [&](SDL_Surface* s) {
                sdl_copy(s, picture, c.source, c.at, c.alpha,
                         opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            },
            [&](SDL_Surface* s) {
                if (opaque) {
                    copy_picture(s, c.at, argb, c.source);
                } else {
                    blend_solid_picture(s, c.at, argb, c.source, c.alpha);
                }
            });
    }
}

TEST(SoftwareVeil, PictureBlendedByItsOwnAlphaGivesSdlsOwnBytes) {
    struct Case {
        const char* name;
        SDL_Rect source;
        SDL_Point at;
    };
    const Case cases[] = {
        {"whole", {0, 0, 24, 20}, {10, 10}},
        {"a part of it", {5, 3, 10, 12}, {30, 2}},
        {"over the left and top edges", {0, 0, 24, 20}, {-7, -5}},
        {"over the right and bottom edges", {3, 0, 21, 20}, {50, 55}},
    };
    const RgbaImage picture = testing::picture_with_runs(24, 20, 4242);
    const ArgbPicture argb = argb_picture(picture);
    const PictureRuns runs = picture_runs(argb);
    for (const Case& c : cases) {
        expect_sdls_bytes(
            c.name, [&](SDL_Surface* s) { sdl_copy(s, picture, c.source, c.at, 255); },
            [&](SDL_Surface* s) { blend_picture(s, c.at, argb, runs, c.source); });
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
