#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace tarvolin {

// More than the game ever starts at once: a swarm of catches, a crash and a chime together.
inline constexpr int kMixerVoices = 16;
// Every change of the master level (mute, pause, a hidden window) takes this long, so none of
// them clicks.
inline constexpr float kMixerFadeSeconds = 0.04f;

// One clip playing. The samples belong to the sound bank, which outlives the mixer.
struct MixerVoice {
    const float* samples = nullptr;  // null when the voice is free
    std::size_t length = 0;
    std::size_t position = 0;
};

// A fixed set of voices and a master level that ramps. It allocates nothing once made, so the
// audio device's thread may run it.
struct Mixer {
    std::array<MixerVoice, kMixerVoices> voices{};
    float level = 1;            // the master level now
    float ramp_per_sample = 0;  // how far the level moves towards its target each sample
    bool muted = false;
    bool paused = false;
    bool hidden = false;
};

Mixer make_mixer(int sample_rate);

// Starts a clip on a free voice, or on the one nearest its end when all are busy. Nothing
// starts while the mixer is fading to silence or silent.
void mixer_play(Mixer& mixer, std::span<const float> clip);

void mixer_set_muted(Mixer& mixer, bool muted);
void mixer_set_paused(Mixer& mixer, bool paused);
void mixer_set_hidden(Mixer& mixer, bool hidden);

// Writes the next samples (mono), limited below full scale. Once the level has ramped down to
// silence the voices are let go, so a resumed game does not pick up half a sound.
void mixer_fill(Mixer& mixer, std::span<float> out);

}  // namespace tarvolin
