/*
 * Sorts a picture's pixel rows by alpha into clear, solid and mixed runs, then folds the short
 * runs into their mixed neighbours so a drawing needs few bands.
 */
#include "platform/sdl/row_coverage.h"

#include <cstddef>

namespace tarvolin {

namespace {

// Alpha 0 sets only the gap flag and 255 only the ink flag; 128, or a row holding both 0 and 255,
// sets both and gives Mixed.
RowCoverage row_coverage(const RgbaImage& image, std::uint32_t y) {
    const std::size_t start = std::size_t{y} * image.width * 4;
    bool any_ink = false;
    bool any_gap = false;
    for (std::size_t x = 0; x < image.width; ++x) {
        const std::uint8_t alpha = image.pixels[start + x * 4 + 3];
        any_ink = any_ink || alpha != 0;
        any_gap = any_gap || alpha != 255;
    }
    return !any_ink ? RowCoverage::Clear : (!any_gap ? RowCoverage::Solid : RowCoverage::Mixed);
}

void append_merged(std::vector<RowBand>& bands, RowBand band) {
    if (!bands.empty() && bands.back().coverage == band.coverage) {
        bands.back().rows += band.rows;
    } else {
        bands.push_back(band);
    }
}

}  // namespace

std::vector<RowBand> row_bands(const RgbaImage& image) {
    // A pixel buffer of the wrong size gives no bands, as row_coverage indexes it unchecked.
    if (image.width == 0 || image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        return {};
    }
    // Runs of rows alike, then the short clear and solid runs folded into mixed ones.
    std::vector<RowBand> runs;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        append_merged(runs, {static_cast<int>(y), 1, row_coverage(image, y)});
    }
    std::vector<RowBand> bands;
    for (RowBand run : runs) {
        const int least = run.coverage == RowCoverage::Clear   ? kMinClearRows
                          : run.coverage == RowCoverage::Solid ? kMinSolidRows
                                                               : 0;
        // Mixed 10, Clear 3, Mixed 5 becomes one Mixed band of 18 rows, because append_merged
        // joins the relabelled run to both neighbours.
        if (run.rows < least) {
            run.coverage = RowCoverage::Mixed;
        }
        append_merged(bands, run);
    }
    return bands;
}

}  // namespace tarvolin
