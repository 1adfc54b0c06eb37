/*
 * Checks the hand-written painters for veils, solid boxes and pictures against SDL's software
 * renderer. sdl_fill and sdl_copy make the reference; the game's painter runs on a second surface
 * with the same starting pattern, and expect_sdls_bytes compares the two in both pixel layouts.
 * SDL gets a picture's RGBA bytes as a texture, while the game's painters take the ArgbPicture
 * made from the same bytes, so that conversion is under test as well. The last test covers layouts
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/software_picture.h"
#include "platform/sdl/software_veil.h"
#include "same_bytes_as_sdl.h"
#include "test_pictures.h"

// The veil must give exactly the bytes SDL's software renderer gives for a blended filled
// rectangle, so pictures stay the same whichever way a frame's veils are painted.

namespace tarvolin {
namespace {

using testing::expect_sdls_bytes;
using testing::kSide;
using testing::SurfacePtr;

// The reference: SDL's software renderer blending a filled rectangle.
void sdl_fill(SDL_Surface* surface, SDL_Rect rect, SDL_Color c,
              SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, mode);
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
    // The box inset by one pixel leaves a border of pattern, so a write past any of its sides
    // would show. Half outside covers columns 0 to 29 and rows 40 to 63 of the surface. A width of
    // 33 leaves one pixel over for a loop that takes 2, 4 or 8 at a time.
    const Case cases[] = {
        {"crash flash", {255, 26, 13, 31}, {0, 0, kSide, kSide}},
        {"city haze", {184, 209, 242, 97}, {0, 10, kSide, 30}},
        {"dimming veil", {0, 0, 0, 64}, {5, 7, 40, 40}},
        {"nearly opaque", {17, 200, 99, 254}, {1, 1, 62, 62}},
        {"nearly clear", {250, 250, 250, 1}, {0, 0, kSide, kSide}},
        {"half outside", {90, 60, 30, 128}, {-20, 40, 50, 60}},
        {"an odd width", {30, 160, 90, 200}, {3, 3, 33, 9}},
        // SDL paints at least a pixel each way.
        {"no width", {200, 100, 50, 90}, {10, 5, 0, 20}},
        {"upside down", {200, 100, 50, 90}, {10, 30, 6, -4}},
    };
    for (const Case& c : cases) {
        expect_sdls_bytes(
            c.name, [&](SDL_Surface* s) { sdl_fill(s, c.rect, c.colour); },
            [&](SDL_Surface* s) { blend_veil(s, c.rect, c.colour); });
    }
}

TEST(SoftwareVeil, OpaqueFillGivesSdlsOwnBytes) {
    struct Case {
        const char* name;
        SDL_Rect rect;
    };
    // The box off the edges runs from column -3 to 17, so 18 of its 21 columns are painted, and 14
    // of its 30 rows. The one outside starts at the first column past the surface, so the pattern
    // must stay as it was.
    const Case cases[] = {
        {"whole", {0, 0, kSide, kSide}}, {"an odd width off the edges", {-3, 50, 21, 30}},
        {"no width", {10, 5, 0, 20}},    {"no height, upside down", {10, 30, 6, -4}},
        {"outside", {kSide, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        for (const SDL_Color colour : {SDL_Color{250, 120, 3, 255}, SDL_Color{9, 9, 200, 17}}) {
            // An unblended fill writes the colour's alpha as it is.
            expect_sdls_bytes(
                c.name, [&](SDL_Surface* s) { sdl_fill(s, c.rect, colour, SDL_BLENDMODE_NONE); },
                [&](SDL_Surface* s) { fill_box(s, c.rect, colour); });
        }
    }
}

// A solid picture with every channel value: 24 by 20, RGBA bytes.
RgbaImage solid_picture() {
    RgbaImage picture{24, 20, {}};
    std::uint32_t state = 777;
    for (std::uint32_t i = 0; i < picture.width * picture.height; ++i) {
        state = state * 1664525u + 1013904223u;
        // Red, green and blue come from the top three bytes of the state; the lowest, whose bits
        // repeat soonest, goes unused. Alpha 255 makes every pixel solid.
        picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(state >> 24),
                                                     static_cast<std::uint8_t>(state >> 16),
                                                     static_cast<std::uint8_t>(state >> 8), 255});
    }
    return picture;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

// The reference: SDL's software renderer copying the picture as the canvas makes its textures,
// tinted.
void sdl_copy(SDL_Surface* surface, const RgbaImage& picture, SDL_Rect source, SDL_Point at,
              SDL_Color tint, SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const int w = static_cast<int>(picture.width);
    const int h = static_cast<int>(picture.height);
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the order of the picture's
    // bytes.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), w * 4);
    // A texture blends by its own mode, not by the renderer's draw mode that sdl_fill sets.
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_Rect to{at.x, at.y, source.w, source.h};
    SDL_RenderCopy(renderer, texture, &source, &to);
    SDL_RenderFlush(renderer);
    // The texture belongs to the renderer, and destroying the renderer frees it, so the texture
    // must go first.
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
    // At (-7, -5) the first 7 columns and 5 rows fall away, and source (7, 5) lands on the
    // surface's corner. The part copied over the edges adds both offsets: its source starts at
    // column 2 and 5 columns are cut, so column 7 is the first one drawn.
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
        // One flag picks the game's painter and SDL's mode together; were they to part, a copy
        // would be compared with a blend.
        const bool opaque = c.alpha == 255;
        expect_sdls_bytes(
            c.name,
            [&](SDL_Surface* s) {
                sdl_copy(s, picture, c.source, c.at, {255, 255, 255, c.alpha},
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
    // The runs describe the whole picture and go with this argb alone, while a source box may
    // begin inside a run, as the part starting at column 5 can.
    const PictureRuns runs = picture_runs(argb);
    for (const Case& c : cases) {
        expect_sdls_bytes(
            c.name, [&](SDL_Surface* s) { sdl_copy(s, picture, c.source, c.at, kWhite); },
            [&](SDL_Surface* s) { blend_picture(s, c.at, argb, runs, c.source); });
    }
}

// Text in any colour but solid white: glyphs blended by their own alpha with the tint multiplied
// in.
TEST(SoftwareVeil, TintedPictureBlendedByItsOwnAlphaGivesSdlsOwnBytes) {
    struct Case {
        const char* name;
        SDL_Color tint;
        SDL_Rect source;
        SDL_Point at;
    };
    // The tints include 0, 1, 254 and 255, the ends of the range and their neighbours. Alpha is
    // scaled apart from colour: black at alpha 255 clears a pixel's colour and keeps its own
    // alpha.
    const Case cases[] = {
        {"coloured", {255, 200, 90, 255}, {0, 0, 24, 20}, {10, 10}},
        {"white, fading", {255, 255, 255, 140}, {0, 0, 24, 20}, {3, 30}},
        {"coloured and fading", {30, 60, 200, 77}, {5, 3, 10, 12}, {30, 2}},
        {"nearly clear", {255, 255, 255, 1}, {0, 0, 24, 20}, {40, 40}},
        {"black, over the left and top edges", {0, 0, 0, 255}, {0, 0, 24, 20}, {-7, -5}},
        {"over the right and bottom edges", {1, 254, 128, 254}, {3, 0, 21, 20}, {50, 55}},
    };
    const RgbaImage picture = testing::picture_with_runs(24, 20, 99);
    const ArgbPicture argb = argb_picture(picture);
    for (const Case& c : cases) {
        expect_sdls_bytes(
            c.name, [&](SDL_Surface* s) { sdl_copy(s, picture, c.source, c.at, c.tint); },
            [&](SDL_Surface* s) { blend_tinted_picture(s, c.at, argb, c.source, c.tint); });
    }
}

TEST(SoftwareVeil, LeavesOtherFormatsToSdl) {
    for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format));
        ASSERT_TRUE(surface);
        // ABGR8888 has the pixel size of the accepted layouts and differs in channel order, so the
        // check cannot go by size.
        EXPECT_FALSE(can_blend_veil(surface.get())) << SDL_GetPixelFormatName(format);
    }
}

}  // namespace
}  // namespace tarvolin
