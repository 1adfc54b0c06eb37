#pragma once

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// One insect centred on (x, y), animated by the time t. `scale` sizes the picture (and a
// firefly's glow) in the art look; the built-in look always has its own fixed size.
void draw_bug(Canvas& canvas, const ArtSet* art, BugKind kind, float x, float y, float t,
              float scale);

}  // namespace tarvolin
