#pragma once

#include "platform/audio.h"
#include "shell/sound_cues.h"
#include "sim/game.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"

namespace tarvolin {

// The game's sounds on the platform's audio device: the bank rendered at the device's rate, the
// mixer the device's thread runs, and the frame's cues handed over under the device's lock.
class GameSound : public AudioSource {
public:
    // Starts the device playing the game's sounds, rendered at its rate: the take-off at once,
    // the others over the next frames. The sounds of the frame before, if any, start with it.
    // Without a device nothing is rendered and every later call does nothing.
    void start(AudioOutput* output);
    void stop();

    // After a frame's update: starts the sounds of the events the update recorded and follows
    // the pause and the mute. Before `start`, keeps the frame's sounds for it.
    void after_frame(const Game& game, bool muted);

    // On the device's thread.
    void fill(std::span<float> out, bool window_shown) override;

    bool started() const { return started_; }
    bool playing() const { return output_ != nullptr; }

private:
    // Starts the cues on the mixer, under the device's lock.
    void play(const FrameCues& cues);

    bool started_ = false;
    // The sounds of the last frame before the device was there: a click on the title in the
    // very first frame still takes off audibly.
    FrameCues waiting_;
    AudioOutput* output_ = nullptr;
    SoundBank bank_;
    bool bank_complete_ = false;
    Mixer mixer_;
};

}  // namespace tarvolin
