#pragma once

#include <pixman.h>

#include <span>
#include <vector>

#include "common/geometry.h"
#include "drawing/colour_bytes.h"
#include "drawing/pixman/pixel_frame.h"

namespace tarvolin {

// Fills boxes to the whole pixels whose centres they take in, so a rectangle on whole pixels
// paints exactly its pixels and one off the grid the nearest ones.
void fill_pixel_boxes(PixelFrame& frame, std::span<const Rect> boxes, ColourBytes colour);

// Fills a convex polygon row by row; `rows` is scratch space, kept by the caller so a steady
// frame allocates nothing.
void fill_convex_rows(PixelFrame& frame, std::span<const Vec2> rim, ColourBytes colour,
                      std::vector<Vec2>& pinned_rim, std::vector<pixman_box32_t>& rows);

}  // namespace tarvolin
