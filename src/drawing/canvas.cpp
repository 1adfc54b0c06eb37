/*
 * Turns each drawing call into painter primitives in three steps: log the request if a log is
 * kept, gather its outline or source box in game units, then scale to device pixels and paint.
 * Shapes share two scratch lists, which each fill empties again, so every shape must finish with
 * its fill before the next one starts. Pictures are tracked by id in a map beside the painter's
 * own copies, and both are changed together. Colours become bytes first, so an alpha that rounds
 * to 0 skips the painting for everything but a clear.
 */
#include "drawing/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "drawing/picture_checks.h"
#include "drawing/shape_outlines.h"

namespace tarvolin {

namespace {

// A source coordinate to whole pixels; far-off or broken ones are pinned well outside any picture
// a backend keeps.
int whole_pixel(float v) {
    constexpr float kFar = 16000.0f;
    // The clamp comes before the rounding so that the result fits an int, and a start plus a width
    // stays within 32000 either way. NaN needs its own test because clamp would pass it through.
    return static_cast<int>(std::lround(std::isnan(v) ? -kFar : std::clamp(v, -kFar, kFar)));
}

PixelRect clipped(const PixelRect& r, TextureSize size) {
    return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, size.width),
            std::min(r.y1, size.height)};
}

// The source box's rule, one for every backend: the box is taken in whole pixels; where it
// reaches past the picture only the part inside is read, and the destination shrinks with it in
// proportion (flips reversing which side), so what is drawn keeps the scale the draw asked for.
// The pivot stays where the whole destination put it. False when nothing would be drawn.
bool resolve_source(const TextureDraw& how, TextureSize size, PictureDraw& draw) {
    PixelRect asked{0, 0, size.width, size.height};
    if (how.source) {
        asked.x0 = whole_pixel(how.source->x);
        asked.y0 = whole_pixel(how.source->y);
        // The far edge is the rounded start plus the rounded size, not a rounded sum, so a frame's
        // width does not vary with its position: x 10.5 and w 20 give 11 to 31.
        asked.x1 = asked.x0 + whole_pixel(how.source->w);
        asked.y1 = asked.y0 + whole_pixel(how.source->h);
    }
    const PixelRect inside = clipped(asked, size);
    Rect d = how.destination;
    if (asked.empty() || inside.empty() || !(d.w != 0 && d.h != 0)) {
        return false;
    }
    // Taken before the destination is cut, so a turned picture swings about the same point whether
    // or not its source is clipped.
    draw.pivot = how.pivot.value_or(Vec2{d.x + d.w * 0.5f, d.y + d.h * 0.5f});
    if (inside != asked) {
        // Destination pixels per source pixel. A source from x -10, 40 wide, drawn at x 100 and 80
        // wide has scale 2: the 10 missing columns move the left edge to 120 and leave a width of
        // 60.
        const float scale_x = d.w / static_cast<float>(asked.width());
        const float scale_y = d.h / static_cast<float>(asked.height());
        int cut_left = inside.x0 - asked.x0;
        int cut_right = asked.x1 - inside.x1;
        int cut_top = inside.y0 - asked.y0;
        int cut_bottom = asked.y1 - inside.y1;
        // A flipped picture shows its left columns on the right, so the missing part comes off the
        // other side: in the same example x stays at 100 and the width is still 60.
        if (how.flip_x) {
            std::swap(cut_left, cut_right);
        }
        if (how.flip_y) {
            std::swap(cut_top, cut_bottom);
        }
        d.x += static_cast<float>(cut_left) * scale_x;
        d.w -= static_cast<float>(cut_left + cut_right) * scale_x;
        d.y += static_cast<float>(cut_top) * scale_y;
        d.h -= static_cast<float>(cut_top + cut_bottom) * scale_y;
    }
    draw.source = inside;
    draw.destination = d;
    draw.rotation = how.rotation;
    draw.flip_x = how.flip_x;
    draw.flip_y = how.flip_y;
    return true;
}

}  // namespace

Canvas::Canvas(std::unique_ptr<Painter> painter, GlyphAtlasSource& font)
    : owned_painter_(std::move(painter)), painter_(*owned_painter_), font_(font) {}

void Canvas::set_device_scale(float scale) {
    // Anything else would paint nothing at all, or everything off the target.
    scale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

// At scale 1 the game's coordinates are the device's and nothing is touched, so the frames of
// a 1024x640 window are the very same pixels as ever.
void Canvas::boxes_to_device() {
    if (scale_ == 1.0f) {
        return;
    }
    for (Rect& r : boxes_) {
        r = {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_};
    }
}

void Canvas::rim_to_device() {
    if (scale_ == 1.0f) {
        return;
    }
    for (Vec2& p : rim_) {
        p = {p.x * scale_, p.y * scale_};
    }
}

int Canvas::device_text_size(int size) const {
    if (scale_ == 1.0f) {
        return size;
    }
    // Rounded to the nearest size, so 15 at scale 1.5 (22.5) becomes 23. The floor of 1 keeps a
    // small scale from asking the font for size 0.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
}

Canvas::~Canvas() {
    // Runs before the members are destroyed, while the painter still exists to take the removals.
    release_all_textures();
}

// Callers check that log_ is set before coming here. The reference holds only until the next
// append, which may move the entries, so it is filled in at once.
DrawRequest& Canvas::log(RequestKind kind, Colour colour) {
    DrawRequest& request = log_->emplace_back();
    request.kind = kind;
    request.colour = colour;
    return request;
}

void Canvas::clear(Colour colour) {
    if (log_ != nullptr) {
        log(RequestKind::Clear, colour);
    }
    painter_.clear(colour_bytes(colour));
}

// Paints whatever boxes have been gathered and empties the list even when nothing is painted;
// otherwise a transparent shape's boxes would turn up in the next shape's colour.
void Canvas::fill_boxes(Colour colour) {
    const ColourBytes c = colour_bytes(colour);
    boxes_to_device();
    if (c.a != 0 && !boxes_.empty()) {
        painter_.fill_boxes(boxes_, c);
    }
    boxes_.clear();
}

void Canvas::fill_convex(Colour colour) {
    const ColourBytes c = colour_bytes(colour);
    rim_to_device();
    // Fewer than three corners enclose no area, so a degenerate outline paints nothing.
    if (c.a != 0 && rim_.size() >= 3) {
        painter_.fill_convex(rim_, c);
    }
    rim_.clear();
}

void Canvas::fill_rect(Rect rect, Colour colour) {
    if (log_ != nullptr) {
        // Logged before any scaling, so requests read in game units at every device scale.
        DrawRequest& request = log(RequestKind::FillRect, colour);
        request.rect = rect;
    }
    append_rect_box(boxes_, rect);
    fill_boxes(colour);
}

void Canvas::outline_rect(Rect rect, float thickness, Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::OutlineRect, colour);
        request.rect = rect;
        request.thickness = thickness;
    }
    append_outline_boxes(boxes_, rect, thickness);
    fill_boxes(colour);
}

void Canvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::FillCircle, colour);
        request.a = centre;
        request.radius = radius;
    }
    append_ellipse_rim(rim_, centre, radius, radius, 0);
    fill_convex(colour);
}

void Canvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                          Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::FillEllipse, colour);
        request.a = centre;
        request.radius = radius_x;
        request.radius_y = radius_y;
        request.rotation = rotation_degrees;
    }
    // Ellipses are given in degrees but the outline takes radians: 90 becomes about 1.571. Texture
    // rotations are already in radians and are not converted.
    const float radians = rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    append_ellipse_rim(rim_, centre, radius_x, radius_y, radians);
    fill_convex(colour);
}

void Canvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::FillTriangle, colour);
        request.a = a;
        request.b = b;
        request.c = c;
    }
    // The rim is empty here because the previous fill cleared it, so these are its only three
    // corners.
    rim_.insert(rim_.end(), {a, b, c});
    fill_convex(colour);
}

void Canvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::Line, colour);
        request.a = from;
        request.b = to;
        request.thickness = thickness;
    }
    append_line_rim(rim_, from, to, thickness);
    fill_convex(colour);
}

void Canvas::draw_texture(const Texture& texture, Vec2 top_left, Colour tint) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::Texture, tint);
        request.a = top_left;
        request.texture = texture.id();
    }
    const TextureSize size = texture_size(texture);
    TextureDraw how;
    how.destination = {top_left.x, top_left.y, static_cast<float>(size.width),
                       static_cast<float>(size.height)};
    how.tint = tint;
    std::vector<DrawRequest>* const log = std::exchange(log_, nullptr);  // one request, not two
    draw_texture_ex(texture, how);
    log_ = log;
}

void Canvas::draw_texture_ex(const Texture& texture, const TextureDraw& how) {
    // Logged ahead of the early returns below, so a draw that paints nothing still shows up in the
    // log.
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::TextureEx, how.tint);
        request.texture = texture.id();
        request.draw = how;
    }
    PictureDraw draw;
    draw.tint = colour_bytes(how.tint);
    if (!texture || draw.tint.a == 0) {
        return;  // a fully transparent tint leaves every pixel as it is
    }
    // Resolved in game units first; the device scale is applied afterwards to the destination and
    // pivot alone.
    if (!resolve_source(how, texture_size(texture), draw)) {
        return;
    }
    if (scale_ != 1.0f) {
        // Only where the picture lands moves; its pixels are sampled from the picture itself.
        const Rect& d = draw.destination;
        draw.destination = {d.x * scale_, d.y * scale_, d.w * scale_, d.h * scale_};
        draw.pivot = {draw.pivot.x * scale_, draw.pivot.y * scale_};
        draw.sharp_edges = true;
    }
    draw.picture = texture.id();
    const auto entry = pictures_.find(texture.id());
    // Claimed only when every pixel of the picture is solid and the tint's alpha is full, since a
    // fainter tint would let the background through. An id with no entry counts as not opaque.
    draw.opaque = entry != pictures_.end() && entry->second.opaque && draw.tint.a == 255;
    painter_.draw_picture(draw);
}

TextureSize Canvas::texture_size(const Texture& texture) const {
    return texture.size();
}

TextureSize Canvas::texture_size(std::uint32_t id) const {
    const auto entry = pictures_.find(id);
    // An unknown or already released id gives the default size, not an error.
    return entry != pictures_.end() ? entry->second.size : TextureSize{};
}

void Canvas::draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) {
    if (log_ != nullptr) {
        DrawRequest& request = log(RequestKind::Text, colour);
        request.a = baseline_left;
        request.text = std::string(text);
        request.size = size;
    }
    const ColourBytes c = colour_bytes(colour);
    if (c.a == 0 || text.empty()) {
        return;
    }
    const GlyphAtlas* atlas = font_.atlas(device_text_size(size));
    if (atlas == nullptr) {
        return;
    }
    // Places are gathered for the whole text and handed to the painter in one call; the list is
    // reused, so the previous text's glyphs must go first.
    glyphs_.clear();
    // Laid out on the device's whole pixels, with the metrics the font gives at the device's size.
    const Vec2 baseline{baseline_left.x * scale_, baseline_left.y * scale_};
    lay_out_glyphs(*atlas, text, baseline, [&](const Glyph& g, int x, int y) {
        glyphs_.push_back({g.atlas_x, g.atlas_y, g.width, g.height, x, y});
    });
    if (!glyphs_.empty()) {
        painter_.draw_glyphs(*atlas, glyphs_, c);
    }
}

float Canvas::text_width(std::string_view text, int size) {
    // Measured with the atlas the text is drawn from, so a centred text is centred on the device.
    return font_.text_width(text, device_text_size(size)) / scale_;
}

expected<Texture, std::string> Canvas::make_texture(RgbaImage image) {
    const TextureSize largest = painter_.largest_picture();
    if (auto refused = refuse_picture(image, largest.width, largest.height)) {
        return unexpected(std::move(*refused));
    }
    // Size and solidity are read now because the image is moved into the painter just below.
    const PictureEntry entry{{static_cast<int>(image.width), static_cast<int>(image.height)},
                             every_pixel_solid(image)};
    const std::uint32_t id = next_id_;
    if (auto added = painter_.add_picture(id, std::move(image), entry.opaque); !added) {
        return unexpected(std::move(added.error()));
    }
    // The id is used up and the entry stored only after the painter accepts the picture, so a
    // failed add leaves no trace here and the next texture tries the same id.
    ++next_id_;
    pictures_.emplace(id, entry);
    return Texture(*this, id);
}

void Canvas::release_texture(std::uint32_t id) {
    // The erase tells whether the picture is still held, so the painter gets one removal per
    // picture, and a handle let go after release_all_textures does nothing.
    if (pictures_.erase(id) != 0) {
        painter_.remove_picture(id);
    }
}

void Canvas::release_all_textures() {
    for (const auto& [id, entry] : pictures_) {
        painter_.remove_picture(id);
    }
    pictures_.clear();
}

}  // namespace tarvolin
