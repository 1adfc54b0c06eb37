/*
 * Breaks rectangles and outlines into boxes, and ellipses and thick lines into convex rims,
 * appending them to the caller's vector. Sizes are checked before anything is appended, so a
 * degenerate shape leaves the vector as it was.
 */
#include "drawing/shape_outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvolin {

namespace {

// Normalises a rectangle with a negative width or height so the pieces below stay inside it.
Rect normalised(Rect r) {
    // A rectangle at x 10 with width -4 becomes x 6 with width 4, covering the same span.
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

void append_box(std::vector<Rect>& out, float x, float y, float w, float h) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(w > 0) || !(h > 0)) {
        return;
    }
    out.push_back({x, y, w, h});
}

}  // namespace

void append_rect_box(std::vector<Rect>& out, Rect rect) {
    const Rect r = normalised(rect);
    append_box(out, r.x, r.y, r.w, r.h);
}

void append_outline_boxes(std::vector<Rect>& out, Rect rect, float thickness) {
    const Rect r = normalised(rect);
    if (!(thickness > 0)) {
        return;
    }
    // From this thickness on, the top and bottom bands would meet or overlap and the side pieces
    // would have no height. In a 40 by 10 rectangle, 5 fills it, while 4 leaves sides 2 high.
    if (thickness * 2 >= std::min(r.w, r.h)) {
        append_box(out, r.x, r.y, r.w, r.h);
        return;
    }
    const float t = thickness;
    append_box(out, r.x, r.y, r.w, t);                        // top
    append_box(out, r.x, r.y + r.h - t, r.w, t);              // bottom
    append_box(out, r.x, r.y + t, t, r.h - 2 * t);            // left, between the two
    append_box(out, r.x + r.w - t, r.y + t, t, r.h - 2 * t);  // right
}

int ellipse_segments(float radius) {
    // About 6 * sqrt(r): at radius 70 the rim strays from the true curve by under 0.15 px.
    if (!(radius > 0)) {
        return 0;
    }
    // Radius 70 gives 51 points, radius 1 is raised from 6 to 12, and radius 10000 is cut from 600
    // to 128. Clamping before the cast keeps huge values within int.
    const float n = std::ceil(6.0f * std::sqrt(radius));
    return static_cast<int>(std::clamp(n, 12.0f, static_cast<float>(kMaxEllipseSegments)));
}

void append_ellipse_rim(std::vector<Vec2>& out, Vec2 centre, float radius_x, float radius_y,
                        float rotation_radians) {
    const float rx = std::fabs(radius_x);
    const float ry = std::fabs(radius_y);
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) {
        return;
    }
    const int n = ellipse_segments(std::max(rx, ry));
    const float c = std::cos(rotation_radians);
    const float s = std::sin(rotation_radians);
    // Stops at n - 1, since angle n would repeat the first corner. Each point is scaled by the
    // radii, then rotated, then moved to the centre.
    for (int i = 0; i < n; ++i) {
        const float t =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float lx = rx * std::cos(t);
        const float ly = ry * std::sin(t);
        out.push_back({centre.x + lx * c - ly * s, centre.y + lx * s + ly * c});
    }
}

void append_line_rim(std::vector<Vec2>& out, Vec2 from, Vec2 to, float thickness) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !(thickness > 0)) {
        return;
    }
    const float half = thickness * 0.5f;
    // The normal is half the thickness long: from (0, 0) to (10, 0) at thickness 4 it is (0, 2),
    // giving corners (0, 2), (10, 2), (10, -2) and (0, -2).
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    out.push_back({from.x + nx, from.y + ny});
    out.push_back({to.x + nx, to.y + ny});
    out.push_back({to.x - nx, to.y - ny});
    out.push_back({from.x - nx, from.y - ny});
}

}  // namespace tarvolin
