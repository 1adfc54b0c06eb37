#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/texture.h"

namespace tarvolin::testing {

enum class CallKind : std::uint8_t {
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

// One drawing call with its arguments. Fields a kind does not use stay at their defaults.
struct Call {
    CallKind kind = CallKind::Clear;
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

// Pretend text metrics: 10 pixels per character at size 20, in proportion to the size.
float fake_text_width(std::string_view text, int size);

// A canvas that keeps every call in order, for tests. Texture sizes come from the store that
// made the textures, when one is given.
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(const TextureStore* store = nullptr) : store_(store) {}

    std::vector<Call> calls;

    void clear(Colour colour) override;
    void fill_rect(Rect rect, Colour colour) override;
    void outline_rect(Rect rect, float thickness, Colour colour) override;
    void fill_circle(Vec2 centre, float radius, Colour colour) override;
    void fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                      Colour colour) override;
    void fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) override;
    void draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) override;
    void draw_texture(const Texture& texture, Vec2 top_left, Colour tint) override;
    void draw_texture_ex(const Texture& texture, const TextureDraw& how) override;
    TextureSize texture_size(const Texture& texture) const override;
    void draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) override;
    float text_width(std::string_view text, int size) override;

    // The calls of one kind, in order.
    std::vector<Call> of_kind(CallKind kind) const;
    std::size_t count(CallKind kind) const;
    // Every text call with exactly this text, in order (a shadowed text gives two).
    std::vector<Call> texts(std::string_view text) const;
    bool has_text(std::string_view text) const;
    // Position of the first text call with this text in `calls`, or npos.
    std::size_t index_of_text(std::string_view text) const;
    void reset() { calls.clear(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    const TextureStore* store_;
};

// A canvas that only counts calls: for timing the drawing code without any painting.
class CountingCanvas : public Canvas {
public:
    std::size_t calls = 0;

    void clear(Colour) override { ++calls; }
    void fill_rect(Rect, Colour) override { ++calls; }
    void outline_rect(Rect, float, Colour) override { ++calls; }
    void fill_circle(Vec2, float, Colour) override { ++calls; }
    void fill_ellipse(Vec2, float, float, float, Colour) override { ++calls; }
    void fill_triangle(Vec2, Vec2, Vec2, Colour) override { ++calls; }
    void draw_line(Vec2, Vec2, float, Colour) override { ++calls; }
    void draw_texture(const Texture&, Vec2, Colour) override { ++calls; }
    void draw_texture_ex(const Texture&, const TextureDraw&) override { ++calls; }
    TextureSize texture_size(const Texture&) const override { return {64, 64}; }
    void draw_text(std::string_view, Vec2, int, Colour) override { ++calls; }
    float text_width(std::string_view text, int size) override {
        return fake_text_width(text, size);
    }
};

}  // namespace tarvolin::testing
