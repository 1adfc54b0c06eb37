#pragma once

#include <span>

namespace tarvolin {

// What the audio device plays. The device calls it on a thread of its own, never while the
// output is locked.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Fills `out` with the next mono samples in -1..1. `window_shown` is false while the window
    // (or the page) is minimised or hidden: then nothing should be heard.
    virtual void fill(std::span<float> out, bool window_shown) = 0;
};

// A sound device that is open and running. Platforms without one have none to offer.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Samples per second the device plays, fixed while it is open.
    virtual int sample_rate() const = 0;
    // Starts calling `source`, which stays alive until `detach` or the end of the output.
    virtual void attach(AudioSource& source) = 0;
    virtual void detach() = 0;
    // While locked the device does not call the source: the game changes it only then. Held for
    // no longer than a few assignments, so neither side waits noticeably.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

// Holds an output's lock for a scope.
class AudioLock {
public:
    explicit AudioLock(AudioOutput& output) : output_(output) { output_.lock(); }
    ~AudioLock() { output_.unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    AudioOutput& output_;
};

}  // namespace tarvolin
