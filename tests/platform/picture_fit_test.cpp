/*
 * Pins the arithmetic that scales the 1024x640 game picture to a target of another size, and its
 * inverse for the pointer's height. The first test compares the scale and box from fit_picture
 * with worked examples; the second passes such fits to to_game_y.
 */
#include <gtest/gtest.h>

#include "host/shared/picture_fit.h"

// Where the picture goes on a screen of another size, and where the pointer lands in the game.

namespace tarvolin {
namespace {

TEST(PictureFit, AsLargeAsFitsCentredBetweenBars) {
    struct Case {
        const char* name;
        int width;
        int height;
        PictureFit fit;
    };
    // The scale is the smaller of width / 1024 and height / 640, and the space left over is
    // halved. For 1920x1080 that is the smaller of 1.875 and 1.6875, so the picture is 1024 *
    // 1.6875 = 1728 wide and each side bar (1920 - 1728) / 2 = 96. A zero side falls back to the
    // unscaled picture.
    const Case cases[] = {
        {"the window itself", 1024, 640, {1.0f, 0, 0, 1024, 640}},
        {"the window at 150 % scaling", 1536, 960, {1.5f, 0, 0, 1536, 960}},
        {"a 1280x800 handheld, the game's own shape", 1280, 800, {1.25f, 0, 0, 1280, 800}},
        {"a 2560x1600 screen", 2560, 1600, {2.5f, 0, 0, 2560, 1600}},
        {"a 1920x1080 screen: bars left and right", 1920, 1080, {1.6875f, 96, 0, 1728, 1080}},
        {"a 1280x1024 screen: bars above and below", 1280, 1024, {1.25f, 0, 112, 1280, 800}},
        {"a window not yet sized", 0, 0, {1.0f, 0, 0, 1024, 640}},
        // A minimised window may report one side only as zero: no scale of zero to divide by.
        {"no width", 0, 640, {1.0f, 0, 0, 1024, 640}},
        {"no height", 1024, 0, {1.0f, 0, 0, 1024, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFit fit = fit_picture(c.width, c.height);
        EXPECT_FLOAT_EQ(fit.scale, c.fit.scale);
        EXPECT_EQ(fit.x, c.fit.x);
        EXPECT_EQ(fit.y, c.fit.y);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
    }
}

TEST(PictureFit, ThePointerInGameCoordinatesAlsoFromTheBars) {
    const PictureFit bars_above = fit_picture(1280, 1024);  // the picture from y 112 to 912
    const PictureFit no_bars = fit_picture(2560, 1600);
    struct Case {
        const char* name;
        // The first case binds this reference to a temporary, which lives as long as the array
        // because the array is brace-initialised directly. In a std::vector it would dangle.
        const PictureFit& fit;
        float target_y;
        float game_y;
    };
    // The bar's height comes off first, then the scale is divided out: (1023 - 112) / 1.25 =
    // 728.8. Heights in the bars are not clamped, so they fall below 0 or above 640.
    const Case cases[] = {
        {"the window's own pixels", fit_picture(1024, 640), 123, 123},
        {"top of the picture", bars_above, 112, 0},
        {"middle of the picture", bars_above, 512, 320},
        {"bottom of the picture", bars_above, 912, 640},
        {"in the bar above: above the top", bars_above, 0, -89.6f},
        {"in the bar below: below the bottom", bars_above, 1023, 728.8f},
        {"a 2.5 times larger screen", no_bars, 1000, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(to_game_y(c.fit, c.target_y), c.game_y, 0.01f);
    }
}

}  // namespace
}  // namespace tarvolin
