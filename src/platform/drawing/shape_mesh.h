#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "common/geometry.h"

// Shapes cut into triangles (three points each, in window pixels), so every shape can go through
// one triangle-list call of the renderer. Each function appends to `out` and never shrinks it, so
// a caller that keeps one vector and clears it each draw allocates nothing in steady state.
namespace tarvolin {

void append_rect(std::vector<Vec2>& out, Rect rect);

// The band lies inside the rectangle. A band at least half as thick as the rectangle's shorter
// side fills it; the four pieces never overlap, so a translucent outline has an even colour.
void append_outline(std::vector<Vec2>& out, Rect rect, float thickness);

inline constexpr int kMaxEllipseSegments = 128;

// How many rim points an ellipse of this (larger) radius gets: round at radius 70, cheap when tiny.
int ellipse_segments(float radius);

// Rotation in radians, positive turning +x towards +y (clockwise on a y-down screen).
void append_ellipse(std::vector<Vec2>& out, Vec2 centre, float radius_x, float radius_y,
                    float rotation_radians);

// The rim of the same ellipse, its points in order, for renderers that take a whole polygon.
void append_ellipse_rim(std::vector<Vec2>& out, Vec2 centre, float radius_x, float radius_y,
                        float rotation_radians);

// A convex polygon given by its rim in order (either direction).
void append_convex_polygon(std::vector<Vec2>& out, std::span<const Vec2> rim);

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

void append_triangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c);

// A quad of the given thickness centred on the segment; a zero-length segment draws nothing.
void append_line(std::vector<Vec2>& out, Vec2 from, Vec2 to, float thickness);

}  // namespace tarvolin
