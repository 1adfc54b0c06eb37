/*
 * Checks a whole PNG held in memory without keeping a single pixel. One pass over the chunks tests
 * each checksum first and only then hands image data to a counter that inflates it into a reused
 * buffer. The counter must be started before it is fed and finished at the end marker, where the
 * count has to equal the caller's figure. That figure can come from the layout arithmetic here,
 * which adds up scanlines with their filter bytes, pass by pass when interlaced. The first failure
 * ends the walk and its message is returned.
 */
#include "picture/png_data_check.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace tarvolin {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type and checksum around the data
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t kScratchBytes = 32 * 1024;

std::uint32_t read_u32(const std::uint8_t* at) {
    // Each byte is widened to unsigned before its shift, as a high byte shifted by 24 would not
    // fit a signed int. Bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

unsigned channels_of(std::uint8_t color_type) {
    switch (color_type) {
        case 0:  // grey
        case 3:  // palette
            return 1;
        case 2:  // truecolour
            return 3;
        case 4:  // grey and alpha
            return 2;
        case 6:  // truecolour and alpha
            return 4;
    }
    // An unknown colour type counts as no channels, so its scanlines come to the filter byte
    // alone.
    return 0;
}

// A chunk's type as text for a message, with anything unprintable shown as '?'.
std::string printable_type(const std::uint8_t* type) {
    std::string text(4, '?');
    for (std::size_t i = 0; i < 4; ++i) {
        if (type[i] >= 0x20 && type[i] < 0x7F) {
            text[i] = static_cast<char>(type[i]);
        }
    }
    return text;
}

struct InflateEnd {
    void operator()(z_stream* stream) const {
        inflateEnd(stream);
        delete stream;
    }
};

// Inflates the image data piece by piece into a scratch buffer, counting what comes out and
// stopping as soon as it runs past what the picture needs, so a small stream that would
// inflate to gigabytes costs no more than the picture itself.
class ImageDataCounter {
public:
    explicit ImageDataCounter(std::uint64_t wanted) : wanted_(wanted) {}

    expected<void, std::string> start() {
        auto stream = std::make_unique<z_stream>();
        // zlib reads the allocator fields and next_in during inflateInit; zeroed, they select its
        // default allocator and say there is no input yet.
        std::memset(stream.get(), 0, sizeof(z_stream));
        if (inflateInit(stream.get()) != Z_OK) {
            return unexpected(std::string("error: out of memory"));
        }
        // Ownership moves to the InflateEnd pointer only after inflateInit succeeds, so inflateEnd
        // never runs on a stream that was not set up.
        stream_.reset(stream.release());
        return {};
    }

    // Needs a successful start(). Inflate state carries over between calls, so the compressed
    // stream may be split across chunks at any byte, and an empty chunk changes nothing.
    expected<void, std::string> feed(const std::uint8_t* data, std::uint32_t length) {
        if (ended_) {
            // Bytes after the end of the stream inflate to nothing; they are left alone.
            return {};
        }
        stream_->next_in = const_cast<Bytef*>(data);
        stream_->avail_in = length;
        while (stream_->avail_in > 0 && !ended_) {
            // The buffer is rewound for every call, since only the number of bytes produced
            // matters.
            stream_->next_out = scratch_.data();
            stream_->avail_out = static_cast<uInt>(scratch_.size());
            const int code = inflate(stream_.get(), Z_NO_FLUSH);
            produced_ += scratch_.size() - stream_->avail_out;
            // Tested after at most 32 KiB of new output, so with 100 bytes wanted, a stream that
            // would inflate to gigabytes stops after its first full buffer.
            if (produced_ > wanted_) {
                return unexpected(std::string("error: image data inflates past the picture"));
            }
            if (code == Z_STREAM_END) {
                ended_ = true;
            } else if (code == Z_BUF_ERROR && stream_->avail_out > 0) {
                break;  // needs more input
            } else if (code != Z_OK && code != Z_BUF_ERROR) {
                return unexpected(std::string("error: image data damaged (") +
                                  (stream_->msg != nullptr ? stream_->msg : "zlib") + ")");
            }
        }
        return {};
    }

    expected<void, std::string> finish() const {
        // Both tests are needed: the right count without the stream's end means its tail is
        // missing, and an early end means too few bytes. Too many were already refused in feed().
        if (!ended_ || produced_ != wanted_) {
            return unexpected(std::string("error: image data too short"));
        }
        return {};
    }

private:
    std::uint64_t wanted_;
    std::uint64_t produced_ = 0;
    bool ended_ = false;
    std::unique_ptr<z_stream, InflateEnd> stream_;
    std::array<Bytef, kScratchBytes> scratch_{};
};

}  // namespace

std::uint64_t inflated_image_data_bytes(const PngLayout& layout) {
    // Adam7: where each pass starts and how far apart its pixels lie, across and down.
    constexpr std::uint32_t kStartX[7] = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::uint32_t kStepX[7] = {8, 8, 4, 4, 2, 2, 1};
    constexpr std::uint32_t kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::uint32_t kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    const std::uint64_t bits_per_pixel =
        std::uint64_t{channels_of(layout.color_type)} * layout.bit_depth;
    const auto scanlines_bytes = [&](std::uint64_t width, std::uint64_t height) {
        if (width == 0 || height == 0) {
            return std::uint64_t{0};
        }
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, and 3
        // with the filter byte.
        return height * (1 + (width * bits_per_pixel + 7) / 8);
    };
    if (!layout.interlaced) {
        return scanlines_bytes(layout.width, layout.height);
    }
    std::uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const auto span = [](std::uint32_t size, std::uint32_t start, std::uint32_t step) {
            // Rounds up, so a partly filled last step still counts: size 5, start 4, step 8 gives
            // 1, while size 4 gives 0. A pass with no columns or no rows then adds nothing, not
            // even filter bytes.
            return size > start ? (std::uint64_t{size} - start + step - 1) / step : 0;
        };
        total += scanlines_bytes(span(layout.width, kStartX[pass], kStepX[pass]),
                                 span(layout.height, kStartY[pass], kStepY[pass]));
    }
    return total;
}

expected<void, std::string> check_png_data(std::span<const std::uint8_t> bytes,
                                           std::uint64_t image_data_bytes) {
    if (bytes.size() < kSignatureBytes) {
        return unexpected(std::string("error: file cut short"));
    }
    ImageDataCounter counter(image_data_bytes);
    if (auto started = counter.start(); !started) {
        return started;
    }
    std::size_t at = kSignatureBytes;
    for (;;) {
        // `at` never passes the end of the buffer, so this subtraction cannot wrap, and the one
        // below relies on this check having passed.
        if (bytes.size() - at < kChunkFrameBytes) {
            return unexpected(std::string("error: file cut short"));
        }
        const std::uint32_t length = read_u32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        if (length > kMaxChunkLength) {
            return unexpected(std::string("error: chunk length out of bounds"));
        }
        if (bytes.size() - at - kChunkFrameBytes < length) {
            return unexpected(std::string("error: file cut short"));
        }
        const std::uint8_t* data = type + 4;
        // The checksum covers the type and the data.
        const uLong sum = crc32(crc32(0, nullptr, 0), type, 4 + length);
        if (sum != read_u32(data + length)) {
            return unexpected("error: " + printable_type(type) + " chunk fails its checksum");
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (auto fed = counter.feed(data, length); !fed) {
                return fed;
            }
        }
        // The length was checked against the bytes left, so this lands at most on the end of the
        // buffer.
        at += kChunkFrameBytes + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            return counter.finish();
        }
    }
}

}  // namespace tarvolin
