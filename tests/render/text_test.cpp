/*
 * Draws text onto a recording canvas and checks the calls that come out: each string makes two,
 * its shadow and then the text.
 */
#include <gtest/gtest.h>

#include "recording_canvas.h"
#include "render/text.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

TEST(ShadowedText, DrawsTranslucentBlackShadowFirstThenTheText) {
    RecordingCanvas canvas;
    draw_shadowed_text(canvas, "Hello", 100, 50, 24, {1, 0.5f, 0.25f, 0.8f});

    ASSERT_EQ(canvas.calls.size(), 2u);
    expect_shadowed_text(canvas, "Hello", {100, 50}, 24, {1, 0.5f, 0.25f, 0.8f});
}

TEST(CentredText, CentresOnTheWholeWindowByMeasuredWidth) {
    RecordingCanvas canvas;
    // 8 characters at size 40: 160 pixels wide with the fake metrics.
    draw_centred_text(canvas, "ABCDEFGH", 300, 40, kWhite);

    ASSERT_EQ(canvas.calls.size(), 2u);
    expect_point(canvas.calls[1].a, {(1024.0f - 160.0f) * 0.5f, 300});
    // The text starts at x (1024 - 160) / 2 = 432, so its shadow lands at 434, 302.
    expect_point(canvas.calls[0].a, {(1024.0f - 160.0f) * 0.5f + 2, 302});
}

}  // namespace
}  // namespace tarvolin::testing
