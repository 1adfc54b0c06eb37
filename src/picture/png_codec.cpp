#include "picture/png_codec.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "picture/proven_png_stream.h"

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

// The file as libspng reads it, and why the last read failed, if one did.
struct StreamRead {
    ProvenPngStream stream;
    std::string error;
};

int read_from_stream(spng_ctx*, void* user, void* destination, std::size_t length) {
    auto& source = *static_cast<StreamRead*>(user);
    auto read = source.stream.read({static_cast<std::uint8_t*>(destination), length});
    if (!read) {
        source.error = std::move(read.error());
        return SPNG_IO_ERROR;
    }
    return 0;
}

// The stream's own reason when it stopped the decoder, libspng's otherwise.
std::string failure(int code, StreamRead& source) {
    return source.error.empty() ? spng_failure(code) : std::move(source.error);
}

// Rows kept in bands of about 64 KiB as they are decoded, so that memory grows with the rows
// without copying or clearing what came before, and joined into one block once the last row
// is in.
class RowBands {
public:
    // Room for the next row of `bytes`.
    std::uint8_t* append(std::size_t bytes) {
        if (bands_.empty() || bands_.back().room - bands_.back().used < bytes) {
            const std::size_t room = std::max(kBandBytes, bytes);
            // Left uninitialised: the decoder writes every byte of every row.
            bands_.push_back({std::unique_ptr<std::uint8_t[]>(new std::uint8_t[room]), 0, room});
        }
        Band& band = bands_.back();
        band.used += bytes;
        return band.bytes.get() + band.used - bytes;
    }

    // Every row in order, in one block.
    std::vector<std::uint8_t> join() && {
        std::size_t total = 0;
        for (const Band& band : bands_) {
            total += band.used;
        }
        std::vector<std::uint8_t> joined;
        joined.reserve(total);
        for (Band& band : bands_) {
            joined.insert(joined.end(), band.bytes.get(), band.bytes.get() + band.used);
            band.bytes.reset();
        }
        return joined;
    }

private:
    struct Band {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t used;
        std::size_t room;
    };
    static constexpr std::size_t kBandBytes = 64 * 1024;
    std::vector<Band> bands_;
};

// Decodes row after row, each into room of `row_bytes(pass)`, until the last.
template <typename RowBytes>
int decode_into_bands(spng_ctx* ctx, RowBands& bands, RowBytes row_bytes) {
    for (;;) {
        spng_row_info row{};
        int code = spng_get_row_info(ctx, &row);
        if (code != 0) {
            return code;
        }
        const std::size_t bytes = row_bytes(row.pass);
        code = spng_decode_scanline(ctx, bands.append(bytes), bytes);
        if (code == SPNG_EOI) {
            return 0;
        }
        if (code != 0) {
            return code;
        }
    }
}

// Rows from the top.
int decode_rows(spng_ctx* ctx, RgbaImage& image) {
    RowBands bands;
    const std::size_t row_bytes = std::size_t{image.width} * kBytesPerPixel;
    const int code = decode_into_bands(ctx, bands, [&](int) { return row_bytes; });
    if (code == 0) {
        image.pixels = std::move(bands).join();
    }
    return code;
}

// An interlaced picture's passes each cover the whole picture, so a pass's rows are kept as
// they come and placed only once the last pass is in.
int decode_interlaced_rows(spng_ctx* ctx, RgbaImage& image) {
    RowBands bands;
    const int code = decode_into_bands(ctx, bands, [&](int pass) {
        const Adam7Pass& adam7 = kAdam7Passes[static_cast<std::size_t>(pass)];
        return pass_extent(image.width, adam7.start_x, adam7.step_x) * kBytesPerPixel;
    });
    if (code != 0) {
        return code;
    }
    const std::vector<std::uint8_t> passes = std::move(bands).join();
    image.pixels.resize(std::size_t{image.width} * image.height * kBytesPerPixel);
    const std::uint8_t* from = passes.data();
    for (const Adam7Pass& pass : kAdam7Passes) {
        const std::uint32_t across = pass_extent(image.width, pass.start_x, pass.step_x);
        if (across == 0) {
            continue;
        }
        for (std::uint32_t y = pass.start_y; y < image.height; y += pass.step_y) {
            std::uint8_t* to = image.pixels.data() + std::size_t{y} * image.width * kBytesPerPixel;
            for (std::uint32_t i = 0; i < across; ++i) {
                const std::size_t x = pass.start_x + std::size_t{i} * pass.step_x;
                std::memcpy(to + x * kBytesPerPixel, from, kBytesPerPixel);
                from += kBytesPerPixel;
            }
        }
    }
    return 0;
}

}  // namespace

expected<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes,
                                            const PngLimits& limits) {
    if (bytes.empty()) {
        return unexpected(std::string("error: empty file"));
    }
    // Every chunk's checksum is checked here, whatever the chunk: dropping a damaged
    // transparency chunk would turn a picture's holes solid.
    auto opened = ProvenPngStream::open(bytes);
    if (!opened) {
        return unexpected(std::move(opened.error()));
    }
    StreamRead source{std::move(*opened), {}};
    Context context(spng_ctx_new(0));
    if (!context) {
        return unexpected(std::string("error: out of memory"));
    }
    spng_ctx* ctx = context.get();
    // The stream checked the checksums and hands over image data whose own checksums are blank.
    int code = spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    if (code == 0) {
        code = spng_set_image_limits(ctx, limits.max_width, limits.max_height);
    }
    if (code == 0) {
        code = spng_set_chunk_limits(ctx, limits.max_chunk_bytes, limits.max_chunk_bytes);
    }
    if (code == 0) {
        code = spng_set_png_stream(ctx, read_from_stream, &source);
    }
    spng_ihdr header{};
    if (code == 0) {
        code = spng_get_ihdr(ctx, &header);
    }
    if (code != 0) {
        return unexpected(failure(code, source));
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
    const PngLayout layout{header.width, header.height, header.bit_depth, header.color_type,
                           header.interlace_method != SPNG_INTERLACE_NONE};
    source.stream.expect_image_data_bytes(inflated_image_data_bytes(layout));

    std::size_t decoded_bytes = 0;
    code = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &decoded_bytes);
    if (code != 0) {
        return unexpected(failure(code, source));
    }
    if (decoded_bytes != pixel_bytes) {
        return unexpected(std::string("error: unexpected decoded size"));
    }

    // Row by row: a header is a promise, not proof, so the memory for the pixels grows only
    // with the rows the data has delivered. Transparency chunks become alpha, so palette, grey
    // and truecolour pictures with a transparent colour come out with the holes they were
    // drawn with.
    code = spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    if (code != 0) {
        return unexpected(failure(code, source));
    }
    RgbaImage image;
    image.width = header.width;
    image.height = header.height;
    try {
        code = layout.interlaced ? decode_interlaced_rows(ctx, image) : decode_rows(ctx, image);
    } catch (const std::bad_alloc&) {
        return unexpected(std::string("error: out of memory"));
    }
    if (code == 0) {
        // Read on to the end marker: a file cut short after its pixels is still a damaged file.
        code = spng_decode_chunks(ctx);
    }
    if (code != 0) {
        return unexpected(failure(code, source));
    }
    return image;
}

expected<std::vector<std::uint8_t>, std::string> encode_png(const RgbaImage& image,
                                                             PngPacking packing) {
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
    if (code == 0 && packing == PngPacking::flat_art) {
        code = spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
        if (code == 0) {
            code = spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 9);
        }
    }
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
