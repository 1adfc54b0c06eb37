#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/rgba_image.h"
#include "temp_folder.h"

// Pictures and folders that the art tests write for themselves.

namespace tarvolin::testing {

// What the PNG header of a hand-made picture says, plus its optional palette and transparency.
struct RawPng {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t bit_depth = 8;
    std::uint8_t color_type = 6;
    bool interlaced = false;
    // Scanlines exactly as stored in the file: packed samples, 16-bit samples big-endian.
    std::vector<std::uint8_t> samples;
    std::vector<std::uint8_t> palette;  // red, green, blue per entry
    // For a palette the alpha of each entry; otherwise the transparent sample value(s), one for
    // grey or three for red, green and blue.
    std::optional<std::vector<std::uint16_t>> transparency;
};

// PNG bytes of any colour type and depth, written by libspng's encoder.
std::vector<std::uint8_t> encode_raw_png(const RawPng& raw);

// A picture of one colour.
RgbaImage solid_image(std::uint32_t width, std::uint32_t height, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

// PNG bytes of an RGBA picture (through the game's own encoder).
std::vector<std::uint8_t> png_of(const RgbaImage& image);

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
void write_picture(const std::string& folder, const std::string& name, const RgbaImage& image);

// Every picture of the art in the order the game loads them, written out by hand so the tests
// do not trust the loader's own list.
const std::vector<std::string>& art_load_order();

// Writes all 35 pictures, tiny; picture i of the load order is (i + 1) pixels wide and 2 high,
// so a test can tell from a texture's size which file it came from.
void write_complete_art(const std::string& folder);

// The PNG of a picture with its IHDR width and height replaced (checksum kept right).
std::vector<std::uint8_t> with_header_size(std::vector<std::uint8_t> png, std::uint32_t width,
                                           std::uint32_t height);

// One chunk of a hand-assembled PNG.
struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// The data of an IHDR chunk.
std::vector<std::uint8_t> header_chunk_data(std::uint32_t width, std::uint32_t height,
                                            std::uint8_t bit_depth, std::uint8_t color_type);

// The signature and the chunks, each with its right checksum, whatever they hold.
std::vector<std::uint8_t> assemble_png(const std::vector<PngChunk>& chunks);

// Bytes compressed into a zlib stream, the form of a PNG's image data.
std::vector<std::uint8_t> zlib_stream_of(const std::vector<std::uint8_t>& bytes);

// The PNG with one bit of the checksum of its first chunk of `type` flipped.
std::vector<std::uint8_t> with_damaged_checksum(std::vector<std::uint8_t> png,
                                                const std::string& type);

}  // namespace tarvolin::testing
