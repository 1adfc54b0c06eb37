#include "shell/game_sound.h"

namespace tarvolin {

void GameSound::start(AudioOutput* output) {
    started_ = true;
    if (output == nullptr) {
        return;
    }
    // The take-off now, the rest one a frame while the title shows: the first frame is not held up.
    bank_ = empty_sound_bank(output->sample_rate());
    bank_complete_ = !render_next_clip(bank_);
    mixer_ = make_mixer(output->sample_rate());
    output_ = output;
    output_->attach(*this);
    AudioLock lock(*output_);
    play(waiting_);
}

void GameSound::stop() {
    if (output_ != nullptr) {
        output_->detach();
        output_ = nullptr;
    }
}

void GameSound::after_frame(const Game& game, bool muted) {
    if (!started_) {
        waiting_ = cues_of(game);
        return;
    }
    if (output_ == nullptr) {
        return;
    }
    if (!bank_complete_) {
        bank_complete_ = !render_next_clip(bank_);
    }
    AudioLock lock(*output_);
    mixer_set_paused(mixer_, game.phase == Phase::Paused);
    mixer_set_muted(mixer_, muted);
    play(cues_of(game));
}

void GameSound::play(const FrameCues& cues) {
    for (int i = 0; i < cues.count; ++i) {
        const SoundCue cue = cues.cues[static_cast<std::size_t>(i)];
        // The same clip twice in one frame would only play in step, twice as loud: once is
        // enough (a swarm at x5 caught together).
        bool again = false;
        for (int j = 0; j < i; ++j) {
            again = again || cues.cues[static_cast<std::size_t>(j)] == cue;
        }
        if (!again) {
            mixer_play(mixer_, clip_of(bank_, cue));
        }
    }
}

void GameSound::fill(std::span<float> out, bool window_shown) {
    mixer_set_hidden(mixer_, !window_shown);
    mixer_fill(mixer_, out);
}

}  // namespace tarvolin
