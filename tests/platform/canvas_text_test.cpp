/*
 * Draws short strings on an offscreen canvas and checks them by the pixels they leave or by the
 * width text_width reports. A pixel test draws, then calls snapshot(), then reads through pixel()
 * or ink(), in that order. Loops over sizes clear the canvas first, because ink left from an
 * earlier size would stretch the box.
 */
#include <string>
#include <vector>

#include "offscreen_fixture.h"

namespace tarvolin::testing {
namespace {

// Starts inside out, so the first pixel found sets all four edges through min and max. Both ends
// count: left 5 and right 9 make width 5. Check empty() before using the edges or width().
struct InkBox {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;  // inclusive
    int bottom = -1;
    bool empty() const { return right < 0; }
    int width() const { return right - left + 1; }
};

class TextTest : public OffscreenTest {
protected:
    // The box of every pixel the text visibly touched.
    InkBox ink() const {
        InkBox box;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Pixel p = pixel(x, y);
                // The sum must pass 192, so white at 64 per channel over black is ignored as a
                // faint edge, and 65 counts.
                if (p.r + p.g + p.b > 3 * 64) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }
};

TEST_F(TextTest, InkOfFlatLettersEndsOnTheBaseline) {
    for (const int size : {12, 26, 40, 70}) {
        canvas->clear(kBlack);
        canvas->draw_text("HEL", {20, 150}, size, kWhite);
        snapshot();
        const InkBox box = ink();
        ASSERT_FALSE(box.empty()) << "size " << size;
        // The baseline y = 150 is the edge below the letters, so their last inked row is 149.
        EXPECT_EQ(box.bottom, 149) << "size " << size;
        // Capitals stand about 0.73 of the size tall in this font.
        EXPECT_NEAR(150 - box.top, size * 0.73, size * 0.1 + 1) << "size " << size;
        EXPECT_NEAR(box.left, 20, size * 0.15 + 1) << "size " << size;
    }
}

TEST_F(TextTest, DescendersReachBelowTheBaseline) {
    canvas->draw_text("gypq", {20, 100}, 40, kWhite);
    snapshot();
    EXPECT_GT(ink().bottom, 105);
}

TEST_F(TextTest, WidthMatchesTheInkAndGrowsWithSize) {
    const std::string text = "Take off!";  // fits the canvas at every size below
    float previous = 0;
    for (const int size : {12, 20, 26, 36}) {
        const float width = canvas->text_width(text, size);
        // Starting from 0, this also requires the smallest size to have a positive width.
        EXPECT_GT(width, previous) << "size " << size;
        previous = width;
        canvas->clear(kBlack);
        canvas->draw_text(text, {5, 100}, size, kWhite);
        snapshot();
        const InkBox box = ink();
        // The ink sits within the advance box, give or take the side bearings.
        EXPECT_NEAR(box.width(), width, size * 0.2 + 2) << "size " << size;
    }
}

TEST_F(TextTest, WidthAddsUpOverPieces) {
    const float whole = canvas->text_width("Score 120", 36);
    // The trailing space must keep its advance, or the parts fall short of the whole.
    const float parts = canvas->text_width("Score ", 36) + canvas->text_width("120", 36);
    EXPECT_NEAR(whole, parts, 3.0f);  // only kerning between the pieces may differ
    EXPECT_EQ(canvas->text_width("", 36), 0.0f);
}

TEST_F(TextTest, TextTakesItsColourAndAlpha) {
    canvas->draw_text("H", {20, 100}, 70, {1, 0.8f, 0, 1});
    canvas->draw_text("H", {120, 100}, 70, {1, 1, 1, 0.5f});
    snapshot();
    // The middle of the H's left stem, well inside the ink.
    int brightest_x = -1;
    for (int x = 20; x < 60; ++x) {
        // The first fully red column marks the stem's left edge; the probes go 2 further in, past
        // edge smoothing.
        if (pixel(x, 80).r > 250) {
            brightest_x = x;
            break;
        }
    }
    ASSERT_GE(brightest_x, 0);
    const Pixel stem = pixel(brightest_x + 2, 80);
    EXPECT_TRUE(near(stem.g, 204, 2) && stem.b == 0) << stem.g << " " << stem.b;
    // The second H sits 100 to the right, so this is the same spot in its stem: 0.5 * 255 rounds
    // to 128.
    const Pixel faint = pixel(brightest_x + 102, 80);
    EXPECT_TRUE(near(faint.r, 128, 3)) << faint.r;
}

TEST_F(TextTest, CharactersOutsideTheFontStillShow) {
    const float question = canvas->text_width("?", 20);
    // Counting its three bytes separately would give three times the width.
    EXPECT_EQ(canvas->text_width("\xE2\x89\xA5", 20), question);  // one multi-byte character
    EXPECT_EQ(canvas->text_width("\t", 20), question);
}

TEST_F(TextTest, UnusableSizesDrawNothing) {
    canvas->draw_text("H", {20, 100}, 0, kWhite);
    canvas->draw_text("H", {20, 100}, -5, kWhite);
    snapshot();
    // One box covers both draws, so ink from either size fails here.
    EXPECT_TRUE(ink().empty());
    EXPECT_EQ(canvas->text_width("H", 0), 0.0f);
}

}  // namespace
}  // namespace tarvolin::testing
