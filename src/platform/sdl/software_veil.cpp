#include "platform/sdl/software_veil.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/software_channels.h"

namespace tarvolin {

using software::Channels;

bool can_blend_veil(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
           format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu &&
           (format->Amask == 0xFF000000u || format->Amask == 0) && !SDL_MUSTLOCK(surface);
}

namespace {

// The part of `rect` SDL's software renderer paints: at least a pixel each way, within the clip.
bool painted_part(const SDL_Surface* surface, SDL_Rect rect, SDL_Rect& clipped) {
    rect.w = std::max(rect.w, 1);
    rect.h = std::max(rect.h, 1);
    return can_blend_veil(surface) && SDL_IntersectRect(&rect, &surface->clip_rect, &clipped);
}

}  // namespace

void fill_box(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour) {
    SDL_Rect clipped;
    if (!painted_part(surface, rect, clipped)) {
        return;
    }
    const Uint32 pixel = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        software::fill_row(software::surface_row(surface, y) + clipped.x, clipped.w, pixel);
    }
}

void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour) {
    SDL_Rect clipped;
    if (!painted_part(surface, rect, clipped)) {
        return;
    }
    // SDL: the colour is multiplied by its alpha and the old one keeps (255 - alpha) / 255 of
    // itself, each product rounded down; the alpha channel gains the colour's alpha.
    const unsigned a = colour.a;
    const auto times_alpha = [a](unsigned v) { return v * a / 255; };
    const Channels added = software::repeated(a << 24 | times_alpha(colour.r) << 16 |
                                              times_alpha(colour.g) << 8 | times_alpha(colour.b));
    const auto keep = static_cast<std::uint16_t>(255 - a);
    const Channels written = software::written_channels(surface);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        software::blend_row(software::surface_row(surface, y) + clipped.x, nullptr, clipped.w,
                            [&](Channels old, Channels) {
                                return (software::over_255(old * keep) + added) & written;
                            });
    }
}

}  // namespace tarvolin
