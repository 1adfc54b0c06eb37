#pragma once

#include <vector>

#include "sound/sound_effect.h"

namespace tarvolin {

// Renders one effect as mono samples in -1..1 at the given rate. Every sample is computed here,
// from the effect's recipe: nothing is read from files. Slow enough to do once, at start-up.
std::vector<float> render_effect(SoundCue cue, int sample_rate);

}  // namespace tarvolin
