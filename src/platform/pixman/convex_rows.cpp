#include "platform/pixman/convex_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/drawing/shape_mesh.h"

namespace tarvolin {

namespace {

// An edge of the rim as x at any height, worked from its upper end so that two polygons sharing
// the edge find the same x whichever way round their rims run.
struct Edge {
    Edge(Vec2 a, Vec2 b) {
        if (b.y < a.y || (b.y == a.y && b.x < a.x)) {
            std::swap(a, b);
        }
        x0 = a.x;
        y0 = a.y;
        slope = b.y == a.y ? 0.0 : (double{b.x} - a.x) / (double{b.y} - a.y);
    }
    double x_at(double y) const { return x0 + slope * (y - y0); }

    double x0;
    double y0;
    double slope;
};

// The first pixel whose centre is at or past v, kept within [0, limit].
int first_centre_from(double v, int limit) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(limit)));
}

}  // namespace

void append_convex_rows(std::vector<pixman_box32_t>& out, std::span<const Vec2> rim, int width,
                        int height) {
    if (rim.size() < 3 || width <= 0 || height <= 0) {
        return;
    }
    double y = rim[0].y;
    for (const Vec2& corner : rim) {
        y = std::min(y, double{corner.y});
    }
    walk_down_convex_rim(rim, [&](std::size_t forward, std::size_t backward,
                                  std::size_t next_forward, std::size_t next_backward,
                                  bool go_forward) {
        const Vec2 f0 = rim[forward], f1 = rim[next_forward];
        const Vec2 b0 = rim[backward], b1 = rim[next_backward];
        const double next_y = go_forward ? f1.y : b1.y;
        // The rows whose centres lie in [y, next_y); between those heights each side of the
        // polygon is one edge, so the band needs no more than the two.
        const int first_row = first_centre_from(y, height);
        const int end_row = first_centre_from(next_y, height);
        if (first_row < end_row) {
            const Edge forward_edge(f0, f1);
            const Edge backward_edge(b0, b1);
            const double middle = (y + next_y) * 0.5;
            const bool forward_is_left = forward_edge.x_at(middle) <= backward_edge.x_at(middle);
            const Edge& left = forward_is_left ? forward_edge : backward_edge;
            const Edge& right = forward_is_left ? backward_edge : forward_edge;
            for (int row = first_row; row < end_row; ++row) {
                const double centre = row + 0.5;
                const int x0 = first_centre_from(left.x_at(centre), width);
                const int x1 = first_centre_from(right.x_at(centre), width);
                if (x0 < x1) {
                    out.push_back({x0, row, x1, row + 1});
                }
            }
        }
        // A rim that rounding has made a hair less than convex never sends the bands back up.
        y = std::max(y, next_y);
    });
}

}  // namespace tarvolin
