/*
 * Checks what leaves the offscreen canvas: the layout of the pixels it hands out, the PNG it
 * writes, and how creation and writing report failure. The painting tests use the fixture's
 * 200x200 canvas, already cleared to black, while the failure tests create their own. Failures
 * come back as values holding a message, so each test looks at has_value() before it touches the
 * content.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "offscreen_fixture.h"
#include "picture/png_codec.h"

namespace tarvolin::testing {
namespace {

// Three single pixels tell the possible mix-ups apart: red at (0,0), green to its right, blue
// below it. Swapped axes would exchange green and blue, and rows from the bottom would put none of
// them at the start.
TEST_F(OffscreenTest, ReadPixelsGivesRedGreenBlueAlphaRowsFromTheTop) {
    canvas->fill_rect({0, 0, 1, 1}, {1, 0, 0, 1});
    canvas->fill_rect({1, 0, 1, 1}, {0, 1, 0, 1});
    canvas->fill_rect({0, 1, 1, 1}, {0, 0, 1, 1});
    const RgbaImage image = canvas->read_pixels();
    ASSERT_EQ(image.width, 200u);
    ASSERT_EQ(image.height, 200u);
    ASSERT_EQ(image.pixels.size(), 200u * 200u * 4u);
    const std::vector<std::uint8_t> red(image.pixels.begin(), image.pixels.begin() + 8);
    EXPECT_EQ(red, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
    // A row is 200 pixels of 4 bytes with no padding, so the second row starts at byte 800.
    const auto second_row = image.pixels.begin() + 200 * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(second_row, second_row + 4),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST_F(OffscreenTest, WritePngSavesWhatWasPainted) {
    canvas->fill_circle({100, 100}, 40, {0.2f, 0.6f, 1, 1});
    canvas->draw_text("Tarvolin", {30, 180}, 26, kWhite);
    const RgbaImage painted = canvas->read_pixels();
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarvolin-offscreen-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    const auto written = canvas->write_png(path.string());
    ASSERT_TRUE(written.has_value()) << written.error();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The bytes are in memory by now. Removing the file before the decoding is checked means that
    // a failed ASSERT there, which returns at once, does not leave it behind.
    std::filesystem::remove(path);
    const auto decoded = decode_png(bytes);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(decoded->width, painted.width);
    EXPECT_EQ(decoded->height, painted.height);
    EXPECT_TRUE(decoded->pixels == painted.pixels);
}

// A plain TEST, because the fixture's SetUp demands a canvas that was created. The sizes cover a
// zero side, a negative side and one that is far too long.
TEST(OffscreenCanvasCreate, RefusesUnusableSizes) {
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        const auto made = OffscreenCanvas::create(w, h);
        ASSERT_FALSE(made.has_value()) << w << "x" << h;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with "error: ".
        EXPECT_EQ(made.error().rfind("error: ", 0), 0u) << made.error();
    }
}

TEST(OffscreenCanvasCreate, WriteToAMissingFolderFailsWithAReason) {
    auto made = OffscreenCanvas::create(4, 4);
    ASSERT_TRUE(made.has_value()) << made.error();
    const auto written = (*made)->write_png("/nonexistent-folder-for-tarvolin/shot.png");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().rfind("error: ", 0), 0u) << written.error();
}

}  // namespace
}  // namespace tarvolin::testing
