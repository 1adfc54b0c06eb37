/*
 * Drives the PNG decoder and encoder with pictures built in memory, some that must pass and some
 * that must be refused. Passing cases compare the output with RGBA bytes listed by hand or
 * computed beside the input. Refused ones mostly start from a good file that is cut, altered in a
 * byte or given another header, or are assembled chunk by chunk. Both functions report trouble as
 * an error value, which starts_with_error checks. No state passes between the tests, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "art_fixtures.h"
#include "picture/png_codec.h"

namespace tarvolin {
namespace {

using testing::encode_raw_png;
using testing::RawPng;

// Colour type codes as the PNG header stores them.
constexpr std::uint8_t kGrey = 0;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kPalette = 3;
constexpr std::uint8_t kGreyAlpha = 4;
constexpr std::uint8_t kRgba = 6;

// Most refusals are held to this prefix alone, which leaves the wording of the reason free; the
// empty file is the case whose whole text is compared.
bool starts_with_error(const std::string& text) {
    return text.rfind("error: ", 0) == 0;
}

struct ColourCase {
    const char* name;
    // In order: width, height, bit depth, colour type, interlaced, samples, palette and
    // transparency. The samples are packed at the given depth and leave out the filter byte that
    // starts each PNG scanline.
    RawPng raw;
    // Four bytes per pixel, in row order.
    std::vector<std::uint8_t> rgba;
};

// Every colour type and depth a PNG may use, each with the RGBA it must come out as.
std::vector<ColourCase> colour_cases() {
    // Small depths pack the leftmost pixel into the top bits and are stretched to 0 to 255: a
    // 2-bit grey is multiplied by 85, a 4-bit one by 17, so 0x3F gives 51 and 255. 16-bit samples
    // keep their high byte without rounding: 0x1199 comes out as 0x11, though the nearest 8-bit
    // value would be 0x12. Transparency is one grey, one colour or a list of palette alphas,
    // depending on the colour type, and it is compared with the sample before any stretching, as
    // the 2-bit case with grey 2 shows.
    return {
        {"grey 1-bit",
         {8, 1, 1, kGrey, false, {0b10110001}, {}, {}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255,
          0,   0,   0,   255, 0, 0, 0, 255, 0,   0,   0,   255, 255, 255, 255, 255}},
        {"grey 2-bit",
         {4, 1, 2, kGrey, false, {0b00011011}, {}, {}},
         {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
        {"grey 4-bit",
         {2, 1, 4, kGrey, false, {0x3F}, {}, {}},
         {51, 51, 51, 255, 255, 255, 255, 255}},
        {"grey 8-bit",
         {2, 1, 8, kGrey, false, {7, 200}, {}, {}},
         {7, 7, 7, 255, 200, 200, 200, 255}},
        {"grey 16-bit",
         {2, 1, 16, kGrey, false, {0xAB, 0x12, 0x01, 0x55}, {}, {}},
         {0xAB, 0xAB, 0xAB, 255, 0x01, 0x01, 0x01, 255}},
        {"grey 8-bit with a transparent grey",
         {2, 1, 8, kGrey, false, {7, 200}, {}, {{200}}},
         {7, 7, 7, 255, 200, 200, 200, 0}},
        // The transparent grey is matched on all 16 bits, not on the top 8 the output keeps.
        {"grey 16-bit with a transparent grey",
         {2, 1, 16, kGrey, false, {0xAB, 0x12, 0xAB, 0x13}, {}, {{0xAB12}}},
         {0xAB, 0xAB, 0xAB, 0, 0xAB, 0xAB, 0xAB, 255}},
        {"grey 2-bit with a transparent grey",
         {4, 1, 2, kGrey, false, {0b00011011}, {}, {{2}}},
         {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 0, 255, 255, 255, 255}},
        {"grey+alpha 8-bit",
         {2, 1, 8, kGreyAlpha, false, {10, 20, 30, 40}, {}, {}},
         {10, 10, 10, 20, 30, 30, 30, 40}},
        {"grey+alpha 16-bit",
         {1, 1, 16, kGreyAlpha, false, {0x12, 0x34, 0x80, 0x00}, {}, {}},
         {0x12, 0x12, 0x12, 0x80}},
        {"palette 8-bit",
         {2, 1, 8, kPalette, false, {1, 0}, {1, 2, 3, 4, 5, 6}, {}},
         {4, 5, 6, 255, 1, 2, 3, 255}},
        // Entries beyond the short transparency list stay opaque.
        {"palette 2-bit with transparency",
         {3, 1, 2, kPalette, false, {0b00011000}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {{0}}},
         {9, 8, 7, 0, 6, 5, 4, 255, 3, 2, 1, 255}},
        {"palette 1-bit with partial alpha",
         {2, 1, 1, kPalette, false, {0b01000000}, {10, 20, 30, 40, 50, 60}, {{128, 129}}},
         {10, 20, 30, 128, 40, 50, 60, 129}},
        {"palette 4-bit",
         {2, 1, 4, kPalette, false, {0x10}, {1, 1, 1, 2, 2, 2}, {}},
         {2, 2, 2, 255, 1, 1, 1, 255}},
        {"truecolour 8-bit",
         {2, 1, 8, kTruecolour, false, {1, 2, 3, 250, 251, 252}, {}, {}},
         {1, 2, 3, 255, 250, 251, 252, 255}},
        {"truecolour 8-bit with a transparent colour",
         {2, 1, 8, kTruecolour, false, {1, 2, 3, 1, 2, 4}, {}, {{1, 2, 3}}},
         {1, 2, 3, 0, 1, 2, 4, 255}},
        {"truecolour 16-bit",
         {1, 1, 16, kTruecolour, false, {0x11, 0x99, 0x22, 0x88, 0x33, 0x77}, {}, {}},
         {0x11, 0x22, 0x33, 255}},
        {"truecolour 16-bit with a transparent colour",
         {2,
          1,
          16,
          kTruecolour,
          false,
          {0x11, 0x99, 0x22, 0x88, 0x33, 0x77, 0x11, 0x99, 0x22, 0x88, 0x33, 0x78},
          {},
          {{0x1199, 0x2288, 0x3377}}},
         {0x11, 0x22, 0x33, 0, 0x11, 0x22, 0x33, 255}},
        {"rgba 8-bit",
         {2, 1, 8, kRgba, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"rgba 16-bit",
         {1, 1, 16, kRgba, false, {0x10, 1, 0x20, 2, 0x30, 3, 0x40, 4}, {}, {}},
         {0x10, 0x20, 0x30, 0x40}},
    };
}

TEST(DecodePng, EveryColourTypeAndDepthBecomesTheRightRgba) {
    for (const ColourCase& c : colour_cases()) {
        SCOPED_TRACE(c.name);
        const auto image = decode_png(encode_raw_png(c.raw));
        // Ends the whole test at the first case that fails to decode, since the lines below read
        // the image.
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, c.raw.width);
        EXPECT_EQ(image->height, c.raw.height);
        EXPECT_EQ(image->pixels, c.rgba);
    }
}

// Builds two pictures and their expected output side by side in plain row order. The fixture does
// the interlacing, so the decoder has to put the pixels back where they were.
TEST(DecodePng, InterlacedPicturesComeOutInRowOrder) {
    // 9 by 9 so every one of the seven passes holds pixels.
    constexpr std::uint32_t kSide = 9;
    RawPng rgba{kSide, kSide, 8, kRgba, true, {}, {}, {}};
    RawPng grey4{kSide, kSide, 4, kGrey, true, {}, {}, {}};
    std::vector<std::uint8_t> expected_rgba;
    std::vector<std::uint8_t> expected_grey;
    for (std::uint32_t y = 0; y < kSide; ++y) {
        // Holds the byte being filled with two 4-bit pixels, and starts afresh with each row
        // because PNG rows begin on a byte boundary.
        std::uint8_t packed = 0;
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // Runs from 0 to 80, so each pixel has its own value and v * 3 stays within a byte.
            // The colour channels follow different formulas to expose a swap, and an alpha of 200
            // would expose a decoder that fills in 255.
            const auto v = static_cast<std::uint8_t>(y * kSide + x);
            rgba.samples.insert(rgba.samples.end(), {v, static_cast<std::uint8_t>(255 - v),
                                                     static_cast<std::uint8_t>(v * 3), 200});
            expected_rgba.insert(expected_rgba.end(), {v, static_cast<std::uint8_t>(255 - v),
                                                       static_cast<std::uint8_t>(v * 3), 200});
            const std::uint8_t nibble = (x + y) % 16;
            // An even x starts a new byte with its high half, an odd x adds the low half. Row 0
            // becomes 0x01, 0x23, 0x45, 0x67, 0x80.
            packed = static_cast<std::uint8_t>(x % 2 == 0 ? nibble << 4 : packed | nibble);
            // Nine pixels are an odd number, so the last one is written out alone with its low
            // half zero, making five bytes a row.
            if (x % 2 == 1 || x == kSide - 1) {
                grey4.samples.push_back(packed);
            }
            // Stretches 0 to 15 over 0 to 255, as 15 * 17 is 255.
            const auto grey = static_cast<std::uint8_t>(nibble * 17);
            expected_grey.insert(expected_grey.end(), {grey, grey, grey, 255});
        }
    }
    for (const auto& [raw, expected] : {std::pair{rgba, expected_rgba}, {grey4, expected_grey}}) {
        const std::vector<std::uint8_t> png = encode_raw_png(raw);
        // The interlace byte: 8 bytes of signature, 4 of length, 4 of chunk type, then the 13th
        // byte of header data. Without this check a fixture that ignored the flag would let the
        // test pass on plain pictures.
        ASSERT_EQ(png.at(28), 1) << "the fixture should be interlaced";
        const auto image = decode_png(png);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->pixels, expected);
    }
}

TEST(EncodePng, RoundTripsRgba) {
    RgbaImage image{3, 2, {}};
    for (std::uint8_t i = 0; i < 24; ++i) {
        // The largest value is 23 * 11 = 253, so nothing wraps and all 24 bytes differ, which
        // would show any that changed places.
        image.pixels.push_back(static_cast<std::uint8_t>(i * 11));
    }
    const auto png = encode_png(image);
    ASSERT_TRUE(png.has_value()) << png.error();
    const auto back = decode_png(*png);
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(back->width, 3u);
    EXPECT_EQ(back->height, 2u);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(EncodePng, RefusesPixelsThatDoNotMatchTheSize) {
    // Four pixels need 16 bytes; 12 are enough for three.
    const RgbaImage short_of_one{2, 2, std::vector<std::uint8_t>(12, 0)};
    // Here the byte count does match the size, yet it must be refused, because a PNG cannot have a
    // side of zero.
    const RgbaImage empty{0, 0, {}};
    for (const RgbaImage& image : {short_of_one, empty}) {
        const auto png = encode_png(image);
        ASSERT_FALSE(png.has_value());
        EXPECT_TRUE(starts_with_error(png.error())) << png.error();
    }
}

TEST(DecodePng, LimitsRefuseOversizedPictures) {
    // The default limits: a 20000 pixel wide strip is too wide.
    const auto wide = decode_png(testing::png_of(testing::solid_image(20000, 1, 0, 0, 0, 255)));
    ASSERT_FALSE(wide.has_value());
    EXPECT_TRUE(starts_with_error(wide.error())) << wide.error();

    // The bounds themselves are allowed, one pixel more is not, in either direction.
    const PngLimits small{4, 3, 1024};
    struct SizeCase {
        std::uint32_t width, height;
        bool fits;
    };
    // 5 by 3 breaks the width bound alone and 4 by 4 the height bound alone, so neither check can
    // stand in for the other.
    for (const SizeCase c : {SizeCase{4, 3, true}, {5, 3, false}, {4, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto png = testing::png_of(testing::solid_image(c.width, c.height, 1, 2, 3, 4));
        const auto image = decode_png(png, small);
        EXPECT_EQ(image.has_value(), c.fits);
        if (!image) {
            EXPECT_TRUE(starts_with_error(image.error())) << image.error();
        }
    }
}

TEST(DecodePng, AHeaderClaimingAnAbsurdSizeFailsBeforeAnyPixelMemoryIsTaken) {
    // The largest sizes a PNG header can hold, with limits that would let them through: only
    // the overall pixel memory ceiling stands between them and the allocator.
    const PngLimits open{0x7FFFFFFF, 0x7FFFFFFF, 1024 * 1024, ~std::uint64_t{0}};
    const auto small = testing::png_of(testing::solid_image(2, 2, 1, 2, 3, 255));
    // 65536 by 65536 is 2^32 pixels, which becomes 0 if multiplied in 32 bits and would then look
    // tiny. 0x7FFFFFFF by 1 has a harmless height but still needs almost 8 GiB at four bytes a
    // pixel.
    for (const auto& [width, height] :
         {std::pair<std::uint32_t, std::uint32_t>{0x7FFFFFFF, 0x7FFFFFFF},
          {0x7FFFFFFF, 1},
          {65536, 65536}}) {
        const auto image = decode_png(testing::with_header_size(small, width, height), open);
        ASSERT_FALSE(image.has_value());
        EXPECT_TRUE(starts_with_error(image.error())) << image.error();
    }
}

TEST(DecodePng, AHeaderThatLiesAboutASmallSizeFailsCleanly) {
    const auto small = testing::png_of(testing::solid_image(4, 4, 9, 9, 9, 255));
    // 400 by 400 promises 160000 pixels where the data holds 16. A width of 0 is not allowed in a
    // PNG at all.
    for (const auto& [width, height] :
         {std::pair<std::uint32_t, std::uint32_t>{400, 400}, {0, 4}}) {
        const auto image = decode_png(testing::with_header_size(small, width, height));
        ASSERT_FALSE(image.has_value());
        EXPECT_TRUE(starts_with_error(image.error())) << image.error();
    }
}

TEST(DecodePng, EveryTruncationFailsCleanly) {
    RgbaImage image{5, 4, {}};
    for (std::uint8_t i = 0; i < 80; ++i) {
        // 5 by 4 pixels take 80 bytes. The product wraps at 256, but as 37 is odd the 80 values
        // still differ.
        image.pixels.push_back(static_cast<std::uint8_t>(i * 37));
    }
    const std::vector<std::uint8_t> png = testing::png_of(image);
    // Every cut up to the end marker fails. The marker's own checksum protects no data (it is
    // the same in every file), so a file that lacks only those last four bytes may be taken.
    constexpr std::size_t kEndMarkerChecksum = 4;
    // Starts with no bytes at all. The longest cut tried lacks five bytes, the checksum and the
    // last letter of "IEND", so the end marker is never whole.
    for (std::size_t length = 0; length < png.size() - kEndMarkerChecksum; ++length) {
        const auto decoded = decode_png(std::span(png.data(), length));
        ASSERT_FALSE(decoded.has_value()) << "a file cut to " << length << " bytes decoded";
        EXPECT_TRUE(starts_with_error(decoded.error())) << decoded.error();
    }
}

TEST(DecodePng, DamageToTheImageDataIsCaughtByItsChecksum) {
    std::vector<std::uint8_t> png = testing::png_of(testing::solid_image(6, 6, 1, 2, 3, 4));
    // The first byte after "IDAT" is compressed pixel data.
    const std::string idat = "IDAT";
    const auto at = std::search(png.begin(), png.end(), idat.begin(), idat.end());
    // Must hold before the iterator is written through below.
    ASSERT_NE(at, png.end());
    *(at + 4) ^= 0x5A;
    // XOR with a value other than zero always changes the byte, while the checksum stored after
    // the data stays as it was.
    const auto decoded = decode_png(png);
    ASSERT_FALSE(decoded.has_value());
    EXPECT_TRUE(starts_with_error(decoded.error())) << decoded.error();
}

TEST(DecodePng, AnyFlippedByteEitherDecodesToTheRightSizeOrFailsCleanly) {
    // A palette, a transparency list and interlacing put as many parts of the format as possible
    // within reach of one small file. Each row is one byte: three 2-bit indices and two bits of
    // padding.
    const std::vector<std::uint8_t> png = encode_raw_png({3,
                                                          3,
                                                          2,
                                                          kPalette,
                                                          true,
                                                          {0b00011000, 0b01100000, 0b11000100},
                                                          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                          {{0, 200}}});
    for (std::size_t i = 0; i < png.size(); ++i) {
        // The lowest bit, the highest bit and the whole byte.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            // A new copy each time, so exactly one byte differs from the good file.
            std::vector<std::uint8_t> damaged = png;
            damaged[i] ^= flip;
            const auto decoded = decode_png(damaged);
            // Either outcome is accepted, as long as a decoded picture has a buffer that fits its
            // own size. The cast below keeps that product from being computed in 32 bits.
            if (decoded) {
                EXPECT_EQ(decoded->pixels.size(),
                          std::size_t{decoded->width} * decoded->height * 4);
            } else {
                EXPECT_TRUE(starts_with_error(decoded.error())) << decoded.error();
            }
        }
    }
}

TEST(DecodePng, BytesThatAreNoPngFailWithTheDecodersReason) {
    const std::string text = "this is not a picture at all";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (const auto& input : {bytes, std::vector<std::uint8_t>{}}) {
        const auto decoded = decode_png(input);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_TRUE(starts_with_error(decoded.error())) << decoded.error();
        // A bare prefix is not enough; some reason has to follow it.
        EXPECT_GT(decoded.error().size(), std::string("error: ").size());
    }
}

TEST(DecodePng, AnEmptyFileSaysSo) {
    const auto decoded = decode_png(std::vector<std::uint8_t>{});
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error(), "error: empty file");
}

TEST(DecodePng, ADamagedChecksumInAnyChunkFailsThePicture) {
    // A palette picture with a transparent entry, a chunk of its maker's own and the end marker.
    const std::vector<std::uint8_t> whole =
        testing::assemble_png({{"IHDR", testing::header_chunk_data(2, 1, 8, kPalette)},
                               {"PLTE", {10, 20, 30, 40, 50, 60}},
                               {"tRNS", {0}},
                               {"prIv", {9, 9}},
                               {"IDAT", testing::zlib_stream_of({0, 0, 1})},
                               {"IEND", {}}});
    // The unspoilt file must decode first, or the refusals below could have another cause. Its
    // data is filter byte 0 and the indices 0 and 1; the one-entry transparency list clears entry
    // 0 and leaves entry 1 at 255.
    const auto decoded = decode_png(whole);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{10, 20, 30, 0, 40, 50, 60, 255}));
    // The lower-case first letter of "prIv" marks a chunk that decoders may skip, and "IEND" holds
    // no data, yet a wrong checksum in either must still fail the picture.
    for (const char* type : {"IHDR", "PLTE", "tRNS", "prIv", "IDAT", "IEND"}) {
        SCOPED_TRACE(type);
        const auto damaged = decode_png(testing::with_damaged_checksum(whole, type));
        ASSERT_FALSE(damaged.has_value());
        EXPECT_TRUE(starts_with_error(damaged.error())) << damaged.error();
    }
}

TEST(DecodePng, ImageDataMustInflateToExactlyWhatTheHeaderPromises) {
    // 3 by 3 grey pixels: three scanlines of a filter byte and 3 samples, or, interlaced, the
    // five passes that hold pixels: 1x1, 1x1, 2x1, 1x2 and 3x1 pixels, each row with its filter
    // byte.
    struct StreamCase {
        bool interlaced;
        std::size_t scanline_bytes;
        bool decodes;
    };
    // Plain, 3 rows of 1 + 3 bytes make 12. Interlaced, the passes take 2, 2, 3, 4 and 4 bytes,
    // which make 15. One byte less or more must fail in both layouts, so surplus data is not
    // quietly dropped.
    for (const StreamCase c : {StreamCase{false, 12, true},
                               {false, 11, false},
                               {false, 13, false},
                               {true, 15, true},
                               {true, 14, false},
                               {true, 16, false}}) {
        SCOPED_TRACE((c.interlaced ? "interlaced, " : "") + std::to_string(c.scanline_bytes));
        std::vector<std::uint8_t> header = testing::header_chunk_data(3, 3, 8, kGrey);
        // The last of the 13 header bytes. It is set before the chunks are assembled, so that the
        // header's checksum covers it.
        header[12] = c.interlaced ? 1 : 0;
        const std::vector<std::uint8_t> png = testing::assemble_png(
            {{"IHDR", header},
             {"IDAT", testing::zlib_stream_of(std::vector<std::uint8_t>(c.scanline_bytes, 0))},
             {"IEND", {}}});
        // The stream is all zeros, which is filter type 0 and black samples at any length, so its
        // length is the one thing that can be wrong.
        const auto decoded = decode_png(png);
        EXPECT_EQ(decoded.has_value(), c.decodes);
        if (!decoded) {
            EXPECT_TRUE(starts_with_error(decoded.error())) << decoded.error();
        }
    }
}

}  // namespace
}  // namespace tarvolin
