#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/opacity_mask.h"

namespace tarvolin {
namespace {

TEST(OpacityMask, AlphaAbove128IsSolidAnd128ItselfIsNot) {
    struct Case {
        std::uint8_t alpha;
        std::uint8_t solid;
    };
    for (const Case c : {Case{0, 0}, {127, 0}, {128, 0}, {129, 1}, {255, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.alpha));
        // Colour bytes of 255 around the alpha: only the fourth byte of each pixel counts.
        const RgbaImage image{2,
                              2,
                              {255, 255, 255, c.alpha, 255, 255, 255, c.alpha, 255, 255, 255,
                               c.alpha, 255, 255, 255, c.alpha}};
        EXPECT_EQ(opacity_mask(image), std::vector<std::uint8_t>(4, c.solid));
    }
}

TEST(OpacityMask, FollowsPixelOrderTopRowFirst) {
    // 3 wide, 2 high: the top row is solid, transparent, solid; the bottom row the reverse.
    const RgbaImage image{
        3, 2, {0, 0, 0, 200, 0, 0, 0, 10, 0, 0, 0, 129, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 128}};
    EXPECT_EQ(opacity_mask(image), (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0}));
}

TEST(OpacityMask, IgnoresATrailingPartialPixel) {
    const RgbaImage image{1, 1, {0, 0, 0, 255, 0, 0, 0}};
    EXPECT_EQ(opacity_mask(image), (std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(opacity_mask(RgbaImage{0, 0, {1, 2, 3}}).empty());
}

}  // namespace
}  // namespace tarvolin
