#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/geometry.h"

namespace tarvolin {

// A texture drawn into a destination box, optionally from a part of the texture, turned about a
// pivot. The rotation is in radians, positive clockwise on screen; the pivot is in window pixels
// and defaults to the destination's centre.
struct TextureDraw {
    Rect destination;
    std::optional<Rect> source;
    float rotation = 0;
    std::optional<Vec2> pivot;
    bool flip_x = false;
    bool flip_y = false;
    Colour tint = kWhite;
};

// The calls a Canvas was asked, in the drawing layer's own terms.
enum class RequestKind : std::uint8_t {
    Clear,
    FillRect,
    OutlineRect,
    FillCircle,
    FillEllipse,
    FillTriangle,
    Line,
    Texture,
    TextureEx,
    Text,
};

// One drawing request with its arguments, as a Canvas that keeps a log records it for tests and
// tools that look at what was asked rather than at what was painted. Fields a kind does not use
// stay at their defaults.
struct DrawRequest {
    RequestKind kind = RequestKind::Clear;
    Colour colour;
    Rect rect;         // fill_rect, outline_rect
    Vec2 a;            // circle and ellipse centre, first corner, line start, texture corner,
                       // text baseline-left point
    Vec2 b;            // second corner, line end
    Vec2 c;            // third corner
    float radius = 0;  // circle radius, ellipse semi-axis along x
    float radius_y = 0;
    float rotation = 0;  // ellipse, in degrees
    float thickness = 0;
    std::uint32_t texture = 0;
    TextureDraw draw;  // draw_texture_ex
    std::string text;
    int size = 0;
};

}  // namespace tarvolin
