#pragma once

#include <vector>

#include "common/geometry.h"

// The shapes the Canvas draws, turned into the two things every backend fills: axis-aligned
// boxes and the rims of convex polygons (corners in order). Each function appends to `out` and
// never shrinks it, so a caller that keeps one vector and clears it each draw allocates nothing
// in steady state.
namespace tarvolin {

// The rectangle as one box with a positive width and height; nothing when it is empty.
void append_rect_box(std::vector<Rect>& out, Rect rect);

// The band lies inside the rectangle. A band at least half as thick as the rectangle's shorter
// side fills it; the four boxes never overlap, so a translucent outline has an even colour.
void append_outline_boxes(std::vector<Rect>& out, Rect rect, float thickness);

inline constexpr int kMaxEllipseSegments = 128;

// How many rim points an ellipse of this (larger) radius gets: round at radius 70, cheap when tiny.
int ellipse_segments(float radius);

// Rotation in radians, positive turning +x towards +y (clockwise on a y-down screen).
void append_ellipse_rim(std::vector<Vec2>& out, Vec2 centre, float radius_x, float radius_y,
                        float rotation_radians);

// The rim of a band of the given thickness centred on the segment: from + n, to + n, to - n,
// from - n. A zero-length segment gives nothing.
void append_line_rim(std::vector<Vec2>& out, Vec2 from, Vec2 to, float thickness);

}  // namespace tarvolin
