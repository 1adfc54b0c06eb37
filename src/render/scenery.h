#pragma once

#include <cstdint>

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"
#include "sim/route.h"

namespace tarvolin {

// The scenery pair shown at a mile: the zone being left, the one coming, and how far the
// cross-fade between them has gone (0 = only the first, approaching 1 at the change).
struct ZoneBlend {
    Zone from = Zone::North;
    Zone to = Zone::North;
    float b = 0;
};

ZoneBlend zone_blend(float miles);

// The distant V of birds, crossing the sky on its own time.
void draw_flock(Canvas& canvas, float clock);

// Everything behind the moving objects, back to front. The buildings stand inside the
// landscape, so the scenery has the obstacle drawing paint them between its layers.
void draw_scenery(Canvas& canvas, const Game& game, const ArtSet* art);

}  // namespace tarvolin
