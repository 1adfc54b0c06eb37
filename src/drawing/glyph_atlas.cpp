/*
 * Sums glyph advances and pair kerning in the same steps as lay_out_glyphs.
 */
#include "drawing/glyph_atlas.h"

namespace tarvolin {

float text_advance(const GlyphAtlas& atlas, std::string_view text) {
    float total = 0;
    int previous = -1;
    for_each_glyph(text, [&](int index) {
        // The first glyph has no pair, and -1 would index outside the table.
        if (previous >= 0) {
            total += atlas.kerning[static_cast<std::size_t>(previous * kGlyphCount + index)];
        }
        total += atlas.glyphs[static_cast<std::size_t>(index)].advance;
        previous = index;
    });
    return total;
}

}  // namespace tarvolin
