#include "platform/drawing/shape_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarvolin {

namespace {

// Normalises a rectangle with a negative width or height so the pieces below stay inside it.
Rect normalised(Rect r) {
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

void append_quad(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

void append_box(std::vector<Vec2>& out, float x, float y, float w, float h) {
    if (!(w > 0) || !(h > 0)) {
        return;
    }
    append_quad(out, {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h});
}

}  // namespace

void append_rect(std::vector<Vec2>& out, Rect rect) {
    const Rect r = normalised(rect);
    append_box(out, r.x, r.y, r.w, r.h);
}

void append_outline(std::vector<Vec2>& out, Rect rect, float thickness) {
    const Rect r = normalised(rect);
    if (!(thickness > 0)) {
        return;
    }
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
    for (int i = 0; i < n; ++i) {
        const float t =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float lx = rx * std::cos(t);
        const float ly = ry * std::sin(t);
        out.push_back({centre.x + lx * c - ly * s, centre.y + lx * s + ly * c});
    }
}

void append_ellipse(std::vector<Vec2>& out, Vec2 centre, float radius_x, float radius_y,
                    float rotation_radians) {
    // The rim goes at the end of `out` for a moment, then makes way for its triangles.
    const std::size_t start = out.size();
    append_ellipse_rim(out, centre, radius_x, radius_y, rotation_radians);
    std::array<Vec2, kMaxEllipseSegments> rim;
    const std::size_t n = out.size() - start;
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), rim.begin());
    out.resize(start);
    append_convex_polygon(out, std::span<const Vec2>(rim.data(), n));
}

void append_convex_polygon(std::vector<Vec2>& out, std::span<const Vec2> rim) {
    if (rim.size() < 3) {
        return;
    }
    // Zig-zag from the top corner down both sides. Each triangle then spans only a thin
    // horizontal band, so renderers that work through a triangle's bounding box touch few pixels
    // outside the shape; a fan from the centre would give each thin triangle a box of up to a
    // quarter of the shape.
    walk_down_convex_rim(rim, [&](std::size_t forward, std::size_t backward,
                                  std::size_t next_forward, std::size_t next_backward,
                                  bool go_forward) {
        if (forward != backward) {  // the first step only opens the two sides
            out.push_back(rim[forward]);
            out.push_back(rim[backward]);
            out.push_back(rim[go_forward ? next_forward : next_backward]);
        }
    });
}

void append_triangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void append_line(std::vector<Vec2>& out, Vec2 from, Vec2 to, float thickness) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !(thickness > 0)) {
        return;
    }
    const float half = thickness * 0.5f;
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    append_quad(out, {from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny},
                {from.x - nx, from.y - ny});
}

}  // namespace tarvolin
