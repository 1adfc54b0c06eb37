#include "platform/pixman/convex_trapezoids.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/drawing/shape_mesh.h"

namespace tarvolin {

namespace {

pixman_line_fixed_t fixed_line(Vec2 from, Vec2 to) {
    return {{pixman_double_to_fixed(from.x), pixman_double_to_fixed(from.y)},
            {pixman_double_to_fixed(to.x), pixman_double_to_fixed(to.y)}};
}

// Where the edge from `a` to `b` crosses height y.
float x_at(Vec2 a, Vec2 b, float y) {
    return b.y == a.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

}  // namespace

void append_convex_trapezoids(std::vector<pixman_trapezoid_t>& out, std::span<const Vec2> rim) {
    if (rim.size() < 3) {
        return;
    }
    float y = std::numeric_limits<float>::infinity();
    for (const Vec2& corner : rim) {
        y = std::min(y, corner.y);
    }
    walk_down_convex_rim(rim, [&](std::size_t forward, std::size_t backward,
                                  std::size_t next_forward, std::size_t next_backward,
                                  bool go_forward) {
        const Vec2 f0 = rim[forward], f1 = rim[next_forward];
        const Vec2 b0 = rim[backward], b1 = rim[next_backward];
        const float next_y = go_forward ? f1.y : b1.y;
        const pixman_fixed_t band_top = pixman_double_to_fixed(y);
        const pixman_fixed_t band_bottom = pixman_double_to_fixed(next_y);
        if (band_bottom > band_top) {
            // Both edges reach across the band, so neither is level.
            const float middle = (y + next_y) * 0.5f;
            const bool forward_is_left = x_at(f0, f1, middle) <= x_at(b0, b1, middle);
            const pixman_line_fixed_t forward_edge = fixed_line(f0, f1);
            const pixman_line_fixed_t backward_edge = fixed_line(b0, b1);
            out.push_back({band_top, band_bottom, forward_is_left ? forward_edge : backward_edge,
                           forward_is_left ? backward_edge : forward_edge});
        }
        // A rim that rounding has made a hair less than convex never sends the bands back up.
        y = std::max(y, next_y);
    });
}

}  // namespace tarvolin
