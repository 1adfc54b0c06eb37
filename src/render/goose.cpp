#include "render/goose.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "art/art_pictures.h"
#include "render/draw_math.h"

namespace tarvolin {

namespace {

constexpr auto kFrameWidth = static_cast<float>(kGooseFrameWidth);
constexpr auto kFrameHeight = static_cast<float>(kGooseFrameHeight);
// Where the body centre sits inside a frame of the strip.
constexpr float kFramePivotX = 94.0f;
constexpr float kFramePivotY = 97.0f;

// The built-in goose's ellipses are fans of this many triangles in the goose's own frame, so
// they turn and shrink with it. fill_ellipse could turn them too, but it cuts its rim by the
// ellipse's size, and the goose is drawn and tested as these fans: a change here changes every
// frame of the built-in look.
constexpr int kFanSegments = 22;

constexpr Colour kDark{0.07f, 0.07f, 0.07f, 1.0f};
constexpr Colour kBack{0.38f, 0.31f, 0.25f, 1.0f};
constexpr Colour kWingTip{0.22f, 0.19f, 0.16f, 1.0f};
constexpr Colour kBody{0.5f, 0.42f, 0.33f, 1.0f};
constexpr Colour kBelly{0.9f, 0.86f, 0.78f, 1.0f};
constexpr Colour kNearWing{0.43f, 0.36f, 0.29f, 1.0f};
constexpr Colour kBeak{0.15f, 0.15f, 0.15f, 1.0f};
constexpr Colour kEye{0.9f, 0.9f, 0.9f, 1.0f};

// Maps goose coordinates (u forward, v down, unscaled) to the window.
struct GooseFrame {
    float x;
    float y;
    float cos_a;
    float sin_a;
    float scale;

    Vec2 at(float u, float v) const {
        return {x + scale * (u * cos_a - v * sin_a), y + scale * (u * sin_a + v * cos_a)};
    }
};

using FanRim = std::array<Vec2, kFanSegments + 1>;

void fill_fan(Canvas& canvas, const GooseFrame& frame, const FanRim& unit, float cu, float cv,
              float rx, float ry, Colour colour) {
    const Vec2 centre = frame.at(cu, cv);
    Vec2 previous = frame.at(cu + rx * unit[0].x, cv + ry * unit[0].y);
    for (int i = 1; i <= kFanSegments; ++i) {
        const Vec2 next = frame.at(cu + rx * unit[i].x, cv + ry * unit[i].y);
        canvas.fill_triangle(centre, previous, next, colour);
        previous = next;
    }
}

void draw_builtin_goose(Canvas& canvas, float x, float y, float tilt, float wing_phase,
                        float scale) {
    const GooseFrame g{x, y, std::cos(tilt), std::sin(tilt), scale};
    const float e = std::sin(wing_phase);

    FanRim unit;
    for (int i = 0; i <= kFanSegments; ++i) {
        const float theta = kFullTurn * static_cast<float>(i) / static_cast<float>(kFanSegments);
        unit[i] = {std::cos(theta), std::sin(theta)};
    }

    // Far wing, behind the body.
    canvas.fill_triangle(g.at(-8, -6), g.at(12, -6), g.at(-2, -8 - 18 * e), kBack);
    canvas.fill_triangle(g.at(-8, -6), g.at(-2, -8 - 18 * e), g.at(-22, -9 - 32 * e), kWingTip);
    // Tail and body.
    canvas.fill_triangle(g.at(-24, -5), g.at(-40, -10), g.at(-38, 2), kDark);
    fill_fan(canvas, g, unit, -24, 3, 7, 3.5f, kWhite);
    fill_fan(canvas, g, unit, 0, 0, 30, 13, kBody);
    fill_fan(canvas, g, unit, -2, -5, 24, 7, kBack);
    fill_fan(canvas, g, unit, 4, 5, 22, 7, kBelly);
    // Neck and head.
    canvas.draw_line(g.at(20, -3), g.at(41, -11), 8 * scale, kDark);
    canvas.fill_circle(g.at(45, -13), 7 * scale, kDark);
    fill_fan(canvas, g, unit, 43, -10, 4, 2.6f, kWhite);
    canvas.fill_triangle(g.at(50, -16), g.at(58, -12), g.at(50, -10), kBeak);
    canvas.fill_circle(g.at(47, -15.5f), 1.2f * scale, kEye);
    // Near wing, in front of the body.
    canvas.fill_triangle(g.at(-10, -3), g.at(14, -3), g.at(-2, -5 - 22 * e), kNearWing);
    canvas.fill_triangle(g.at(-10, -3), g.at(-2, -5 - 22 * e), g.at(-26, -6 - 38 * e), kWingTip);
    canvas.draw_line(g.at(14, -3), g.at(-2, -5 - 22 * e), 1.5f * scale, kBelly);
}

}  // namespace

int goose_frame(float wing_phase) {
    const float f = wing_phase / kFullTurn;
    float r = std::fmod(f, 1.0f);
    if (r < 0.0f) {
        r += 1.0f;
    }
    // Negative or NaN gives frame 0; r may round up to exactly 1, which wraps to frame 0 too.
    const std::int64_t k = saturating_i64(4.0f * r);
    return k <= 0 ? 0 : static_cast<int>(k % 4);
}

void draw_goose(Canvas& canvas, const ArtSet* art, float x, float y, float tilt, float wing_phase,
                float scale) {
    if (art == nullptr) {
        draw_builtin_goose(canvas, x, y, tilt, wing_phase, scale);
        return;
    }
    const int k = goose_frame(wing_phase);
    TextureDraw how;
    how.destination = {x - kFramePivotX * scale, y - kFramePivotY * scale, kFrameWidth * scale,
                       kFrameHeight * scale};
    how.source = Rect{kFrameWidth * static_cast<float>(k), 0.0f, kFrameWidth, kFrameHeight};
    how.rotation = tilt;
    // The goose turns about its body centre, like the built-in one, not about the frame's centre.
    how.pivot = Vec2{x, y};
    canvas.draw_texture_ex(art->goose, how);
}

}  // namespace tarvolin
