/*
 * Draws single obstacles onto a recording canvas, first as built-in shapes with no art set, then
 * as pictures from a fake one. The built-in tests pin the geometry and colours of buildings,
 * planes and kites, and check that a building's window lights stay the same as it moves. The
 * picture tests check which texture is chosen, where it lands and how a kite turns. Expected
 * positions follow from the obstacle's x and y, the width and height passed to draw_obstacle, and
 * the time given last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "render/obstacles.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

constexpr Colour kLit{1.0f, 0.85f, 0.45f, 1};
constexpr Colour kDark{0.15f, 0.2f, 0.3f, 1};

// Picks windows out by their exact size of 14 by 18, which leaves out the building's body. The
// recorded order is kept, and callers rely on it: it runs along a row before going down to the
// next.
std::vector<Call> windows_of(const RecordingCanvas& canvas) {
    std::vector<Call> windows;
    for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
        if (call.rect.w == 14 && call.rect.h == 18) {
            windows.push_back(call);
        }
    }
    return windows;
}

// Reduces windows to on or off so that two buildings can be compared whatever their positions. Red
// and green must equal kLit exactly; any other colour counts as dark.
std::vector<bool> lit_pattern(const std::vector<Call>& windows) {
    std::vector<bool> lit;
    for (const Call& window : windows) {
        lit.push_back(window.colour.r == kLit.r && window.colour.g == kLit.g);
    }
    return lit;
}

// Only x and the time differ between the two drawings. If either entered the choice of lights,
// windows would flicker as a building crosses the screen.
TEST(BuiltinBuilding, WindowsKeepTheirLightsWhileTheBuildingScrolls) {
    const Obstacle at_right{ObstacleKind::Building, 2, 812.37f, 350.6f, 0, 0};
    Obstacle at_left = at_right;
    at_left.x = 143.91f;

    RecordingCanvas right;
    RecordingCanvas left;
    draw_obstacle(right, at_right, nullptr, 170, 570, 0);
    draw_obstacle(left, at_left, nullptr, 170, 570, 3.5f);
    const std::vector<Call> right_windows = windows_of(right);
    const std::vector<Call> left_windows = windows_of(left);
    // 6 columns; rows from 364.6 down to the window's bottom in steps of 32: 9 rows.
    ASSERT_EQ(right_windows.size(), 6u * 9u);
    ASSERT_EQ(left_windows.size(), right_windows.size());
    const std::vector<bool> pattern = lit_pattern(right_windows);
    EXPECT_EQ(lit_pattern(left_windows), pattern);

    // Both colours occur, in roughly the intended share.
    int lit = 0;
    for (const bool on : pattern) {
        lit += on ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, static_cast<int>(pattern.size()));
    for (const Call& window : right_windows) {
        if (window.colour.r != kLit.r) {
            expect_colour(window.colour, kDark);
        }
    }
    expect_rect(right_windows[0].rect, {812.37f + 12, 350.6f + 14, 14, 18});
    // Index 7 is 6 * 1 + 1, the second window of the second row, so it checks the column step of
    // 26 and the row step of 32 together.
    expect_rect(right_windows[7].rect, {812.37f + 12 + 26, 350.6f + 14 + 32, 14, 18});
}

// Samples 160 tops, 4 looks and a grid of 60 windows, 38400 in all, because the share within a
// single building can stray far from the average.
TEST(BuiltinBuilding, LitShareIsAboutFourInTen) {
    int lit = 0;
    int total = 0;
    for (int top = 300; top < 460; ++top) {
        for (std::uint32_t variant = 0; variant < 4; ++variant) {
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 6; ++column) {
                    lit += building_window_lit(static_cast<float>(top), variant, column, row);
                    ++total;
                }
            }
        }
    }
    // Accepts a share between 0.37 and 0.43.
    EXPECT_NEAR(static_cast<double>(lit) / total, 0.4, 0.03);
}

TEST(BuiltinBuilding, LooksDifferInTheirPatterns) {
    // Same place, different look or height: the lights are not simply copied.
    int differ_by_variant = 0;
    int differ_by_top = 0;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            differ_by_variant += building_window_lit(400, 0, column, row) !=
                                 building_window_lit(400, 1, column, row);
            differ_by_top += building_window_lit(400, 0, column, row) !=
                             building_window_lit(401, 0, column, row);
        }
    }
    // One differing window out of 60 is enough, since two independent patterns still agree in many
    // places.
    EXPECT_GT(differ_by_variant, 0);
    EXPECT_GT(differ_by_top, 0);
}

TEST(BuiltinBuilding, WindowGridEdges) {
    struct Case {
        float w;
        float y;
        std::size_t windows;
    };
    // Columns start 12 px in and rows 14 px down. A width of 130 gives four columns, as a fifth
    // would start at 116 and end flush with the right edge. Rows are counted against the window's
    // bottom at 640, not the building's height: from y 70 the eighteenth starts at 84 + 17 * 32 =
    // 628.
    const Case cases[] = {
        {34, 300, 0},         // too narrow for a column
        {35, 300, 11},        // one column; rows 314 .. 634
        {170, 626, 0},        // first row would start at the window's bottom
        {170, 625.5f, 6},     // one row just above it
        {130, 70, 4u * 18u},  // 4 columns, 18 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SCOPED_TRACE(c.y);
        RecordingCanvas canvas;
        draw_obstacle(canvas, {ObstacleKind::Building, 0, 100, c.y, 0, 0}, nullptr, c.w, 560, 0);
        ASSERT_FALSE(canvas.calls.empty());
        expect_rect(canvas.calls[0].rect, {100, c.y, c.w, 560});
        expect_colour(canvas.calls[0].colour, {0.62f, 0.27f, 0.18f, 1});
        EXPECT_EQ(windows_of(canvas).size(), c.windows);
    }
}

TEST(BuiltinBuilding, BodyColourByLook) {
    const Colour bodies[] = {{0.62f, 0.27f, 0.18f, 1},
                             {0.2f, 0.55f, 0.7f, 1},
                             {0.85f, 0.78f, 0.62f, 1},
                             {0.22f, 0.25f, 0.3f, 1}};
    // Runs through twice the number of looks to show that the variant wraps: 5 takes the same
    // colour as 1.
    for (std::uint32_t variant = 0; variant < 8; ++variant) {
        RecordingCanvas canvas;
        draw_obstacle(canvas, {ObstacleKind::Building, variant, 10.7f, 400, 0, 0}, nullptr, 130,
                      560, 0);
        expect_colour(canvas.calls[0].colour, bodies[variant % 4]);
        EXPECT_FLOAT_EQ(canvas.calls[0].rect.x, 10.7f);  // built-in shapes are not snapped
    }
}

// Variant 0 is the jet and variant 1 the propeller plane. The propeller is the only line either
// draws, so counting lines tells them apart.
TEST(BuiltinPlane, OnlyThePropellerPlaneSpinsAPropeller) {
    // Must not be 0: the sine would vanish and the propeller's two ends would coincide, hiding a
    // wrong length.
    const float t = 0.01f;
    RecordingCanvas jet;
    draw_obstacle(jet, {ObstacleKind::Plane, 0, 500, 100, 280, 0}, nullptr, 190, 36, t);
    EXPECT_EQ(jet.count(CallKind::Line), 0u);
    const Call body = jet.of_kind(CallKind::FillEllipse)[0];
    expect_colour(body.colour, kWhite);
    // The body is centred at half the width and 0.55 of the height: 500 + 95 = 595 and 100 + 0.55
    // * 36 = 119.8. Its vertical radius is 0.32 * 36 = 11.52.
    expect_point(body.a, {595, 119.8f});
    EXPECT_FLOAT_EQ(body.radius, 95);
    EXPECT_NEAR(body.radius_y, 11.52f, 1e-5f);
    expect_colour(jet.of_kind(CallKind::FillRect)[0].colour, {0.15f, 0.4f, 0.85f, 1});

    RecordingCanvas prop;
    draw_obstacle(prop, {ObstacleKind::Plane, 1, 500, 100, 150, 0}, nullptr, 110, 30, t);
    const std::vector<Call> lines = prop.of_kind(CallKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Half the propeller's length at this moment: 13.5 * sin(0.6), about 7.6 px. It is a vertical
    // line at the plane's left edge, centred on the body's height of 100 + 0.55 * 30 = 116.5.
    const float d = 0.45f * 30 * std::sin(60 * t);
    expect_point(lines[0].a, {500, 100 + 16.5f - d});
    expect_point(lines[0].b, {500, 100 + 16.5f + d});
    EXPECT_FLOAT_EQ(lines[0].thickness, 2);
    expect_colour(prop.of_kind(CallKind::FillEllipse)[0].colour, {0.85f, 0.15f, 0.12f, 1});
}

TEST(BuiltinKite, DiamondOfFourTrianglesAndASwayingTail) {
    const float t = 0.4f;
    const float sway = 1.1f;
    RecordingCanvas canvas;
    draw_obstacle(canvas, {ObstacleKind::Kite, 0, 100, 200, 0, sway}, nullptr, 64, 80, t);
    const std::vector<Call> triangles = canvas.of_kind(CallKind::FillTriangle);
    ASSERT_EQ(triangles.size(), 4u);
    const Colour a{0.9f, 0.15f, 0.1f, 1};
    const Colour b{1.0f, 0.8f, 0.0f, 1};
    expect_colour(triangles[0].colour, a);
    expect_colour(triangles[1].colour, b);
    expect_colour(triangles[2].colour, b);
    expect_colour(triangles[3].colour, a);
    // The corners come from the 64 by 80 size: top at half the width, side tips at 0.35 of the
    // height (200 + 28 = 228) and bottom at 0.8 of it (200 + 64 = 264).
    expect_point(triangles[0].a, {132, 200});
    expect_point(triangles[3].a, {164, 228});
    expect_point(triangles[3].b, {132, 264});
    const std::vector<Call> lines = canvas.of_kind(CallKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    expect_point(lines[0].a, {132, 264});
    // The tail hangs from the bottom corner through the last 16 px, and just its lower end moves,
    // by up to 6 px either way. Here the angle is 3 * 0.4 + 1.1 = 2.3, which shifts it right by
    // about 4.5.
    expect_point(lines[0].b, {132 + 6 * std::sin(3 * t + sway), 280});
    EXPECT_FLOAT_EQ(lines[0].thickness, 3);
}

TEST(BuiltinKite, ColoursByLook) {
    // A over the top-left and bottom-right quarters and the tail, B over the other two.
    struct Pair {
        Colour a, b;
    };
    const Pair looks[] = {{{0.9f, 0.15f, 0.1f, 1}, {1.0f, 0.8f, 0.0f, 1}},
                          {{0.2f, 0.6f, 0.95f, 1}, {1, 1, 1, 1}},
                          {{0.95f, 0.5f, 0.1f, 1}, {1, 1, 1, 1}},
                          {{0.3f, 0.8f, 0.4f, 1}, {0.95f, 0.9f, 0.2f, 1}}};
    // Looks repeat after four, so variants 4 to 7 must match 0 to 3.
    for (std::uint32_t variant = 0; variant < 8; ++variant) {
        SCOPED_TRACE(variant);
        const Pair& look = looks[variant % 4];
        RecordingCanvas canvas;
        draw_obstacle(canvas, {ObstacleKind::Kite, variant, 100, 200, 0, 0.3f}, nullptr, 64, 80,
                      1.7f);
        const std::vector<Call> triangles = canvas.of_kind(CallKind::FillTriangle);
        ASSERT_EQ(triangles.size(), 4u);
        expect_colour(triangles[0].colour, look.a);
        expect_colour(triangles[1].colour, look.b);
        expect_colour(triangles[2].colour, look.b);
        expect_colour(triangles[3].colour, look.a);
        const std::vector<Call> tail = canvas.of_kind(CallKind::Line);
        ASSERT_EQ(tail.size(), 1u);
        expect_colour(tail[0].colour, look.a);
    }
}

// --- Pictures ---

TEST(ObstaclePicture, DrawnAtTheWholePixelLeftOfX) {
    FakeArt fake;
    struct Case {
        ObstacleKind kind;
        std::uint32_t variant;
        // Points into fake.art, so the art set has to outlive the table and its texture lists must
        // not grow while the cases are in use.
        const Texture* texture;
    };
    const Case cases[] = {{ObstacleKind::Building, 3, &fake.art.building_textures[3]},
                          {ObstacleKind::Plane, 1, &fake.art.plane_textures[1]}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        draw_obstacle(canvas, {c.kind, c.variant, 10.7f, 123.4f, 0, 0}, &fake.art, 1, 1, 0);
        // Exactly one call means that the picture replaces the built-in shape instead of being
        // laid over it.
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].kind, CallKind::Texture);
        EXPECT_EQ(canvas.calls[0].texture, c.texture->id());
        // Zero tolerance, since being off by a fraction of a pixel is what this guards against.
        // Only x is snapped; y keeps its 123.4.
        expect_point(canvas.calls[0].a, {10, 123.4f}, 0);
        expect_colour(canvas.calls[0].colour, kWhite);
    }
    // Left of the window the whole pixel is further left, not nearer zero.
    RecordingCanvas canvas;
    draw_obstacle(canvas, {ObstacleKind::Plane, 0, -10.3f, 50, 0, 0}, &fake.art, 1, 1, 0);
    // Rounding down takes -10.3 to -11. Cutting off the fraction would give -10, and a picture
    // would then jump unevenly as it crosses the left edge.
    EXPECT_FLOAT_EQ(canvas.calls[0].a.x, -11);
}

TEST(ObstaclePicture, KiteSwaysAboutThePictureCentre) {
    FakeArt fake;
    struct Case {
        float t;
        float sway;
        float rotation;
    };
    // The time at which 1.3 * t reaches a quarter turn, where the sine is 1 and the swing is at
    // its widest.
    const float quarter = (std::numbers::pi_v<float> / 2) / 1.3f;
    // The rotation is 0.12 * sin(1.3 * t + sway). The last case reaches the opposite extreme
    // through the obstacle's own sway at time 0, which shows that sway is added to the angle.
    const Case cases[] = {
        {0, 0, 0}, {quarter, 0, 0.12f}, {0, -std::numbers::pi_v<float> / 2, -0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        RecordingCanvas canvas;
        draw_obstacle(canvas, {ObstacleKind::Kite, 2, 300.9f, 150, 0, c.sway}, &fake.art, 64, 80,
                      c.t);
        ASSERT_EQ(canvas.calls.size(), 1u);
        const Call& call = canvas.calls[0];
        EXPECT_EQ(call.kind, CallKind::TextureEx);
        EXPECT_EQ(call.texture, fake.art.kite_textures[2].id());
        expect_rect(call.draw.destination, {300, 150, 64, 80});
        EXPECT_NEAR(call.draw.rotation, c.rotation, 1e-6f);
        // The pivot follows the snapped picture, not the raw x: 300 + 32 = 332, where 300.9 would
        // have given 332.9.
        expect_point(effective_pivot(call.draw), {332, 190});
    }
}

}  // namespace
}  // namespace tarvolin::testing
