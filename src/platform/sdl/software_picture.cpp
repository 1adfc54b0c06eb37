#include "platform/sdl/software_picture.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/sdl/software_channels.h"
#include "platform/sdl/software_veil.h"

namespace tarvolin {

using software::Channels;

ArgbPicture argb_picture(const RgbaImage& image) {
    ArgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.argb.reserve(std::size_t{image.width} * image.height);
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        picture.argb.push_back(std::uint32_t{image.pixels[i + 3]} << 24 |
                               std::uint32_t{image.pixels[i]} << 16 |
                               std::uint32_t{image.pixels[i + 1]} << 8 | image.pixels[i + 2]);
    }
    return picture;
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
                                        const ArgbPicture& picture, SDL_Rect source) {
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

const std::uint32_t* picture_row(const ArgbPicture& picture, int x, int y) {
    return picture.argb.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(x);
}

}  // namespace

void copy_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture, SDL_Rect source) {
    const std::optional<PictureSpan> span = picture_span(surface, at, picture, source);
    if (!span) {
        return;
    }
    // SDL copies the alpha channel where the surface has one and leaves the unused top byte as it
    // was where it has none.
    const std::uint32_t kept = surface->format->Amask != 0 ? 0 : 0xFF000000u;
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        std::uint32_t* row = software::surface_row(surface, to.y + y) + to.x;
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

void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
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
    const Channels written = software::written_channels(surface);
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        software::blend_row(software::surface_row(surface, to.y + y) + to.x,
                            picture_row(picture, span->from_x, span->from_y + y), to.w,
                            [&](Channels old, Channels picture_channels) {
                                return (software::over_255(picture_channels * take) +
                                        software::over_255(old * keep)) &
                                       written;
                            });
    }
}

PictureRuns picture_runs(const ArgbPicture& picture) {
    PictureRuns runs;
    runs.row_start.reserve(static_cast<std::size_t>(picture.height) + 1);
    for (int y = 0; y < picture.height; ++y) {
        runs.row_start.push_back(runs.runs.size());
        const std::uint32_t* row = picture_row(picture, 0, y);
        for (int x = 0; x < picture.width;) {
            const std::uint32_t alpha = row[x] >> 24;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool solid = alpha == 255;
            int end = x + 1;
            while (end < picture.width && (row[end] >> 24) != 0 &&
                   ((row[end] >> 24) == 255) == solid) {
                ++end;
            }
            runs.runs.push_back({x, end - x, solid});
            x = end;
        }
    }
    runs.row_start.push_back(runs.runs.size());
    return runs;
}

void blend_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
                   const PictureRuns& runs, SDL_Rect source) {
    const std::optional<PictureSpan> span = picture_span(surface, at, picture, source);
    if (!span || runs.row_start.size() != static_cast<std::size_t>(picture.height) + 1) {
        return;
    }
    const SDL_Rect& to = span->on_surface;
    const int from_end = span->from_x + to.w;
    for (int y = 0; y < to.h; ++y) {
        const int picture_y = span->from_y + y;
        // Pixel x of the picture's row lands at row[x - from_x].
        std::uint32_t* row = software::surface_row(surface, to.y + y) + to.x;
        const std::uint32_t* from = picture_row(picture, 0, picture_y);
        const auto row_end =
            runs.runs.begin() + static_cast<std::ptrdiff_t>(runs.row_start[picture_y + 1]);
        // Runs lie left to right: start at the first that reaches the part drawn, and stop past
        // it, so one glyph of a wide atlas costs only its own runs.
        auto run = std::partition_point(
            runs.runs.begin() + static_cast<std::ptrdiff_t>(runs.row_start[picture_y]), row_end,
            [&](const PixelRun& r) { return r.x + r.length <= span->from_x; });
        for (; run != row_end && run->x < from_end; ++run) {
            const int begin = std::max(run->x, span->from_x);
            const int end = std::min(run->x + run->length, from_end);
            std::uint32_t* out = row + (begin - span->from_x);
            if (run->solid) {
                // SDL writes a solid pixel as it is, alpha 255 included.
                std::memcpy(out, from + begin, static_cast<std::size_t>(end - begin) * sizeof *out);
                continue;
            }
            for (int x = begin; x < end; ++x, ++out) {
                *out = software::blend_shifted(from[x], *out);
            }
        }
    }
}

void blend_tinted_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
                          SDL_Rect source, SDL_Color tint) {
    const std::optional<PictureSpan> span = picture_span(surface, at, picture, source);
    if (!span) {
        return;
    }
    // SDL: the tint multiplies each channel and the alpha, the colour is then multiplied by that
    // alpha, and the old colour keeps (255 - alpha) / 255 of itself, each product rounded down;
    // the alpha channel gains the pixel's alpha. Without an alpha channel the top byte is written
    // as 0, even where the picture is clear. Every product is of two bytes, so the exact shifts
    // serve for SDL's divisions, two pixels at a time.
    const Channels modulate =
        software::repeated(std::uint32_t{tint.a} << 24 | std::uint32_t{tint.r} << 16 |
                           std::uint32_t{tint.g} << 8 | tint.b);
    // Little-endian pixels: each pixel's alpha is its fourth channel.
    static_assert(std::endian::native == std::endian::little);
    const Channels alpha_lanes{0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    const Channels written = software::written_channels(surface);
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        software::blend_row(
            software::surface_row(surface, to.y + y) + to.x,
            picture_row(picture, span->from_x, span->from_y + y), to.w,
            [&](Channels old, Channels picture_channels) {
                const Channels tinted = software::over_255(picture_channels * modulate);
                const Channels alpha =
                    __builtin_shufflevector(tinted, tinted, 3, 3, 3, 3, 7, 7, 7, 7);
                const Channels colour =
                    (software::over_255(tinted * alpha) & ~alpha_lanes) | (tinted & alpha_lanes);
                return (colour + software::over_255((255 - alpha) * old)) & written;
            });
    }
}

}  // namespace tarvolin
