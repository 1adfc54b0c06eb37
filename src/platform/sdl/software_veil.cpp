#include "platform/sdl/software_veil.h"

#include <array>
#include <cstdint>

namespace tarvolin {

namespace {

// SDL's own rounding for blended fills: products divided by 255, rounded down.
constexpr unsigned times_over_255(unsigned a, unsigned b) {
    return (a * b) / 255;
}

using Table = std::array<std::uint32_t, 256>;

// New value of a channel for every old value, already shifted into its place in the pixel.
Table channel_table(unsigned premultiplied, unsigned keep, int shift) {
    Table table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[v] = (times_over_255(keep, v) + premultiplied) << shift;
    }
    return table;
}

}  // namespace

bool can_blend_veil(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
           format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu &&
           (format->Amask == 0xFF000000u || format->Amask == 0) && !SDL_MUSTLOCK(surface);
}

void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour) {
    SDL_Rect clipped;
    if (!can_blend_veil(surface) || !SDL_IntersectRect(&rect, &surface->clip_rect, &clipped)) {
        return;
    }
    const bool has_alpha = surface->format->Amask != 0;
    const unsigned a = colour.a;
    const unsigned keep = 255 - a;
    const Table red = channel_table(times_over_255(colour.r, a), keep, 16);
    const Table green = channel_table(times_over_255(colour.g, a), keep, 8);
    const Table blue = channel_table(times_over_255(colour.b, a), keep, 0);
    // Without an alpha channel SDL writes the top byte as 0.
    const Table alpha = has_alpha ? channel_table(a, keep, 24) : Table{};

    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = clipped.x; x < clipped.x + clipped.w; ++x) {
            const std::uint32_t p = row[x];
            row[x] =
                alpha[p >> 24] | red[(p >> 16) & 0xFFu] | green[(p >> 8) & 0xFFu] | blue[p & 0xFFu];
        }
    }
}

void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const RgbaImage& picture,
                         SDL_Rect source, Uint8 alpha) {
    if (!can_blend_veil(surface)) {
        return;
    }
    // The part of the picture that lands inside the surface.
    SDL_Rect target{at.x, at.y, source.w, source.h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&target, &surface->clip_rect, &clipped)) {
        return;
    }
    const int from_x = source.x + (clipped.x - at.x);
    const int from_y = source.y + (clipped.y - at.y);
    if (from_x < 0 || from_y < 0 || from_x + clipped.w > static_cast<int>(picture.width) ||
        from_y + clipped.h > static_cast<int>(picture.height)) {
        return;
    }
    // SDL: the tint's alpha becomes the pixel's, the colour is multiplied by it, and the old
    // colour keeps (255 - alpha) / 255 of itself, each product rounded down.
    const unsigned a = alpha;
    const unsigned keep = 255 - a;
    Table take{};
    Table kept{};
    for (unsigned v = 0; v < 256; ++v) {
        take[v] = times_over_255(v, a);
        kept[v] = times_over_255(keep, v);
    }
    const bool has_alpha = surface->format->Amask != 0;
    for (int y = 0; y < clipped.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(clipped.y + y) *
                                                         surface->pitch) +
                    clipped.x;
        const std::uint8_t* from =
            picture.pixels.data() + (static_cast<std::size_t>(from_y + y) * picture.width +
                                     static_cast<std::size_t>(from_x)) *
                                        4;
        for (int x = 0; x < clipped.w; ++x, from += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = take[from[0]] + kept[(p >> 16) & 0xFFu];
            const std::uint32_t g = take[from[1]] + kept[(p >> 8) & 0xFFu];
            const std::uint32_t b = take[from[2]] + kept[p & 0xFFu];
            const std::uint32_t new_alpha = has_alpha ? a + kept[p >> 24] : 0;
            row[x] = (new_alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace tarvolin
