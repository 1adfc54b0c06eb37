/*
 * Builds the PNG bytes and picture files that art tests feed to a decoder or loader. Well-formed
 * pictures come from two encoders: libspng directly for arbitrary colour types and depths, and the
 * project's own encoder for RGBA images. The remaining helpers work below the encoders, laying out
 * chunks by hand or patching finished bytes, so that a test can control a header, a chunk order or
 * a checksum exactly. Both routes share the small CRC and big-endian writers. When encoding,
 * compression or writing fails, an exception is thrown, so a test does not carry on with a broken
 * fixture.
 */
#include "art_fixtures.h"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "picture/png_codec.h"
#include "picture/png_file.h"

namespace tarvolin::testing {

namespace fs = std::filesystem;

// Each step runs only while `code` is still 0, so the first libspng error skips the rest and is
// the one reported in the exception. The header goes in first, and the palette and transparency
// must be set before the image is encoded.
std::vector<std::uint8_t> encode_raw_png(const RawPng& raw) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = raw.width;
    header.height = raw.height;
    header.bit_depth = raw.bit_depth;
    header.color_type = raw.color_type;
    header.interlace_method = raw.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    int code = spng_set_ihdr(ctx, &header);
    if (code == 0 && !raw.palette.empty()) {
        spng_plte palette{};
        // Three bytes make one entry, so 6 palette bytes give 2 entries. Alpha is not taken from
        // here; for an indexed picture it travels in the transparency chunk below.
        palette.n_entries = static_cast<std::uint32_t>(raw.palette.size() / 3);
        for (std::uint32_t i = 0; i < palette.n_entries; ++i) {
            palette.entries[i] = {raw.palette[3 * i], raw.palette[3 * i + 1],
                                  raw.palette[3 * i + 2], 255};
        }
        code = spng_set_plte(ctx, &palette);
    }
    if (code == 0 && raw.transparency) {
        spng_trns trns{};
        const std::vector<std::uint16_t>& values = *raw.transparency;
        // The meaning of the values depends on the colour type: one alpha per palette entry, cut
        // to 8 bits, or a single sample value or triple at the picture's own depth that marks the
        // transparent colour.
        if (raw.color_type == SPNG_COLOR_TYPE_INDEXED) {
            trns.n_type3_entries = static_cast<std::uint32_t>(values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                trns.type3_alpha[i] = static_cast<std::uint8_t>(values[i]);
            }
        } else if (raw.color_type == SPNG_COLOR_TYPE_GRAYSCALE) {
            trns.gray = values.at(0);
        } else {
            trns.red = values.at(0);
            trns.green = values.at(1);
            trns.blue = values.at(2);
        }
        code = spng_set_trns(ctx, &trns);
    }
    if (code == 0) {
        // Raw: the samples are taken as they would stand in the file, 16-bit ones big-endian.
        code = spng_encode_image(ctx, raw.samples.data(), raw.samples.size(), SPNG_FMT_RAW,
                                 SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // libspng hands ownership of this buffer to the caller, which is why it outlives the context
    // freed next and is released with `std::free` once its bytes are copied.
    void* buffer = code == 0 ? spng_get_png_buffer(ctx, &length, &code) : nullptr;
    spng_ctx_free(ctx);
    if (buffer == nullptr) {
        throw std::runtime_error(std::string("fixture encoding failed: ") + spng_strerror(code));
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> png(begin, begin + length);
    std::free(buffer);
    return png;
}

RgbaImage solid_image(std::uint32_t width, std::uint32_t height, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    RgbaImage image{width, height, {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {red, green, blue, alpha});
    }
    return image;
}

std::vector<std::uint8_t> png_of(const RgbaImage& image) {
    auto png = encode_png(image);
    if (!png) {
        throw std::runtime_error("fixture encoding failed: " + png.error());
    }
    return *png;
}

// Existing content is replaced. The folder must already exist, since opening a stream does not
// create one.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write_picture(const std::string& folder, const std::string& name, const RgbaImage& image) {
    const auto written = write_png_file((fs::path(folder) / name).string(), image);
    if (!written) {
        throw std::runtime_error("fixture: " + written.error());
    }
}

// The position of a name matters as well as its presence: `write_complete_art` turns the index
// into a width, so goose.png at index 10 becomes 11 pixels wide. Moving an entry changes the size
// of every picture after it.
const std::vector<std::string>& art_load_order() {
    static const std::vector<std::string> names = {
        "building_0.png", "building_1.png",    "building_2.png",  "building_3.png",
        "plane_jet.png",  "plane_prop.png",    "kite_0.png",      "kite_1.png",
        "kite_2.png",     "kite_3.png",        "goose.png",       "bug_gnat.png",
        "bug_beetle.png", "bug_dragonfly.png", "bug_firefly.png", "cloud_0.png",
        "cloud_1.png",    "cloud_2.png",       "sky_north.png",   "sky_south.png",
        "far_north.png",  "mid_north.png",     "near_north.png",  "far_farm.png",
        "mid_farm.png",   "near_farm.png",     "far_city.png",    "mid_city.png",
        "near_city.png",  "far_south.png",     "mid_south.png",   "near_south.png",
        "far_beach.png",  "mid_beach.png",     "near_beach.png",
    };
    return names;
}

void write_complete_art(const std::string& folder) {
    const std::vector<std::string>& names = art_load_order();
    for (std::size_t i = 0; i < names.size(); ++i) {
        write_picture(folder, names[i],
                      solid_image(static_cast<std::uint32_t>(i + 1), 2, 10, 20, 30, 255));
    }
}

namespace {

// Bitwise CRC-32 as PNG chunks use it, lowest bit first. An empty range gives 0.
std::uint32_t crc32_of(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores its integers most significant byte first: 258 becomes 0, 0, 1, 2.
void put_be32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

// Only the header changes; the compressed image data stays as it was, so the claimed size can
// disagree with it.
std::vector<std::uint8_t> with_header_size(std::vector<std::uint8_t> png, std::uint32_t width,
                                           std::uint32_t height) {
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height; the CRC follows the
    // 13 data bytes and covers the type and the data.
    constexpr std::size_t kTypeAt = 12;
    constexpr std::size_t kDataAt = 16;
    constexpr std::size_t kDataLength = 13;
    put_be32(&png.at(kDataAt), width);
    put_be32(&png.at(kDataAt + 4), height);
    // Computed after both sizes are in place, because it covers them: 17 bytes from offset 12,
    // with the result stored at offset 29.
    put_be32(&png.at(kDataAt + kDataLength), crc32_of(&png[kTypeAt], 4 + kDataLength));
    return png;
}

// Bytes 10 to 12 stay zero: the standard compression and filter methods, and no interlacing.
std::vector<std::uint8_t> header_chunk_data(std::uint32_t width, std::uint32_t height,
                                            std::uint8_t bit_depth, std::uint8_t color_type) {
    std::vector<std::uint8_t> data(13, 0);
    put_be32(&data[0], width);
    put_be32(&data[4], height);
    data[8] = bit_depth;
    data[9] = color_type;
    return data;
}

// Chunks are written in the given order, with no check for missing, repeated or misplaced ones.
// Each type must be exactly four characters, as the fixed offsets rely on it.
std::vector<std::uint8_t> assemble_png(const std::vector<PngChunk>& chunks) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngChunk& chunk : chunks) {
        const std::size_t at = png.size();
        // The 12 extra bytes are length, type and checksum, four each, so a chunk without data
        // still takes 12.
        png.resize(at + 12 + chunk.data.size());
        put_be32(&png[at], static_cast<std::uint32_t>(chunk.data.size()));
        std::copy(chunk.type.begin(), chunk.type.end(), png.begin() + static_cast<long>(at) + 4);
        std::copy(chunk.data.begin(), chunk.data.end(), png.begin() + static_cast<long>(at) + 8);
        // Comes last because it reads the type and data just copied in; the length field is not
        // covered.
        put_be32(&png[at + 8 + chunk.data.size()], crc32_of(&png[at + 4], 4 + chunk.data.size()));
    }
    return png;
}

std::vector<std::uint8_t> zlib_stream_of(const std::vector<std::uint8_t>& bytes) {
    // `length` starts as the worst-case size, and `compress2` overwrites it with the size really
    // used, to which the stream is then cut.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> stream(length);
    if (compress2(stream.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("fixture compression failed");
    }
    stream.resize(length);
    return stream;
}

std::vector<std::uint8_t> with_damaged_checksum(std::vector<std::uint8_t> png,
                                                const std::string& type) {
    std::size_t at = 8;
    // Starts after the 8-byte signature and hops from chunk to chunk. After a 13-byte IHDR at 8
    // the next chunk begins at 8 + 12 + 13 = 33. Requiring 12 bytes keeps the length and type
    // reads inside the vector.
    while (at + 12 <= png.size()) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::equal(type.begin(), type.end(), png.begin() + static_cast<long>(at) + 4)) {
            // The checksum follows the data, so this touches its first byte and leaves the chunk's
            // length, type and data intact.
            png.at(at + 8 + length) ^= 0x01;
            return png;
        }
        at += 12 + length;
    }
    throw std::runtime_error("fixture has no " + type + " chunk");
}

}  // namespace tarvolin::testing
