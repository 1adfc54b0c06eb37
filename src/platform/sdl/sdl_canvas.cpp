#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/colour_bytes.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/row_coverage.h"
#include "platform/sdl/shape_mesh.h"
#include "platform/sdl/software_frame.h"
#include "platform/sdl/software_picture.h"
#include "platform/sdl/software_triangles.h"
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
    // The picture's own pixels and their runs, kept on the software renderer only, where the
    // game copies and blends pictures drawn at whole pixels itself, faster than SDL does.
    ArgbPicture argb;
    PictureRuns runs;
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
    // The frame's background on the software surface, painted late (nothing elsewhere).
    SoftwareFrame frame;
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

    // Paints the pending background of the frame, if any.
    void settle() {
        if (frame.pending()) {
            frame.settle(renderer, software_surface());
        }
    }

    // A part of the picture `id` (`source`, in its pixels) copied to the same size at a
    // whole-pixel position, band by band: clear rows skipped, solid ones without blending when
    // the tint is opaque.
    void copy_aligned(std::uint32_t id, TextureEntry& entry, SDL_Rect source, SDL_Point at,
                      SDL_Color tint);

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
        // otherwise blends every triangle through a scratch surface of its bounding box; on that
        // renderer the game paints the triangles itself, with SDL's bytes.
        const bool opaque = c.a == 255;
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
        const int count = static_cast<int>(vertices.size());
        if (!fill_triangles_like_sdl(renderer, software_surface(), vertices.data(), count)) {
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), count, nullptr, 0);
        }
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
    state_->settle();
}

void SdlCanvas::release_all_textures() {
    for (auto& [id, entry] : state_->textures) {
        SDL_DestroyTexture(entry.texture);
    }
    state_->textures.clear();
    state_->glyphs.reset();
    state_->frame.release();
}

void SdlCanvas::clear(Colour colour) {
    const SDL_Color c = colour_bytes(colour);
    if (state_->software_surface() != nullptr) {
        state_->frame.clear(c);
        return;
    }
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(state_->renderer);
}

void SdlCanvas::fill_rect(Rect rect, Colour colour) {
    append_rect(state_->points, rect);
    state_->fill_boxes(colour);
}

void SdlCanvas::outline_rect(Rect rect, float thickness, Colour colour) {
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
    if (frame.pending() &&
        !(opaque && count == 1 && frame.cover_rows(software_surface(), boxes[0]))) {
        settle();
    }
    SDL_Surface* surface = software_surface();
    if (surface != nullptr && can_blend_veil(surface)) {
        SDL_RenderFlush(renderer);  // what is queued lies underneath
        for (int i = 0; i < count; ++i) {
            if (opaque) {
                fill_box(surface, boxes[i], c);
            } else {
                blend_veil(surface, boxes[i], c);
            }
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer, boxes, count);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    state_->settle();
    append_ellipse(state_->points, centre, radius, radius, 0);
    state_->flush(colour);
}

void SdlCanvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                             Colour colour) {
    state_->settle();
    const float radians = rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    append_ellipse(state_->points, centre, radius_x, radius_y, radians);
    state_->flush(colour);
}

void SdlCanvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    state_->settle();
    append_triangle(state_->points, a, b, c);
    state_->flush(colour);
}

void SdlCanvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    state_->settle();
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

void SdlCanvas::State::copy_aligned(std::uint32_t id, TextureEntry& entry, SDL_Rect source,
                                    SDL_Point at, SDL_Color tint) {
    SDL_Surface* surface = entry.argb.argb.empty() ? nullptr : software_surface();
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (surface != nullptr && can_blend_veil(surface) && white && !entry.opaque && tint.a == 255) {
        settle();
        SDL_RenderFlush(renderer);  // what is queued lies underneath
        for (const RowBand& band : entry.bands) {
            const int top = std::max(band.top, source.y);
            const int bottom = std::min(band.top + band.rows, source.y + source.h);
            if (top >= bottom || band.coverage == RowCoverage::Clear) {
                continue;
            }
            const SDL_Rect from{source.x, top, source.w, bottom - top};
            const SDL_Point to{at.x, at.y + (top - source.y)};
            if (band.coverage == RowCoverage::Solid) {
                copy_picture(surface, to, entry.argb, from);
            } else {
                blend_picture(surface, to, entry.argb, entry.runs, from);
            }
        }
        return;
    }
    if (surface != nullptr && can_blend_veil(surface) && white && entry.opaque) {
        // Whatever is still queued lies underneath, also under a background put off for later:
        // a window's renderer queues its drawing, and the fade below is written straight away.
        SDL_RenderFlush(renderer);
        const SDL_Rect all{0, 0, surface->w, surface->h};
        const bool covers_surface = at.x == 0 && at.y == 0 && SDL_RectEquals(&source, &all) &&
                                    SDL_RectEquals(&surface->clip_rect, &all);
        if (covers_surface && tint.a == 255) {
            frame.cover(id, entry.argb);
            return;
        }
        if (covers_surface && frame.fade_in(surface, id, entry.argb, tint.a)) {
            return;
        }
        settle();
        if (tint.a == 255) {
            copy_picture(surface, at, entry.argb, source);
        } else {
            blend_solid_picture(surface, at, entry.argb, source, tint.a);
        }
        return;
    }
    settle();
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
    const bool own_size = d.w == static_cast<float>(src.w) && d.h == static_cast<float>(src.h);
    // SDL's software renderer copies a picture at its own size to the whole pixel its corner
    // truncates to, so there a copy off the pixel grid is the same as one on it (the towers and
    // airplanes move by fractions of a pixel).
    const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool snapped_by_sdl = state_->software && white && std::fabs(d.x) < 1.0e6f &&
                                std::fabs(d.y) < 1.0e6f && state_->software_surface() != nullptr;
    if (plain && inside && own_size && ((whole(d.x) && whole(d.y)) || snapped_by_sdl)) {
        state_->copy_aligned(texture.id(), *entry, src,
                             {static_cast<int>(d.x), static_cast<int>(d.y)}, c);
        return;
    }
    state_->settle();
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
    state_->settle();
    if (state_->glyphs) {
        state_->glyphs->draw(text, baseline_left, size, colour, state_->software_surface());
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
    if (state_->software) {
        entry.argb = argb_picture(image);
        entry.runs = picture_runs(entry.argb);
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
        state_->frame.forget(id);
    }
}

std::size_t SdlCanvas::live_textures() const {
    return state_->textures.size();
}

}  // namespace tarvolin
