/*
 * Draws shapes on an offscreen canvas and reads pixels back to check where paint landed and in
 * what colour. The first part is a table in which each entry pairs a drawing with a few probes
 * near its edges, and one parameterised test runs them all. The tests after it cover what such
 * probes cannot show: area, blending, seams between triangles, clearing, empty shapes and pixel
 * layouts. Tests that use the fixture's pixel checks draw first, then call snapshot(), then look;
 * the layout test reads its own buffer instead.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "offscreen_fixture.h"

namespace tarvolin::testing {
namespace {

struct Probe {
    int x;
    int y;
    bool lit;
};

// The name becomes part of a gtest test name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ShapeCase {
    std::string name;
    std::function<void(Canvas&)> draw;
    std::vector<Probe> probes;
};

// gtest finds this through argument-dependent lookup and prints the name for a failing case
// instead of dumping the object's bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public OffscreenTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, PaintsInsideAndNothingOutside) {
    const ShapeCase& c = GetParam();
    c.draw(*canvas);
    snapshot();
    for (const Probe& p : c.probes) {
        if (p.lit) {
            EXPECT_TRUE(lit(p.x, p.y)) << "expected paint at " << p.x << "," << p.y;
        } else {
            EXPECT_TRUE(dark(p.x, p.y)) << "expected no paint at " << p.x << "," << p.y;
        }
    }
}

const Vec2 kCentre{100, 100};

// An ellipse 60 by 10 turned by `degrees`: probes 40 px along the turned long axis and 40 px
// along the turned short axis.
ShapeCase ellipse_case(std::string name, float degrees) {
    // With y pointing down, (cos a, sin a) runs along the long axis and (-sin a, cos a) along the
    // short one. The half-axes are 60 and 10, so 40 px is inside along the first and outside along
    // the second. At 45 degrees the probes are (128, 128) and (72, 128).
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const int along_x = static_cast<int>(std::lround(100 + 40 * std::cos(a)));
    const int along_y = static_cast<int>(std::lround(100 + 40 * std::sin(a)));
    const int across_x = static_cast<int>(std::lround(100 - 40 * std::sin(a)));
    const int across_y = static_cast<int>(std::lround(100 + 40 * std::cos(a)));
    // The angle is captured by value because the lambda is stored in kShapes and runs long after
    // this call has returned.
    return {std::move(name),
            [degrees](Canvas& c) { c.fill_ellipse(kCentre, 60, 10, degrees, kWhite); },
            {{along_x, along_y, true}, {across_x, across_y, false}, {100, 100, true}}};
}

const std::vector<ShapeCase> kShapes = {
    {"FillRectCoversExactlyItsPixels",
     [](Canvas& c) {
         // The far edges are exclusive: x 10 with width 30 paints columns 10 to 39, and y 20 with
         // height 40 paints rows 20 to 59.
         c.fill_rect({10, 20, 30, 40}, kWhite);
     },
     {{10, 20, true},
      {39, 20, true},
      {10, 59, true},
      {39, 59, true},
      {9, 20, false},
      {40, 20, false},
      {10, 19, false},
      {10, 60, false}}},
    // Buildings and bands reach past the window's edges; only the part inside is painted.
    {"RectReachingPastEveryEdgeFillsTheCanvas",
     [](Canvas& c) {
         c.fill_rect({-50, -70, 400, 500}, kWhite);
     },
     {{0, 0, true}, {199, 0, true}, {0, 199, true}, {199, 199, true}}},
    {"RectPastTheRightAndBottomEdges",
     [](Canvas& c) {
         c.fill_rect({150, 160, 5000, 5000}, kWhite);
     },
     {{150, 160, true}, {199, 199, true}, {149, 199, false}, {199, 159, false}}},
    {"RectWhollyOffTheCanvasPaintsNothing",
     [](Canvas& c) {
         // The first rectangle ends at x -200 and the second starts at y 250. The probes sit on
         // the canvas's nearest edge pixels, where a rectangle clamped to the edge rather than
         // dropped would leave paint.
         c.fill_rect({-300, 20, 100, 100}, kWhite);
         c.fill_rect({20, 250, 100, 100}, kWhite);
     },
     {{0, 20, false}, {20, 199, false}}},
    {"TranslucentRectPastTheLeftEdge",
     [](Canvas& c) {
         c.fill_rect({-40, 10, 60, 20}, kWhite);
         // This lands on pixels that are already white, so they must stay lit, while column 20
         // shows whether the blended fill runs past its right edge once its left part is cut off.
         c.fill_rect({-40, 10, 60, 20}, {1, 1, 1, 0.5f});
     },
     {{0, 10, true}, {19, 29, true}, {20, 10, false}}},
    {"TriangleReachingFarOffTheCanvas",
     [](Canvas& c) {
         c.fill_triangle({-5000, -5000}, {5200, -5000}, {-5000, 5200}, kWhite);
     },
     // Its long edge runs where x + y = 200.
     {{0, 0, true}, {100, 90, true}, {195, 0, true}, {110, 100, false}, {199, 199, false}}},
    {"OutlineBandLiesInsideTheRectangle",
     [](Canvas& c) {
         // The thickness is measured inwards: the left band covers columns 20 to 24, the right one
         // 75 to 79, the top one rows 20 to 24 and the bottom one 55 to 59.
         c.outline_rect({20, 20, 60, 40}, 5, kWhite);
     },
     {{20, 20, true},
      {79, 59, true},  // corners
      {24, 40, true},
      {25, 40, false},
      {19, 40, false},  // left band and beyond
      {75, 40, true},
      {74, 40, false},
      {80, 40, false},  // right band
      {50, 24, true},
      {50, 25, false},
      {50, 19, false},  // top band
      {50, 55, true},
      {50, 54, false},
      {50, 60, false}}},  // bottom band
    {"ThickOutlineFillsTheRectangle",
     [](Canvas& c) {
         // Two bands of 6 px need 12 px but the rectangle has 10, so they meet: the middle is
         // painted and nothing may spill out to x 30.
         c.outline_rect({20, 20, 10, 10}, 6, kWhite);
     },
     {{25, 25, true}, {20, 20, true}, {30, 25, false}}},
    {"CircleReachesItsRadius",
     [](Canvas& c) { c.fill_circle(kCentre, 70, kWhite); },
     {{100 + 68, 100, true},
      {100 + 72, 100, false},
      {100, 100 - 68, true},
      {100, 100 - 72, false},
      {100 + 48, 100 + 48, true},
      {100 + 51, 100 + 51, false}}},
    ellipse_case("EllipseUnturned", 0),
    ellipse_case("EllipseTurnedClockwise45", 45),
    ellipse_case("EllipseTurnedClockwise90", 90),
    ellipse_case("EllipseTurnedAnticlockwise30", -30),
    // Clockwise on a y-down screen: the long axis tips down to the right.
    {"PositiveDegreesTurnClockwiseOnScreen",
     [](Canvas& c) { c.fill_ellipse(kCentre, 60, 10, 45, kWhite); },
     {{130, 130, true}, {130, 70, false}, {70, 70, true}, {70, 130, false}}},
    {"HorizontalLineIsCentredOnItsSegment",
     [](Canvas& c) {
         // Half the thickness goes to each side, giving rows 95 to 104. The ends are flat, with no
         // cap beyond the end points, so the line covers columns 20 to 179.
         c.draw_line({20, 100}, {180, 100}, 10, kWhite);
     },
     {{100, 95, true},
      {100, 104, true},
      {100, 94, false},
      {100, 105, false},
      {20, 100, true},
      {19, 100, false},
      {179, 100, true},
      {180, 100, false}}},
    {"DiagonalLineHasItsThicknessAcross",
     [](Canvas& c) {
         // Half the thickness is 4 px, which falls between the two probe distances.
         c.draw_line({40, 40}, {160, 160}, 8, kWhite);
     },
     // 2.8 px from the centre line along the normal is inside, 5.7 px outside.
     {{100, 100, true}, {102, 98, true}, {98, 102, true}, {104, 96, false}, {96, 104, false}}},
    {"TriangleClockwise",
     [](Canvas& c) {
         c.fill_triangle({20, 20}, {180, 20}, {20, 180}, kWhite);
     },
     {{30, 30, true}, {90, 90, true}, {110, 110, false}, {170, 170, false}}},
    {"TriangleAnticlockwise",
     [](Canvas& c) {
         // The same corners as the case before in the opposite order; both windings must fill. The
         // long edge is x + y = 200, so (90, 90) is inside and (110, 110) outside.
         c.fill_triangle({20, 20}, {20, 180}, {180, 20}, kWhite);
     },
     {{30, 30, true}, {90, 90, true}, {110, 110, false}, {170, 170, false}}},
};

// The generator replaces gtest's running index with the case's name, so one shape can be run alone
// with a filter ending in its name.
INSTANTIATE_TEST_SUITE_P(Canvas, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return info.param.name; });

TEST_F(OffscreenTest, CircleAreaMatchesItsRadius) {
    canvas->fill_circle(kCentre, 70, kWhite);
    snapshot();
    // About 15394 pixels; the 1 per cent allowed is some 154, room for how pixels on the rim are
    // counted.
    const double area = std::numbers::pi * 70 * 70;
    EXPECT_NEAR(count_lit(), area, area * 0.01);
}

TEST_F(OffscreenTest, HalfAlphaBlendsOverWhatIsThere) {
    // Half white over the black ground gives about 128 in each channel. Half red over blue brings
    // red up to about 128 and blue down to about 127, while green stays exactly 0.
    canvas->fill_rect({0, 0, 50, 50}, {1, 1, 1, 0.5f});
    canvas->fill_rect({100, 0, 50, 50}, {0, 0, 1, 1});
    canvas->fill_rect({100, 0, 50, 50}, {1, 0, 0, 0.5f});
    snapshot();
    const Pixel grey = pixel(25, 25);
    EXPECT_TRUE(near(grey.r, 128, 2) && near(grey.g, 128, 2) && near(grey.b, 128, 2))
        << grey.r << " " << grey.g << " " << grey.b;
    const Pixel purple = pixel(125, 25);
    EXPECT_TRUE(near(purple.r, 128, 2) && purple.g == 0 && near(purple.b, 127, 2))
        << purple.r << " " << purple.g << " " << purple.b;
}

TEST_F(OffscreenTest, TranslucentOutlineCornersAreNotPaintedTwice) {
    canvas->outline_rect({20, 20, 60, 40}, 5, {1, 1, 1, 0.5f});
    snapshot();
    // The first and last probes lie in corners, where a side band and a top or bottom band could
    // both paint; the middle one lies on the left band alone. A corner painted twice would come to
    // about 191 instead of 128.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{22, 40}, std::pair{77, 57}}) {
        EXPECT_TRUE(near(pixel(x, y).r, 128, 2)) << x << "," << y << ": " << pixel(x, y).r;
    }
}

// The built-in goose is made of fans: opaque triangles drawn one by one around a centre, and
// painted together. Where two of them meet no seam of the ground may show through.
TEST_F(OffscreenTest, OpaqueTrianglesSharingEdgesLeaveNoSeams) {
    struct Case {
        int segments;
        Vec2 centre;
    };
    for (const Case c :
         {Case{24, {100.3f, 99.6f}}, Case{7, {100, 100}}, Case{40, {99.5f, 100.5f}}}) {
        SCOPED_TRACE(c.segments);
        canvas->clear(kBlack);
        // At k equal to the segment count the angle is a full turn, so the last triangle closes
        // the fan on the first one's rim point, within float rounding.
        const auto rim = [&](int k) {
            const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) /
                            static_cast<float>(c.segments);
            return Vec2{c.centre.x + 60 * std::cos(t), c.centre.y + 40 * std::sin(t)};
        };
        for (int i = 0; i < c.segments; ++i) {
            // If each triangle's soft edge were blended on its own, a pixel half covered by two
            // neighbours would reach only 0.5 + 0.5 * 0.5 = 0.75 of full red, about 191, and the
            // black would show through.
            canvas->fill_triangle(c.centre, rim(i), rim(i + 1), {1, 0, 0, 1});
        }
        snapshot();
        // Well inside the rim, every pixel is wholly red.
        int least_red = 255;
        // This window stays within about 20 px across and 10 px down of the centre, inside even
        // the 7-sided fan, so any red below 255 comes from between triangles and not from the rim.
        for (int y = 90; y < 110; ++y) {
            for (int x = 80; x < 120; ++x) {
                least_red = std::min(least_red, pixel(x, y).r);
            }
        }
        EXPECT_EQ(least_red, 255);
    }
}

// Translucent shapes drawn one after another blend each over what is there, also where they
// overlap: the overlap is darker than either alone.
TEST_F(OffscreenTest, OverlappingTranslucentShapesBlendTwice) {
    canvas->fill_rect({0, 0, kSize, kSize}, kWhite);
    const Colour half_black{0, 0, 0, 0.5f};
    // The long edges are x + y = 140 here and x + y = 220 below, so (65, 65) lies in both
    // triangles, (30, 30) only in the first and (130, 70) only in the second. White halves once to
    // 128 and twice to 64.
    canvas->fill_triangle({20, 20}, {120, 20}, {20, 120}, half_black);
    canvas->fill_triangle({60, 60}, {160, 60}, {60, 160}, half_black);
    snapshot();
    EXPECT_TRUE(near(pixel(30, 30).r, 128, 2)) << pixel(30, 30).r;
    EXPECT_TRUE(near(pixel(65, 65).r, 64, 2)) << pixel(65, 65).r;
    EXPECT_TRUE(near(pixel(130, 70).r, 128, 2)) << pixel(130, 70).r;
}

TEST_F(OffscreenTest, ClearReplacesEverything) {
    canvas->fill_rect({0, 0, 200, 200}, kWhite);
    canvas->clear({0, 0, 1, 1});
    snapshot();
    const Pixel p = pixel(100, 100);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.b, 255);
}

// A frame starts with a clear, then opaque fills across the whole width (the sky's bands) and
// more. Whatever the frame draws next, nothing of the frame before may show through, and what the
// frame drew must stay on top.
TEST_F(OffscreenTest, ClearPaintedLateStillReplacesEverything) {
    const Colour red{1, 0, 0, 1};
    const Colour blue{0, 0, 1, 1};
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        int blue_until;  // rows above this are blue, the rest black
    };
    const Case cases[] = {
        {"nothing drawn after the clear", [](Canvas&) {}, 0},
        {"bands down to row 60, then a translucent circle",
         [&](Canvas& c) {
             // The bands overlap from y 29.5 to 30.5 and together reach y 60, so row 59 must be
             // blue and row 60 black.
             c.fill_rect({0, 0, 200, 30.5f}, blue);
             c.fill_rect({0, 29.5f, 200, 30.5f}, blue);
             c.fill_circle({100, 150}, 10, {0, 0, 0, 0.5f});
         },
         60},
        {"a band that starts below the covered rows",
         [&](Canvas& c) {
             c.fill_rect({0, 0, 200, 20}, blue);
             // Rows 20 to 39 are left bare between the bands. Row 20 is probed there and must show
             // the clear's black, not the earlier frame's red.
             c.fill_rect({0, 40, 200, 20}, {0, 0, 0, 1});
         },
         20},
        {"a band short of the right edge",
         [&](Canvas& c) {
             // Ends at column 149 while the probes look at column 190, so the clear alone has to
             // account for every row there.
             c.fill_rect({0, 0, 150, 20}, blue);
         },
         0},
        {"bands, then text",
         [&](Canvas& c) {
             // Alpha 0 sends text through the canvas after the bands without changing a colour the
             // probes could see.
             c.fill_rect({0, 0, 200, 50}, blue);
             c.draw_text("Score", {10, 190}, 12, {1, 1, 1, 0});
         },
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case paints red, so any red found later is left over from this fill.
        canvas->fill_rect({0, 0, 200, 200}, red);  // the frame before
        canvas->clear(kBlack);
        c.draw(*canvas);
        snapshot();
        for (const int y : {0, 10, 19, 20, 45, 59, 60, 100, 199}) {
            const Pixel p = pixel(190, y);
            const bool want_blue = y < c.blue_until;
            EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == (want_blue ? 255 : 0))
                << "row " << y << ": " << p.r << " " << p.g << " " << p.b;
        }
    }
}

TEST_F(OffscreenTest, DegenerateShapesPaintNothing) {
    canvas->draw_line({50, 50}, {50, 50}, 10, kWhite);
    canvas->fill_circle(kCentre, 0, kWhite);
    canvas->fill_rect({10, 10, 0, 30}, kWhite);
    canvas->outline_rect({10, 10, 30, 30}, 0, kWhite);
    // NaN makes every ordered comparison false, so a guard written as radius <= 0 would let it
    // through.
    canvas->fill_ellipse(kCentre, std::nanf(""), 5, 0, kWhite);
    snapshot();
    EXPECT_EQ(count_lit(), 0);
}

// In every layout a window may show, an opaque shape stores the very word pixman's own fill of
// the same colour stores.
TEST_F(OffscreenTest, ShapesPaintTheirColourInEveryPixelLayout) {
    const Colour orange{1.0f, 0.5f, 0.125f, 1.0f};
    for (const PixelLayout layout :
         {PixelLayout::Xrgb, PixelLayout::Argb, PixelLayout::Xbgr, PixelLayout::Abgr}) {
        SCOPED_TRACE(static_cast<int>(layout));
        std::vector<std::uint32_t> words(32 * 16, 0);
        // The row length is given in bytes, 32 pixels of 4 bytes each. The canvas draws straight
        // into words, so the vector must not be resized or destroyed while shapes are drawn.
        ASSERT_TRUE(canvas->set_target({words.data(), 32, 16, 32 * 4, layout}));
        canvas->fill_rect({0, 0, 16, 16}, orange);               // pixman's fill
        canvas->fill_triangle({16, 0}, {32, 0}, {16, 32}, orange);  // the shape's rows
        // Compares row 1 at column 17, inside the triangle, with column 1, inside the rectangle.
        // The mask drops the top byte, which holds alpha in two of the layouts and nothing of
        // meaning in the other two.
        EXPECT_EQ(words[1 * 32 + 17] & 0xFFFFFFu, words[1 * 32 + 1] & 0xFFFFFFu);
        // Red sits in bits 16 to 23 of the two rgb layouts and in bits 0 to 7 of the bgr ones.
        // Orange has full red and an eighth of blue, so swapped channels would read about 32
        // instead of 255.
        const int red_shift = layout == PixelLayout::Xrgb || layout == PixelLayout::Argb ? 16 : 0;
        EXPECT_EQ((words[1 * 32 + 17] >> red_shift) & 0xFFu, 255u) << "red where it belongs";
    }
}

}  // namespace
}  // namespace tarvolin::testing
