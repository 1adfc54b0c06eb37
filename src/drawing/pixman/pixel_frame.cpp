/*
 * Wraps the target memory as a pixman image and puts off each clear until painting shows how much
 * of it is needed. A clear only records its colour; before_painting then either counts the rows an
 * opaque box takes over or has the remainder filled at once. It must be called ahead of every
 * write to the pixels, or a clear filled later would cover them.
 */
#include "drawing/pixman/pixel_frame.h"

#include <cstdint>

namespace tarvolin {

namespace {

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

}  // namespace

bool PixelFrame::set_target(const PixelTarget& target) {
    const PixelTarget& old = where_;
    // Without the image_ test, an empty target would equal the reset where_ and be reported as
    // set.
    if (image_ && target.pixels == old.pixels && target.width == old.width &&
        target.height == old.height && target.stride == old.stride && target.layout == old.layout) {
        return true;
    }
    // A clear still waiting goes with its target, which may be gone already (a resized window's
    // old surface); the frame drawn into the new one starts with a clear of its own.
    waiting_clear_.reset();
    image_.reset();
    where_ = {};
    // At width 101, a stride of 404 passes, 400 is too short and 406 is not a multiple of 4.
    const bool aligned = reinterpret_cast<std::uintptr_t>(target.pixels) % 4 == 0 &&
                         target.stride % 4 == 0 && target.stride >= target.width * 4;
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 || !aligned) {
        return false;
    }
    image_.reset(pixman_image_create_bits(pixman_format(target.layout), target.width, target.height,
                                          static_cast<std::uint32_t*>(target.pixels),
                                          target.stride));
    if (!image_) {
        return false;
    }
    where_ = target;
    return true;
}

void PixelFrame::clear(ColourBytes colour) {
    if (!image_) {
        return;
    }
    waiting_clear_ = premultiplied(colour);
    rows_covered_ = 0;
}

void PixelFrame::before_painting(const PixelBox* opaque_box) {
    if (!waiting_clear_) {
        return;
    }
    // At width 800 with 100 rows covered, a box over x 0 to 800 and y 80 to 300 raises the count
    // to 300. One starting at y 120 would leave rows 100 to 119 bare, so the clear is painted
    // first.
    if (opaque_box != nullptr && opaque_box->x0 <= 0 && opaque_box->x1 >= where_.width &&
        opaque_box->y0 <= rows_covered_) {
        rows_covered_ = std::max(rows_covered_, opaque_box->y1);
        return;
    }
    paint_waiting_clear();
}

void PixelFrame::paint_waiting_clear() {
    if (!waiting_clear_) {
        return;
    }
    const pixman_box32_t rest{0, rows_covered_, where_.width, where_.height};
    if (image_ && rest.y1 < rest.y2) {
        pixman_image_fill_boxes(PIXMAN_OP_SRC, image_.get(), &*waiting_clear_, 1, &rest);
    }
    waiting_clear_.reset();
}

}  // namespace tarvolin
