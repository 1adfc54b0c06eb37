// paint_art OUTPUT_DIR [ICON_THEME_DIR]: draws all 35 pictures of the game in code and writes
// them as PNG files into OUTPUT_DIR (made if missing), ready to be used as an assets folder; and
// the game's icon at the usual sizes into an icon theme folder. The shipped assets/ and
// data/icons/ are what `paint_art assets data/icons` writes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/art_pictures.h"
#include "picture/files.h"
#include "picture/png_file.h"
#include "pictures.h"

namespace {

using namespace tarvolin;
using namespace tarvolin::paint_art;

// The drawing for a picture of the art set, chosen by where the picture goes.
RgbaImage draw_picture(const ArtPicture& picture) {
    const int index = static_cast<int>(picture.index);
    switch (picture.slot) {
        case PictureSlot::Building:
            return draw_building(index);
        case PictureSlot::Plane:
            return draw_plane(index == 0);
        case PictureSlot::Kite:
            return draw_kite(index);
        case PictureSlot::Goose:
            return draw_goose();
        case PictureSlot::Bug:
            return draw_bug(index);
        case PictureSlot::Cloud:
            return draw_cloud(index);
        case PictureSlot::Sky:
            return draw_sky(index == 0);
        case PictureSlot::FarLayer:
            return draw_layer(0, index);
        case PictureSlot::MidLayer:
            return draw_layer(1, index);
        case PictureSlot::NearLayer:
            return draw_layer(2, index);
    }
    return {};
}

// Writes a picture into its folder, made if missing, saying why when it cannot.
bool write_picture(const RgbaImage& image, const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const auto written = write_png_file(path, image, PngPacking::flat_art);
    if (!written) {
        std::fprintf(stderr, "paint_art: %s\n", written.error().c_str());
        return false;
    }
    return true;
}

// The sizes desktops ask an icon theme for most.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        // An option-looking argument is a request for help, never a folder to fill.
        std::fprintf(stderr,
                     "usage: paint_art OUTPUT_DIR [ICON_THEME_DIR]\n"
                     "Draws the game's 35 pictures into OUTPUT_DIR (made if missing), and the\n"
                     "game's icon into ICON_THEME_DIR/hicolor/NxN/apps/tarvolin.png.\n");
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "paint_art: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const ArtPicture& picture : kArtPictures) {
        if (!write_picture(draw_picture(picture), join_path(folder, std::string(picture.file)))) {
            return 1;
        }
    }
    if (argc == 3) {
        for (const int size : kIconSizes) {
            const std::string box = std::to_string(size) + "x" + std::to_string(size);
            if (!write_picture(draw_icon(size),
                               std::string(argv[2]) + "/hicolor/" + box + "/apps/tarvolin.png")) {
                return 1;
            }
        }
    }
    return 0;
}
