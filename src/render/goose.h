#pragma once

#include "art/art_set.h"
#include "drawing/canvas.h"

namespace tarvolin {

// The goose at its body centre (x, y), turned by `tilt` radians (positive noses down), with its
// wings set by `wing_phase` and every size multiplied by `scale`. Without art it is built from
// shapes; with art it is one frame of the four-frame strip.
void draw_goose(Canvas& canvas, const ArtSet* art, float x, float y, float tilt, float wing_phase,
                float scale);

// Which of the strip's four frames shows at a wing phase: one frame per quarter turn.
int goose_frame(float wing_phase);

}  // namespace tarvolin
