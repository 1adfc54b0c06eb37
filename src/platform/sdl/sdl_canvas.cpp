/*
 * Draws shapes, pictures and text through one SDL renderer and owns the textures this needs. Shape
 * calls append triangles to a shared point list, which State::flush sends in one colour and
 * empties. Pictures are uploaded by make_texture, kept in a map by id and looked up again for each
 * draw, so an unknown id draws nothing. Text takes its glyph boxes from an atlas that becomes a
 * texture when its size is first drawn. The textures must be released while the renderer still
 * exists.
 */
#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing/picture_checks.h"
#include "platform/drawing/shape_mesh.h"
#include "platform/sdl/built_in_font.h"
#include "platform/sdl/colour_bytes.h"

namespace tarvolin {

namespace {

// The pointer is plain, so erasing an entry frees nothing: release_texture and
// release_all_textures destroy the texture first.
struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel solid
};

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The glyph atlas of one size as a texture: white, its alpha the glyphs' coverage.
TexturePtr atlas_texture(SDL_Renderer* renderer, const GlyphAtlas& atlas) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height));
    if (!texture) {
        return texture;
    }
    std::vector<std::uint32_t> pixels(atlas.coverage.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Coverage goes into the top byte, which is alpha in ABGR8888: coverage 128 gives
        // 0x80FFFFFF. The colour stays white so that the colour mod set in draw_text becomes the
        // text's exact colour.
        pixels[i] = 0x00FFFFFFu | (std::uint32_t{atlas.coverage[i]} << 24);
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), atlas.width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Glyphs are placed on whole pixels, so nearest sampling keeps them crisp.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

struct SdlCanvas::State {
    explicit State(SDL_Renderer* r) : renderer(r) {}

    SDL_Renderer* renderer;
    BuiltInFont font;
    std::unordered_map<int, TexturePtr> glyph_textures;  // by font size
    std::unordered_map<std::uint32_t, TextureEntry> textures;
    // Counts up and is not reset by release_all_textures, so a handle from before that call
    // doesn't match a texture made after it.
    std::uint32_t next_id = 1;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Vec2> points;
    std::vector<SDL_Vertex> vertices;

    const TextureEntry* find(std::uint32_t id) const {
        const auto it = textures.find(id);
        return it == textures.end() ? nullptr : &it->second;
    }

    SDL_Texture* glyph_texture(const GlyphAtlas& atlas) {
        // A texture that could not be made is stored as null too, so a failing size isn't tried
        // again on each draw; draw_text checks for the null.
        auto it = glyph_textures.find(atlas.size);
        if (it == glyph_textures.end()) {
            it = glyph_textures.emplace(atlas.size, atlas_texture(renderer, atlas)).first;
        }
        return it->second.get();
    }

    // Sends `points` (a triangle list) in one colour, then empties it.
    void flush(Colour colour) {
        const SDL_Color c = sdl_colour(colour);
        vertices.clear();
        for (const Vec2 p : points) {
            vertices.push_back({{p.x, p.y}, c, {0, 0}});
        }
        // Emptied before the early return below, or the points of an invisible shape would be
        // drawn with the next one. Clearing keeps the vector's capacity for reuse.
        points.clear();
        if (c.a == 0 || vertices.empty()) {
            return;  // nothing would change
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : state_(std::make_unique<State>(renderer)) {
    // Shapes without a texture blend with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    // Does nothing if the owner has already called it before destroying the renderer, since both
    // maps are then empty.
    release_all_textures();
}

void SdlCanvas::release_all_textures() {
    for (auto& [id, entry] : state_->textures) {
        SDL_DestroyTexture(entry.texture);
    }
    state_->textures.clear();
    state_->glyph_textures.clear();
}

void SdlCanvas::clear(Colour colour) {
    const SDL_Color c = sdl_colour(colour);
    // This changes the renderer's draw colour for good, but the shapes aren't affected: flush
    // gives each vertex its own colour.
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(state_->renderer);
}

void SdlCanvas::fill_rect(Rect rect, Colour colour) {
    append_rect(state_->points, rect);
    state_->flush(colour);
}

void SdlCanvas::outline_rect(Rect rect, float thickness, Colour colour) {
    append_outline(state_->points, rect, thickness);
    state_->flush(colour);
}

void SdlCanvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    append_ellipse(state_->points, centre, radius, radius, 0);
    state_->flush(colour);
}

void SdlCanvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                             Colour colour) {
    // The angle arrives in degrees and append_ellipse gets radians: 90 becomes about 1.571.
    // TextureDraw's rotation is the other way round, in radians until draw_texture_ex converts it.
    const float radians = rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    append_ellipse(state_->points, centre, radius_x, radius_y, radians);
    state_->flush(colour);
}

void SdlCanvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    append_triangle(state_->points, a, b, c);
    state_->flush(colour);
}

void SdlCanvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    append_line(state_->points, from, to, thickness);
    state_->flush(colour);
}

void SdlCanvas::draw_texture(const Texture& texture, Vec2 top_left, Colour tint) {
    TextureDraw how;
    how.destination = {top_left.x, top_left.y, 0, 0};
    how.tint = tint;
    // For an unknown id the destination keeps its zero size, and draw_texture_ex then returns
    // without drawing.
    if (const TextureEntry* entry = state_->find(texture.id())) {
        how.destination.w = static_cast<float>(entry->width);
        how.destination.h = static_cast<float>(entry->height);
    }
    draw_texture_ex(texture, how);
}

void SdlCanvas::draw_texture_ex(const Texture& texture, const TextureDraw& how) {
    const TextureEntry* entry = state_->find(texture.id());
    if (entry == nullptr || !texture) {
        return;
    }
    const SDL_Color c = sdl_colour(how.tint);
    if (c.a == 0) {
        return;  // a fully transparent tint leaves every pixel as it is
    }
    SDL_Texture* t = entry->texture;
    // The mods stay on the texture between draws, so both are set every time; otherwise a picture
    // would keep the tint of its previous draw.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const Rect& d = how.destination;
    SDL_Rect src{0, 0, entry->width, entry->height};
    // The source rectangle is rounded to whole texels, while the destination keeps its fractions.
    // Without a source, SDL gets null and takes the whole texture.
    if (how.source) {
        src = {static_cast<int>(std::lround(how.source->x)),
               static_cast<int>(std::lround(how.source->y)),
               static_cast<int>(std::lround(how.source->w)),
               static_cast<int>(std::lround(how.source->h))};
    }
    // Smooth sampling between solid pixels stays solid, so a solid picture needs no blending.
    const bool solid = entry->opaque && c.a == 255;
    // Chosen anew for each draw because it depends on the tint: the same opaque picture is copied
    // outright at alpha 255 but must blend at 128.
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    // SDL turns about a point relative to the destination's corner, in degrees (also clockwise).
    const Vec2 pivot = how.pivot.value_or(Vec2{d.x + d.w * 0.5f, d.y + d.h * 0.5f});
    // The pivot is in canvas coordinates and SDL wants it relative to the destination. For a
    // destination at (10, 20) of size 40x30, the default pivot is (30, 35) and becomes (20, 15).
    const SDL_FPoint centre{pivot.x - d.x, pivot.y - d.y};
    const double degrees = static_cast<double>(how.rotation) * 180.0 / std::numbers::pi;
    // The flags are separate bits, so flipping both ways is their OR, which the enum has no name
    // for; hence the cast below.
    const int flip = (how.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (how.flip_y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(state_->renderer, t, how.source ? &src : nullptr, &dst, degrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

TextureSize SdlCanvas::texture_size(const Texture& texture) const {
    return texture_size(texture.id());
}

TextureSize SdlCanvas::texture_size(std::uint32_t id) const {
    TextureSize size;
    // An unknown or released id gives a default TextureSize rather than an error.
    if (const TextureEntry* entry = state_->find(id)) {
        size = {entry->width, entry->height};
    }
    return size;
}

void SdlCanvas::draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) {
    const SDL_Color c = sdl_colour(colour);
    const GlyphAtlas* atlas = state_->font.atlas(size);
    if (atlas == nullptr || c.a == 0 || text.empty()) {
        return;
    }
    SDL_Texture* sheet = state_->glyph_texture(*atlas);
    if (sheet == nullptr) {
        return;
    }
    // All texts of one size share this texture, so colour and alpha are set for each call and hold
    // for every glyph copied below.
    SDL_SetTextureColorMod(sheet, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sheet, c.a);
    lay_out_glyphs(*atlas, text, baseline_left, [&](const Glyph& g, int x, int y) {
        // Both boxes have the glyph's own size and the position is in whole pixels, so glyphs are
        // copied without scaling.
        const SDL_Rect from{g.atlas_x, g.atlas_y, g.width, g.height};
        const SDL_Rect to{x, y, g.width, g.height};
        SDL_RenderCopy(state_->renderer, sheet, &from, &to);
    });
}

float SdlCanvas::text_width(std::string_view text, int size) {
    const GlyphAtlas* atlas = state_->font.atlas(size);
    // A size without an atlas measures 0, in line with draw_text, which draws nothing for it.
    // Measuring alone does not create a texture.
    return atlas != nullptr ? text_advance(*atlas, text) : 0.0f;
}

expected<Texture, std::string> SdlCanvas::make_texture(RgbaImage image) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(state_->renderer, &info) != 0) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    // A renderer may report 0 when it states no limit; used as it is, that would be a maximum side
    // of zero, so the fallback takes its place.
    const int max_w = info.max_texture_width > 0 ? info.max_texture_width : kMaxTextureSide;
    const int max_h =
        info.max_texture_height > 0 ? info.max_texture_height : kMaxTextureSide;
    if (auto refused = refuse_picture(image, max_w, max_h)) {
        return unexpected(std::move(*refused));
    }
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    SDL_Texture* t = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    // The rows are passed as tightly packed, four bytes per pixel, so the pitch is w * 4: a
    // picture 100 wide has 400 bytes per row.
    if (SDL_UpdateTexture(t, nullptr, image.pixels.data(), w * 4) != 0) {
        std::string why = std::string("error: ") + SDL_GetError();
        SDL_DestroyTexture(t);
        return unexpected(std::move(why));
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // An id is taken only once the upload has succeeded; the failures above leave the map
    // untouched and destroy any texture already created.
    const std::uint32_t id = state_->next_id++;
    state_->textures.emplace(id, TextureEntry{t, w, h, every_pixel_solid(image)});
    return Texture(*this, id);
}

void SdlCanvas::release_texture(std::uint32_t id) {
    // An id that is no longer in the map is ignored, which lets handles outlive
    // release_all_textures without destroying a texture twice.
    const auto it = state_->textures.find(id);
    if (it != state_->textures.end()) {
        SDL_DestroyTexture(it->second.texture);
        state_->textures.erase(it);
    }
}

std::size_t SdlCanvas::live_textures() const {
    // Counts only textures from make_texture; glyph atlases live in their own map and are left
    // out.
    return state_->textures.size();
}

}  // namespace tarvolin
