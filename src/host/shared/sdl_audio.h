#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>

#include "platform/audio.h"

namespace tarvolin {

// The sound device through SDL, driven by SDL's callback on its own thread. The callback rather
// than SDL's queue: the queue is filled from the frame loop, so it must hold more than the
// longest frame to never run dry (more than 50 ms after a stall), while the callback asks for
// 512 samples at a time (about 11 ms at 48 kHz) whatever the frames do.
class SdlAudio : public AudioOutput {
public:
    ~SdlAudio() override;

    int sample_rate() const override { return rate_; }
    void attach(AudioSource& source) override;
    void detach() override;
    void lock() override;
    void unlock() override;

    // Told by the frame loop; read on the device's thread.
    void set_window_shown(bool shown) { window_shown_.store(shown, std::memory_order_relaxed); }

    // Opens the default device, or gives null without a word when there is none or it fails.
    static std::unique_ptr<SdlAudio> open();

private:
    SdlAudio() = default;
    static void on_callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    AudioSource* source_ = nullptr;  // changed only under the device's lock
    std::atomic<bool> window_shown_{true};
};

}  // namespace tarvolin
