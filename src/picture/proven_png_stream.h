#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/expected.h"

struct z_stream_s;  // zlib's inflate state

namespace tarvolin {

// What a PNG header says about the layout of the image data.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bit_depth = 0;
    std::uint8_t color_type = 0;
    bool interlaced = false;
};

// Adam7, the PNG interlace: where each of its seven passes starts and how far apart its pixels
// lie, across and down.
struct Adam7Pass {
    std::uint32_t start_x;
    std::uint32_t step_x;
    std::uint32_t start_y;
    std::uint32_t step_y;
};
inline constexpr std::array<Adam7Pass, 7> kAdam7Passes{{{0, 8, 0, 8},
                                                        {4, 8, 0, 8},
                                                        {0, 4, 4, 8},
                                                        {2, 4, 0, 4},
                                                        {0, 2, 2, 4},
                                                        {1, 2, 0, 2},
                                                        {0, 1, 1, 2}}};

// How many of `size` pixels a pass covers along one side, from `start` every `step`.
constexpr std::uint32_t pass_extent(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

// The number of bytes the image data inflates to: every scanline of every interlace pass with
// its filter byte.
std::uint64_t inflated_image_data_bytes(const PngLayout& layout);

struct ZStreamEnd {
    void operator()(::z_stream_s* stream) const;
};

// A PNG file as a decoder reads it, a piece at a time, with the image data inflated here, once,
// on its way to the decoder. Every chunk's checksum is checked before the first byte is handed
// over, and no byte of image data is handed over before it has come out of the real data, so a
// decoder that takes memory only for the rows it has been given never takes more than the data
// has proved. The data must inflate to exactly the size the header promises and end there with
// its own checksum whole; a stream that runs past the picture stops as soon as it does.
//
// The decoder sees the image data already inflated, as stored (uncompressed) deflate blocks, so
// its own inflate only copies. It must take the chunks' checksums and the stream's checksum as
// read: they were checked here, and the blocks made here carry none.
class ProvenPngStream {
public:
    // Walks every chunk from the signature to the end marker, checking each chunk's checksum.
    // A failure's description begins with "error: ".
    static expected<ProvenPngStream, std::string> open(std::span<const std::uint8_t> bytes);

    // Sets the size the image data must inflate to; before any image data is read.
    void expect_image_data_bytes(std::uint64_t bytes) { wanted_ = bytes; }

    // Fills all of `out` with the next bytes of the file as the decoder sees it. A failure's
    // description begins with "error: ".
    expected<void, std::string> read(std::span<std::uint8_t> out);

private:
    enum class Part { before_image_data, image_data, after_image_data, end };

    ProvenPngStream() = default;
    expected<void, std::string> next_piece();
    expected<void, std::string> make_image_data_chunk();
    expected<std::size_t, std::string> inflate_into(std::uint8_t* out, std::size_t length);

    // Chunks before the image data and from its end to the end marker, handed over as they are.
    std::span<const std::uint8_t> before_;
    std::span<const std::uint8_t> after_;
    // The data of each image data chunk, in order, and the next one to inflate.
    std::vector<std::span<const std::uint8_t>> image_data_;
    std::size_t next_image_data_ = 0;

    Part part_ = Part::before_image_data;
    std::span<const std::uint8_t> piece_;  // what is left of the piece being handed over
    std::vector<std::uint8_t> chunk_;      // the image data chunk being handed over

    std::unique_ptr<::z_stream_s, ZStreamEnd> stream_;
    bool stream_ended_ = false;
    std::uint64_t wanted_ = 0;
    std::uint64_t produced_ = 0;
};

}  // namespace tarvolin
