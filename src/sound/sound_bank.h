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

SoundBank make_sound_bank(int sample_rate);

// The samples of one cue; empty for a bank that holds nothing.
std::span<const float> clip_of(const SoundBank& bank, SoundCue cue);

}  // namespace tarvolin
