#pragma once

#include <string_view>

#include "drawing/canvas.h"

namespace tarvolin {

// Draws the text a little right of and below its place in translucent black first, then in its
// own colour, so it stays readable over any scenery. y is the baseline.
void draw_shadowed_text(Canvas& canvas, std::string_view text, float x, float y, int size,
                        Colour colour);

// Shadowed text centred on the full window width by its measured width.
void draw_centred_text(Canvas& canvas, std::string_view text, float y, int size, Colour colour);

}  // namespace tarvolin
