#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/colour_bytes.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/row_coverage.h"
#include "platform/sdl/shape_mesh.h"
#include "platform/sdl/software_veil.h"

namespace tarvolin {

namespace {

// A texture with what is known of its pixels, so drawing can skip or simplify parts of it.
struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::vector<RowBand> bands;  // from the top, covering every row
    bool opaque = false;         // every pixel solid
    // Whole-pixel copies at the picture's own size sample nearest (the same pixels as smooth
    // sampling there, and far cheaper for a software GL); everything else samples smoothly.
    SDL_ScaleMode scale_mode = SDL_ScaleModeLinear;
    // A solid picture's own pixels, kept on the software renderer only, where the game blends
    // it by a tint faster than SDL does (the skies).
    SolidPicture solid_pixels;
};

}  // namespace

struct SdlCanvas::State {
    State(SDL_Renderer* r, SDL_Surface* target)
        : renderer(r), glyphs(std::make_unique<GlyphCache>(r)), offscreen_target(target) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    SDL_Renderer* renderer;
    std::unique_ptr<GlyphCache> glyphs;
    SDL_Surface* offscreen_target;
    bool software = false;
    std::unordered_map<std::uint32_t, TextureEntry> textures;
    std::uint32_t next_id = 1;
    // The solid picture the software surface holds in full, copied there with nothing drawn
    // since (0 when unknown). Every drawing call takes it, with begin_draw or
    // begin_covering_draw, before it paints.
    std::uint32_t surface_picture = 0;
    // The last solid picture faded in over another across the whole surface, in the surface's
    // own bytes. The southern sky fades in over the northern one all flight long, but its alpha
    // steps only a few hundred times, so most frames copy this instead of blending.
    struct Fade {
        std::uint32_t under = 0;
        std::uint32_t over = 0;
        Uint8 alpha = 0;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels{nullptr, SDL_FreeSurface};
    } fade;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Vec2> points;
    std::vector<SDL_Vertex> vertices;

    TextureEntry* find(std::uint32_t id) {
        const auto it = textures.find(id);
        return it == textures.end() ? nullptr : &it->second;
    }
    const TextureEntry* find(std::uint32_t id) const {
        const auto it = textures.find(id);
        return it == textures.end() ? nullptr : &it->second;
    }

    // The scale mode is the texture's, not the draw's: drawing still queued would take a change,
    // so the queue goes out first. Each picture is drawn one way nearly always, so this is rare.
    void use_scale_mode(TextureEntry& entry, SDL_ScaleMode mode) {
        if (entry.scale_mode != mode) {
            SDL_RenderFlush(renderer);
            SDL_SetTextureScaleMode(entry.texture, mode);
            entry.scale_mode = mode;
        }
    }

    // A clear of the software surface not painted yet, and how many rows from the top opaque
    // fills across the whole width have covered since. A frame starts with a clear and then
    // paints its sky over all of it, so the clear is put off until a drawing call needs what lies
    // underneath, and then paints only the rows still uncovered.
    std::optional<SDL_Color> pending_clear;
    int rows_covered = 0;

    // Paints what is left of a pending clear.
    void settle_clear() {
        SDL_Surface* surface = pending_clear ? software_surface() : nullptr;
        if (surface != nullptr && rows_covered < surface->h) {
            const SDL_Rect rows{0, rows_covered, surface->w, surface->h - rows_covered};
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, pending_clear->r, pending_clear->g, pending_clear->b,
                                   pending_clear->a);
            SDL_RenderFillRect(renderer, &rows);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
        pending_clear.reset();
        rows_covered = 0;
    }

    // Before a drawing call that needs what lies underneath: returns what the surface held in
    // full and forgets it, since the call paints.
    std::uint32_t begin_draw() {
        settle_clear();
        return std::exchange(surface_picture, 0);
    }
    // Before a drawing call that may cover the whole surface or the rows below those covered so
    // far (an opaque fill, a picture copy): the call itself settles the clear when it does not.
    std::uint32_t begin_covering_draw() { return std::exchange(surface_picture, 0); }

    // A part of the picture `id` (`source`, in its pixels) copied to the same size at a
    // whole-pixel position, band by band: clear rows skipped, solid ones without blending when
    // the tint is opaque. `underneath` is what begin_draw returned.
    void copy_aligned(std::uint32_t id, TextureEntry& entry, SDL_Rect source, SDL_Point at,
                      SDL_Color tint, std::uint32_t underneath);

    // The solid picture `over` faded in at `alpha` over the solid picture `under`, across the
    // whole surface, from the fade kept for them. False when `under` is gone.
    bool draw_fade(SDL_Surface* surface, std::uint32_t under, std::uint32_t over, Uint8 alpha);

    // The pixels SDL's software renderer paints into, so a veil can be blended there directly;
    // nothing on any other renderer, or while drawing into a texture.
    SDL_Surface* software_surface() const {
        if (!software || SDL_GetRenderTarget(renderer) != nullptr) {
            return nullptr;
        }
        if (offscreen_target != nullptr) {
            return offscreen_target;
        }
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        return window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }

    // Up to four axis-aligned boxes (an outline), six points each.
    static constexpr std::size_t kMaxBoxPoints = 24;
    // Fills the axis-aligned boxes in `points` (quads from append_rect or append_outline)
    // directly, then empties `points`.
    void fill_boxes(Colour colour);

    // Sends `points` (a triangle list) in one colour, then empties it.
    void flush(Colour colour) {
        if (points.empty()) {
            return;
        }
        const SDL_Color c = colour_bytes(colour);
        vertices.clear();
        for (const Vec2 p : points) {
            vertices.push_back({{p.x, p.y}, c, {0, 0}});
        }
        points.clear();
        if (c.a == 0) {
            return;  // fully transparent: nothing would change
        }
        // An opaque shape needs no blending. Saying so matters to SDL's software renderer, which
        // otherwise blends every triangle through a scratch surface of its bounding box.
        const bool opaque = c.a == 255;
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* target)
    : state_(std::make_unique<State>(renderer, target)) {
    // Shapes without a texture blend with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    release_all_textures();
}

void SdlCanvas::finish_frame() {
    state_->settle_clear();
}

void SdlCanvas::release_all_textures() {
    for (auto& [id, entry] : state_->textures) {
        SDL_DestroyTexture(entry.texture);
    }
    state_->textures.clear();
    state_->glyphs.reset();
    state_->fade.pixels.reset();
}

void SdlCanvas::clear(Colour colour) {
    state_->begin_covering_draw();
    const SDL_Color c = colour_bytes(colour);
    if (state_->software_surface() != nullptr) {
        state_->pending_clear = c;
        state_->rows_covered = 0;
        return;
    }
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(state_->renderer);
}

void SdlCanvas::fill_rect(Rect rect, Colour colour) {
    state_->begin_covering_draw();
    append_rect(state_->points, rect);
    state_->fill_boxes(colour);
}

void SdlCanvas::outline_rect(Rect rect, float thickness, Colour colour) {
    state_->begin_covering_draw();
    append_outline(state_->points, rect, thickness);
    state_->fill_boxes(colour);
}

namespace {

// The pixels whose centres a shape covering [from, to) takes in: the same rule triangles follow.
// Far-off or broken coordinates are pinned well outside any window before becoming integers.
int first_covered(float from) {
    constexpr float kFar = 1.0e6f;
    const float pixel = std::ceil(from - 0.5f);
    if (!(pixel > -kFar)) {
        return -static_cast<int>(kFar);
    }
    return pixel < kFar ? static_cast<int>(pixel) : static_cast<int>(kFar);
}

}  // namespace

void SdlCanvas::State::fill_boxes(Colour colour) {
    const SDL_Color c = colour_bytes(colour);
    // Rectangles go to the renderer as rectangles, not as two triangles each: the same pixels,
    // but SDL's software renderer blends a triangle through a scratch surface of its bounding
    // box, so a large translucent veil would cost twice its area and an opaque one fifty times
    // a plain fill.
    SDL_Rect boxes[kMaxBoxPoints / 6];
    int count = 0;
    for (std::size_t i = 0; i + 5 < points.size() && count < std::ssize(boxes); i += 6) {
        // Quads come as a, b, c, a, c, d clockwise from the top left.
        const Vec2 top_left = points[i];
        const Vec2 bottom_right = points[i + 2];
        const int x0 = first_covered(top_left.x);
        const int y0 = first_covered(top_left.y);
        boxes[count++] = {x0, y0, first_covered(bottom_right.x) - x0,
                          first_covered(bottom_right.y) - y0};
    }
    points.clear();
    if (count == 0 || c.a == 0) {
        return;
    }
    const bool opaque = c.a == 255;
    if (pending_clear) {
        const SDL_Surface* surface = software_surface();
        const SDL_Rect& box = boxes[0];
        const bool covers_next_rows = opaque && count == 1 && surface != nullptr && box.x <= 0 &&
                                      box.x + box.w >= surface->w && box.y <= rows_covered;
        if (covers_next_rows) {
            rows_covered = std::max(rows_covered, box.y + box.h);
        } else {
            settle_clear();
        }
    }
    if (!opaque) {
        SDL_Surface* surface = software_surface();
        if (surface != nullptr && can_blend_veil(surface)) {
            SDL_RenderFlush(renderer);  // what is queued lies underneath
            for (int i = 0; i < count; ++i) {
                blend_veil(surface, boxes[i], c);
            }
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer, boxes, count);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    state_->begin_draw();
    append_ellipse(state_->points, centre, radius, radius, 0);
    state_->flush(colour);
}

void SdlCanvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                             Colour colour) {
    state_->begin_draw();
    const float radians = rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    append_ellipse(state_->points, centre, radius_x, radius_y, radians);
    state_->flush(colour);
}

void SdlCanvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    state_->begin_draw();
    append_triangle(state_->points, a, b, c);
    state_->flush(colour);
}

void SdlCanvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    state_->begin_draw();
    append_line(state_->points, from, to, thickness);
    state_->flush(colour);
}

namespace {

void apply_tint(SDL_Texture* texture, Colour tint) {
    const SDL_Color c = colour_bytes(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

namespace {

bool whole(float v) {
    return v == std::floor(v) && std::fabs(v) < 1.0e6f;
}

}  // namespace

bool SdlCanvas::State::draw_fade(SDL_Surface* surface, std::uint32_t under, std::uint32_t over,
                                 Uint8 alpha) {
    const TextureEntry* below = find(under);
    const TextureEntry* above = find(over);
    if (below == nullptr || above == nullptr) {
        return false;
    }
    const bool fits = fade.pixels && fade.pixels->format->format == surface->format->format &&
                      fade.pixels->w == surface->w && fade.pixels->h == surface->h;
    if (!fits) {
        fade.pixels.reset(
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format));
        if (!fade.pixels) {
            return false;
        }
        fade.under = 0;
    }
    if (fade.under != under || fade.over != over || fade.alpha != alpha) {
        fade.under = under;
        fade.over = over;
        fade.alpha = alpha;
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        copy_solid_picture(fade.pixels.get(), {0, 0}, below->solid_pixels, whole);
        blend_solid_picture(fade.pixels.get(), {0, 0}, above->solid_pixels, whole, alpha);
    }
    SDL_SetSurfaceBlendMode(fade.pixels.get(), SDL_BLENDMODE_NONE);
    return SDL_BlitSurface(fade.pixels.get(), nullptr, surface, nullptr) == 0;
}

void SdlCanvas::State::copy_aligned(std::uint32_t id, TextureEntry& entry, SDL_Rect source,
                                    SDL_Point at, SDL_Color tint, std::uint32_t underneath) {
    SDL_Surface* surface = entry.solid_pixels.argb.empty() ? nullptr : software_surface();
    if (surface != nullptr && can_blend_veil(surface) && tint.r == 255 && tint.g == 255 &&
        tint.b == 255) {
        SDL_RenderFlush(renderer);  // what is queued lies underneath
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        const bool covers_surface = at.x == 0 && at.y == 0 && SDL_RectEquals(&source, &whole) &&
                                    SDL_RectEquals(&surface->clip_rect, &whole);
        if (tint.a == 255 && covers_surface) {
            pending_clear.reset();  // all of it is covered
            copy_solid_picture(surface, at, entry.solid_pixels, source);
            surface_picture = id;
            return;
        }
        settle_clear();
        if (tint.a == 255) {
            copy_solid_picture(surface, at, entry.solid_pixels, source);
            return;
        }
        if (covers_surface && underneath != 0 && draw_fade(surface, underneath, id, tint.a)) {
            return;
        }
        blend_solid_picture(surface, at, entry.solid_pixels, source, tint.a);
        return;
    }
    settle_clear();
    use_scale_mode(entry, SDL_ScaleModeNearest);
    for (const RowBand& band : entry.bands) {
        const int top = std::max(band.top, source.y);
        const int bottom = std::min(band.top + band.rows, source.y + source.h);
        if (top >= bottom || band.coverage == RowCoverage::Clear) {
            continue;
        }
        const bool solid = band.coverage == RowCoverage::Solid && tint.a == 255;
        SDL_SetTextureBlendMode(entry.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect from{source.x, top, source.w, bottom - top};
        const SDL_Rect to{at.x, at.y + (top - source.y), source.w, bottom - top};
        SDL_RenderCopy(renderer, entry.texture, &from, &to);
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::draw_texture(const Texture& texture, Vec2 top_left, Colour tint) {
    TextureDraw how;
    how.destination = {top_left.x, top_left.y, 0, 0};
    how.tint = tint;
    if (const TextureEntry* entry = state_->find(texture.id())) {
        how.destination.w = static_cast<float>(entry->width);
        how.destination.h = static_cast<float>(entry->height);
    }
    draw_texture_ex(texture, how);
}

void SdlCanvas::draw_texture_ex(const Texture& texture, const TextureDraw& how) {
    const std::uint32_t underneath = state_->begin_covering_draw();
    TextureEntry* entry = state_->find(texture.id());
    if (entry == nullptr || !texture) {
        return;
    }
    const SDL_Color c = colour_bytes(how.tint);
    if (c.a == 0) {
        return;  // a fully transparent tint leaves every pixel as it is
    }
    SDL_Texture* t = entry->texture;
    apply_tint(t, how.tint);
    const Rect& d = how.destination;
    SDL_Rect src{0, 0, entry->width, entry->height};
    if (how.source) {
        src = {static_cast<int>(std::lround(how.source->x)),
               static_cast<int>(std::lround(how.source->y)),
               static_cast<int>(std::lround(how.source->w)),
               static_cast<int>(std::lround(how.source->h))};
    }
    const bool inside =
        src.x >= 0 && src.y >= 0 && src.x + src.w <= entry->width && src.y + src.h <= entry->height;
    const bool plain = how.rotation == 0 && !how.flip_x && !how.flip_y;
    if (plain && inside && whole(d.x) && whole(d.y) && d.w == static_cast<float>(src.w) &&
        d.h == static_cast<float>(src.h)) {
        state_->copy_aligned(texture.id(), *entry, src,
                             {static_cast<int>(d.x), static_cast<int>(d.y)}, c, underneath);
        return;
    }
    state_->settle_clear();
    state_->use_scale_mode(*entry, SDL_ScaleModeLinear);
    // Smooth sampling between solid pixels stays solid, so a solid picture needs no blending.
    const bool solid = entry->opaque && c.a == 255;
    if (solid) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    const SDL_FRect dst{d.x, d.y, d.w, d.h};
    // SDL turns about a point relative to the destination's corner, in degrees (also clockwise).
    const Vec2 pivot = how.pivot.value_or(Vec2{d.x + d.w * 0.5f, d.y + d.h * 0.5f});
    const SDL_FPoint centre{pivot.x - d.x, pivot.y - d.y};
    const double degrees = static_cast<double>(how.rotation) * 180.0 / std::numbers::pi;
    const int flip = (how.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (how.flip_y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(state_->renderer, t, how.source ? &src : nullptr, &dst, degrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    if (solid) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
}

TextureSize SdlCanvas::texture_size(const Texture& texture) const {
    return texture_size(texture.id());
}

TextureSize SdlCanvas::texture_size(std::uint32_t id) const {
    TextureSize size;
    if (const TextureEntry* entry = state_->find(id)) {
        size = {entry->width, entry->height};
    }
    return size;
}

void SdlCanvas::draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) {
    state_->begin_draw();
    if (state_->glyphs) {
        state_->glyphs->draw(text, baseline_left, size, colour);
    }
}

float SdlCanvas::text_width(std::string_view text, int size) {
    return state_->glyphs ? state_->glyphs->width(text, size) : 0.0f;
}

expected<Texture, std::string> SdlCanvas::make_texture(const RgbaImage& image) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(state_->renderer, &info) != 0) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    const auto max_w = static_cast<std::uint32_t>(
        info.max_texture_width > 0 ? info.max_texture_width : kFallbackMaxTextureSide);
    const auto max_h = static_cast<std::uint32_t>(
        info.max_texture_height > 0 ? info.max_texture_height : kFallbackMaxTextureSide);
    if (image.width == 0 || image.height == 0) {
        return unexpected(std::string("error: empty image"));
    }
    if (image.width > max_w || image.height > max_h) {
        return unexpected("error: image " + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + " exceeds the largest texture " +
                          std::to_string(max_w) + "x" + std::to_string(max_h));
    }
    // Both sides are bounded above, so this product cannot overflow.
    if (image.pixels.size() != std::size_t{image.width} * image.height * 4) {
        return unexpected(std::string("error: image data does not match its size"));
    }
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    SDL_Texture* t = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    if (SDL_UpdateTexture(t, nullptr, image.pixels.data(), w * 4) != 0) {
        std::string why = std::string("error: ") + SDL_GetError();
        SDL_DestroyTexture(t);
        return unexpected(std::move(why));
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureEntry entry;
    entry.texture = t;
    entry.width = w;
    entry.height = h;
    entry.bands = row_bands(image);
    entry.opaque = entry.bands.size() == 1 && entry.bands[0].coverage == RowCoverage::Solid;
    if (entry.opaque && state_->software) {
        entry.solid_pixels = solid_picture(image);
    }
    const std::uint32_t id = state_->next_id++;
    state_->textures.emplace(id, std::move(entry));
    return Texture(*this, id);
}

void SdlCanvas::release_texture(std::uint32_t id) {
    const auto it = state_->textures.find(id);
    if (it != state_->textures.end()) {
        SDL_DestroyTexture(it->second.texture);
        state_->textures.erase(it);
        if (state_->fade.under == id || state_->fade.over == id) {
            state_->fade.pixels.reset();
        }
    }
}

std::size_t SdlCanvas::live_textures() const {
    return state_->textures.size();
}

}  // namespace tarvolin
