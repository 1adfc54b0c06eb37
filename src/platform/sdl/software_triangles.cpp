#include "platform/sdl/software_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/sdl/software_channels.h"
#include "platform/sdl/software_veil.h"

namespace tarvolin {

using software::Channels;

namespace {

// SDL rasterises in fixed point with one bit of fraction, so pixel centres are whole numbers.
constexpr int kFixedBits = 1;

// Vertices further out than this are left to SDL: far beyond any window, and near enough that
// neither SDL's integer edge functions nor ours can overflow.
constexpr float kFarthest = 4096.0f;

// SDL truncates each coordinate toward zero before moving it into fixed point.
SDL_Point fixed_point(const SDL_Vertex& v) {
    return {static_cast<int>(v.position.x) << kFixedBits, static_cast<int>(v.position.y)
                                                              << kFixedBits};
}

// Twice the signed area of a, b, c: positive when they turn clockwise on the screen.
std::int64_t cross(SDL_Point a, SDL_Point b, SDL_Point c) {
    return std::int64_t{b.x - a.x} * (c.y - a.y) - std::int64_t{b.y - a.y} * (c.x - a.x);
}

// Whether the edge a-b is a top or a left edge, whose pixel centres belong to the triangle.
bool is_top_left(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floor_div(std::int64_t n, std::int64_t d) {  // d > 0
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// One edge's function at the start of the current row, its steps per pixel across and down, and
// the bias that keeps centres on a bottom or right edge out.
struct Edge {
    std::int64_t row = 0;
    std::int64_t across = 0;
    std::int64_t down = 0;
    std::int64_t bias = 0;
};

// Calls paint_run(pixels, count) for each row's run of pixels whose centres the triangle covers,
// the same pixels SDL_SW_FillTriangle fills, taken row by row instead of pixel by pixel. Like
// SDL, it looks only inside the triangle's bounding box as SDL figures it, with both corners
// rounded down in fixed point.
template <typename PaintRun>
void for_each_run(SDL_Surface* surface, SDL_Point d0, SDL_Point d1, SDL_Point d2,
                  PaintRun paint_run) {
    const std::int64_t area = cross(d0, d1, d2);
    if (area == 0) {
        return;
    }
    const int min_x = std::min({d0.x, d1.x, d2.x});
    const int min_y = std::min({d0.y, d1.y, d2.y});
    const int max_x = std::max({d0.x, d1.x, d2.x});
    const int max_y = std::max({d0.y, d1.y, d2.y});
    const SDL_Rect box{min_x >> kFixedBits, min_y >> kFixedBits, (max_x - min_x) >> kFixedBits,
                       (max_y - min_y) >> kFixedBits};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&box, &whole, &clipped)) {
        return;
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    const SDL_Point start{(clipped.x << kFixedBits) + 1, (clipped.y << kFixedBits) + 1};
    const auto edge = [&](SDL_Point a, SDL_Point b) {
        return Edge{sign * cross(a, b, start), sign * (std::int64_t{a.y - b.y} << kFixedBits),
                    sign * (std::int64_t{b.x - a.x} << kFixedBits),
                    is_top_left(a, b, clockwise) ? 0 : -1};
    };
    std::array<Edge, 3> edges{edge(d1, d2), edge(d2, d0), edge(d0, d1)};
    for (int y = 0; y < clipped.h; ++y) {
        // Pixel x of the box's row is inside an edge when row + bias + x * across >= 0.
        std::int64_t first = 0;
        std::int64_t last = clipped.w - 1;
        for (Edge& e : edges) {
            const std::int64_t value = e.row + e.bias;
            if (e.across > 0) {
                first = std::max(first, -floor_div(value, e.across));
            } else if (e.across < 0) {
                last = std::min(last, floor_div(value, -e.across));
            } else if (value < 0) {
                last = -1;
            }
            e.row += e.down;
        }
        if (first <= last) {
            paint_run(software::surface_row(surface, clipped.y + y) + clipped.x + first,
                      static_cast<int>(last - first + 1));
        }
    }
}

// Fills a triangle in `colour` as SDL's software renderer does in `blend` mode (none or blend).
void fill_triangle(SDL_Surface* surface, const SDL_Vertex& v0, const SDL_Vertex& v1,
                   const SDL_Vertex& v2, SDL_BlendMode blend, SDL_Color colour) {
    const SDL_Point d0 = fixed_point(v0);
    const SDL_Point d1 = fixed_point(v1);
    const SDL_Point d2 = fixed_point(v2);
    const auto fill_with = [&](std::uint32_t pixel) {
        for_each_run(surface, d0, d1, d2, [pixel](std::uint32_t* run, int count) {
            software::fill_row(run, count, pixel);
        });
    };
    if (blend == SDL_BLENDMODE_NONE) {
        fill_with(SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
        return;
    }
    // Blended, SDL fills a scratch ARGB surface and blits it by its alpha: clear pixels leave the
    // surface alone and solid ones are copied, alpha 255 included.
    const std::uint32_t a = colour.a;
    const std::uint32_t argb =
        a << 24 | std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
    if (a == 0) {
        return;
    }
    if (a == 255) {
        fill_with(argb);
        return;
    }
#if defined(__MMX__)
    if (SDL_HasMMX()) {
        // SDL's MMX blit: each channel times its weight shifted down by 8, the two halves added;
        // the alpha channel's own weight is 255.
        const auto keep = static_cast<std::uint16_t>(255 - a);
        const Channels added = software::repeated((a * 255 >> 8) << 24 | (colour.r * a >> 8) << 16 |
                                                  (colour.g * a >> 8) << 8 | (colour.b * a >> 8));
        for_each_run(surface, d0, d1, d2, [&](std::uint32_t* run, int count) {
            software::blend_row(run, nullptr, count,
                                [&](Channels old, Channels) { return (old * keep >> 8) + added; });
        });
        return;
    }
#endif
    for_each_run(surface, d0, d1, d2, [argb](std::uint32_t* run, int count) {
        for (int x = 0; x < count; ++x) {
            run[x] = software::blend_shifted(argb, run[x]);
        }
    });
}

bool same_colour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(const SDL_Vertex& v) {
    return std::fabs(v.position.x) < kFarthest && std::fabs(v.position.y) < kFarthest;
}

// Whether SDL would draw straight onto `surface` with its whole area as the clip, unscaled.
bool draws_plainly(SDL_Renderer* renderer, const SDL_Surface* surface) {
    float scale_x = 0;
    float scale_y = 0;
    SDL_RenderGetScale(renderer, &scale_x, &scale_y);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    return scale_x == 1.0f && scale_y == 1.0f && SDL_RectEquals(&viewport, &whole) &&
           !SDL_RenderIsClipEnabled(renderer) && SDL_GetRenderTarget(renderer) == nullptr &&
           (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND);
}

}  // namespace

bool fill_triangles_like_sdl(SDL_Renderer* renderer, SDL_Surface* surface,
                             const SDL_Vertex* vertices, int count) {
    if (surface == nullptr || vertices == nullptr || count < 3 || count % 3 != 0 ||
        !can_blend_veil(surface) || !draws_plainly(renderer, surface)) {
        return false;
    }
    const SDL_Color colour = vertices[0].color;
    for (int i = 0; i < count; ++i) {
        if (!same_colour(vertices[i].color, colour) || !near(vertices[i])) {
            return false;
        }
    }
    SDL_BlendMode saved_mode = SDL_BLENDMODE_NONE;
    Uint8 saved[4] = {};
    SDL_GetRenderDrawBlendMode(renderer, &saved_mode);
    SDL_GetRenderDrawColor(renderer, &saved[0], &saved[1], &saved[2], &saved[3]);
    SDL_BlendMode mode = saved_mode;

    // What is queued lies underneath; rectangles queued below go out before the next triangle.
    SDL_RenderFlush(renderer);
    bool queued = false;
    const auto draw = [&](const int(&k)[3]) {
        if (queued) {
            SDL_RenderFlush(renderer);
            queued = false;
        }
        fill_triangle(surface, vertices[k[0]], vertices[k[1]], vertices[k[2]], mode, colour);
    };

    // From here on, SDL's own walk through the list: each triangle is held back until the next
    // one shows whether the two make an axis-aligned rectangle, which becomes a filled rectangle.
    const auto x = [&](int k) { return vertices[k].position.x; };
    const auto y = [&](int k) { return vertices[k].position.y; };
    int prev[3] = {-1, -1, -1};
    // A vertex at the same place as one of the held triangle's counts as that one.
    const auto remap = [&](int k) {
        if (prev[0] != -1) {
            for (const int p : prev) {
                if (x(p) == x(k) && y(p) == y(k)) {
                    return p;
                }
            }
        }
        return k;
    };
    for (int i = 0; i < count; i += 3) {
        const int k[3] = {remap(i), remap(i + 1), remap(i + 2)};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int shared = 0;
        for (const int p : prev) {
            shared += p == k[0] || p == k[1] || p == k[2];
        }
        bool is_quad = shared == 2;
        int top_left = -1;
        int bottom_right = -1;
        if (is_quad) {
            const auto pick = [&](bool (*before)(float, float)) {
                if (before(x(k[0]), x(k[1])) && before(y(k[0]), y(k[1]))) {
                    return before(x(k[0]), x(k[2])) && before(y(k[0]), y(k[2])) ? k[0] : k[2];
                }
                return before(x(k[1]), x(k[2])) && before(y(k[1]), y(k[2])) ? k[1] : k[2];
            };
            top_left = pick([](float a, float b) { return a <= b; });
            bottom_right = pick([](float a, float b) { return a >= b; });
            const auto third = [&](const int(&t)[3]) {
                if (t[0] != top_left && t[0] != bottom_right) {
                    return t[0];
                }
                return t[1] != top_left && t[1] != bottom_right ? t[1] : t[2];
            };
            const auto right_angled = [&](int c) {
                return (x(top_left) == x(c) && y(bottom_right) == y(c)) ||
                       (y(top_left) == y(c) && x(bottom_right) == x(c));
            };
            is_quad = right_angled(third(k)) && right_angled(third(prev));
        }
        if (is_quad) {
            const SDL_FRect rect{x(top_left), y(top_left), x(bottom_right) - x(top_left),
                                 y(bottom_right) - y(top_left)};
            if (rect.w != 0.0f && rect.h != 0.0f) {
                mode = SDL_BLENDMODE_BLEND;
                SDL_SetRenderDrawBlendMode(renderer, mode);
                SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
                SDL_RenderFillRectF(renderer, &rect);
                queued = true;
            }
            prev[0] = -1;
        } else {
            draw(prev);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1) {
        draw(prev);
    }
    SDL_SetRenderDrawBlendMode(renderer, saved_mode);
    SDL_SetRenderDrawColor(renderer, saved[0], saved[1], saved[2], saved[3]);
    return true;
}

}  // namespace tarvolin
