#include "host/shared/built_in_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "common/expected.h"
#include "host/shared/embedded_font.h"

namespace tarvolin {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 1;  // keeps neighbouring glyphs from bleeding into each other

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One rasterised glyph waiting to be packed: its surface in RGBA32 and the box that holds ink.
struct Pending {
    SurfacePtr surface;
    SDL_Rect ink{0, 0, 0, 0};
};

SDL_Rect ink_box(SDL_Surface* s) {
    int left = s->w, top = s->h, right = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 0) {  // RGBA32: alpha is the fourth byte
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

using PendingGlyphs = std::array<Pending, kGlyphCount>;

// Every printable glyph drawn alone, white on transparent, cut to its ink; the atlas gets each
// glyph's advance and where its ink sits against the pen on the baseline.
expected<PendingGlyphs, const char*> rasterise_glyphs(TTF_Font* font, GlyphAtlas& atlas) {
    const int ascent = TTF_FontAscent(font);
    PendingGlyphs pending;
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < kGlyphCount; ++i) {
        const auto ch = static_cast<Uint32>(kFirstGlyph + i);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) {
            continue;
        }
        Glyph& g = atlas.glyphs[static_cast<std::size_t>(i)];
        g.advance = advance;
        SurfacePtr raw(TTF_RenderGlyph32_Blended(font, ch, white));
        if (!raw) {
            continue;  // nothing to draw (the space), only the advance
        }
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            return unexpected("cannot convert a glyph");
        }
        const SDL_Rect ink = ink_box(rgba.get());
        if (ink.w == 0) {
            continue;
        }
        // The glyph surface is a one-letter line: its baseline lies `ascent` rows down, and the
        // pen starts at 0 unless the glyph reaches left of it.
        const int pen_x = std::max(0, -minx);
        g.offset_x = ink.x - pen_x;
        g.offset_y = ink.y - ascent;
        pending[static_cast<std::size_t>(i)] = {std::move(rgba), ink};
    }
    return pending;
}

// Shelf packing, row by row, into one atlas: sets each inked glyph's box in the atlas and its
// height.
void pack_glyphs(const PendingGlyphs& pending, GlyphAtlas& atlas) {
    int x = kPadding, y = kPadding, shelf = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        const SDL_Rect& ink = pending[static_cast<std::size_t>(i)].ink;
        if (ink.w == 0) {
            continue;
        }
        if (x + ink.w + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        Glyph& g = atlas.glyphs[static_cast<std::size_t>(i)];
        g.atlas_x = x;
        g.atlas_y = y;
        g.width = ink.w;
        g.height = ink.h;
        x += ink.w + kPadding;
        shelf = std::max(shelf, ink.h);
    }
    atlas.width = kAtlasWidth;
    atlas.height = std::max(1, y + shelf + kPadding);
}

// Copies the ink (the alpha of each white glyph) into its packed box.
void fill_coverage(const PendingGlyphs& pending, GlyphAtlas& atlas) {
    atlas.coverage.assign(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
    for (int i = 0; i < kGlyphCount; ++i) {
        const Pending& p = pending[static_cast<std::size_t>(i)];
        if (!p.surface) {
            continue;
        }
        const Glyph& g = atlas.glyphs[static_cast<std::size_t>(i)];
        for (int y = 0; y < p.ink.h; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(p.surface->pixels) +
                               (p.ink.y + y) * p.surface->pitch + p.ink.x * 4;
            std::uint8_t* to =
                &atlas.coverage[static_cast<std::size_t>(g.atlas_y + y) * atlas.width + g.atlas_x];
            for (int x = 0; x < p.ink.w; ++x) {
                to[x] = from[x * 4 + 3];
            }
        }
    }
}

// The kerning of every pair of printable glyphs, [previous][next], read once per size.
std::vector<std::int16_t> read_kerning(TTF_Font* font) {
    std::vector<std::int16_t> kerning(static_cast<std::size_t>(kGlyphCount * kGlyphCount), 0);
    for (int a = 0; a < kGlyphCount; ++a) {
        for (int b = 0; b < kGlyphCount; ++b) {
            const int k = TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(kFirstGlyph + a),
                                                         static_cast<Uint32>(kFirstGlyph + b));
            kerning[static_cast<std::size_t>(a * kGlyphCount + b)] = static_cast<std::int16_t>(k);
        }
    }
    return kerning;
}

}  // namespace

BuiltInFont::~BuiltInFont() {
    if (ttf_started_) {
        TTF_Quit();
    }
}

const GlyphAtlas* BuiltInFont::atlas(int size) {
    for (const auto& a : atlases_) {
        if (a->size == size) {
            return a.get();
        }
    }
    if (size <= 0 ||
        std::find(failed_sizes_.begin(), failed_sizes_.end(), size) != failed_sizes_.end()) {
        return nullptr;
    }
    auto fail = [&](const char* what) -> const GlyphAtlas* {
        std::fprintf(stderr, "error: %s (font size %d): %s\n", what, size, SDL_GetError());
        failed_sizes_.push_back(size);
        return nullptr;
    };
    if (!ttf_started_) {
        if (TTF_Init() != 0) {
            return fail("cannot start the font renderer");
        }
        ttf_started_ = true;
    }
    const auto bytes = embedded_font();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::unique_ptr<TTF_Font, FontDeleter> font(rw ? TTF_OpenFontRW(rw, 1, size) : nullptr);
    if (!font) {
        return fail("cannot open the built-in font");
    }
    auto made = std::make_unique<GlyphAtlas>();
    made->size = size;
    expected<PendingGlyphs, const char*> pending = rasterise_glyphs(font.get(), *made);
    if (!pending) {
        return fail(pending.error());
    }
    pack_glyphs(*pending, *made);
    fill_coverage(*pending, *made);
    made->kerning = read_kerning(font.get());
    atlases_.push_back(std::move(made));
    return atlases_.back().get();
}

}  // namespace tarvolin
