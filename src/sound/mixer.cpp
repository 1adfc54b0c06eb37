/*
 * Adds the playing clips together into one mono stream and scales it by a level that ramps towards
 * 0 or 1. The setters only change flags; mixer_play and mixer_fill derive the target from them,
 * and mixer_fill alone moves the level.
 */
#include "sound/mixer.h"

#include <algorithm>

#include "sound/soft_limit.h"

namespace tarvolin {

namespace {

float target_level(const Mixer& mixer) {
    return mixer.muted || mixer.paused || mixer.hidden ? 0.0f : 1.0f;
}

void stop_all(Mixer& mixer) {
    for (MixerVoice& voice : mixer.voices) {
        voice = {};
    }
}

}  // namespace

Mixer make_mixer(int sample_rate) {
    Mixer mixer;
    // At 48000 samples a second this is 1 / 1920, so a full fade takes 1920 samples; the rate must
    // be above zero.
    mixer.ramp_per_sample = 1.0f / (kMixerFadeSeconds * static_cast<float>(sample_rate));
    return mixer;
}

void mixer_play(Mixer& mixer, std::span<const float> clip) {
    if (clip.empty() || target_level(mixer) == 0) {
        return;
    }
    MixerVoice* chosen = &mixer.voices[0];
    for (MixerVoice& voice : mixer.voices) {
        if (voice.samples == nullptr) {
            chosen = &voice;
            break;
        }
        // Compares the samples left to play: 120 left beats 300, and a tie keeps the earlier
        // voice.
        if (voice.length - voice.position < chosen->length - chosen->position) {
            chosen = &voice;
        }
    }
    *chosen = MixerVoice{clip.data(), clip.size(), 0};
}

void mixer_set_muted(Mixer& mixer, bool muted) {
    mixer.muted = muted;
}

void mixer_set_paused(Mixer& mixer, bool paused) {
    mixer.paused = paused;
}

void mixer_set_hidden(Mixer& mixer, bool hidden) {
    mixer.hidden = hidden;
}

void mixer_fill(Mixer& mixer, std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const float target = target_level(mixer);
    if (mixer.level == 0 && target == 0) {
        stop_all(mixer);
        return;
    }
    for (MixerVoice& voice : mixer.voices) {
        if (voice.samples == nullptr) {
            continue;
        }
        // A busy voice has its position below its length, since finished ones are freed below, so
        // the subtraction cannot wrap.
        const std::size_t count = std::min(out.size(), voice.length - voice.position);
        const float* from = voice.samples + voice.position;
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += from[i];
        }
        voice.position += count;
        if (voice.position >= voice.length) {
            voice = {};
        }
    }
    for (float& sample : out) {
        // min and max stop exactly on the target, which lets the level be compared with 0
        // directly.
        if (mixer.level < target) {
            mixer.level = std::min(mixer.level + mixer.ramp_per_sample, target);
        } else if (mixer.level > target) {
            mixer.level = std::max(mixer.level - mixer.ramp_per_sample, target);
        }
        sample = soft_limit(sample * mixer.level);
    }
    if (mixer.level == 0) {
        stop_all(mixer);
    }
}

}  // namespace tarvolin
