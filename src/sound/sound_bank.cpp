/*
 * Keeps the rendered clips in one flat list, addressed by effect and combo step. Rendering and
 * lookup share slot_of, so a cue finds the clip that was rendered for it.
 */
#include "sound/sound_bank.h"

#include <algorithm>

#include "sound/synthesis.h"

namespace tarvolin {

namespace {

std::size_t slot_of(SoundCue cue) {
    const int step = std::clamp(cue.step, 0, row_of(cue.effect).pitches - 1);
    // CatchDragonfly is effect 3, so its step 2 lands in slot 3 * 5 + 2 = 17; one-pitch effects
    // use only the first of their five slots.
    return static_cast<std::size_t>(static_cast<int>(cue.effect) * kCatchSteps + step);
}

}  // namespace

SoundBank empty_sound_bank(int sample_rate) {
    SoundBank bank;
    bank.sample_rate = sample_rate;
    bank.clips.resize(static_cast<std::size_t>(kSoundEffectCount * kCatchSteps));
    return bank;
}

bool render_next_clip(SoundBank& bank) {
    for (const SoundEffectRow& row : kSoundEffects) {
        for (int step = 0; step < row.pitches; ++step) {
            const SoundCue cue{row.effect, step};
            std::vector<float>& clip = bank.clips[slot_of(cue)];
            // Empty marks a clip as missing, so a recipe has to return at least one sample or
            // make_sound_bank would never finish.
            if (clip.empty()) {
                clip = render_effect(cue, bank.sample_rate);
                return true;
            }
        }
    }
    return false;
}

SoundBank make_sound_bank(int sample_rate) {
    SoundBank bank = empty_sound_bank(sample_rate);
    while (render_next_clip(bank)) {
    }
    return bank;
}

std::span<const float> clip_of(const SoundBank& bank, SoundCue cue) {
    const std::size_t slot = slot_of(cue);
    if (slot >= bank.clips.size()) {
        return {};
    }
    return bank.clips[slot];
}

}  // namespace tarvolin
