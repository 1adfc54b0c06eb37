#include "drawing/pixman/picture_compositing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tarvolin {

namespace {

// Where a point of the source's box lands on the canvas: scaled into the destination, flipped,
// then turned about the pivot.
pixman_f_transform source_to_canvas(const PictureDraw& draw) {
    const Rect& d = draw.destination;
    const PixelRect& s = draw.source;
    const double sw = s.width();
    const double sh = s.height();
    pixman_f_transform m;
    pixman_f_transform_init_identity(&m);
    // Into the source box's own coordinates first.
    pixman_f_transform_translate(&m, nullptr, -s.x0, -s.y0);
    if (draw.flip_x) {
        pixman_f_transform_scale(&m, nullptr, -1, 1);
        pixman_f_transform_translate(&m, nullptr, sw, 0);
    }
    if (draw.flip_y) {
        pixman_f_transform_scale(&m, nullptr, 1, -1);
        pixman_f_transform_translate(&m, nullptr, 0, sh);
    }
    pixman_f_transform_scale(&m, nullptr, d.w / sw, d.h / sh);
    pixman_f_transform_translate(&m, nullptr, d.x, d.y);
    if (draw.rotation != 0) {
        pixman_f_transform_translate(&m, nullptr, -draw.pivot.x, -draw.pivot.y);
        pixman_f_transform_rotate(&m, nullptr, std::cos(draw.rotation), std::sin(draw.rotation));
        pixman_f_transform_translate(&m, nullptr, draw.pivot.x, draw.pivot.y);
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

// The pixels whose centres lie in the rectangle, as boxes fill them.
PixelBox covered_pixels(const Rect& r) {
    const float left = std::min(r.x, r.x + r.w), right = std::max(r.x, r.x + r.w);
    const float top = std::min(r.y, r.y + r.h), bottom = std::max(r.y, r.y + r.h);
    const auto first = [](float v) { return static_cast<int>(std::ceil(pinned(v) - 0.5f)); };
    return {first(left), first(top), first(right), first(bottom)};
}

PixelBox within(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}

bool at_own_size(const PictureDraw& draw) {
    const Rect& d = draw.destination;
    return draw.rotation == 0 && !draw.flip_x && !draw.flip_y &&
           d.w == static_cast<float>(draw.source.width()) &&
           d.h == static_cast<float>(draw.source.height());
}

}  // namespace

void composite_picture(PixelFrame& frame, const Picture& picture, const PictureDraw& draw) {
    const PixelRect& asked = draw.source;
    const PixelBox part{asked.x0, asked.y0, asked.x1, asked.y1};
    const PixelBox in = inked(picture, part);
    if (in.empty() || frame.image() == nullptr) {
        return;  // nothing but clear pixels
    }
    const PixelTarget& where = frame.where();
    const Rect& d = draw.destination;
    const ColourBytes tint = draw.tint;
    const bool own_size = at_own_size(draw);
    const bool turned = draw.rotation != 0;
    const bool sharp = draw.sharp_edges && !turned;

    // The pixels the draw reads, as an image of their own (a view, not a copy): the inked box.
    // A picture with sharp edges is read with its edge pixels repeated outward and painted only
    // over its destination, so it ends there, as a picture the GPU stretches does, and pictures
    // laid side by side meet without a seam. Where the ink stops short of the part's edge, the
    // view takes one clear pixel more on that side, and what it repeats is clear.
    PixelBox view = in;
    if (!own_size && sharp) {
        view = {std::max(in.x0 - 1, part.x0), std::max(in.y0 - 1, part.y0),
                std::min(in.x1 + 1, part.x1), std::min(in.y1 + 1, part.y1)};
    }
    const int stride = pixman_image_get_stride(picture.image.get());
    std::uint32_t* bits = pixman_image_get_data(picture.image.get()) +
                          static_cast<std::ptrdiff_t>(view.y0) * (stride / 4) + view.x0;
    const int part_w = view.x1 - view.x0;
    const int part_h = view.y1 - view.y0;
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

    // At its own size, unturned and unflipped, a picture keeps its own pixels: it goes to the
    // nearest whole pixel instead of being resampled half a pixel off.
    if (own_size) {
        const int x = static_cast<int>(std::lround(pinned(d.x))) + (view.x0 - asked.x0);
        const int y = static_cast<int>(std::lround(pinned(d.y))) + (view.y0 - asked.y0);
        const bool solid = draw.opaque && white(tint);
        const PixelBox box = clipped({x, y, x + part_w, y + part_h}, where.width, where.height);
        frame.before_painting(solid && !box.empty() ? &box : nullptr);
        pixman_image_composite32(solid ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source.get(), mask.get(),
                                 frame.image(), 0, 0, 0, 0, x, y, part_w, part_h);
        return;
    }
    const pixman_f_transform forward = source_to_canvas(draw);
    // The view starts at its own corner, not at the picture's.
    pixman_f_transform into_part;
    pixman_f_transform shifted;
    pixman_f_transform_init_translate(&shifted, view.x0, view.y0);
    pixman_f_transform_multiply(&into_part, &forward, &shifted);
    pixman_f_transform backward;
    pixman_transform_t fixed;
    if (!pixman_f_transform_invert(&backward, &into_part) ||
        !pixman_transform_from_pixman_f_transform(&fixed, &backward)) {
        return;  // squashed to nothing, or too large to sample
    }
    PixelBox box = landing_box(into_part, {0, 0, part_w, part_h});
    if (sharp) {
        box = within(box, covered_pixels(d));
    }
    box = clipped(box, where.width, where.height);
    if (box.empty()) {
        return;
    }
    // Inside its destination a solid picture with sharp edges reads solid pixels only.
    const bool solid = sharp && draw.opaque && white(tint);
    frame.before_painting(solid ? &box : nullptr);
    pixman_image_set_transform(source.get(), &fixed);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Otherwise the picture is clear beyond its edges, so its rim blends smoothly.
    pixman_image_set_repeat(source.get(), sharp ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_composite32(solid ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source.get(), mask.get(),
                             frame.image(), box.x0, box.y0, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
}

namespace {

bool whole_picture_unturned(const Picture& picture, const PictureDraw& draw) {
    return draw.source == PixelRect{0, 0, picture.width, picture.height} && draw.rotation == 0 &&
           !draw.flip_x && !draw.flip_y;
}

}  // namespace

bool KeptFade::fits(const Picture& under, const PictureDraw& under_draw, const Picture& over,
                    const PictureDraw& over_draw) {
    // Kept only where the blend is the same pixels as the two draws: an opaque picture under
    // another of its size, both whole and unturned in the same place at the same scale, which
    // then covers it. Blending first and scaling after samples the same as scaling each.
    const Rect& a = under_draw.destination;
    const Rect& b = over_draw.destination;
    return under.opaque && under_draw.tint == ColourBytes{255, 255, 255, 255} &&
           white(over_draw.tint) && over.width == under.width && over.height == under.height &&
           whole_picture_unturned(under, under_draw) && whole_picture_unturned(over, over_draw) &&
           a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool KeptFade::paint(PixelFrame& frame, const Picture& under, const PictureDraw& under_draw,
                     const Picture& over, const PictureDraw& over_draw) {
    const std::uint8_t alpha = over_draw.tint.a;
    if (!blend_.image || under_ != under_draw.picture || over_ != over_draw.picture ||
        alpha_ != alpha) {
        blend_.image.reset();
        blend_.pixels.resize(under.pixels.size());
        blend_.image = ImagePtr(pixman_image_create_bits(
            PIXMAN_a8r8g8b8, under.width, under.height,
            reinterpret_cast<std::uint32_t*>(blend_.pixels.data()), under.width * 4));
        const ImagePtr mask = solid_image({0, 0, 0, alpha});
        if (!blend_.image || !mask) {
            *this = {};
            return false;
        }
        pixman_image_composite32(PIXMAN_OP_SRC, under.image.get(), nullptr, blend_.image.get(), 0,
                                 0, 0, 0, 0, 0, under.width, under.height);
        pixman_image_composite32(PIXMAN_OP_OVER, over.image.get(), mask.get(), blend_.image.get(),
                                 0, 0, 0, 0, 0, 0, under.width, under.height);
        blend_.width = under.width;
        blend_.height = under.height;
        blend_.opaque = true;
        under_ = under_draw.picture;
        over_ = over_draw.picture;
        alpha_ = alpha;
    }
    PictureDraw draw = under_draw;
    draw.opaque = true;
    composite_picture(frame, blend_, draw);
    return true;
}

void KeptFade::forget(std::uint32_t id) {
    if (under_ == id || over_ == id) {
        *this = {};
    }
}

}  // namespace tarvolin
