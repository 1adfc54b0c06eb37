#include "platform/pixman/convex_trapezoids.h"

#include <algorithm>
#include <cstddef>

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
    const std::size_t n = rim.size();
    if (n < 3) {
        return;
    }
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (rim[i].y < rim[top].y) {
            top = i;
        }
    }
    // Down both sides from the top corner at once, always to the higher of the two next corners:
    // between two corners' heights each side is one straight edge.
    std::size_t forward = top;
    std::size_t backward = top;
    float y = rim[top].y;
    for (std::size_t taken = 1; taken < n; ++taken) {
        const std::size_t next_forward = (forward + 1) % n;
        const std::size_t next_backward = (backward + n - 1) % n;
        const Vec2 f0 = rim[forward], f1 = rim[next_forward];
        const Vec2 b0 = rim[backward], b1 = rim[next_backward];
        const bool go_forward = f1.y <= b1.y;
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
        (go_forward ? forward : backward) = go_forward ? next_forward : next_backward;
        // A rim that rounding has made a hair less than convex never sends the bands back up.
        y = std::max(y, next_y);
    }
}

}  // namespace tarvolin
