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

}  // namespace tarvolin
