/*
 * Checks that write_png_file puts on disk the same bytes encode_png returns for the same picture
 * and packing, and that a failed write names its path and leaves no file. Both tests feed it one
 * small synthetic picture and write inside a TempFolder of their own. The expected bytes come from
 * the encoder itself, so what is pinned here is the writing, not the PNG format.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "picture/files.h"
#include "picture/png_file.h"
#include "temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

// Flat colours with a gradient row, so the two packings give different bytes.
RgbaImage banded_picture() {
    RgbaImage image{16, 4, {}};
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // Rows 0 to 2 are flat at 0, 80 and 160; row 3 climbs by 16 a pixel from 0 to 240, so
            // no level overflows the byte.
            const auto level = static_cast<std::uint8_t>(y == 3 ? x * 16 : y * 80);
            image.pixels.insert(image.pixels.end(), {level, 40, 200, 255});
        }
    }
    return image;
}

TEST(WritePngFile, TheFileHoldsExactlyTheEncodedBytesInEitherPacking) {
    const RgbaImage picture = banded_picture();
    // With equal bytes from both packings, the comparison in the loop could not tell whether
    // write_png_file passed its packing on.
    ASSERT_NE(*encode_png(picture, PngPacking::general),
              *encode_png(picture, PngPacking::flat_art));
    TempFolder folder;
    const std::string path = folder / "shot.png";
    for (const PngPacking packing : {PngPacking::general, PngPacking::flat_art}) {
        SCOPED_TRACE(packing == PngPacking::general ? "general" : "flat art");
        // A longer file there before is replaced, not written over in part.
        testing::write_file(path, std::vector<std::uint8_t>(4096, 0xAB));
        const auto written = write_png_file(path, picture, packing);
        ASSERT_TRUE(written.has_value()) << written.error();
        EXPECT_EQ(*read_whole_file(path), *encode_png(picture, packing));
    }
}

TEST(WritePngFile, AFailureNamesThePathAndLeavesNoFile) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string path;
        RgbaImage picture;
    };
    // The second picture claims 2 by 2 pixels, which take 16 bytes, but holds 3; its folder
    // exists, so the failure has to come from the picture.
    const Case cases[] = {
        {"a missing folder", folder / "missing/shot.png", banded_picture()},
        {"pixels short of the size", folder / "short.png", RgbaImage{2, 2, {1, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto written = write_png_file(c.path, c.picture);
        ASSERT_FALSE(written.has_value());
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with this prefix.
        EXPECT_EQ(written.error().rfind("error: " + c.path + ": ", 0), 0u) << written.error();
        // The encoder's own "error: " is not said twice.
        EXPECT_EQ(written.error().find("error: ", 1), std::string::npos) << written.error();
        EXPECT_FALSE(is_regular_file(c.path));
    }
}

}  // namespace
}  // namespace tarvolin
