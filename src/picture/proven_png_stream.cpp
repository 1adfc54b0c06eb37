#include "picture/proven_png_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "picture/big_endian.h"

namespace tarvolin {

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type and checksum around the data
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Inflated bytes per image data chunk handed over; a stored deflate block holds at most 65535.
constexpr std::size_t kBlockBytes = 32 * 1024;
// A zlib header: deflate with a 32 KiB window, no preset dictionary, its check bits set.
constexpr std::uint8_t kZlibHeader[] = {0x78, 0x01};
constexpr std::size_t kStoredBlockHeaderBytes = 5;  // final bit and type, length, its complement
constexpr std::size_t kAdlerBytes = 4;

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

bool is_image_data(const std::uint8_t* type) {
    return std::memcmp(type, "IDAT", 4) == 0;
}

}  // namespace

void ZStreamEnd::operator()(z_stream* stream) const {
    inflateEnd(stream);
    delete stream;
}

std::uint64_t inflated_image_data_bytes(const PngLayout& layout) {
    const std::uint64_t bits_per_pixel =
        std::uint64_t{channels_of(layout.color_type)} * layout.bit_depth;
    const auto scanlines_bytes = [&](std::uint64_t width, std::uint64_t height) {
        if (width == 0 || height == 0) {
            return std::uint64_t{0};
        }
        return height * (1 + (width * bits_per_pixel + 7) / 8);
    };
    if (!layout.interlaced) {
        return scanlines_bytes(layout.width, layout.height);
    }
    std::uint64_t total = 0;
    for (const Adam7Pass& pass : kAdam7Passes) {
        total += scanlines_bytes(pass_extent(layout.width, pass.start_x, pass.step_x),
                                 pass_extent(layout.height, pass.start_y, pass.step_y));
    }
    return total;
}

expected<ProvenPngStream, std::string> ProvenPngStream::open(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignatureBytes) {
        return unexpected(std::string("error: file cut short"));
    }
    ProvenPngStream stream;
    std::size_t image_data_begin = 0;
    std::size_t image_data_end = 0;
    std::size_t at = kSignatureBytes;
    for (;;) {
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
        const std::size_t next = at + kChunkFrameBytes + length;
        // Only the first run of image data chunks is the picture's; one after another chunk is
        // handed over as it is, for the decoder to refuse.
        if (is_image_data(type) && (image_data_begin == 0 || image_data_end == at)) {
            if (image_data_begin == 0) {
                image_data_begin = at;
            }
            image_data_end = next;
            stream.image_data_.emplace_back(data, length);
        }
        at = next;
        if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
    }
    if (image_data_begin == 0) {
        return unexpected(std::string("error: no image data"));
    }
    stream.before_ = bytes.subspan(0, image_data_begin);
    stream.after_ = bytes.subspan(image_data_end, at - image_data_end);
    stream.piece_ = stream.before_;

    auto inflater = std::make_unique<z_stream>();
    std::memset(inflater.get(), 0, sizeof(z_stream));
    if (inflateInit(inflater.get()) != Z_OK) {
        return unexpected(std::string("error: out of memory"));
    }
    stream.stream_.reset(inflater.release());
    return stream;
}

expected<void, std::string> ProvenPngStream::read(std::span<std::uint8_t> out) {
    while (!out.empty()) {
        if (piece_.empty()) {
            if (auto next = next_piece(); !next) {
                return next;
            }
        }
        const std::size_t count = std::min(out.size(), piece_.size());
        std::memcpy(out.data(), piece_.data(), count);
        out = out.subspan(count);
        piece_ = piece_.subspan(count);
    }
    return {};
}

expected<void, std::string> ProvenPngStream::next_piece() {
    switch (part_) {
        case Part::before_image_data:
            part_ = Part::image_data;
            [[fallthrough]];
        case Part::image_data:
            if (produced_ < wanted_) {
                return make_image_data_chunk();
            }
            part_ = Part::after_image_data;
            piece_ = after_;
            if (!piece_.empty()) {
                return {};
            }
            [[fallthrough]];
        case Part::after_image_data:
        case Part::end:
            part_ = Part::end;
            return unexpected(std::string("error: read past the end marker"));
    }
    return {};
}

// One image data chunk of stored deflate blocks' worth of inflated bytes, with the zlib header
// before the first and the stream's checksum after the last. The checksums are left zero: the
// real ones were checked, and the decoder is told to take these as read.
expected<void, std::string> ProvenPngStream::make_image_data_chunk() {
    const bool first = produced_ == 0;
    const std::size_t block =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, wanted_ - produced_));
    const bool last = produced_ + block == wanted_;
    const std::size_t header = (first ? sizeof kZlibHeader : 0) + kStoredBlockHeaderBytes;
    const std::size_t length = header + block + (last ? kAdlerBytes : 0);
    chunk_.resize(8 + length + 4);
    std::uint8_t* data = chunk_.data() + 8;

    auto inflated = inflate_into(data + header, block);
    if (!inflated) {
        return unexpected(std::move(inflated.error()));
    }
    if (*inflated < block) {
        return unexpected(std::string("error: image data too short"));
    }
    produced_ += block;
    if (last) {
        // The picture is complete: the data must end here, whole, and hold nothing more.
        std::uint8_t beyond = 0;
        auto more = inflate_into(&beyond, 1);
        if (!more) {
            return unexpected(std::move(more.error()));
        }
        if (*more != 0) {
            return unexpected(std::string("error: image data inflates past the picture"));
        }
    }

    write_u32(chunk_.data(), static_cast<std::uint32_t>(length));
    std::memcpy(chunk_.data() + 4, "IDAT", 4);
    if (first) {
        std::memcpy(data, kZlibHeader, sizeof kZlibHeader);
        data += sizeof kZlibHeader;
    }
    const auto stored = static_cast<std::uint16_t>(block);
    const auto complement = static_cast<std::uint16_t>(~stored);
    data[0] = last ? 1 : 0;  // the final block's bit; type 0, stored
    data[1] = static_cast<std::uint8_t>(stored);
    data[2] = static_cast<std::uint8_t>(stored >> 8);
    data[3] = static_cast<std::uint8_t>(complement);
    data[4] = static_cast<std::uint8_t>(complement >> 8);
    std::fill(chunk_.end() - 4 - (last ? kAdlerBytes : 0), chunk_.end(), std::uint8_t{0});
    piece_ = chunk_;
    return {};
}

// Inflates into `out` until it is full or the data ends, taking the image data chunks in turn.
// Running out of chunks before the data's end, or damaged data, fails.
expected<std::size_t, std::string> ProvenPngStream::inflate_into(std::uint8_t* out,
                                                                 std::size_t length) {
    z_stream& zs = *stream_;
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(length);
    while (zs.avail_out > 0 && !stream_ended_) {
        if (zs.avail_in == 0) {
            if (next_image_data_ == image_data_.size()) {
                return unexpected(std::string("error: image data too short"));
            }
            const std::span<const std::uint8_t> input = image_data_[next_image_data_++];
            zs.next_in = const_cast<Bytef*>(input.data());
            zs.avail_in = static_cast<uInt>(input.size());
            continue;
        }
        const int code = inflate(&zs, Z_NO_FLUSH);
        if (code == Z_STREAM_END) {
            stream_ended_ = true;
        } else if (code != Z_OK && code != Z_BUF_ERROR) {
            return unexpected(std::string("error: image data damaged (") +
                              (zs.msg != nullptr ? zs.msg : "zlib") + ")");
        }
    }
    return length - zs.avail_out;
}

}  // namespace tarvolin
