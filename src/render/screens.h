#pragma once

#include <string_view>

#include "art/art_set.h"
#include "drawing/canvas.h"
#include "sim/game.h"

namespace tarvolin {

// The title screen over the live world: name, instructions, the insect legend and the blinking
// invitation to take off.
void draw_title_screen(Canvas& canvas, const Game& game, const ArtSet* art);

// The notice over a paused flight.
void draw_pause_screen(Canvas& canvas);

// The end-of-flight summary. The caller picks the title, the line under it and the title colour
// for the way the flight ended.
void draw_game_over(Canvas& canvas, const Game& game, std::string_view title,
                    std::string_view subtitle, Colour title_colour);

}  // namespace tarvolin
