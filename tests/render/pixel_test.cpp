/*
 * Renders screens, the sky and whole frames on an offscreen canvas of 1024 by 640 and compares
 * chosen pixels with colours worked out by hand. Each test makes its canvas, stops if that failed,
 * draws, and only then reads the pixels back into an image. Expected colours are fractions from 0
 * to 1, turned into bytes just before the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "offscreen_canvas.h"
#include "render/draw_frame.h"
#include "render/scenery.h"
#include "render/screens.h"
#include "sim/route.h"

// Real pixels from the pixman canvas, to catch what a recording cannot: blending, colour
// conversion and shapes landing where they should.

namespace tarvolin {
namespace {

struct Pixel {
    int r;
    int g;
    int b;
};

// Rows follow each other without padding, four bytes to a pixel, and alpha is skipped. Pixel (3,
// 2) of a 1024-wide image starts at byte (2 * 1024 + 3) * 4 = 8204. Both coordinates must lie
// inside the image.
Pixel pixel_at(const RgbaImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

int to_byte(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

// The default tolerance of 3 steps out of 255 leaves room for rounding when colours are converted
// and blended.
void expect_pixel(Pixel actual, float r, float g, float b, int tolerance = 3) {
    EXPECT_NEAR(actual.r, to_byte(r), tolerance);
    EXPECT_NEAR(actual.g, to_byte(g), tolerance);
    EXPECT_NEAR(actual.b, to_byte(b), tolerance);
}

// Returns null after recording the failure, because a fatal assertion cannot be used in a function
// that returns a value. Callers must therefore assert the pointer before using it.
std::unique_ptr<OffscreenCanvas> make_canvas() {
    auto canvas = OffscreenCanvas::create(1024, 640);
    if (!canvas) {
        ADD_FAILURE() << canvas.error();
        return nullptr;
    }
    return std::move(*canvas);
}

Game flying_game() {
    Game game;
    game.phase = Phase::Flying;
    game.region_name = route.front().name;
    game.variants = builtin_variants();
    game.goose_y = 300;
    return game;
}

// Black at alpha a over white leaves 1 - a, so the title's 0.25 gives 0.75, or byte 191. The
// canvas is cleared to white first to make that sum hold.
TEST(Pixels, FullWindowVeilsDarkenEverything) {
    struct Case {
        const char* name;
        float alpha;
    };
    const Case cases[] = {{"title", 0.25f}, {"pause", 0.4f}, {"game over", 0.45f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = make_canvas();
        ASSERT_TRUE(canvas);
        canvas->clear({1, 1, 1, 1});
        Game game = flying_game();
        game.clock = 0;
        // The alpha also selects the screen to draw, so changing a value in the table means
        // changing it here too; any value not matched draws the game over screen.
        if (c.alpha == 0.25f) {
            draw_title_screen(*canvas, game, nullptr);
        } else if (c.alpha == 0.4f) {
            draw_pause_screen(*canvas);
        } else {
            draw_game_over(*canvas, game, "T", "S", kWhite);
        }
        const RgbaImage image = canvas->read_pixels();
        // Corners are far from every text and card.
        for (const auto& [x, y] : {std::pair{3, 3}, std::pair{1020, 636}, std::pair{3, 636}}) {
            expect_pixel(pixel_at(image, x, y), 1 - c.alpha, 1 - c.alpha, 1 - c.alpha);
        }
    }
}

TEST(Pixels, CrashFlashTintsTheWholeFrameRed) {
    auto canvas = make_canvas();
    ASSERT_TRUE(canvas);
    Game game = flying_game();
    draw_frame(*canvas, game, nullptr);
    // Has to be read before the flash is set, as it supplies the colours that the tint is blended
    // over.
    const RgbaImage before = canvas->read_pixels();
    game.flash = 0.5f;  // alpha 0.3
    canvas->clear({0, 0, 0, 1});
    draw_frame(*canvas, game, nullptr);
    const RgbaImage after = canvas->read_pixels();
    for (const auto& [x, y] : {std::pair{5, 200}, std::pair{600, 620}, std::pair{1010, 400}}) {
        const Pixel old = pixel_at(before, x, y);
        // The tint's share is 0.3 and the old pixel keeps 0.7: an old red of 100 becomes 76.5 +
        // 70, about 146.
        expect_pixel(pixel_at(after, x, y), 0.3f * 1.0f + 0.7f * old.r / 255.0f,
                     0.3f * 0.1f + 0.7f * old.g / 255.0f, 0.3f * 0.05f + 0.7f * old.b / 255.0f);
    }
}

TEST(Pixels, SkyGradientNorthAndSouth) {
    struct Case {
        float miles;
        float top[3];
        float bottom[3];
    };
    const Case cases[] = {{0, {0.33f, 0.5f, 0.75f}, {0.98f, 0.78f, 0.58f}},
                          {1500, {0.22f, 0.55f, 0.92f}, {0.78f, 0.92f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        auto canvas = make_canvas();
        ASSERT_TRUE(canvas);
        Game game = flying_game();
        game.miles = c.miles;
        draw_scenery(*canvas, game, nullptr);
        const RgbaImage image = canvas->read_pixels();
        // Row 3 lies in the first band, which has the pure top colour.
        expect_pixel(pixel_at(image, 10, 3), c.top[0], c.top[1], c.top[2]);
        // Band 20 of 40, 20/39 of the way to the bottom colour.
        const float t = 20.0f / 39.0f;
        // Dividing by 39 makes the last of the 40 bands the pure bottom colour. In the north, red
        // here is 0.33 + 0.65 * 20 / 39, about 0.663 or byte 169.
        expect_pixel(pixel_at(image, 10, 292), c.top[0] + (c.bottom[0] - c.top[0]) * t,
                     c.top[1] + (c.bottom[1] - c.top[1]) * t,
                     c.top[2] + (c.bottom[2] - c.top[2]) * t);
    }
}

// Only goose_y is set, to 300, so the x of 230 for the body's centre has to come from the drawing
// itself.
TEST(Pixels, GooseIsDrawnAtItsFixedX) {
    auto canvas = make_canvas();
    ASSERT_TRUE(canvas);
    Game game = flying_game();
    draw_frame(*canvas, game, nullptr);
    const RgbaImage image = canvas->read_pixels();
    // The pale belly covers the body centre; the head is nearly black behind its white cheek
    // (whose smoothed rim reaches the pixel just above its centre).
    expect_pixel(pixel_at(image, 230, 300), 0.9f, 0.86f, 0.78f);
    expect_pixel(pixel_at(image, 278, 289), 0.07f, 0.07f, 0.07f);
    // The beak's tip points right: its dark grey is just behind the tip.
    expect_pixel(pixel_at(image, 283, 288), 0.15f, 0.15f, 0.15f, 8);
}

}  // namespace
}  // namespace tarvolin
