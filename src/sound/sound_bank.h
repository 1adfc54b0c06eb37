#pragma once

#include <span>
#include <vector>

#include "sound/sound_effect.h"

namespace tarvolin {

// Every effect rendered once at the device's rate, each catch at every combo step.
struct SoundBank {
    int sample_rate = 0;
    std::vector<std::vector<float>> clips;  // effect by effect, kCatchSteps slots each
};

// Every clip rendered at once.
SoundBank make_sound_bank(int sample_rate);

// A bank with room for every clip and none rendered yet. The game renders one clip a frame on
// its title screen instead of holding up its first frame; until a clip is there, its cue is
// silent.
SoundBank empty_sound_bank(int sample_rate);
// Renders the first clip still missing, the take-off first. False once the bank is complete.
// The other clips' samples stay where they are, so those already playing are safe.
bool render_next_clip(SoundBank& bank);

// The samples of one cue; empty for a bank that holds nothing.
std::span<const float> clip_of(const SoundBank& bank, SoundCue cue);

}  // namespace tarvolin
