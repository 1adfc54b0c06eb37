#pragma once

#include <pixman.h>

#include <span>
#include <vector>

#include "common/geometry.h"

namespace tarvolin {

// A convex polygon, its rim in order (either direction), as the horizontal bands between its
// corners' heights: one trapezoid a band, bounded left and right by the polygon's own edges.
// pixman then rasterises each row of the shape once, where triangles cut from the same rim
// would cover most rows twice. Coordinates must already be finite and in pixman's range.
// Appends to `out`; bands thinner than pixman's fixed point can hold are left out.
void append_convex_trapezoids(std::vector<pixman_trapezoid_t>& out, std::span<const Vec2> rim);

}  // namespace tarvolin
