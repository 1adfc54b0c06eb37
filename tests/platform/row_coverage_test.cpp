/*
 * Checks how row_bands divides a picture into runs of rows by their alpha. Pictures are written as
 * one letter per row and the resulting bands are turned back into a short string, so input and
 * expectation can be compared by eye.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/row_coverage.h"

namespace tarvolin {
namespace {

// A picture 3 pixels wide whose rows are given as letters: '.' clear, '#' solid, 'm' mixed
// (one clear, one half, one solid pixel).
RgbaImage picture(const std::string& rows) {
    // The colour is the same in every pixel, so only alpha can tell rows apart. A mixed row gets
    // the alphas 0, 128 and 255.
    RgbaImage image;
    image.width = 3;
    image.height = static_cast<std::uint32_t>(rows.size());
    for (const char row : rows) {
        const std::uint8_t alphas[3] = {
            static_cast<std::uint8_t>(row == '#' ? 255 : 0),
            static_cast<std::uint8_t>(row == '.' ? 0 : (row == '#' ? 255 : 128)),
            static_cast<std::uint8_t>(row == '.' ? 0 : 255)};
        for (const std::uint8_t alpha : alphas) {
            image.pixels.insert(image.pixels.end(), {10, 20, 30, alpha});
        }
    }
    return image;
}

// Writes each band as first row, kind, number of rows and a space: "20m3 " is a mixed band of 3
// rows from row 20. The trailing space belongs to the expected strings.
std::string describe(const std::vector<RowBand>& bands) {
    std::string out;
    for (const RowBand& band : bands) {
        const char kind = band.coverage == RowCoverage::Clear   ? '.'
                          : band.coverage == RowCoverage::Solid ? '#'
                                                                : 'm';
        out += std::to_string(band.top) + kind + std::to_string(band.rows) + " ";
    }
    return out;
}

TEST(RowBands, SplitAPictureIntoClearSolidAndMixedRuns) {
    struct Case {
        const char* name;
        std::string rows;
        std::string bands;
    };
    const std::string sky(20, '.');
    const std::string ground(20, '#');
    // The cases fix the shortest runs that stand alone: 4 clear rows are kept and 3 are folded, 16
    // solid rows are kept and 15 are folded. Folded rows count as mixed and merge with their
    // neighbours, so "mm...mm" gives one band of 2 + 3 + 2 = 7 rows.
    const Case cases[] = {
        {"hills: sky, ridge, ground", sky + "mmm" + ground, "0.20 20m3 23#20 "},
        {"all solid", ground, "0#20 "},
        {"all clear", sky, "0.20 "},
        {"short clear gap folded into the mixed rows around it", "mm...mm", "0m7 "},
        {"short solid run folded into mixed", "m" + std::string(15, '#') + "m", "0m17 "},
        {"the shortest runs kept", "...." + std::string(16, '#'), "0.4 4#16 "},
        {"a folded run joins the mixed run before it", "m##" + sky, "0m3 3.20 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(row_bands(picture(c.rows))), c.bands);
    }
}

TEST(RowBands, NothingForAnEmptyOrInconsistentPicture) {
    EXPECT_TRUE(row_bands(RgbaImage{}).empty());
    RgbaImage short_of_pixels = picture("###");
    // Three rows of 3 pixels need 36 bytes; with 35 the size no longer matches, and the answer is
    // no bands rather than a partial list.
    short_of_pixels.pixels.pop_back();
    EXPECT_TRUE(row_bands(short_of_pixels).empty());
}

}  // namespace
}  // namespace tarvolin
