#pragma once

#include <cstdint>
#include <span>
#include <string>
#include "common/expected.h"

#include "picture/rgba_image.h"

namespace tarvolin {

// The widest and tallest picture decoded unless a caller says otherwise.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

// Limits that keep a hostile or broken file from taking unbounded memory or time.
struct PngLimits {
    std::uint32_t max_width = kMaxPictureSide;
    std::uint32_t max_height = kMaxPictureSide;
    std::size_t max_chunk_bytes = 16u * 1024 * 1024;
    // Width times height; a caller that loads many pictures passes what its budget has left.
    std::uint64_t max_pixels = std::uint64_t{kMaxPictureSide} * kMaxPictureSide;
};

// PNG bytes to 8-bit RGBA, whatever the file's colour type and depth. A failure's description
// begins with "error: ". Every chunk's checksum must hold before any pixel is decoded, and the
// image data, inflated once, must come to exactly what the header promises; memory for the
// pixels grows with the rows the data has delivered, so a header that promises more than the
// data holds costs no more than the data.
expected<RgbaImage, std::string> decode_png(std::span<const std::uint8_t> bytes,
                                            const PngLimits& limits = {});

// How encode_png packs the rows.
enum class PngPacking {
    // The encoder's own choice of row filters, for pictures with gradients (screenshots).
    general,
    // Rows left unfiltered, deflated hardest: pictures of flat colours with sharp edges, like the
    // game's art, come out smaller so, and decode in about half the time, with no filter to undo.
    flat_art,
};

// RGBA to PNG bytes, for screenshots, the game's art and test pictures.
expected<std::vector<std::uint8_t>, std::string> encode_png(
    const RgbaImage& image, PngPacking packing = PngPacking::general);

}  // namespace tarvolin
