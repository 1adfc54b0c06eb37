#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "heap_counter.h"
#include "signal_measures.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"

namespace tarvolin {
namespace {

using testing::largest_step;
using testing::peak_dbfs;

constexpr int kRate = 48000;

// A steady tone at -6 dBFS, the loudest an effect may be, and long enough to outlast a test.
std::vector<float> loud_tone(float hz, float seconds) {
    std::vector<float> tone(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * static_cast<float>(
                             std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    }
    return tone;
}

std::vector<float> fill(Mixer& mixer, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    // In device-sized blocks, as the audio thread asks for them.
    for (std::size_t at = 0; at < out.size(); at += 512) {
        mixer_fill(mixer, std::span(out).subspan(at, std::min<std::size_t>(512, out.size() - at)));
    }
    return out;
}

TEST(Mixer, SixteenLoudVoicesStayBelowFullScale) {
    const SoundBank bank = make_sound_bank(kRate);
    const std::vector<float> tone = loud_tone(220, 0.5f);
    struct Pile {
        const char* what;
        std::function<std::span<const float>(int)> clip;
    };
    const std::vector<Pile> piles{
        {"one tone sixteen times in step", [&](int) { return std::span<const float>(tone); }},
        {"sixteen crashes",
         [&](int) {
             return clip_of(bank, {SoundEffect::Crash, 0});
         }},
        {"every effect at once",
         [&](int i) {
             return clip_of(bank,
                            {static_cast<SoundEffect>(i % kSoundEffectCount), i % kCatchSteps});
         }},
    };
    for (const Pile& pile : piles) {
        SCOPED_TRACE(pile.what);
        Mixer mixer = make_mixer(kRate);
        for (int i = 0; i < kMixerVoices; ++i) {
            mixer_play(mixer, pile.clip(i));
        }
        const std::vector<float> out = fill(mixer, 0.5f);
        EXPECT_LT(peak_dbfs(out), 0.0f);
        // Squeezed, not silenced: the pile is still loud.
        EXPECT_GT(peak_dbfs(out), -3.0f);
    }
}

TEST(Mixer, OneEffectAloneComesOutUntouched) {
    // The limiter only bends a pile-up; a single effect is heard as it was made.
    const SoundBank bank = make_sound_bank(kRate);
    const std::span<const float> crash = clip_of(bank, {SoundEffect::Crash, 0});
    Mixer mixer = make_mixer(kRate);
    mixer_play(mixer, crash);
    const std::vector<float> out = fill(mixer, 1.0f);
    ASSERT_GT(out.size(), crash.size());
    EXPECT_TRUE(std::equal(crash.begin(), crash.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(crash.size()), out.end(),
                            [](float s) { return s == 0; }));
}

TEST(Mixer, MutePauseAndHidingRampToSilenceAndBack) {
    struct Switch {
        const char* what;
        void (*set)(Mixer&, bool);
    };
    const std::array<Switch, 3> switches{{{"mute", mixer_set_muted},
                                          {"pause", mixer_set_paused},
                                          {"hidden window", mixer_set_hidden}}};
    const std::vector<float> tone = loud_tone(440, 2.0f);
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.what);
        Mixer mixer = make_mixer(kRate);
        mixer_play(mixer, tone);
        const std::vector<float> before = fill(mixer, 0.1f);
        s.set(mixer, true);
        const std::vector<float> fading = fill(mixer, 0.1f);
        // A ramp, not a cut: the first few milliseconds still carry the tone...
        EXPECT_GT(peak_dbfs(std::span(fading).first(kRate / 200)), -9.0f);
        // ...and no sample jumps further than the tone itself moves.
        EXPECT_LE(largest_step(fading), largest_step(before) * 1.01f);
        // Silent well within a tenth of a second, and it stays so.
        EXPECT_EQ(peak_dbfs(std::span(fading).last(kRate / 20)), -200.0f);
        mixer_play(mixer, tone);
        EXPECT_EQ(peak_dbfs(fill(mixer, 0.2f)), -200.0f);

        // Back on: what was cut off is not picked up again, a new sound fades in without a click.
        s.set(mixer, false);
        EXPECT_EQ(peak_dbfs(fill(mixer, 0.1f)), -200.0f);
        mixer_play(mixer, tone);
        const std::vector<float> after = fill(mixer, 0.2f);
        EXPECT_LE(largest_step(after), largest_step(before) * 1.01f);
        EXPECT_GT(peak_dbfs(std::span(after).last(kRate / 20)), -6.5f);
    }
}

TEST(Mixer, SwitchesCombine) {
    // Unmuting during a pause keeps the game quiet until it resumes.
    const std::vector<float> tone = loud_tone(440, 2.0f);
    Mixer mixer = make_mixer(kRate);
    mixer_set_muted(mixer, true);
    mixer_set_paused(mixer, true);
    mixer_set_muted(mixer, false);
    mixer_play(mixer, tone);
    EXPECT_EQ(peak_dbfs(fill(mixer, 0.2f)), -200.0f);
    mixer_set_paused(mixer, false);
    mixer_play(mixer, tone);
    EXPECT_GT(peak_dbfs(fill(mixer, 0.2f)), -6.5f);
}

TEST(Mixer, AFullMixerGivesUpTheVoiceNearestItsEnd) {
    const std::vector<float> long_tone = loud_tone(220, 1.0f);
    const std::vector<float> short_tone = loud_tone(330, 0.3f);
    Mixer mixer = make_mixer(kRate);
    for (int i = 0; i + 1 < kMixerVoices; ++i) {
        mixer_play(mixer, long_tone);
    }
    mixer_play(mixer, short_tone);
    fill(mixer, 0.1f);
    const std::vector<float> newest = loud_tone(660, 0.5f);
    mixer_play(mixer, newest);
    const auto playing = [&](const std::vector<float>& clip) {
        return std::count_if(mixer.voices.begin(), mixer.voices.end(),
                             [&](const MixerVoice& v) { return v.samples == clip.data(); });
    };
    EXPECT_EQ(playing(short_tone), 0);
    EXPECT_EQ(playing(newest), 1);
    EXPECT_EQ(playing(long_tone), kMixerVoices - 1);
}

TEST(Mixer, PlayingAndMixingNeverTouchTheHeap) {
    const SoundBank bank = make_sound_bank(kRate);
    Mixer mixer = make_mixer(kRate);
    std::vector<float> block(512);
    const long allocations = testing::heap_allocations_during([&] {
        for (int round = 0; round < 200; ++round) {
            mixer_play(mixer, clip_of(bank, {static_cast<SoundEffect>(round % kSoundEffectCount),
                                             round % kCatchSteps}));
            mixer_set_muted(mixer, round % 50 == 49);
            mixer_fill(mixer, block);
        }
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace tarvolin
