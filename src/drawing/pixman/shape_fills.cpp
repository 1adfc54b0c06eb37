#include "drawing/pixman/shape_fills.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "drawing/pixman/convex_rows.h"

namespace tarvolin {

namespace {

// The first pixel whose centre a box starting at `from` takes in.
int first_covered(float from) {
    return static_cast<int>(std::ceil(pinned(from) - 0.5f));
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

}  // namespace

void fill_pixel_boxes(PixelFrame& frame, std::span<const Rect> boxes, ColourBytes colour) {
    const PixelTarget& where = frame.where();
    // One call fills at most an outline's four boxes at once; more go in further rounds.
    std::array<pixman_box32_t, 4> round{};
    const pixman_color_t fill = premultiplied(colour);
    const pixman_op_t op = colour.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    std::size_t next = 0;
    while (next < boxes.size()) {
        int count = 0;
        for (; next < boxes.size() && count < std::ssize(round); ++next) {
            const Rect& r = boxes[next];
            // pixman fills boxes as given: those reaching off the canvas are cut here.
            const PixelBox box = clipped({first_covered(r.x), first_covered(r.y),
                                          first_covered(r.x + r.w), first_covered(r.y + r.h)},
                                         where.width, where.height);
            if (!box.empty()) {
                frame.before_painting(colour.a == 255 ? &box : nullptr);
                round[static_cast<std::size_t>(count++)] = {box.x0, box.y0, box.x1, box.y1};
            }
        }
        if (frame.image() != nullptr && count != 0) {
            pixman_image_fill_boxes(op, frame.image(), &fill, count, round.data());
        }
    }
}

void fill_convex_rows(PixelFrame& frame, std::span<const Vec2> rim, ColourBytes colour,
                      std::vector<Vec2>& pinned_rim, std::vector<pixman_box32_t>& rows) {
    if (frame.image() == nullptr) {
        return;
    }
    const PixelTarget& where = frame.where();
    pinned_rim.clear();
    for (const Vec2 p : rim) {
        pinned_rim.push_back({pinned(p.x), pinned(p.y)});
    }
    rows.clear();
    append_convex_rows(rows, pinned_rim, where.width, where.height);
    if (rows.empty()) {
        return;
    }
    frame.before_painting(nullptr);
    if (colour.a == 255) {
        // Stored row by row, as the pixel the target keeps.
        const std::uint32_t pixel = opaque_pixel(colour, where.layout);
        auto* bits = static_cast<std::uint32_t*>(where.pixels);
        for (const pixman_box32_t& row : rows) {
            pixman_fill(bits, where.stride / 4, 32, row.x1, row.y1, row.x2 - row.x1, 1, pixel);
        }
        return;
    }
    // Blended over each row; the rows never overlap, so no pixel of the shape blends twice.
    const pixman_color_t fill = premultiplied(colour);
    pixman_image_fill_boxes(PIXMAN_OP_OVER, frame.image(), &fill, static_cast<int>(rows.size()),
                            rows.data());
}

}  // namespace tarvolin
