#pragma once

#include <optional>
#include <string_view>

#include "common/geometry.h"
#include "platform/texture.h"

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

// Everything the game draws with. Every shape blends over what is already there by its alpha.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void clear(Colour colour) = 0;
    virtual void fill_rect(Rect rect, Colour colour) = 0;
    // The band of the given thickness lies inside the rectangle.
    virtual void outline_rect(Rect rect, float thickness, Colour colour) = 0;
    virtual void fill_circle(Vec2 centre, float radius, Colour colour) = 0;
    // Semi-axes before rotation; the rotation is in degrees, positive clockwise on screen.
    virtual void fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                              Colour colour) = 0;
    virtual void fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) = 0;
    // The thickness is centred on the segment.
    virtual void draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) = 0;

    // The whole texture at its own size, top-left corner at the given point.
    virtual void draw_texture(const Texture& texture, Vec2 top_left, Colour tint) = 0;
    virtual void draw_texture_ex(const Texture& texture, const TextureDraw& how) = 0;
    virtual TextureSize texture_size(const Texture& texture) const = 0;
    // `from` filling the destination, and `to` over it at `amount` (0 to 1) of its opacity: the
    // sky's slow change from one picture to the next. Two draws, unless a canvas knows better.
    virtual void draw_cross_fade(const Texture& from, const Texture& to, float amount,
                                 Rect destination) {
        TextureDraw how;
        how.destination = destination;
        draw_texture_ex(from, how);
        how.tint = {1, 1, 1, amount};
        draw_texture_ex(to, how);
    }

    // Text in the built-in font at a whole-pixel size, its baseline at `baseline_left.y`.
    virtual void draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) = 0;
    virtual float text_width(std::string_view text, int size) = 0;
};

}  // namespace tarvolin
