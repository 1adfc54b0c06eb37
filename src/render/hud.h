#pragma once

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// The information layer over the flight: score panel, stamina bar, progress panel and the banner
// that names a newly entered region. `art` only chooses the look of the progress marker's goose.
void draw_hud(Canvas& canvas, const Game& game, const ArtSet* art);

// The stamina bar's fill: green when full, yellow at half, red when empty, changing smoothly.
Colour stamina_colour(float stamina);

}  // namespace tarvolin
