#pragma once

#include <pixman.h>

#include <span>
#include <vector>

#include "common/geometry.h"

namespace tarvolin {

// The pixels of a convex polygon, its rim in order (either direction): a pixel belongs to it
// when its centre does, taking a centre on the top or left rim and leaving one on the bottom or
// right, so polygons that share an edge share no pixel and leave no seam. Appends one box a
// row, one pixel high, cut to a canvas of `width` by `height`; pixman then fills each row as
// one span, with no coverage mask to build, read and clear. Coordinates must be finite.
void append_convex_rows(std::vector<pixman_box32_t>& out, std::span<const Vec2> rim, int width,
                        int height);

}  // namespace tarvolin
