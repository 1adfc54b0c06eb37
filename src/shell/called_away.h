#pragma once

#include "common/frame_input.h"
#include "sim/game.h"

namespace tarvolin {

// What the rules are asked in a frame when the player may have been called away (the window lost
// the focus, the page was hidden, the pad in use was pulled out): a flight pauses as if P had
// been pressed, and a pause already on stays on whatever else came in the same frame; the title
// and the end screens carry on as they were. The rules themselves only ever see a plain pause.
FrameInput rules_input(const FrameInput& input, Phase phase);

}  // namespace tarvolin
