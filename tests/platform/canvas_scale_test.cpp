#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "offscreen_canvas.h"

// The Canvas at a device scale: the game draws in its own pixels and the target has `scale` times
// as many on each side. What a player sees on a dense screen: everything twice as large and no
// softer than at the game's own resolution, text included, and pictures laid side by side still
// meeting without a seam.

namespace tarvolin::testing {
namespace {

constexpr int kGameSize = 120;  // the test's square of game pixels

std::unique_ptr<OffscreenCanvas> canvas_at(float scale) {
    const int side = static_cast<int>(std::lround(kGameSize * scale));
    auto made = OffscreenCanvas::create(side, side);
    if (!made) {
        ADD_FAILURE() << made.error();
        return nullptr;
    }
    (*made)->set_device_scale(scale);
    (*made)->clear(kBlack);
    return std::move(*made);
}

// How a white drawing on black came out: how many pixels it lit and how wide its soft edges are.
struct Edges {
    long ink = 0;          // the pixels at least half lit
    long in_between = 0;   // neither black nor white: the anti-aliased edge
    long crossings = 0;    // edges met along the rows, from dark to lit or back
    // The device pixels an edge spans on average, crossing it along a row.
    double span() const { return crossings == 0 ? 0.0 : double(in_between) / double(crossings); }
};

Edges edges_of(const RgbaImage& image) {
    Edges e;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        bool was_lit = false;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // The red as a window shows it: the frame's memory is premultiplied, and a window
            // takes its colour and ignores its alpha.
            const std::uint8_t* p = &image.pixels[(std::size_t{y} * image.width + x) * 4];
            const int v = (p[0] * p[3] + 127) / 255;
            const bool lit = v >= 128;
            e.ink += lit ? 1 : 0;
            // A step or two either way is rounding, not an edge.
            e.in_between += (v > 8 && v < 247) ? 1 : 0;
            e.crossings += (x > 0 && lit != was_lit) ? 1 : 0;
            was_lit = lit;
        }
    }
    return e;
}

struct Drawing {
    const char* name;
    std::function<void(Canvas&)> draw;
};

// Shapes and text as the game draws them, in game pixels, white on black.
const Drawing kDrawings[] = {
    {"rectangle off the grid", [](Canvas& c) { c.fill_rect({10.3f, 20.6f, 50.2f, 31.7f}, kWhite); }},
    {"outline", [](Canvas& c) { c.outline_rect({15, 15, 80, 60}, 3, kWhite); }},
    {"circle", [](Canvas& c) { c.fill_circle({60, 60}, 37.5f, kWhite); }},
    {"turned ellipse", [](Canvas& c) { c.fill_ellipse({60, 60}, 45, 20, 30, kWhite); }},
    {"triangle", [](Canvas& c) { c.fill_triangle({10, 100}, {60, 12.5f}, {110, 90}, kWhite); }},
    {"thick line", [](Canvas& c) { c.draw_line({12, 20}, {100, 95}, 6, kWhite); }},
    {"text", [](Canvas& c) { c.draw_text("Tarvolin 1500", {4, 70}, 26, kWhite); }},
};

TEST(CanvasAtTwiceTheScale, ShapesAndTextAreTwiceAsLargeAndNoSofter) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        auto once = canvas_at(1);
        auto twice = canvas_at(2);
        ASSERT_TRUE(once && twice);
        d.draw(*once);
        d.draw(*twice);
        const Edges at_1 = edges_of(once->read_pixels());
        const Edges at_2 = edges_of(twice->read_pixels());
        ASSERT_GT(at_1.ink, 100);
        // Four times the device pixels: drawn at the device's resolution, not at the game's.
        const double area = double(at_2.ink) / double(at_1.ink);
        EXPECT_NEAR(area, 4.0, 0.25) << at_1.ink << " pixels lit at 1x, " << at_2.ink << " at 2x";
        // An edge rasterised on the device spans what it did at the game's own resolution; one
        // stretched from a smaller picture would span twice as many pixels.
        EXPECT_LE(at_2.span(), at_1.span() + 0.05)
            << "an edge spans " << at_1.span() << " pixels at 1x, " << at_2.span() << " at 2x";
    }
}

TEST(CanvasAtTwiceTheScale, TextIsMeasuredInGamePixels) {
    auto once = canvas_at(1);
    auto twice = canvas_at(2);
    ASSERT_TRUE(once && twice);
    for (const int size : {16, 26, 40}) {
        SCOPED_TRACE(size);
        const float width = once->text_width("Combo 3 (x3)", size);
        ASSERT_GT(width, 0.0f);
        // The layout that centres a text sees the same width whatever the screen, give or take
        // the font's own rounding at each size.
        EXPECT_NEAR(twice->text_width("Combo 3 (x3)", size), width, 0.05f * width);
    }
}

// A solid colour picture of its own, as the art's layers are laid side by side.
RgbaImage solid_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
    return image;
}

TEST(CanvasAtTwiceTheScale, PicturesSideBySideMeetWithoutASeamAndEndSharply) {
    for (const float scale : {2.0f, 2.5f}) {
        SCOPED_TRACE(scale);
        auto canvas = canvas_at(scale);
        ASSERT_TRUE(canvas);
        auto tile = canvas->make_texture(solid_picture(8, 8, 255, 255, 255));
        ASSERT_TRUE(tile.has_value()) << tile.error();
        // Two tiles stretched to 20 game pixels each, touching at x = 40.
        for (const float x : {20.0f, 40.0f}) {
            TextureDraw how;
            how.destination = {x, 30, 20, 20};
            canvas->draw_texture_ex(*tile, how);
        }
        const RgbaImage image = canvas->read_pixels();
        const Edges e = edges_of(image);
        // Lit exactly over the 40 by 20 game pixels, solid up to their edges: no seam where the
        // tiles meet and no rim fading into the background.
        // (At these scales the tiles' edges fall on whole device pixels.)
        EXPECT_EQ(e.ink, std::lround(40 * scale) * std::lround(20 * scale));
        EXPECT_EQ(e.in_between, 0);
        const int row = static_cast<int>(40 * scale);
        for (int x = static_cast<int>(std::ceil(20 * scale)); x < static_cast<int>(60 * scale);
             ++x) {
            const std::uint8_t* p = &image.pixels[(std::size_t(row) * image.width + x) * 4];
            ASSERT_EQ(p[0] * p[3], 255 * 255) << "at x " << x;
        }
    }
}

TEST(CanvasAtTwiceTheScale, PicturesAreSampledSmoothlyFromTheirOwnPixels) {
    auto canvas = canvas_at(2);
    ASSERT_TRUE(canvas);
    // Black and white halves: stretched, the step between them is smoothed, not doubled blocks.
    RgbaImage halves = solid_picture(2, 1, 0, 0, 0);
    halves.pixels[4] = halves.pixels[5] = halves.pixels[6] = 255;
    auto picture = canvas->make_texture(std::move(halves));
    ASSERT_TRUE(picture.has_value()) << picture.error();
    TextureDraw how;
    how.destination = {10, 10, 40, 20};  // 20 game pixels a picture pixel, 40 device pixels
    canvas->draw_texture_ex(*picture, how);
    const RgbaImage image = canvas->read_pixels();
    const auto red = [&](int x) { return int{image.pixels[(std::size_t(40) * image.width + x) * 4]}; };
    // Dark at the left, light at the right, and in between a ramp over the device's pixels.
    EXPECT_EQ(red(22), 0);
    EXPECT_EQ(red(97), 255);
    int steps = 0;
    for (int x = 20; x < 99; ++x) {
        EXPECT_GE(red(x + 1), red(x)) << "at x " << x;
        steps += (red(x) > 0 && red(x) < 255) ? 1 : 0;
    }
    EXPECT_GE(steps, 30);
}

}  // namespace
}  // namespace tarvolin::testing
