#include "platform/sdl/software_veil.h"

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

void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour) {
    SDL_Rect clipped;
    if (!can_blend_veil(surface) || !SDL_IntersectRect(&rect, &surface->clip_rect, &clipped)) {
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
