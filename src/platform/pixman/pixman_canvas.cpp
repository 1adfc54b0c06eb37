#include "platform/pixman/pixman_canvas.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/drawing/colour_bytes.h"
#include "platform/drawing/picture_checks.h"
#include "platform/drawing/shape_mesh.h"
#include "platform/pixman/convex_rows.h"

namespace tarvolin {

namespace {

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using ImagePtr = std::unique_ptr<pixman_image_t, ImageDeleter>;

struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct Picture {
    std::vector<std::uint8_t> pixels;  // the only copy, premultiplied a8r8g8b8; outlives `image`
    ImagePtr image;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel solid
    // For each part of the picture drawn so far (the whole, or a frame of a sheet), the box
    // round its pixels that are not wholly clear: outside it a draw adds nothing, so only the
    // box is composited, and a turned picture is sampled only there.
    struct InkedPart {
        PixelBox part;
        PixelBox ink;
    };
    mutable std::vector<InkedPart> inked_parts;
};

bool operator==(const PixelBox& a, const PixelBox& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The box round the pixels of `part` that are not wholly clear (empty when all are).
PixelBox ink_box(const Picture& picture, const PixelBox& part) {
    PixelBox ink{part.x1, part.y1, part.x0, part.y0};
    const auto* words = reinterpret_cast<const std::uint32_t*>(picture.pixels.data());
    for (int y = part.y0; y < part.y1; ++y) {
        const std::uint32_t* row = words + static_cast<std::ptrdiff_t>(y) * picture.width;
        for (int x = part.x0; x < part.x1; ++x) {
            if (row[x] >> 24 != 0) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
                       std::max(ink.y1, y + 1)};
            }
        }
    }
    return ink.empty() ? PixelBox{} : ink;
}

// The inked box of a part, worked out once for each of the first few parts drawn; a picture
// drawn in more parts than that is composited whole beyond them.
PixelBox inked(const Picture& picture, const PixelBox& part) {
    if (picture.opaque) {
        return part;
    }
    for (const Picture::InkedPart& known : picture.inked_parts) {
        if (known.part == part) {
            return known.ink;
        }
    }
    constexpr std::size_t kMostParts = 8;
    if (picture.inked_parts.size() == kMostParts) {
        return part;
    }
    picture.inked_parts.push_back({part, ink_box(picture, part)});
    return picture.inked_parts.back().ink;
}

// pixman's colours are sixteen bits a channel and premultiplied by their alpha.
pixman_color_t premultiplied(ColourBytes c) {
    const auto scaled = [a = std::uint64_t{c.a}](std::uint8_t v) {
        return static_cast<std::uint16_t>((v * a * 65535 + 255 * 255 / 2) / (255 * 255));
    };
    return {scaled(c.r), scaled(c.g), scaled(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

ImagePtr solid_image(ColourBytes c) {
    const pixman_color_t colour = premultiplied(c);
    return ImagePtr(pixman_image_create_solid_fill(&colour));
}

bool white(ColourBytes c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// Coordinates go to pixman as 16.16 fixed point. Far-off or broken ones are pinned well outside
// any window first, so they cannot wrap around into it.
constexpr float kFar = 16000.0f;

float pinned(float v) {
    return std::isnan(v) ? -kFar : std::clamp(v, -kFar, kFar);
}

// The pixels whose centres a box covering [from, to) takes in, so a rectangle on whole pixels
// paints exactly its pixels and one off the grid the nearest ones.
int first_covered(float from) {
    return static_cast<int>(std::ceil(pinned(from) - 0.5f));
}

pixman_format_code_t pixman_format(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Xrgb:
            return PIXMAN_x8r8g8b8;
        case PixelLayout::Argb:
            return PIXMAN_a8r8g8b8;
        case PixelLayout::Xbgr:
            return PIXMAN_x8b8g8r8;
        case PixelLayout::Abgr:
            return PIXMAN_a8b8g8r8;
    }
    return PIXMAN_x8r8g8b8;
}

// An opaque colour as the target's pixel word.
std::uint32_t opaque_pixel(ColourBytes c, PixelLayout layout) {
    const std::uint32_t r = c.r, g = c.g, b = c.b;
    switch (layout) {
        case PixelLayout::Xrgb:
        case PixelLayout::Argb:
            return 0xFF000000u | r << 16 | g << 8 | b;
        case PixelLayout::Xbgr:
        case PixelLayout::Abgr:
            break;
    }
    return 0xFF000000u | b << 16 | g << 8 | r;
}

PixelBox clipped(PixelBox box, int width, int height) {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
            std::min(box.y1, height)};
}

// A picture's pixels, straight RGBA bytes, turned in place into premultiplied a8r8g8b8 words and
// wrapped as a pixman image: the decoded pixels become the picture, with no second copy. The
// image reads `pixels`, which the caller keeps for as long as the image lives.
ImagePtr picture_image(std::uint32_t width, std::uint32_t height,
                       std::vector<std::uint8_t>& pixels) {
    std::uint8_t* at = pixels.data();
    for (std::size_t i = 0, n = pixels.size() / 4; i < n; ++i, at += 4) {
        const std::uint32_t r = at[0], g = at[1], b = at[2], a = at[3];
        std::uint32_t word = 0;
        // Most of a sprite is solid or clear: only its edges need the multiply.
        if (a == 255) {
            word = 0xFF000000u | r << 16 | g << 8 | b;
        } else if (a != 0) {
            const auto times_alpha = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            word = a << 24 | times_alpha(r) << 16 | times_alpha(g) << 8 | times_alpha(b);
        }
        std::memcpy(at, &word, sizeof word);
    }
    // operator new aligns the vector's block for any word, and a row of four-byte pixels meets
    // pixman's four-byte stride.
    return ImagePtr(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, static_cast<int>(width), static_cast<int>(height),
        reinterpret_cast<std::uint32_t*>(pixels.data()), static_cast<int>(width * 4)));
}

// A glyph atlas as an a8 coverage mask. pixman reads the atlas's own bytes when its rows meet
// pixman's four-byte alignment, and a copy otherwise.
ImagePtr glyph_mask(const GlyphAtlas& atlas) {
    if (atlas.width % 4 == 0) {
        // pixman never writes to an image used only as a mask.
        auto* bits = const_cast<std::uint8_t*>(atlas.coverage.data());
        return ImagePtr(pixman_image_create_bits(PIXMAN_a8, atlas.width, atlas.height,
                                                 reinterpret_cast<std::uint32_t*>(bits),
                                                 atlas.width));
    }
    ImagePtr image(pixman_image_create_bits(PIXMAN_a8, atlas.width, atlas.height, nullptr, 0));
    if (image) {
        auto* bits = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image.get()));
        const int stride = pixman_image_get_stride(image.get());
        for (int y = 0; y < atlas.height; ++y) {
            std::copy_n(&atlas.coverage[static_cast<std::size_t>(y) * atlas.width], atlas.width,
                        bits + static_cast<std::ptrdiff_t>(y) * stride);
        }
    }
    return image;
}

}  // namespace

struct PixmanCanvas::State {
    explicit State(GlyphAtlasSource& f) : font(f) {}

    GlyphAtlasSource& font;
    PixelTarget where;
    ImagePtr target;
    std::unordered_map<std::uint32_t, Picture> pictures;
    std::uint32_t next_id = 1;
    std::unordered_map<int, ImagePtr> glyph_masks;  // by font size
    // A clear waits until something is painted that does not cover its rows: a frame that starts
    // with opaque bands or a picture across the whole width from the top (the sky) never pays
    // for it.
    std::optional<pixman_color_t> waiting_clear;
    int rows_covered = 0;  // from the top, painted opaque across the whole width since the clear
    // The last cross-fade made: which two pictures, at which opacity.
    struct Fade {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::uint8_t alpha = 0;
        Picture picture;
    } fade;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Vec2> points;
    std::vector<pixman_box32_t> rows;

    const Picture* find(std::uint32_t id) const {
        const auto it = pictures.find(id);
        return it == pictures.end() ? nullptr : &it->second;
    }

    pixman_image_t* glyph_image(const GlyphAtlas& atlas) {
        auto it = glyph_masks.find(atlas.size);
        if (it == glyph_masks.end()) {
            it = glyph_masks.emplace(atlas.size, glyph_mask(atlas)).first;
        }
        return it->second.get();
    }

    // Fills the boxes of the quads in `points` (from append_rect or append_outline), whole pixels
    // each, then empties `points`.
    void fill_boxes(Colour colour);
    // Blends the convex polygon whose rim is in `points` over what is there, row by row, then
    // empties `points`.
    void fill_convex(Colour colour);
    void composite_picture(const Picture& picture, const TextureDraw& how, ColourBytes tint);
    // Called before anything is painted, with the box when it is painted opaque: a box across
    // the whole width that continues the rows covered since a clear adds to them; anything else
    // first paints the waiting clear where nothing covers it yet.
    void before_painting(const PixelBox* opaque_box);
    void paint_waiting_clear();
};

void PixmanCanvas::State::before_painting(const PixelBox* opaque_box) {
    if (!waiting_clear) {
        return;
    }
    if (opaque_box != nullptr && opaque_box->x0 <= 0 && opaque_box->x1 >= where.width &&
        opaque_box->y0 <= rows_covered) {
        rows_covered = std::max(rows_covered, opaque_box->y1);
        return;
    }
    paint_waiting_clear();
}

void PixmanCanvas::State::paint_waiting_clear() {
    if (!waiting_clear) {
        return;
    }
    const pixman_box32_t rest{0, rows_covered, where.width, where.height};
    if (target && rest.y1 < rest.y2) {
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target.get(), &*waiting_clear, 1, &rest);
    }
    waiting_clear.reset();
}

void PixmanCanvas::State::fill_boxes(Colour colour) {
    const ColourBytes c = colour_bytes(colour);
    std::array<pixman_box32_t, 4> boxes{};
    int count = 0;
    for (std::size_t i = 0; i + 5 < points.size() && count < std::ssize(boxes); i += 6) {
        // Quads come as a, b, c, a, c, d clockwise from the top left.
        const Vec2 top_left = points[i];
        const Vec2 bottom_right = points[i + 2];
        // pixman fills boxes as given: those reaching off the canvas are cut here.
        const PixelBox box = clipped({first_covered(top_left.x), first_covered(top_left.y),
                                      first_covered(bottom_right.x), first_covered(bottom_right.y)},
                                     where.width, where.height);
        if (!box.empty() && c.a != 0) {
            before_painting(c.a == 255 ? &box : nullptr);
            boxes[static_cast<std::size_t>(count++)] = {box.x0, box.y0, box.x1, box.y1};
        }
    }
    points.clear();
    if (!target || count == 0) {
        return;
    }
    const pixman_color_t fill = premultiplied(c);
    pixman_image_fill_boxes(c.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target.get(), &fill, count,
                            boxes.data());
}

void PixmanCanvas::State::fill_convex(Colour colour) {
    const ColourBytes c = colour_bytes(colour);
    if (!target || c.a == 0) {
        points.clear();
        return;
    }
    for (Vec2& p : points) {
        p = {pinned(p.x), pinned(p.y)};
    }
    rows.clear();
    append_convex_rows(rows, points, where.width, where.height);
    points.clear();
    if (rows.empty()) {
        return;
    }
    before_painting(nullptr);
    if (c.a == 255) {
        // Stored row by row, as the pixel the target keeps.
        const std::uint32_t pixel = opaque_pixel(c, where.layout);
        auto* bits = static_cast<std::uint32_t*>(where.pixels);
        for (const pixman_box32_t& row : rows) {
            pixman_fill(bits, where.stride / 4, 32, row.x1, row.y1, row.x2 - row.x1, 1, pixel);
        }
        return;
    }
    // Blended over each row; the rows never overlap, so no pixel of the shape blends twice.
    const pixman_color_t fill = premultiplied(c);
    pixman_image_fill_boxes(PIXMAN_OP_OVER, target.get(), &fill, static_cast<int>(rows.size()),
                            rows.data());
}

PixmanCanvas::PixmanCanvas(GlyphAtlasSource& font) : state_(std::make_unique<State>(font)) {}

PixmanCanvas::~PixmanCanvas() = default;

bool PixmanCanvas::set_target(const PixelTarget& target) {
    State& s = *state_;
    const PixelTarget& old = s.where;
    if (s.target && target.pixels == old.pixels && target.width == old.width &&
        target.height == old.height && target.stride == old.stride && target.layout == old.layout) {
        return true;
    }
    // A clear still waiting goes with its target, which may be gone already (a resized window's
    // old surface); the frame drawn into the new one starts with a clear of its own.
    s.waiting_clear.reset();
    s.target.reset();
    s.where = {};
    const bool aligned = reinterpret_cast<std::uintptr_t>(target.pixels) % 4 == 0 &&
                         target.stride % 4 == 0 && target.stride >= target.width * 4;
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 || !aligned) {
        return false;
    }
    s.target.reset(
        pixman_image_create_bits(pixman_format(target.layout), target.width, target.height,
                                 static_cast<std::uint32_t*>(target.pixels), target.stride));
    if (!s.target) {
        return false;
    }
    s.where = target;
    return true;
}

void PixmanCanvas::clear(Colour colour) {
    if (!state_->target) {
        return;
    }
    state_->waiting_clear = premultiplied(colour_bytes(colour));
    state_->rows_covered = 0;
}

void PixmanCanvas::finish_frame() {
    state_->paint_waiting_clear();
}

void PixmanCanvas::fill_rect(Rect rect, Colour colour) {
    append_rect(state_->points, rect);
    state_->fill_boxes(colour);
}

void PixmanCanvas::outline_rect(Rect rect, float thickness, Colour colour) {
    append_outline(state_->points, rect, thickness);
    state_->fill_boxes(colour);
}

void PixmanCanvas::fill_circle(Vec2 centre, float radius, Colour colour) {
    append_ellipse_rim(state_->points, centre, radius, radius, 0);
    state_->fill_convex(colour);
}

void PixmanCanvas::fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                                Colour colour) {
    const float radians = rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    append_ellipse_rim(state_->points, centre, radius_x, radius_y, radians);
    state_->fill_convex(colour);
}

void PixmanCanvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) {
    append_triangle(state_->points, a, b, c);
    state_->fill_convex(colour);
}

void PixmanCanvas::draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) {
    std::vector<Vec2>& points = state_->points;
    append_line(points, from, to, thickness);
    if (points.size() == 6) {
        // The quad's two triangles come as a, b, c, a, c, d: its rim is a, b, c, d.
        points = {points[0], points[1], points[2], points[5]};
    }
    state_->fill_convex(colour);
}

void PixmanCanvas::draw_texture(const Texture& texture, Vec2 top_left, Colour tint) {
    TextureDraw how;
    how.destination = {top_left.x, top_left.y, 0, 0};
    how.tint = tint;
    if (const Picture* picture = state_->find(texture.id())) {
        how.destination.w = static_cast<float>(picture->width);
        how.destination.h = static_cast<float>(picture->height);
    }
    draw_texture_ex(texture, how);
}

namespace {

// The part of a picture a draw reads, in the picture's pixels; the source's own box may reach
// beyond the picture, the part read never does.
struct SourcePart {
    PixelBox asked;
    PixelBox inside;
};

SourcePart source_part(const TextureDraw& how, int width, int height) {
    PixelBox asked{0, 0, width, height};
    if (how.source) {
        const auto whole = [](float v) { return static_cast<int>(std::lround(pinned(v))); };
        asked.x0 = whole(how.source->x);
        asked.y0 = whole(how.source->y);
        asked.x1 = asked.x0 + whole(how.source->w);
        asked.y1 = asked.y0 + whole(how.source->h);
    }
    return {asked, clipped(asked, width, height)};
}

// Where a point of the source's box lands on the canvas: scaled into the destination, flipped,
// then turned about the pivot, as the canvas's interface describes.
pixman_f_transform source_to_canvas(const TextureDraw& how, const PixelBox& asked) {
    const Rect& d = how.destination;
    const double sw = asked.x1 - asked.x0;
    const double sh = asked.y1 - asked.y0;
    pixman_f_transform m;
    pixman_f_transform_init_identity(&m);
    // Into the source box's own coordinates first.
    pixman_f_transform_translate(&m, nullptr, -asked.x0, -asked.y0);
    if (how.flip_x) {
        pixman_f_transform_scale(&m, nullptr, -1, 1);
        pixman_f_transform_translate(&m, nullptr, sw, 0);
    }
    if (how.flip_y) {
        pixman_f_transform_scale(&m, nullptr, 1, -1);
        pixman_f_transform_translate(&m, nullptr, 0, sh);
    }
    pixman_f_transform_scale(&m, nullptr, d.w / sw, d.h / sh);
    pixman_f_transform_translate(&m, nullptr, d.x, d.y);
    if (how.rotation != 0) {
        const Vec2 pivot = how.pivot.value_or(Vec2{d.x + d.w * 0.5f, d.y + d.h * 0.5f});
        pixman_f_transform_translate(&m, nullptr, -pivot.x, -pivot.y);
        pixman_f_transform_rotate(&m, nullptr, std::cos(how.rotation), std::sin(how.rotation));
        pixman_f_transform_translate(&m, nullptr, pivot.x, pivot.y);
    }
    return m;
}

// The whole pixels a box of the picture covers once carried onto the canvas.
PixelBox landing_box(const pixman_f_transform& m, const PixelBox& part) {
    double left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (const int x : {part.x0, part.x1}) {
        for (const int y : {part.y0, part.y1}) {
            pixman_f_vector_t p{{static_cast<double>(x), static_cast<double>(y), 1}};
            pixman_f_transform_point(&m, &p);
            left = std::min(left, std::clamp(p.v[0], -double{kFar}, double{kFar}));
            right = std::max(right, std::clamp(p.v[0], -double{kFar}, double{kFar}));
            top = std::min(top, std::clamp(p.v[1], -double{kFar}, double{kFar}));
            bottom = std::max(bottom, std::clamp(p.v[1], -double{kFar}, double{kFar}));
        }
    }
    // Smooth sampling reaches half a pixel beyond the picture's edge.
    return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
            static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

}  // namespace

void PixmanCanvas::State::composite_picture(const Picture& picture, const TextureDraw& how,
                                            ColourBytes tint) {
    SourcePart part = source_part(how, picture.width, picture.height);
    if (part.asked.empty() || part.inside.empty()) {
        return;
    }
    part.inside = inked(picture, part.inside);
    if (part.inside.empty()) {
        return;  // nothing but clear pixels
    }
    const Rect& d = how.destination;
    const int asked_w = part.asked.x1 - part.asked.x0;
    const int asked_h = part.asked.y1 - part.asked.y0;
    // At its own size, unturned and unflipped, a picture keeps its own pixels: it goes to the
    // nearest whole pixel instead of being resampled half a pixel off.
    const bool own_size = how.rotation == 0 && !how.flip_x && !how.flip_y &&
                          d.w == static_cast<float>(asked_w) && d.h == static_cast<float>(asked_h);

    // The picture's pixels that the draw reads, as an image of their own (a view, not a copy).
    const PixelBox& in = part.inside;
    const int stride = pixman_image_get_stride(picture.image.get());
    std::uint32_t* bits = pixman_image_get_data(picture.image.get()) +
                          static_cast<std::ptrdiff_t>(in.y0) * (stride / 4) + in.x0;
    const int part_w = in.x1 - in.x0;
    const int part_h = in.y1 - in.y0;
    ImagePtr source(pixman_image_create_bits(PIXMAN_a8r8g8b8, part_w, part_h, bits, stride));
    if (!source) {
        return;
    }
    ImagePtr mask;
    if (!white(tint)) {
        // A colour tint scales each channel: the part is multiplied by the tint, channel by
        // channel, into a picture of its own first.
        ImagePtr tinted(pixman_image_create_bits(PIXMAN_a8r8g8b8, part_w, part_h, nullptr, 0));
        ImagePtr by = solid_image(tint);
        if (!tinted || !by) {
            return;
        }
        pixman_image_set_component_alpha(by.get(), 1);
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), by.get(), tinted.get(), 0, 0, 0, 0, 0,
                                 0, part_w, part_h);
        source = std::move(tinted);
    } else if (tint.a != 255) {
        mask = solid_image({0, 0, 0, tint.a});
    }

    if (own_size) {
        const int x = static_cast<int>(std::lround(pinned(d.x))) + (in.x0 - part.asked.x0);
        const int y = static_cast<int>(std::lround(pinned(d.y))) + (in.y0 - part.asked.y0);
        const bool solid = picture.opaque && white(tint) && tint.a == 255;
        const PixelBox box = clipped({x, y, x + part_w, y + part_h}, where.width, where.height);
        before_painting(solid && !box.empty() ? &box : nullptr);
        pixman_image_composite32(solid ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source.get(), mask.get(),
                                 target.get(), 0, 0, 0, 0, x, y, part_w, part_h);
        return;
    }
    if (!(d.w != 0 && d.h != 0)) {
        return;
    }
    const pixman_f_transform forward = source_to_canvas(how, part.asked);
    // The view starts at the part's corner, not at the picture's.
    pixman_f_transform into_part;
    pixman_f_transform shifted;
    pixman_f_transform_init_translate(&shifted, in.x0, in.y0);
    pixman_f_transform_multiply(&into_part, &forward, &shifted);
    pixman_f_transform backward;
    pixman_transform_t fixed;
    if (!pixman_f_transform_invert(&backward, &into_part) ||
        !pixman_transform_from_pixman_f_transform(&fixed, &backward)) {
        return;  // squashed to nothing, or too large to sample
    }
    const PixelBox box =
        clipped(landing_box(into_part, {0, 0, part_w, part_h}), where.width, where.height);
    if (box.empty()) {
        return;
    }
    before_painting(nullptr);
    pixman_image_set_transform(source.get(), &fixed);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Beyond its edges the picture is clear, so a turned picture's rim blends smoothly.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), mask.get(), target.get(), box.x0, box.y0,
                             0, 0, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

void PixmanCanvas::draw_texture_ex(const Texture& texture, const TextureDraw& how) {
    const Picture* picture = state_->find(texture.id());
    const ColourBytes tint = colour_bytes(how.tint);
    if (picture == nullptr || !texture || !state_->target || tint.a == 0) {
        return;  // a fully transparent tint leaves every pixel as it is
    }
    state_->composite_picture(*picture, how, tint);
}

void PixmanCanvas::draw_cross_fade(const Texture& from, const Texture& to, float amount,
                                   Rect destination) {
    State& s = *state_;
    const Picture* under = s.find(from.id());
    const Picture* over = s.find(to.id());
    const std::uint8_t alpha = colour_bytes({1, 1, 1, amount}).a;
    TextureDraw how;
    how.destination = destination;
    if (over != nullptr && over->opaque && alpha == 255) {
        draw_texture_ex(to, how);  // all that shows
        return;
    }
    // Kept only where the fade is the same pixels as the two draws: an opaque picture under
    // another of its size, drawn at that size, which then covers it exactly.
    if (under == nullptr || over == nullptr || !from || !to || !s.target || !under->opaque ||
        under->width != over->width || under->height != over->height || alpha == 0 ||
        destination.w != static_cast<float>(under->width) ||
        destination.h != static_cast<float>(under->height)) {
        Canvas::draw_cross_fade(from, to, amount, destination);
        return;
    }
    State::Fade& fade = s.fade;
    if (!fade.picture.image || fade.from != from.id() || fade.to != to.id() ||
        fade.alpha != alpha) {
        fade.picture.image.reset();
        fade.picture.pixels.resize(under->pixels.size());
        fade.picture.image = ImagePtr(pixman_image_create_bits(
            PIXMAN_a8r8g8b8, under->width, under->height,
            reinterpret_cast<std::uint32_t*>(fade.picture.pixels.data()), under->width * 4));
        const ImagePtr mask = solid_image({0, 0, 0, alpha});
        if (!fade.picture.image || !mask) {
            fade = {};
            Canvas::draw_cross_fade(from, to, amount, destination);
            return;
        }
        pixman_image_composite32(PIXMAN_OP_SRC, under->image.get(), nullptr,
                                 fade.picture.image.get(), 0, 0, 0, 0, 0, 0, under->width,
                                 under->height);
        pixman_image_composite32(PIXMAN_OP_OVER, over->image.get(), mask.get(),
                                 fade.picture.image.get(), 0, 0, 0, 0, 0, 0, under->width,
                                 under->height);
        fade.picture.width = under->width;
        fade.picture.height = under->height;
        fade.picture.opaque = true;
        fade.from = from.id();
        fade.to = to.id();
        fade.alpha = alpha;
    }
    s.composite_picture(fade.picture, how, colour_bytes(kWhite));
}

TextureSize PixmanCanvas::texture_size(const Texture& texture) const {
    return texture_size(texture.id());
}

TextureSize PixmanCanvas::texture_size(std::uint32_t id) const {
    TextureSize size;
    if (const Picture* picture = state_->find(id)) {
        size = {picture->width, picture->height};
    }
    return size;
}

void PixmanCanvas::draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) {
    const ColourBytes c = colour_bytes(colour);
    if (!state_->target || c.a == 0 || text.empty()) {
        return;
    }
    const GlyphAtlas* atlas = state_->font.atlas(size);
    if (atlas == nullptr) {
        return;
    }
    pixman_image_t* coverage = state_->glyph_image(*atlas);
    const ImagePtr ink = solid_image(c);
    if (coverage == nullptr || !ink) {
        return;
    }
    state_->before_painting(nullptr);
    lay_out_glyphs(*atlas, text, baseline_left, [&](const Glyph& g, int x, int y) {
        pixman_image_composite32(PIXMAN_OP_OVER, ink.get(), coverage, state_->target.get(), 0, 0,
                                 g.atlas_x, g.atlas_y, x, y, g.width, g.height);
    });
}

float PixmanCanvas::text_width(std::string_view text, int size) {
    const GlyphAtlas* atlas = state_->font.atlas(size);
    return atlas != nullptr ? text_advance(*atlas, text) : 0.0f;
}

expected<Texture, std::string> PixmanCanvas::make_texture(RgbaImage image) {
    if (auto refused = refuse_picture(image, kMaxTextureSide, kMaxTextureSide)) {
        return unexpected(std::move(*refused));
    }
    Picture picture;
    picture.opaque = every_pixel_solid(image);
    picture.pixels = std::move(image.pixels);
    picture.image = picture_image(image.width, image.height, picture.pixels);
    if (!picture.image) {
        return unexpected(std::string("error: not enough memory for a picture of ") +
                          std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    const std::uint32_t id = state_->next_id++;
    state_->pictures.emplace(id, std::move(picture));
    return Texture(*this, id);
}

void PixmanCanvas::release_texture(std::uint32_t id) {
    state_->pictures.erase(id);
    if (state_->fade.from == id || state_->fade.to == id) {
        state_->fade = {};
    }
}

std::size_t PixmanCanvas::live_textures() const {
    return state_->pictures.size();
}

void PixmanCanvas::release_all_textures() {
    state_->pictures.clear();
    state_->fade = {};
}

}  // namespace tarvolin
