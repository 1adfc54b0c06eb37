#pragma once

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// Paints one complete frame of the game, back to front. `art` is null when there are no pictures.
void draw_frame(Canvas& canvas, const Game& game, const ArtSet* art);

}  // namespace tarvolin
