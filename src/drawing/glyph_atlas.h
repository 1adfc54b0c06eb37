#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/geometry.h"

namespace tarvolin {

// The printable ASCII range; every other character is drawn as '?'.
inline constexpr int kFirstGlyph = 32;
inline constexpr int kLastGlyph = 126;
inline constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

struct Glyph {
    int advance = 0;
    // Where the glyph's ink box sits relative to the pen position on the baseline.
    int offset_x = 0;
    int offset_y = 0;
    // The ink's box in the atlas; empty for glyphs without ink (the space).
    int atlas_x = 0;
    int atlas_y = 0;
    int width = 0;
    int height = 0;
};

// One font size: every glyph rasterised once into a single sheet of coverage, one byte per
// pixel (0 no ink, 255 full ink), with its metrics and kerning.
struct GlyphAtlas {
    int size = 0;
    std::array<Glyph, kGlyphCount> glyphs{};
    std::vector<std::int16_t> kerning;  // kGlyphCount * kGlyphCount, [previous][next]
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // rows of `width` bytes, from the top
};

// The advance of the whole text with kerning, in pixels.
float text_advance(const GlyphAtlas& atlas, std::string_view text);

// Where the atlases come from: the seam of the font. The built-in font is the game's one source;
// tests hand the Canvas a font with made-up metrics. Each backend turns an atlas into an image
// of its own once.
class GlyphAtlasSource {
public:
    virtual ~GlyphAtlasSource() = default;
    // The atlas of this size, made on its first use; null when it cannot be made.
    virtual const GlyphAtlas* atlas(int size) = 0;
    // How wide the text is at this size, in pixels.
    virtual float text_width(std::string_view text, int size) {
        const GlyphAtlas* at_size = atlas(size);
        return at_size != nullptr ? text_advance(*at_size, text) : 0.0f;
    }
};

// The glyph index of each character of a UTF-8 text: printable ASCII as itself, every other
// character as one '?', so a stray byte shows up instead of vanishing or reading out of the table.
template <typename Visit>
void for_each_glyph(std::string_view text, Visit&& visit) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0u) == 0x80u) {
            continue;  // the tail of a multi-byte character
        }
        const int index =
            (byte >= kFirstGlyph && byte <= kLastGlyph) ? byte - kFirstGlyph : '?' - kFirstGlyph;
        visit(index);
    }
}

// Calls `place(glyph, x, y)` for every inked glyph of the text with the top-left corner of its
// ink on the window, the pen starting at whole pixels from `baseline_left` so glyphs stay as
// crisp as they were rasterised.
template <typename Place>
void lay_out_glyphs(const GlyphAtlas& atlas, std::string_view text, Vec2 baseline_left,
                    Place&& place) {
    int pen = static_cast<int>(std::lround(baseline_left.x));
    const int baseline = static_cast<int>(std::lround(baseline_left.y));
    int previous = -1;
    for_each_glyph(text, [&](int index) {
        if (previous >= 0) {
            pen += atlas.kerning[static_cast<std::size_t>(previous * kGlyphCount + index)];
        }
        previous = index;
        const Glyph& g = atlas.glyphs[static_cast<std::size_t>(index)];
        if (g.width > 0) {
            place(g, pen + g.offset_x, baseline + g.offset_y);
        }
        pen += g.advance;
    });
}

}  // namespace tarvolin
