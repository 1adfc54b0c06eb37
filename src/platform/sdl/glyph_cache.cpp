#include "platform/sdl/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/expected.h"
#include "platform/sdl/colour_bytes.h"
#include "platform/sdl/embedded_font.h"
#include "platform/sdl/software_veil.h"

namespace tarvolin {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 1;  // keeps neighbouring glyphs from bleeding into each other

// Walks a UTF-8 text as glyph indices: printable ASCII as itself, every other character as one
// '?', so a stray byte shows up instead of vanishing or reading out of the table.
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

// Every printable glyph drawn alone, white on transparent, cut to its ink; the face gets each
// glyph's advance and where its ink sits against the pen on the baseline.
expected<PendingGlyphs, const char*> rasterise_glyphs(TTF_Font* font, FontFace& face) {
    const int ascent = TTF_FontAscent(font);
    PendingGlyphs pending;
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < kGlyphCount; ++i) {
        const auto ch = static_cast<Uint32>(kFirstGlyph + i);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) {
            continue;
        }
        Glyph& g = face.glyphs[static_cast<std::size_t>(i)];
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

// Shelf packing, row by row, into one atlas: sets each inked glyph's box in the atlas and gives
// the atlas height.
int pack_glyphs(const PendingGlyphs& pending, FontFace& face) {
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
        face.glyphs[static_cast<std::size_t>(i)].atlas = {x, y, ink.w, ink.h};
        x += ink.w + kPadding;
        shelf = std::max(shelf, ink.h);
    }
    return std::max(1, y + shelf + kPadding);
}

// Copies every glyph's ink to its packed box and makes the one texture of the size; on the
// software renderer the face keeps the atlas's pixels too.
expected<SDL_Texture*, const char*> upload_atlas(SDL_Renderer* renderer, bool software,
                                                 const PendingGlyphs& pending, FontFace& face,
                                                 int atlas_height) {
    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, atlas_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        return unexpected("cannot make the glyph atlas");
    }
    SDL_FillRect(sheet.get(), nullptr, 0);
    for (int i = 0; i < kGlyphCount; ++i) {
        const Pending& p = pending[static_cast<std::size_t>(i)];
        if (!p.surface) {
            continue;
        }
        SDL_Rect target = face.glyphs[static_cast<std::size_t>(i)].atlas;
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.surface.get(), &p.ink, sheet.get(), &target);
    }
    SDL_Texture* atlas = SDL_CreateTextureFromSurface(renderer, sheet.get());
    if (atlas == nullptr) {
        return unexpected("cannot make the glyph atlas texture");
    }
    // The game's blends are SDL's for a texture that keeps the sheet's RGBA bytes.
    Uint32 format = 0;
    if (software && SDL_QueryTexture(atlas, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_RGBA32) {
        RgbaImage image{
            static_cast<std::uint32_t>(sheet->w), static_cast<std::uint32_t>(sheet->h), {}};
        for (int y = 0; y < sheet->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(sheet->pixels) + y * sheet->pitch;
            image.pixels.insert(image.pixels.end(), row, row + sheet->w * 4);
        }
        face.pixels = argb_picture(image);
        face.runs = picture_runs(face.pixels);
    }
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    // Glyphs are placed on whole pixels, so nearest sampling keeps them crisp.
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
    return atlas;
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

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

GlyphCache::~GlyphCache() {
    for (auto& f : faces_) {
        if (f->atlas != nullptr) {
            SDL_DestroyTexture(f->atlas);
        }
    }
    if (ttf_started_) {
        TTF_Quit();
    }
}

const FontFace* GlyphCache::face(int size) {
    for (const auto& f : faces_) {
        if (f->size == size) {
            return f.get();
        }
    }
    if (size <= 0 ||
        std::find(failed_sizes_.begin(), failed_sizes_.end(), size) != failed_sizes_.end()) {
        return nullptr;
    }
    auto fail = [&](const char* what) -> const FontFace* {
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
    auto made = std::make_unique<FontFace>();
    made->size = size;
    expected<PendingGlyphs, const char*> pending = rasterise_glyphs(font.get(), *made);
    if (!pending) {
        return fail(pending.error());
    }
    const int atlas_height = pack_glyphs(*pending, *made);
    expected<SDL_Texture*, const char*> atlas =
        upload_atlas(renderer_, software_, *pending, *made, atlas_height);
    if (!atlas) {
        return fail(atlas.error());
    }
    made->atlas = *atlas;
    made->kerning = read_kerning(font.get());
    faces_.push_back(std::move(made));
    return faces_.back().get();
}

float GlyphCache::width(std::string_view text, int size) {
    const FontFace* f = face(size);
    if (f == nullptr) {
        return 0;
    }
    float total = 0;
    int previous = -1;
    for_each_glyph(text, [&](int index) {
        if (previous >= 0) {
            total += f->kerning[static_cast<std::size_t>(previous * kGlyphCount + index)];
        }
        total += f->glyphs[static_cast<std::size_t>(index)].advance;
        previous = index;
    });
    return total;
}

void GlyphCache::draw(std::string_view text, Vec2 baseline_left, int size, Colour colour,
                      SDL_Surface* surface) {
    const FontFace* f = face(size);
    if (f == nullptr || text.empty()) {
        return;
    }
    const SDL_Color tint = colour_bytes(colour);
    if (tint.a == 0) {
        return;
    }
    const bool direct = surface != nullptr && !f->pixels.argb.empty() && can_blend_veil(surface);
    if (direct) {
        SDL_RenderFlush(renderer_);  // what is queued lies underneath
    } else {
        SDL_SetTextureColorMod(f->atlas, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(f->atlas, tint.a);
    }
    // SDL blends a glyph in solid white by its alpha alone, with its own rounding.
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // Whole pixels, so the glyphs stay as crisp as they were rasterised.
    int pen = static_cast<int>(std::lround(baseline_left.x));
    const int baseline = static_cast<int>(std::lround(baseline_left.y));
    int previous = -1;
    for_each_glyph(text, [&](int index) {
        if (previous >= 0) {
            pen += f->kerning[static_cast<std::size_t>(previous * kGlyphCount + index)];
        }
        previous = index;
        const Glyph& g = f->glyphs[static_cast<std::size_t>(index)];
        if (g.atlas.w > 0) {
            const SDL_Rect target{pen + g.offset_x, baseline + g.offset_y, g.atlas.w, g.atlas.h};
            const SDL_Point at{target.x, target.y};
            if (!direct) {
                SDL_RenderCopy(renderer_, f->atlas, &g.atlas, &target);
            } else if (plain) {
                blend_picture(surface, at, f->pixels, f->runs, g.atlas);
            } else {
                blend_tinted_picture(surface, at, f->pixels, g.atlas, tint);
            }
        }
        pen += g.advance;
    });
}

}  // namespace tarvolin
