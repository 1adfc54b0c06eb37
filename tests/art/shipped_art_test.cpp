// The pictures and icons committed with the game are exactly what the painter draws today, so
// neither can change without the other: the test repaints everything and compares pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/art_pictures.h"
#include "picture/files.h"
#include "picture/png_codec.h"
#include "temp_folder.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TARVOLIN_SOURCE_DIR;

// Failing to read and failing to decode both come back as text led by the path, so difference()
// can return it as it stands.
expected<RgbaImage, std::string> read_picture(const fs::path& path) {
    auto bytes = read_whole_file(path.string());
    if (!bytes) {
        return unexpected(path.string() + ": " + bytes.error());
    }
    auto image = decode_png(*bytes);
    if (!image) {
        return unexpected(path.string() + ": " + image.error());
    }
    return image;
}

// Empty when the two pictures have the same size and pixels; otherwise what differs first.
std::string difference(const fs::path& shipped, const fs::path& painted) {
    const auto a = read_picture(shipped);
    const auto b = read_picture(painted);
    if (!a || !b) {
        // An unreadable picture counts as a difference, so a missing file fails the test with its
        // reason. If both fail, the shipped one's error is reported.
        return !a ? a.error() : b.error();
    }
    if (a->width != b->width || a->height != b->height) {
        return "size " + std::to_string(a->width) + "x" + std::to_string(a->height) + ", painted " +
               std::to_string(b->width) + "x" + std::to_string(b->height);
    }
    // The mismatch search stops at the end of the shorter range, so without the size check above a
    // picture that merely begins like the other could pass as equal.
    const auto [mine, theirs] = std::ranges::mismatch(a->pixels, b->pixels);
    if (mine == a->pixels.end()) {
        return {};
    }
    // Four bytes make a pixel and rows follow one another: in a picture 100 wide, byte 1010
    // belongs to pixel 252, reported as (52, 2).
    const auto at = static_cast<std::size_t>(mine - a->pixels.begin()) / 4;
    return "pixel (" + std::to_string(at % a->width) + ", " + std::to_string(at / a->width) +
           ") differs";
}

// Sorted because directory_iterator promises no order. Subfolders are listed by name too, so a
// stray one also breaks the comparison.
std::vector<std::string> file_names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// Paints everything once for the suite: painting takes a few seconds.
class ShippedArt : public ::testing::Test {
protected:
    // Runs the painter as a separate program through the shell. The inner quotes keep paths with
    // spaces whole; only its standard output is discarded, so its error messages still show.
    static void SetUpTestSuite() {
        painted_ = std::make_unique<testing::TempFolder>();
        const std::string command = std::string("\"") + TARVOLIN_PAINT_ART + "\" \"" +
                                    (*painted_ / "assets") + "\" \"" + (*painted_ / "icons") +
                                    "\" > /dev/null";
        painted_ok_ = std::system(command.c_str()) == 0;
    }
    // The pointer is static, so without this reset the folder object would live on until the
    // program ends.
    static void TearDownTestSuite() { painted_.reset(); }
    // A fatal failure in SetUp skips the test body, so nothing is compared against pictures that
    // were not painted.
    void SetUp() override { ASSERT_TRUE(painted_ok_) << "paint_art failed"; }

    static fs::path painted(const std::string& name) { return fs::path(*painted_ / name); }

private:
    static inline std::unique_ptr<testing::TempFolder> painted_;
    static inline bool painted_ok_ = false;
};

TEST_F(ShippedArt, AssetsHoldExactlyThePicturesThePainterDraws) {
    std::vector<std::string> expected;
    for (const ArtPicture& picture : kArtPictures) {
        expected.emplace_back(picture.file);
    }
    std::ranges::sort(expected);
    // Catches a file missing from assets/ as well as one left there after its entry went. A name
    // listed twice in kArtPictures fails here too.
    ASSERT_EQ(file_names_in(kSource / "assets"), expected);
    for (const std::string& name : expected) {
        EXPECT_EQ(difference(kSource / "assets" / name, painted("assets") / name), "")
            << name << " in assets/ is not what the painter draws; repaint with "
            << "paint_art assets data/icons";
    }
}

TEST_F(ShippedArt, IconsAreWhatThePainterDraws) {
    int icons = 0;
    // Walks the painted tree and looks up each file at the same relative place under data/icons,
    // so an icon missing there fails as unreadable.
    for (const auto& entry : fs::recursive_directory_iterator(painted("icons"))) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++icons;
        const fs::path relative = fs::relative(entry.path(), painted("icons"));
        EXPECT_EQ(difference(kSource / "data" / "icons" / relative, entry.path()), "") << relative;
    }
    // Without the count, a painter that wrote no icons would leave the loop nothing to compare and
    // the test would pass. A change in the number of icons has to be made here too.
    EXPECT_EQ(icons, 7);
}

}  // namespace
}  // namespace tarvolin
