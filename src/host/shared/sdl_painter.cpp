/*
 * Draws the game's shapes, pictures and text through one SDL renderer. Boxes and rims gather as
 * points in a shared buffer that `send_triangles` turns into vertices and empties, while pictures
 * and glyphs are copied from textures. Pictures are uploaded ahead under an id; a glyph atlas is
 * uploaded the first time it is drawn and kept until the glyph textures are released.
 */
#include "host/shared/sdl_painter.h"

#include <SDL.h>

#include <numbers>
#include <string>

#include "drawing/convex_rim.h"

namespace tarvolin {

namespace {

// Gives null on failure, with the reason left in SDL's error text. Rows must be tightly packed at
// four bytes a pixel, and the caller owns the texture.
SDL_Texture* upload(SDL_Renderer* renderer, int width, int height, const void* pixels) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// The glyph atlas of one size as a texture: white, its alpha the glyphs' coverage.
SDL_Texture* atlas_texture(SDL_Renderer* renderer, const GlyphAtlas& atlas) {
    std::vector<std::uint32_t> pixels(atlas.coverage.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The format keeps alpha in the top byte, so a coverage of 128 becomes 0x80FFFFFF. White
        // lets the colour modulation in `draw_glyphs` produce the text's exact colour.
        pixels[i] = 0x00FFFFFFu | (std::uint32_t{atlas.coverage[i]} << 24);
    }
    SDL_Texture* texture = upload(renderer, atlas.width, atlas.height, pixels.data());
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Glyphs are placed on whole pixels, so nearest sampling keeps them crisp.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    // Shapes without a texture blend with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Runs while the renderer is still alive, since both maps hold raw textures that belong to it.
SdlPainter::~SdlPainter() {
    for (const auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
    release_glyph_textures();
}

void SdlPainter::release_glyph_textures() {
    for (const auto& [atlas, texture] : glyph_textures_) {
        SDL_DestroyTexture(texture);
    }
    // Emptying the map keeps the destructor from destroying these textures twice, and lets a later
    // draw upload its atlas afresh.
    glyph_textures_.clear();
}

TextureSize SdlPainter::largest_picture() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) {
        return {};
    }
    // A renderer may report 0 for a side it states no limit for; `kMaxTextureSide` stands in then.
    return {info.max_texture_width > 0 ? info.max_texture_width : kMaxTextureSide,
            info.max_texture_height > 0 ? info.max_texture_height : kMaxTextureSide};
}

expected<void, std::string> SdlPainter::add_picture(std::uint32_t id, RgbaImage image,
                                                    bool /*opaque: each draw says*/) {
    SDL_Texture* texture = upload(renderer_, static_cast<int>(image.width),
                                  static_cast<int>(image.height), image.pixels.data());
    if (texture == nullptr) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The old picture goes only once the new one is uploaded, so a failed upload leaves it in
    // place. It must go before the insertion, because `emplace` keeps an existing entry and the
    // new texture would be lost.
    remove_picture(id);
    textures_.emplace(id, texture);
    return {};
}

void SdlPainter::remove_picture(std::uint32_t id) {
    const auto it = textures_.find(id);
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

void SdlPainter::clear(ColourBytes c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::send_triangles(ColourBytes colour) {
    const SDL_Color c{colour.r, colour.g, colour.b, colour.a};
    vertices_.clear();
    for (const Vec2 p : points_) {
        vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    points_.clear();
    // An empty list of boxes ends here without a draw call.
    if (!vertices_.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
    }
}

void SdlPainter::fill_boxes(std::span<const Rect> boxes, ColourBytes colour) {
    for (const Rect& r : boxes) {
        // Corners run clockwise from the top left, and the two triangles share the diagonal from a
        // to c. Ten boxes make 60 points, sent in one call.
        const Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
        points_.insert(points_.end(), {a, b, c, a, c, d});
    }
    send_triangles(colour);
}

void SdlPainter::fill_convex(std::span<const Vec2> rim, ColourBytes colour) {
    append_convex_triangles(points_, rim);
    send_triangles(colour);
}

void SdlPainter::draw_picture(const PictureDraw& draw) {
    const auto it = textures_.find(draw.picture);
    if (it == textures_.end()) {
        return;
    }
    SDL_Texture* t = it->second;
    const ColourBytes c = draw.tint;
    // Tint, alpha and blend mode stay on the texture between draws, so each draw sets all of them
    // again.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // Smooth sampling between solid pixels stays solid, so a solid picture needs no blending.
    SDL_SetTextureBlendMode(t, draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const PixelRect& s = draw.source;
    const SDL_Rect src{s.x0, s.y0, s.width(), s.height()};
    const Rect& d = draw.destination;
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    // SDL turns about a point relative to the destination's corner, in degrees (also clockwise).
    const SDL_FPoint centre{draw.pivot.x - d.x, draw.pivot.y - d.y};
    const double degrees = static_cast<double>(draw.rotation) * 180.0 / std::numbers::pi;
    const int flip =
        (draw.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (draw.flip_y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, degrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                             ColourBytes colour) {
    // The atlas's address is the key, so an atlas must keep its place and its contents while its
    // texture is cached.
    auto it = glyph_textures_.find(&atlas);
    if (it == glyph_textures_.end()) {
        it = glyph_textures_.emplace(&atlas, atlas_texture(renderer_, atlas)).first;
    }
    SDL_Texture* sheet = it->second;
    // A failed upload is cached as null too: the text is skipped without a new attempt on every
    // draw, until `release_glyph_textures` empties the map.
    if (sheet == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(sheet, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(sheet, colour.a);
    for (const GlyphPlace& g : glyphs) {
        // Source and destination share one size, so glyphs are copied pixel for pixel without
        // scaling.
        const SDL_Rect from{g.atlas_x, g.atlas_y, g.width, g.height};
        const SDL_Rect to{g.x, g.y, g.width, g.height};
        SDL_RenderCopy(renderer_, sheet, &from, &to);
    }
}

}  // namespace tarvolin
