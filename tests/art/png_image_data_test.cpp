// The image data as the decoder reads it: inflated once on the way in, in pieces, so it may
// arrive in any number of chunks and span any number of the pieces handed to libspng.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "picture/png_codec.h"

namespace tarvolin {
namespace {

using testing::PngChunk;
using testing::RawPng;

constexpr std::uint8_t kRgba = 6;

std::uint32_t read_u32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// The chunks of a PNG, in order.
std::vector<PngChunk> chunks_of(const std::vector<std::uint8_t>& png) {
    std::vector<PngChunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = read_u32(&png[at]);
        const auto data = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
        chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4), data),
                          std::vector<std::uint8_t>(data, data + length)});
        at += 12 + length;
    }
    return chunks;
}

// The same PNG with its image data cut into chunks of at most `piece` bytes; `between`, if it
// names a chunk, goes in after the first of them.
std::vector<std::uint8_t> rechunked(const std::vector<std::uint8_t>& png, std::size_t piece,
                                    const std::string& between = "") {
    std::vector<std::uint8_t> data;
    std::vector<PngChunk> chunks;
    for (const PngChunk& chunk : chunks_of(png)) {
        if (chunk.type == "IDAT") {
            data.insert(data.end(), chunk.data.begin(), chunk.data.end());
        } else if (chunk.type != "IEND") {
            chunks.push_back(chunk);
        }
    }
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const auto begin = data.begin() + static_cast<std::ptrdiff_t>(at);
        chunks.push_back(
            {"IDAT",
             {begin, begin + static_cast<std::ptrdiff_t>(std::min(piece, data.size() - at))}});
        if (at == 0 && !between.empty()) {
            chunks.push_back({between, {1, 2, 3}});
        }
    }
    chunks.push_back({"IEND", {}});
    return testing::assemble_png(chunks);
}

// An RGBA picture whose scanlines come to about 75 KiB, every pixel different from its
// neighbours, with the RGBA it must decode to.
std::pair<RawPng, std::vector<std::uint8_t>> large_picture(bool interlaced) {
    constexpr std::uint32_t kWidth = 131;
    constexpr std::uint32_t kHeight = 147;
    RawPng raw{kWidth, kHeight, 8, kRgba, interlaced, {}, {}, {}};
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            raw.samples.insert(
                raw.samples.end(),
                {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 5 + x / 3),
                 static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return {raw, raw.samples};
}

TEST(DecodePngImageData, AnyNumberOfChunksDecodesToTheSamePixels) {
    for (const bool interlaced : {false, true}) {
        const auto [raw, rgba] = large_picture(interlaced);
        const std::vector<std::uint8_t> png = testing::encode_raw_png(raw);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{1000}, png.size()}) {
            SCOPED_TRACE((interlaced ? "interlaced, chunks of " : "chunks of ") +
                         std::to_string(piece));
            const auto image = decode_png(rechunked(png, piece));
            ASSERT_TRUE(image.has_value()) << image.error();
            EXPECT_EQ(image->width, raw.width);
            EXPECT_EQ(image->height, raw.height);
            EXPECT_TRUE(image->pixels == rgba);
        }
    }
}

TEST(DecodePngImageData, ImageDataBrokenByAnotherChunkFailsThePicture) {
    const std::vector<std::uint8_t> png = testing::encode_raw_png(large_picture(false).first);
    const auto broken = decode_png(rechunked(png, 500, "prIv"));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().rfind("error: ", 0), 0u) << broken.error();
}

}  // namespace
}  // namespace tarvolin
