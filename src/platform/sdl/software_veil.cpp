#include "platform/sdl/software_veil.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tarvolin {

namespace {

// Two pixels' eight channels, widened so a channel times a byte fits. The compiler turns the
// arithmetic on these into vector instructions where the machine has them, eight channels at once.
using Channels = std::uint16_t __attribute__((vector_size(16)));
using ChannelBytes = std::uint8_t __attribute__((vector_size(8)));

// floor(x / 255), exactly, for every product of two bytes: SDL's own rounding for blends.
Channels over_255(Channels x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}

Channels load_two(const std::uint32_t* pixels) {
    ChannelBytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

void store_two(std::uint32_t* pixels, Channels channels) {
    const ChannelBytes bytes = __builtin_convertvector(channels, ChannelBytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

// The channels of one pixel value, twice, in the order the pixel's bytes lie in memory.
Channels repeated(std::uint32_t pixel) {
    const std::uint32_t two[2] = {pixel, pixel};
    return load_two(two);
}

// Runs `blend` over `count` pixels two at a time; an odd last pixel goes through a scratch pair.
template <typename Blend>
void blend_row(std::uint32_t* row, const std::uint32_t* from, int count, Blend blend) {
    int x = 0;
    for (; x + 1 < count; x += 2) {
        store_two(row + x,
                  blend(load_two(row + x), from != nullptr ? load_two(from + x) : Channels{}));
    }
    if (x < count) {
        std::uint32_t pair[2] = {row[x], 0};
        std::uint32_t source_pair[2] = {from != nullptr ? from[x] : 0, 0};
        store_two(pair, blend(load_two(pair), load_two(source_pair)));
        row[x] = pair[0];
    }
}

std::uint32_t* surface_row(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Without an alpha channel SDL writes the top byte as 0.
Channels written_channels(const SDL_Surface* surface) {
    return repeated(surface->format->Amask != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

}  // namespace

bool can_blend_veil(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
           format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu &&
           (format->Amask == 0xFF000000u || format->Amask == 0) && !SDL_MUSTLOCK(surface);
}

SolidPicture solid_picture(const RgbaImage& image) {
    SolidPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.argb.reserve(std::size_t{image.width} * image.height);
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        picture.argb.push_back(0xFF000000u | std::uint32_t{image.pixels[i]} << 16 |
                               std::uint32_t{image.pixels[i + 1]} << 8 | image.pixels[i + 2]);
    }
    return picture;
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
    const Channels added = repeated(a << 24 | times_alpha(colour.r) << 16 |
                                    times_alpha(colour.g) << 8 | times_alpha(colour.b));
    const auto keep = static_cast<std::uint16_t>(255 - a);
    const Channels written = written_channels(surface);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        blend_row(surface_row(surface, y) + clipped.x, nullptr, clipped.w,
                  [&](Channels old, Channels) { return (over_255(old * keep) + added) & written; });
    }
}

namespace {

// Where a part of a picture placed at `at` lands inside the surface's clip rectangle, and where
// in the picture that part starts; nothing when it lands outside or reaches past the picture.
struct PictureSpan {
    SDL_Rect on_surface;
    int from_x;
    int from_y;
};

std::optional<PictureSpan> picture_span(const SDL_Surface* surface, SDL_Point at,
                                        const SolidPicture& picture, SDL_Rect source) {
    const SDL_Rect target{at.x, at.y, source.w, source.h};
    SDL_Rect clipped;
    if (!can_blend_veil(surface) || !SDL_IntersectRect(&target, &surface->clip_rect, &clipped)) {
        return std::nullopt;
    }
    const int from_x = source.x + (clipped.x - at.x);
    const int from_y = source.y + (clipped.y - at.y);
    if (from_x < 0 || from_y < 0 || from_x + clipped.w > picture.width ||
        from_y + clipped.h > picture.height ||
        picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return std::nullopt;
    }
    return PictureSpan{clipped, from_x, from_y};
}

const std::uint32_t* picture_row(const SolidPicture& picture, int x, int y) {
    return picture.argb.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(x);
}

}  // namespace

void copy_solid_picture(SDL_Surface* surface, SDL_Point at, const SolidPicture& picture,
                        SDL_Rect source) {
    const std::optional<PictureSpan> span = picture_span(surface, at, picture, source);
    if (!span) {
        return;
    }
    // SDL copies the alpha channel where the surface has one and leaves the unused top byte as it
    // was where it has none.
    const std::uint32_t kept = surface->format->Amask != 0 ? 0 : 0xFF000000u;
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        std::uint32_t* row = surface_row(surface, to.y + y) + to.x;
        const std::uint32_t* from = picture_row(picture, span->from_x, span->from_y + y);
        if (kept == 0) {
            std::memcpy(row, from, static_cast<std::size_t>(to.w) * sizeof *row);
            continue;
        }
        for (int x = 0; x < to.w; ++x) {
            row[x] = (row[x] & kept) | (from[x] & ~kept);
        }
    }
}

void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const SolidPicture& picture,
                         SDL_Rect source, Uint8 alpha) {
    const std::optional<PictureSpan> span = picture_span(surface, at, picture, source);
    if (!span) {
        return;
    }
    // SDL: the tint's alpha becomes the pixel's, the colour is multiplied by it, and the old
    // colour keeps (255 - alpha) / 255 of itself, each product rounded down. The picture's own
    // alpha is 255, so its alpha channel times the tint's is the tint's alpha.
    const auto take = static_cast<std::uint16_t>(alpha);
    const auto keep = static_cast<std::uint16_t>(255 - alpha);
    const Channels written = written_channels(surface);
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        blend_row(surface_row(surface, to.y + y) + to.x,
                  picture_row(picture, span->from_x, span->from_y + y), to.w,
                  [&](Channels old, Channels picture_channels) {
                      return (over_255(picture_channels * take) + over_255(old * keep)) & written;
                  });
    }
}

}  // namespace tarvolin
