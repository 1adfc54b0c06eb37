#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "common/geometry.h"

namespace tarvolin {

// Walks a convex rim (three corners or more) from its top corner down both sides at once, always
// on to the higher of the two next corners. Before each corner is taken, calls
// `step(forward, backward, next_forward, next_backward, go_forward)`: the last corner taken on
// each side, the next one on each side, and which of the two is taken now. Between the heights of
// the last corner taken and the one taken now, each side is a single edge.
template <typename Step>
void walk_down_convex_rim(std::span<const Vec2> rim, Step step) {
    const std::size_t n = rim.size();
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (rim[i].y < rim[top].y) {
            top = i;
        }
    }
    std::size_t forward = top;
    std::size_t backward = top;
    for (std::size_t taken = 1; taken < n; ++taken) {
        const std::size_t next_forward = (forward + 1) % n;
        const std::size_t next_backward = (backward + n - 1) % n;
        const bool go_forward = rim[next_forward].y <= rim[next_backward].y;
        step(forward, backward, next_forward, next_backward, go_forward);
        (go_forward ? forward : backward) = go_forward ? next_forward : next_backward;
    }
}

// A convex polygon given by its rim in order (either direction) cut into triangles, three points
// each, for renderers that take a triangle list. Zig-zags from the top corner down both sides:
// each triangle then spans only a thin horizontal band, so renderers that work through a
// triangle's bounding box touch few pixels outside the shape, where a fan from the centre would
// give each thin triangle a box of up to a quarter of the shape.
inline void append_convex_triangles(std::vector<Vec2>& out, std::span<const Vec2> rim) {
    if (rim.size() < 3) {
        return;
    }
    walk_down_convex_rim(rim,
                         [&](std::size_t forward, std::size_t backward, std::size_t next_forward,
                             std::size_t next_backward, bool go_forward) {
                             if (forward != backward) {  // the first step only opens the two sides
                                 out.push_back(rim[forward]);
                                 out.push_back(rim[backward]);
                                 out.push_back(rim[go_forward ? next_forward : next_backward]);
                             }
                         });
}

}  // namespace tarvolin
