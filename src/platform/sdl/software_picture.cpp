#include "platform/sdl/software_picture.h"

#include <algorithm>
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
        const auto first = static_cast<std::ptrdiff_t>(runs.row_start[picture_y]);
        const auto last = static_cast<std::ptrdiff_t>(runs.row_start[picture_y + 1]);
        for (auto run = runs.runs.begin() + first; run != runs.runs.begin() + last; ++run) {
            const int begin = std::max(run->x, span->from_x);
            const int end = std::min(run->x + run->length, from_end);
            if (begin >= end) {
                continue;
            }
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
    // SDL: the tint multiplies each channel and the alpha, the colour is then multiplied by the
    // alpha unless solid, and the old colour keeps (255 - alpha) / 255 of itself, each product
    // rounded down. Without an alpha channel the top byte is written as 0, even where the
    // picture is clear.
    const bool has_alpha = surface->format->Amask != 0;
    const auto times = [](std::uint32_t a, std::uint32_t b) { return a * b / 255; };
    const SDL_Rect& to = span->on_surface;
    for (int y = 0; y < to.h; ++y) {
        std::uint32_t* row = software::surface_row(surface, to.y + y) + to.x;
        const std::uint32_t* from = picture_row(picture, span->from_x, span->from_y + y);
        for (int x = 0; x < to.w; ++x) {
            const std::uint32_t pixel = from[x];
            const std::uint32_t old = row[x];
            const std::uint32_t alpha = times(pixel >> 24, tint.a);
            if (alpha == 0) {
                row[x] = has_alpha ? old : old & 0x00FFFFFFu;
                continue;
            }
            const std::uint32_t keep = 255 - alpha;
            std::uint32_t out = 0;
            for (const int shift : {16, 8, 0}) {
                const std::uint32_t modulate = shift == 16 ? tint.r : shift == 8 ? tint.g : tint.b;
                std::uint32_t channel = times(pixel >> shift & 0xFFu, modulate);
                if (alpha < 255) {
                    channel = times(channel, alpha);
                }
                out |= (channel + times(keep, old >> shift & 0xFFu)) << shift;
            }
            if (has_alpha) {
                out |= (alpha + times(keep, old >> 24)) << 24;
            }
            row[x] = out;
        }
    }
}

}  // namespace tarvolin
