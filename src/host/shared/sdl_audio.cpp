#include "host/shared/sdl_audio.h"

#include <cstring>
#include <span>

#include "host/shared/quiet_alsa.h"

namespace tarvolin {

namespace {

constexpr int kPreferredRate = 48000;
// About 11 ms a callback at 48 kHz: the delay from the frame that starts a sound to hearing it
// stays within a frame and a half.
constexpr Uint16 kSamplesPerCallback = 512;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    // SDL's ALSA driver lets the library complain on standard error about every card it cannot
    // find; the game prints nothing of the sort.
    silence_alsa_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio);
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kSamplesPerCallback;
    wanted.callback = &SdlAudio::on_callback;
    wanted.userdata = audio.get();
    SDL_AudioSpec got{};
    // The device's own rate and block size are taken as they come (the effects are rendered at
    // that rate); SDL converts the format and the channels if it must.
    audio->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (audio->device_ == 0 || got.freq <= 0) {
        if (audio->device_ != 0) {
            SDL_CloseAudioDevice(audio->device_);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->rate_ = got.freq;
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::attach(AudioSource& source) {
    SDL_LockAudioDevice(device_);
    source_ = &source;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::detach() {
    SDL_LockAudioDevice(device_);
    source_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::lock() {
    SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() {
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::on_callback(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    if (audio.source_ == nullptr) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    audio.source_->fill(out, audio.window_shown_.load(std::memory_order_relaxed));
}

}  // namespace tarvolin
