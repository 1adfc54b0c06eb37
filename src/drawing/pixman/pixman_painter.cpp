/*
 * Turns the canvas's primitives into pixman calls on one frame, holding back an opaque picture so
 * that another drawn over it can be painted together with it. Fills and glyphs paint the held
 * picture before themselves, which keeps the result in the order of the calls, while a clear or a
 * new target drops it. The frame's waiting clear is a second, separate delay. finish_frame settles
 * the picture first and the clear last, as the clear then fills only rows not yet counted as
 * covered.
 */
#include "drawing/pixman/pixman_painter.h"

#include <algorithm>
#include <cstddef>

#include "drawing/pixman/shape_fills.h"

namespace tarvolin {

namespace {

// A glyph atlas as an a8 coverage mask. pixman reads the atlas's own bytes when its rows meet
// pixman's four-byte alignment, and a copy otherwise.
ImagePtr glyph_mask(const GlyphAtlas& atlas) {
    // Here the mask points straight into `coverage`, so that buffer has to stay in place for as
    // long as the mask is used.
    if (atlas.width % 4 == 0) {
        // pixman never writes to an image used only as a mask.
        auto* bits = const_cast<std::uint8_t*>(atlas.coverage.data());
        return ImagePtr(pixman_image_create_bits(PIXMAN_a8, atlas.width, atlas.height,
                                                 reinterpret_cast<std::uint32_t*>(bits),
                                                 atlas.width));
    }
    // With no memory passed in, pixman allocates its own and pads the rows: a width of 30 gets a
    // stride of 32, hence the copy row by row.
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

bool PixmanPainter::set_target(const PixelTarget& target) {
    const PixelTarget& old = frame_.where();
    // Compared before frame_.set_target runs, because `old` refers to the frame's own record,
    // which that call overwrites. Setting the same target again keeps the held picture.
    if (target.pixels != old.pixels || target.width != old.width || target.height != old.height ||
        target.stride != old.stride || target.layout != old.layout) {
        held_.reset();  // goes with its target, which may be gone already
    }
    return frame_.set_target(target);
}

void PixmanPainter::finish_frame() {
    paint_held();
    frame_.paint_waiting_clear();
}

TextureSize PixmanPainter::largest_picture() const {
    return {kMaxTextureSide, kMaxTextureSide};
}

expected<void, std::string> PixmanPainter::add_picture(std::uint32_t id, RgbaImage image,
                                                       bool opaque) {
    return pictures_.add(id, std::move(image), opaque);
}

void PixmanPainter::remove_picture(std::uint32_t id) {
    // The held draw names its picture only by id, so it must be painted while the store still has
    // the pixels; paint_held skips an id it cannot find.
    if (held_ && held_->picture == id) {
        paint_held();
    }
    fade_.forget(id);
    pictures_.remove(id);
}

void PixmanPainter::paint_held() {
    if (!held_) {
        return;
    }
    const PictureDraw draw = *held_;
    held_.reset();
    if (const Picture* picture = pictures_.find(draw.picture)) {
        composite_picture(frame_, *picture, draw);
    }
}

void PixmanPainter::clear(ColourBytes colour) {
    held_.reset();  // the clear covers it
    frame_.clear(colour);
}

void PixmanPainter::fill_boxes(std::span<const Rect> boxes, ColourBytes colour) {
    paint_held();
    fill_pixel_boxes(frame_, boxes, colour);
}

void PixmanPainter::fill_convex(std::span<const Vec2> rim, ColourBytes colour) {
    paint_held();
    fill_convex_rows(frame_, rim, colour, rim_, rows_);
}

void PixmanPainter::draw_picture(const PictureDraw& draw) {
    const Picture* picture = pictures_.find(draw.picture);
    if (held_) {
        const Picture* under = pictures_.find(held_->picture);
        // When the two fit, an opaque upper picture replaces the held one outright, and otherwise
        // fade_ tries to paint both together. When they do not fit, or either id is unknown, the
        // held one is painted by itself.
        if (picture != nullptr && under != nullptr &&
            KeptFade::fits(*under, *held_, *picture, draw)) {
            const PictureDraw under_draw = *held_;
            held_.reset();
            if (draw.opaque) {
                composite_picture(frame_, *picture, draw);  // all that shows
                return;
            }
            if (fade_.paint(frame_, *under, under_draw, *picture, draw)) {
                return;
            }
            // fade_ did not paint the pair, so the lower picture goes down here and the upper one
            // carries on below as an ordinary draw.
            composite_picture(frame_, *under, under_draw);
        } else {
            paint_held();
        }
    }
    if (picture == nullptr || frame_.image() == nullptr) {
        return;
    }
    // Only a picture whose pixels would go down unchanged is held. A tint of alpha 128, a partial
    // source or a flip sends it straight to compositing.
    if (picture->opaque && draw.tint == ColourBytes{255, 255, 255, 255} &&
        draw.source == PixelRect{0, 0, picture->width, picture->height} && draw.rotation == 0 &&
        !draw.flip_x && !draw.flip_y) {
        held_ = draw;  // perhaps the sky under the next picture
        return;
    }
    composite_picture(frame_, *picture, draw);
}

void PixmanPainter::draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                                ColourBytes colour) {
    paint_held();
    if (frame_.image() == nullptr) {
        return;
    }
    auto mask = glyph_masks_.find(&atlas);
    if (mask == glyph_masks_.end()) {
        // A mask that could not be made is stored as null as well, so later draws from this atlas
        // return early without trying again.
        mask = glyph_masks_.emplace(&atlas, glyph_mask(atlas)).first;
    }
    const ImagePtr ink = solid_image(colour);
    if (!mask->second || !ink) {
        return;
    }
    // Glyphs leave pixels between and inside them showing, so no box is claimed and a waiting
    // clear is painted before the ink blends over it.
    frame_.before_painting(nullptr);
    for (const GlyphPlace& g : glyphs) {
        // The ink is one colour everywhere, so its offset stays 0, 0; the atlas position in the
        // mask alone selects the glyph.
        pixman_image_composite32(PIXMAN_OP_OVER, ink.get(), mask->second.get(), frame_.image(), 0,
                                 0, g.atlas_x, g.atlas_y, g.x, g.y, g.width, g.height);
    }
}

}  // namespace tarvolin
