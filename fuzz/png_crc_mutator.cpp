// libFuzzer's own mutations, then every chunk's checksum mended: the decoder refuses a file with
// any damaged chunk, so an unmended mutation almost never gets past the first checksum and the
// decoding behind it goes unexplored. One mutation in eight is left unmended, so damaged files
// keep being tried too.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type and checksum around the data
constexpr unsigned kUnmendedOneIn = 8;

std::uint32_t read_u32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

void write_u32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Every whole chunk up to the first that runs past the end gets the checksum of its type and data.
void mend_checksums(std::uint8_t* data, std::size_t size) {
    std::size_t at = kSignatureBytes;
    while (size >= at + kChunkFrameBytes) {
        const std::uint32_t length = read_u32(data + at);
        if (length > size - at - kChunkFrameBytes) {
            return;
        }
        const std::uint8_t* type = data + at + 4;
        write_u32(data + at + 8 + length,
                  static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), type, 4 + length)));
        at += kChunkFrameBytes + length;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, max_size);
    if (seed % kUnmendedOneIn != 0) {
        mend_checksums(data, size);
    }
    return size;
}
