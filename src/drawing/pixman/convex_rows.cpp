#include "drawing/pixman/convex_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "drawing/convex_rim.h"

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

// The first pixel whose centre is at or past v, kept within [0, limit]. Rounded up by hand:
// this runs twice a row of every shape, and std::ceil is a library call on plain x86-64.
int first_centre_from(double v, int limit) {
    const double t = std::clamp(v - 0.5, -1.0, static_cast<double>(limit));
    const int whole = static_cast<int>(t);  // towards zero
    return std::max(whole + (whole < t ? 1 : 0), 0);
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
    // Each step of the walk moves one side on; the other side's edge is kept.
    std::size_t forward_from = rim.size(), backward_from = rim.size();
    Edge forward_edge({0, 0}, {0, 0}), backward_edge({0, 0}, {0, 0});
    walk_down_convex_rim(rim, [&](std::size_t forward, std::size_t backward,
                                  std::size_t next_forward, std::size_t next_backward,
                                  bool go_forward) {
        const double next_y = go_forward ? rim[next_forward].y : rim[next_backward].y;
        // The rows whose centres lie in [y, next_y); between those heights each side of the
        // polygon is one edge, so the band needs no more than the two.
        const int first_row = first_centre_from(y, height);
        const int end_row = first_centre_from(next_y, height);
        if (first_row < end_row) {
            if (forward_from != forward) {
                forward_edge = Edge(rim[forward], rim[next_forward]);
                forward_from = forward;
            }
            if (backward_from != backward) {
                backward_edge = Edge(rim[backward], rim[next_backward]);
                backward_from = backward;
            }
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
