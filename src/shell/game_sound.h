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
    // the others over the next frames. Without a device nothing is rendered and every later
    // call does nothing.
    void start(AudioOutput* output);
    void stop();

    // After a frame's update: starts what the frame made happen (`before` is the state before
    // it) and follows the pause and the mute.
    void after_frame(const CueWatch& before, const Game& game, bool muted);

    // On the device's thread.
    void fill(std::span<float> out, bool window_shown) override;

    bool playing() const { return output_ != nullptr; }

private:
    AudioOutput* output_ = nullptr;
    SoundBank bank_;
    bool bank_complete_ = false;
    Mixer mixer_;
};

}  // namespace tarvolin
