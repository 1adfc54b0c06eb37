#include "picture/png_codec.h"

#include <spng.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "picture/png_data_check.h"

namespace tarvolin {

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

std::string spng_failure(int code) {
    return std::string("error: ") + spng_strerror(code);
}

constexpr std::uint64_t kBytesPerPixel = 4;
// Whatever limits a caller passes, no picture may ask for more than this much pixel memory.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{1} << 30;

}  // namespace

expected<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes,
                                            const PngLimits& limits) {
    if (bytes.empty()) {
        return unexpected(std::string("error: empty file"));
    }
    Context context(spng_ctx_new(0));
    if (!context) {
        return unexpected(std::string("error: out of memory"));
    }
    spng_ctx* ctx = context.get();
    // A damaged chunk is a damaged file, whatever the chunk: dropping a damaged transparency
    // chunk would turn a picture's holes solid.
    int code = spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (code == 0) {
        code = spng_set_image_limits(ctx, limits.max_width, limits.max_height);
    }
    if (code == 0) {
        code = spng_set_chunk_limits(ctx, limits.max_chunk_bytes, limits.max_chunk_bytes);
    }
    if (code == 0) {
        code = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    }
    spng_ihdr header{};
    if (code == 0) {
        code = spng_get_ihdr(ctx, &header);
    }
    if (code != 0) {
        return unexpected(spng_failure(code));
    }

    // Check the size ourselves before anything is allocated for the pixels, so a header that
    // claims an absurd size can never reach the allocator, whatever the library lets through.
    if (header.width == 0 || header.height == 0 || header.width > limits.max_width ||
        header.height > limits.max_height) {
        return unexpected(std::string("error: picture size out of bounds"));
    }
    const std::uint64_t pixel_bytes =
        std::uint64_t{header.width} * std::uint64_t{header.height} * kBytesPerPixel;
    if (pixel_bytes / kBytesPerPixel / header.width != header.height ||
        pixel_bytes > kMaxDecodedBytes || pixel_bytes > std::numeric_limits<std::size_t>::max()) {
        return unexpected(std::string("error: picture too large"));
    }
    const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
    if (pixels > limits.max_pixels) {
        return unexpected("error: " + std::to_string(header.width) + "x" +
                          std::to_string(header.height) + " pixels exceed the " +
                          std::to_string(limits.max_pixels) + " still allowed");
    }

    // A header is a promise, not proof: only once the data has inflated to the picture's size
    // is the memory for its pixels taken.
    const PngLayout layout{header.width, header.height, header.bit_depth, header.color_type,
                           header.interlace_method != SPNG_INTERLACE_NONE};
    if (auto whole = check_png_data(bytes, inflated_image_data_bytes(layout)); !whole) {
        return unexpected(std::move(whole.error()));
    }

    std::size_t decoded_bytes = 0;
    code = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &decoded_bytes);
    if (code != 0) {
        return unexpected(spng_failure(code));
    }
    if (decoded_bytes != pixel_bytes) {
        return unexpected(std::string("error: unexpected decoded size"));
    }

    RgbaImage image;
    image.width = header.width;
    image.height = header.height;
    try {
        image.pixels.resize(decoded_bytes);
    } catch (const std::bad_alloc&) {
        return unexpected(std::string("error: out of memory"));
    }
    // Transparency chunks become alpha, so palette, grey and truecolour pictures with a
    // transparent colour come out with the holes they were drawn with.
    code = spng_decode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS);
    if (code == 0) {
        // Read on to the end marker: a file cut short after its pixels is still a damaged file.
        code = spng_decode_chunks(ctx);
    }
    if (code != 0) {
        return unexpected(spng_failure(code));
    }
    return image;
}

expected<std::vector<std::uint8_t>, std::string> encode_png(const RgbaImage& image) {
    const std::uint64_t expected_bytes =
        std::uint64_t{image.width} * std::uint64_t{image.height} * kBytesPerPixel;
    if (image.width == 0 || image.height == 0 || image.pixels.size() != expected_bytes) {
        return unexpected(std::string("error: pixel count does not match the picture size"));
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        return unexpected(std::string("error: out of memory"));
    }
    spng_ctx* ctx = context.get();
    spng_ihdr header{};
    header.width = image.width;
    header.height = image.height;
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int code = spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    if (code == 0) {
        code = spng_set_ihdr(ctx, &header);
    }
    if (code == 0) {
        code = spng_encode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
    }
    if (code != 0) {
        return unexpected(spng_failure(code));
    }
    std::size_t length = 0;
    void* buffer = spng_get_png_buffer(ctx, &length, &code);
    if (buffer == nullptr || code != 0) {
        std::free(buffer);
        return unexpected(spng_failure(code != 0 ? code : SPNG_EMEM));
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> png(begin, begin + length);
    std::free(buffer);
    return png;
}

}  // namespace tarvolin
