#pragma once

#include "common/frame_input.h"
#include "sim/game.h"

namespace tarvolin {

// A simple player: it looks at the insects and obstacles on the screen, steers toward the next
// insect it can reach without flying into anything, and clicks to start, resume or restart.
// It reads only what the screen shows, never the random generator or the timers.
FrameInput autopilot(const Game& game);

}  // namespace tarvolin
