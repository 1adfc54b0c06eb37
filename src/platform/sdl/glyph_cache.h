#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/geometry.h"
#include "platform/sdl/software_picture.h"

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
    SDL_Rect atlas{0, 0, 0, 0};  // empty for glyphs without ink (the space)
};

// One font size: every glyph rasterised once into a single texture, with its metrics and kerning.
struct FontFace {
    int size = 0;
    std::array<Glyph, kGlyphCount> glyphs{};
    std::vector<std::int16_t> kerning;  // kGlyphCount * kGlyphCount, [previous][next]
    SDL_Texture* atlas = nullptr;
    // The atlas's own pixels and their runs, kept on SDL's software renderer only, where the game
    // blends glyphs onto the window's pixels itself.
    ArgbPicture pixels;
    PictureRuns runs;
};

// The built-in font at each size used so far. A size is opened and rasterised on its first use;
// from then on drawing a text only copies glyph boxes out of that size's atlas.
class GlyphCache {
public:
    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // `surface` is the software renderer's own target, where glyphs are blended directly with
    // SDL's bytes; null to copy them through the renderer.
    void draw(std::string_view text, Vec2 baseline_left, int size, Colour colour,
              SDL_Surface* surface);
    float width(std::string_view text, int size);

private:
    const FontFace* face(int size);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool ttf_started_ = false;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<int> failed_sizes_;  // sizes that could not be opened: not retried every frame
};

}  // namespace tarvolin
