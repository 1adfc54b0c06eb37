// The built-in font starts SDL_ttf the first time it rasterises a size, once however many sizes
// follow, and shuts it when it goes, so a game that opens and closes its window leaves nothing of
// the font renderer behind.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "host/shared/built_in_font.h"

namespace tarvolin {
namespace {

TEST(BuiltInFont, StartsTheFontRendererOnceAndShutsItWhenItGoes) {
    ASSERT_EQ(TTF_WasInit(), 0);
    {
        BuiltInFont font;
        EXPECT_EQ(TTF_WasInit(), 0) << "started before any text needed it";
        ASSERT_NE(font.atlas(18), nullptr);
        ASSERT_NE(font.atlas(32), nullptr);
        EXPECT_EQ(TTF_WasInit(), 1) << "started once for each size";
    }
    EXPECT_EQ(TTF_WasInit(), 0) << "left running after the font went";
}

}  // namespace
}  // namespace tarvolin
