#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "autopilot.h"
#include "shell/sound_cues.h"
#include "sim/update_game.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"
#include "sound/synthesis.h"

namespace tarvolin {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // what the device asks for at a time
constexpr float kFrame = 1.0f / 60.0f;

std::vector<float> tone(float hz, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                        static_cast<double>(i) / kRate));
    }
    return samples;
}

// One second of sound with all sixteen voices playing from start to end, in device-sized blocks.
// A 60 Hz frame's share is a sixtieth of it.
void BM_MixOneSecondEveryVoiceBusy(benchmark::State& state) {
    std::vector<std::vector<float>> clips;
    for (int v = 0; v < kMixerVoices; ++v) {
        clips.push_back(tone(200.0f + 50.0f * static_cast<float>(v), 1.2f));
    }
    std::vector<float> block(kBlock);
    for (auto _ : state) {
        Mixer mixer = make_mixer(kRate);
        for (const auto& clip : clips) {
            mixer_play(mixer, clip);
        }
        for (int done = 0; done < kRate; done += kBlock) {
            mixer_fill(mixer, block);
            benchmark::DoNotOptimize(block.data());
        }
    }
}
BENCHMARK(BM_MixOneSecondEveryVoiceBusy)->Unit(benchmark::kMillisecond);

// Every effect rendered at 48 kHz, as the game does once before its first frame.
void BM_MakeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank = make_sound_bank(kRate);
        benchmark::DoNotOptimize(bank.clips.data());
    }
}
BENCHMARK(BM_MakeSoundBank)->Unit(benchmark::kMillisecond);

// The most a title frame adds while the bank fills: the longest effect, the fanfare with its
// flourish.
void BM_RenderLongestClip(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<float> clip = render_effect({SoundEffect::ArrivedBest, 0}, kRate);
        benchmark::DoNotOptimize(clip.data());
    }
}
BENCHMARK(BM_RenderLongestClip)->Unit(benchmark::kMillisecond);

// A flight over Chicago flown by the autopilot, from a fixed seed, restarted when it ends.
struct Flight {
    Rng rng = make_rng(77);
    Game game;
    Game chicago;
    Rng chicago_rng;

    Flight() {
        game = new_game(rng);
        start_flight(game);
        game.miles = 560;
        for (int i = 0; i < 600; ++i) {
            update_game(game, kFrame, autopilot(game), rng);
        }
        chicago = game;
        chicago_rng = rng;
    }
    void restart_if_over(benchmark::State& state) {
        if (game.phase != Phase::Flying) {
            state.PauseTiming();
            game = chicago;
            rng = chicago_rng;
            state.ResumeTiming();
        }
    }
};

// One flying frame of the rules alone: the reference for the frame with sound.
void BM_FlyingFrameSoundOff(benchmark::State& state) {
    Flight flight;
    for (auto _ : state) {
        update_game(flight.game, kFrame, autopilot(flight.game), flight.rng);
        flight.restart_if_over(state);
    }
}
BENCHMARK(BM_FlyingFrameSoundOff)->Unit(benchmark::kMicrosecond);

// The same frame with everything sound adds to it: the cues of the frame's events, the sounds
// started, and the frame's 800 samples mixed (on the audio thread in the game, counted here).
void BM_FlyingFrameSoundOn(benchmark::State& state) {
    Flight flight;
    const SoundBank bank = make_sound_bank(kRate);
    Mixer mixer = make_mixer(kRate);
    std::vector<float> samples(kRate / 60);
    long started = 0;
    for (auto _ : state) {
        update_game(flight.game, kFrame, autopilot(flight.game), flight.rng);
        const FrameCues cues = cues_of(flight.game);
        for (int i = 0; i < cues.count; ++i) {
            mixer_play(mixer, clip_of(bank, cues.cues[static_cast<std::size_t>(i)]));
        }
        started += cues.count;
        mixer_fill(mixer, samples);
        benchmark::DoNotOptimize(samples.data());
        flight.restart_if_over(state);
    }
    state.counters["sounds_per_frame"] =
        static_cast<double>(started) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlyingFrameSoundOn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvolin
