#pragma once

#include <cstdint>
#include <vector>

#include "picture/rgba_image.h"

namespace tarvolin {

enum class RowCoverage : std::uint8_t { Clear, Solid, Mixed };

// A run of whole rows of a picture that are all clear (alpha 0), all solid (alpha 255) or mixed.
struct RowBand {
    int top = 0;
    int rows = 0;
    RowCoverage coverage = RowCoverage::Mixed;
};

// Runs shorter than these are folded into mixed ones: each band is a draw call of its own.
inline constexpr int kMinClearRows = 4;
inline constexpr int kMinSolidRows = 16;

// The picture's rows from the top as bands, every row in exactly one. A picture drawn at its own
// size on whole pixels can then skip its clear bands and paint its solid ones without blending:
// the same pixels for less work. Empty for an empty picture.
std::vector<RowBand> row_bands(const RgbaImage& image);

}  // namespace tarvolin
