#pragma once

#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace tarvolin::testing {

// A canvas that draws nothing, for tests that look at who calls the drawing, not at the picture.
// It remembers only the clears; a text is one pixel wide per byte.
class NullCanvas : public Canvas {
public:
    void clear(Colour colour) override { cleared.push_back(colour); }
    void fill_rect(Rect, Colour) override {}
    void outline_rect(Rect, float, Colour) override {}
    void fill_circle(Vec2, float, Colour) override {}
    void fill_ellipse(Vec2, float, float, float, Colour) override {}
    void fill_triangle(Vec2, Vec2, Vec2, Colour) override {}
    void draw_line(Vec2, Vec2, float, Colour) override {}
    void draw_texture(const Texture&, Vec2, Colour) override {}
    void draw_texture_ex(const Texture&, const TextureDraw&) override {}
    TextureSize texture_size(const Texture&) const override { return {}; }
    void draw_text(std::string_view, Vec2, int, Colour) override {}
    float text_width(std::string_view text, int) override {
        return static_cast<float>(text.size());
    }

    std::vector<Colour> cleared;
};

}  // namespace tarvolin::testing
