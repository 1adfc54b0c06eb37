// make_test_art OUTPUT_DIR: draws all 35 pictures of the game in code and writes them as PNG
// files into OUTPUT_DIR (made if missing), ready to be used as an assets folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/art_pictures.h"
#include "pictures.h"
#include "platform/files.h"
#include "platform/png_codec.h"

namespace {

using namespace tarvolin;
using namespace tarvolin::test_art;

int index_of(const std::string& text, std::initializer_list<const char*> words) {
    int i = 0;
    for (const char* word : words) {
        if (text == word) {
            return i;
        }
        ++i;
    }
    return -1;
}

// The picture for a file name of the art set, chosen by the name's parts.
RgbaImage draw_named(const std::string& name) {
    const std::string stem = name.substr(0, name.size() - 4);  // without ".png"
    const std::size_t cut = stem.find('_');
    const std::string head = stem.substr(0, cut);
    const std::string tail = cut == std::string::npos ? "" : stem.substr(cut + 1);
    if (head == "goose") {
        return draw_goose();
    }
    if (head == "bug") {
        return draw_bug(index_of(tail, {"gnat", "beetle", "dragonfly", "firefly"}));
    }
    if (head == "building") {
        return draw_building(std::stoi(tail));
    }
    if (head == "plane") {
        return draw_plane(tail == "jet");
    }
    if (head == "kite") {
        return draw_kite(std::stoi(tail));
    }
    if (head == "cloud") {
        return draw_cloud(std::stoi(tail));
    }
    if (head == "sky") {
        return draw_sky(tail == "north");
    }
    return draw_layer(index_of(head, {"far", "mid", "near"}),
                      index_of(tail, {"north", "farm", "city", "south", "beach"}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        // An option-looking argument is a request for help, never a folder to fill.
        std::fprintf(stderr,
                     "usage: make_test_art OUTPUT_DIR\n"
                     "Draws the game's 35 pictures into OUTPUT_DIR (made if missing).\n");
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_test_art: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const std::string& name : art_picture_names()) {
        const auto png = encode_png(draw_named(name));
        if (!png) {
            std::fprintf(stderr, "make_test_art: %s: %s\n", name.c_str(), png.error().c_str());
            return 1;
        }
        const std::string path = join_path(folder, name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png->data()),
                  static_cast<std::streamsize>(png->size()));
        if (!out) {
            std::fprintf(stderr, "make_test_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
