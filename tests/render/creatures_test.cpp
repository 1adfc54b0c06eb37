/*
 * Draws geese and bugs through draw_goose and draw_bug onto a RecordingCanvas, then checks the
 * recorded list of calls instead of pixels. Passing nullptr for the art selects the built-in
 * shapes; passing a FakeArt's art selects the pictures, so both looks are covered by the same two
 * functions. Several tests index the list directly, which makes the paint order part of what they
 * check. Each case uses a fresh canvas, because calls pile up on a canvas and old ones would shift
 * the indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "render/bugs.h"
#include "render/goose.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// --- Built-in goose ---

// Calls of the built-in goose: far wing (2), tail, rump fan (22), body fan (22), ...
constexpr std::size_t kBodyFanStart = 3 + 22;

TEST(BuiltinGoose, TenShapesPlusFiveFansOfTwentyTwoTriangles) {
    // The ten single shapes are 6 triangles, 2 lines and 2 circles; with 5 * 22 = 110 fan
    // triangles that makes 120 calls. Checking the total as well as each kind catches a stray call
    // of some other kind.
    RecordingCanvas canvas;
    draw_goose(canvas, nullptr, 230, 300, 0.2f, 1, 1);
    EXPECT_EQ(canvas.count(CallKind::FillTriangle), 5u * 22u + 6u);
    EXPECT_EQ(canvas.count(CallKind::Line), 2u);
    EXPECT_EQ(canvas.count(CallKind::FillCircle), 2u);
    EXPECT_EQ(canvas.calls.size(), 5u * 22u + 10u);
}

TEST(BuiltinGoose, BodyFanTurnsWithTheTilt) {
    for (const float tilt : {0.0f, 0.45f, -0.45f}) {
        SCOPED_TRACE(tilt);
        RecordingCanvas canvas;
        // Wing phase 0 and scale 1 leave the tilt as the only thing that varies, and offsets from
        // (230, 300) are then plain goose units.
        draw_goose(canvas, nullptr, 230, 300, tilt, 0, 1);
        const float c = std::cos(tilt);
        const float s = std::sin(tilt);
        for (std::size_t i = 0; i < 22; ++i) {
            // Indices 25 to 46 are the body fan. A shape added before it in draw_goose moves this
            // window, and the kind and colour checks below would then tell.
            const Call& tri = canvas.calls[kBodyFanStart + i];
            ASSERT_EQ(tri.kind, CallKind::FillTriangle);
            expect_colour(tri.colour, {0.5f, 0.42f, 0.33f, 1});
            expect_point(tri.a, {230, 300});
            // Undo the tilt: every rim point lies on the level 30 x 13 ellipse.
            const float dx = tri.b.x - 230;
            const float dy = tri.b.y - 300;
            // This is the inverse rotation: u runs along the goose and v across it. At tilt 0.45
            // the first rim point is about (257.0, 313.1), an offset of (27.0, 13.1), which turns
            // back to u = 30, v = 0 and gives exactly 1 in the ellipse equation.
            const float u = dx * c + dy * s;
            const float v = -dx * s + dy * c;
            EXPECT_NEAR((u / 30) * (u / 30) + (v / 13) * (v / 13), 1.0f, 1e-4f);
        }
        // The first rim point is straight ahead along the tilted axis.
        expect_point(canvas.calls[kBodyFanStart].b, {230 + 30 * c, 300 + 30 * s});
        // Consecutive triangles share their rim points, closing the fan.
        expect_point(canvas.calls[kBodyFanStart + 21].c, canvas.calls[kBodyFanStart].b);
    }
}

TEST(BuiltinGoose, ScaleShrinksEveryCoordinateRadiusAndThickness) {
    RecordingCanvas canvas;
    // At 0.32 an 8 thick neck becomes 2.56. Offsets shrink but the centre does not move: the neck
    // starts at (758 + 6.4, 32 - 0.96) and the first circle sits at (772.4, 27.84) with radius
    // 2.24.
    draw_goose(canvas, nullptr, 758, 32, 0, 0, 0.32f);
    const std::vector<Call> lines = canvas.of_kind(CallKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].thickness, 2.56f);  // the neck
    expect_point(lines[0].a, {758 + 0.32f * 20, 32 - 0.32f * 3});
    const std::vector<Call> circles = canvas.of_kind(CallKind::FillCircle);
    EXPECT_FLOAT_EQ(circles[0].radius, 7 * 0.32f);
    expect_point(circles[0].a, {758 + 0.32f * 45, 32 - 0.32f * 13});
}

TEST(BuiltinGoose, NearWingTipFollowsTheWingBeat) {
    struct Case {
        float wing_phase;
        Vec2 tip;
    };
    // The tips are offsets from the goose's centre with y growing downwards. They swing 38 either
    // side of -6: sine 1 lifts the tip to -44, sine -1 drops it to 32, and sine 0 leaves it at -6.
    const Case cases[] = {{kPi / 2, {-26, -44}}, {-kPi / 2, {-26, 32}}, {0, {-26, -6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing_phase);
        RecordingCanvas canvas;
        draw_goose(canvas, nullptr, 230, 300, 0, c.wing_phase, 1);
        const std::vector<Call> triangles = canvas.of_kind(CallKind::FillTriangle);
        // The near wing's outer triangle is the last triangle, in front of the body.
        expect_point(triangles.back().c, {230 + c.tip.x, 300 + c.tip.y});
    }
}

// --- Goose picture ---

TEST(GoosePicture, FrameFollowsTheWingPhase) {
    struct Case {
        float wing_phase;
        int frame;
    };
    // Each frame covers a quarter turn and a boundary belongs to the later frame. Negative phases
    // wrap backwards, so -0.0001 must land in frame 3; cutting towards zero would give frame 0. A
    // full turn comes back to 0, and values with no usable angle fall back to frame 0.
    const Case cases[] = {
        {0, 0},
        {kPi / 2, 1},
        {kPi, 2},
        {1.5f * kPi, 3},
        {-kPi / 2, 3},
        {2 * kPi, 0},
        {-0.0001f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    FakeArt fake;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing_phase);
        EXPECT_EQ(goose_frame(c.wing_phase), c.frame);
        RecordingCanvas canvas;
        draw_goose(canvas, &fake.art, 230, 300, 0, c.wing_phase, 1);
        ASSERT_EQ(canvas.calls.size(), 1u);
        ASSERT_TRUE(canvas.calls[0].draw.source.has_value());
        // The frames lie side by side in one strip, 160 wide each, so frame 3 starts at x = 480.
        // Checking this besides goose_frame proves that draw_goose uses the same frame choice.
        expect_rect(*canvas.calls[0].draw.source, {160.0f * c.frame, 0, 160, 170});
    }
}

TEST(GoosePicture, TurnsAboutTheBodyCentreNotTheFrameCentre) {
    FakeArt fake;
    RecordingCanvas canvas;
    draw_goose(canvas, &fake.art, 230, 300, 0.45f, 0, 0.5f);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const Call& call = canvas.calls[0];
    EXPECT_EQ(call.kind, CallKind::TextureEx);
    EXPECT_EQ(call.texture, fake.art.goose.id());
    // At half scale the 160 x 170 frame becomes 80 x 85. The body centre lies (47, 48.5) into it,
    // while the frame's own centre is at (40, 42.5); turning about the latter would make the body
    // swing away from (230, 300) as the tilt changes.
    expect_rect(call.draw.destination, {230 - 47, 300 - 48.5f, 80, 85});
    EXPECT_FLOAT_EQ(call.draw.rotation, 0.45f);
    expect_point(effective_pivot(call.draw), {230, 300});
    EXPECT_FALSE(call.draw.flip_x);
    EXPECT_FALSE(call.draw.flip_y);
    expect_colour(call.draw.tint, kWhite);
}

// --- Bug pictures ---

TEST(BugPicture, HeightPulsesAboutTheCentreWidthStays) {
    FakeArt fake;
    const TextureSize size = fake.store.texture_size(fake.art.bugs[1].id());  // beetle 24 x 18
    for (const float t : {0.0f, 0.03f, 0.1f, 1.7f}) {
        for (const float scale : {1.0f, 0.8f}) {
            SCOPED_TRACE(t);
            RecordingCanvas canvas;
            draw_bug(canvas, &fake.art, BugKind::Beetle, 400, 200, t, scale);
            ASSERT_EQ(canvas.calls.size(), 1u);
            const TextureDraw& how = canvas.calls[0].draw;
            EXPECT_EQ(canvas.calls[0].texture, fake.art.bugs[1].id());
            EXPECT_FLOAT_EQ(how.destination.w, size.width * scale);
            // Only the height carries the pulse. At t = 0.03, sin(1.2) is about 0.932, so the 18
            // high beetle is about 18.84 high at full scale and 15.07 at 0.8, while its width
            // stays 24 or 19.2.
            EXPECT_NEAR(how.destination.h, size.height * scale * (1 + 0.05f * std::sin(40 * t)),
                        1e-4f);
            EXPECT_NEAR(how.destination.x + how.destination.w / 2, 400, 1e-4f);
            // The top edge has to be worked out from the pulsed height, not the resting one, or
            // the bug would bob as it pulses.
            EXPECT_NEAR(how.destination.y + how.destination.h / 2, 200, 1e-4f);
            EXPECT_NEAR(how.rotation, 0.12f * std::sin(7 * t), 1e-6f);
            expect_point(effective_pivot(how), {400, 200}, 1e-4f);
            EXPECT_FALSE(how.source.has_value());
        }
    }
}

TEST(BugPicture, FireflyGlowIsUnderThePictureAndFollowsScale) {
    FakeArt fake;
    RecordingCanvas canvas;
    const float t = 0.5f;
    draw_bug(canvas, &fake.art, BugKind::Firefly, 300, 200, t, 0.8f);
    ASSERT_EQ(canvas.calls.size(), 3u);
    // The sine is mapped from -1..1 to 0..1 so that the alphas never go negative. At t = 0.5, g is
    // about 0.571, which gives about 0.128 for the outer glow and 0.234 for the inner one.
    const float g = 0.5f * std::sin(6 * t) + 0.5f;
    EXPECT_EQ(canvas.calls[0].kind, CallKind::FillCircle);
    // The glow's offset and radius both scale: 8 * 0.8 = 6.4 to the right of the bug, and 22 * 0.8
    // = 17.6.
    expect_point(canvas.calls[0].a, {306.4f, 200});
    EXPECT_FLOAT_EQ(canvas.calls[0].radius, 17.6f);
    expect_colour(canvas.calls[0].colour, {1, 0.95f, 0.4f, 0.12f * g + 0.06f});
    EXPECT_FLOAT_EQ(canvas.calls[1].radius, 12 * 0.8f);
    expect_colour(canvas.calls[1].colour, {1, 0.95f, 0.4f, 0.2f * g + 0.12f});
    EXPECT_EQ(canvas.calls[2].kind, CallKind::TextureEx);
    EXPECT_EQ(canvas.calls[2].texture, fake.art.bugs[3].id());
}

// --- Built-in bugs ---

TEST(BuiltinBug, SameShapesAtEveryScale) {
    struct Case {
        BugKind kind;
        std::size_t shapes;
    };
    const Case cases[] = {
        {BugKind::Gnat, 3}, {BugKind::Beetle, 5}, {BugKind::Dragonfly, 6}, {BugKind::Firefly, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RecordingCanvas full;
        RecordingCanvas legend;
        // The time is the same in both calls, so wing beat and glow match and scale is the only
        // difference. The built-in shapes ignore it, hence the exact comparisons and the zero
        // tolerance below.
        draw_bug(full, nullptr, c.kind, 100, 100, 0.37f, 1);
        draw_bug(legend, nullptr, c.kind, 100, 100, 0.37f, 0.8f);
        ASSERT_EQ(full.calls.size(), c.shapes);
        ASSERT_EQ(legend.calls.size(), c.shapes);
        for (std::size_t i = 0; i < c.shapes; ++i) {
            EXPECT_EQ(full.calls[i].kind, legend.calls[i].kind);
            EXPECT_EQ(full.calls[i].radius, legend.calls[i].radius);
            EXPECT_EQ(full.calls[i].radius_y, legend.calls[i].radius_y);
            expect_point(full.calls[i].a, legend.calls[i].a, 0);
        }
    }
}

TEST(BuiltinBug, WingsBeatWithTheSizeOfTheSine) {
    // sin(55 t) = -1: the wing circles are at their largest, radius 4.
    const float t = 1.5f * kPi / 55;
    RecordingCanvas canvas;
    draw_bug(canvas, nullptr, BugKind::Gnat, 50, 60, t, 1);
    ASSERT_EQ(canvas.calls.size(), 3u);
    // The radius follows the sine without its sign, so -1 gives a full-size wing just as 1 does.
    // With the sign kept, this moment would give the smallest wing instead.
    EXPECT_NEAR(canvas.calls[0].radius, 4, 1e-4f);
    expect_point(canvas.calls[0].a, {48, 56});
    expect_colour(canvas.calls[0].colour, {1, 1, 1, 0.55f});
    EXPECT_FLOAT_EQ(canvas.calls[2].radius, 3.5f);
    expect_colour(canvas.calls[2].colour, {0.25f, 0.25f, 0.28f, 1});
}

TEST(BuiltinBug, FireflyGlowKeepsItsOwnSizeAndBrightensTheTail) {
    const float t = kPi / 12;  // sin(6 t) = 1: the glow at its brightest
    RecordingCanvas canvas;
    draw_bug(canvas, nullptr, BugKind::Firefly, 50, 60, t, 0.8f);
    ASSERT_EQ(canvas.calls.size(), 5u);
    // Unlike the picture's glow, these radii stay 16 and 9 although the scale is 0.8. With the
    // glow at 1, the outer alpha peaks at 0.18 as it does under the picture, but the inner one
    // reaches 0.4 where the picture's stops at 0.32.
    EXPECT_FLOAT_EQ(canvas.calls[0].radius, 16);
    EXPECT_NEAR(canvas.calls[0].colour.a, 0.18f, 1e-5f);
    EXPECT_FLOAT_EQ(canvas.calls[1].radius, 9);
    EXPECT_NEAR(canvas.calls[1].colour.a, 0.4f, 1e-5f);
    expect_colour(canvas.calls[4].colour, {1.0f, 0.9f, 0.25f, 1});
    expect_point(canvas.calls[4].a, {53, 60});
}

}  // namespace
}  // namespace tarvolin::testing
