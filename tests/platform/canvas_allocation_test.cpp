// Drawing a steady frame must not touch the heap: this executable counts every allocation made
// through operator new while the canvas draws, after one warm-up frame has made the glyph atlases
// and grown the scratch buffers.
#include <gtest/gtest.h>

#include "heap_counter.h"
#include "offscreen_canvas.h"

namespace tarvolin::testing {
namespace {

void draw_busy_frame(OffscreenCanvas& canvas, const Texture& texture) {
    canvas.clear(kBlack);
    for (int i = 0; i < 20; ++i) {
        const float f = static_cast<float>(i);
        canvas.fill_rect({f * 10, f * 5, 50, 30}, {0.2f, 0.4f, 0.6f, 0.5f});
        canvas.outline_rect({f * 10, f * 5, 50, 30}, 3, kWhite);
        canvas.fill_circle({100 + f, 100}, 5 + f * 3, {1, 1, 0, 0.8f});
        canvas.fill_ellipse({150, 80 + f}, 30, 8, f * 17, {1, 0, 1, 1});
        canvas.fill_triangle({0, 0}, {f * 9, 40}, {20, f * 7}, kWhite);
        canvas.draw_line({0, f * 9}, {199, 199 - f * 9}, 2.5f, {0, 1, 0, 0.6f});
    }
    TextureDraw how;
    how.destination = {40, 40, 64, 32};
    how.rotation = 0.4f;
    canvas.draw_texture(texture, {5, 5}, kWhite);
    canvas.draw_texture_ex(texture, how);
    canvas.draw_text("Score 1234", {20, 40}, 36, kWhite);
    canvas.draw_text("+3 x2", {120, 60}, 26, {1, 0.8f, 0, 0.7f});
    (void)canvas.text_width("STAMINA", 18);
}

TEST(CanvasAllocation, ASteadyFrameAllocatesNothing) {
    auto made = OffscreenCanvas::create(200, 200);
    ASSERT_TRUE(made.has_value()) << made.error();
    OffscreenCanvas& canvas = **made;
    RgbaImage image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
    auto texture = canvas.make_texture(image);
    ASSERT_TRUE(texture.has_value()) << texture.error();

    // The warm-up opens the two font sizes and grows the buffers; the counter must see that.
    ASSERT_GT(heap_allocations_during([&] { draw_busy_frame(canvas, *texture); }), 0);
    EXPECT_EQ(heap_allocations_during([&] {
                  for (int frame = 0; frame < 10; ++frame) {
                      draw_busy_frame(canvas, *texture);
                  }
              }),
              0);
}

}  // namespace
}  // namespace tarvolin::testing
