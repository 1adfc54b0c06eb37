// libFuzzer's own mutations, then every chunk's checksum mended: the decoder refuses a file with
// any damaged chunk, so an unmended mutation almost never gets past the first checksum and the
// decoding behind it goes unexplored. One mutation in eight is left unmended, so damaged files
// keep being tried too.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "picture/big_endian.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

using tarvolin::read_u32;
using tarvolin::write_u32;

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type and checksum around the data
constexpr unsigned kUnmendedOneIn = 8;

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
