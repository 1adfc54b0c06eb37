#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "signal_measures.h"
#include "sound/sound_bank.h"
#include "sound/synthesis.h"

namespace tarvolin {
namespace {

using testing::largest_step;
using testing::notes_heard;
using testing::peak_dbfs;
using testing::rms_dbfs;
using testing::strongest_frequency;

constexpr int kRate = 48000;

std::string name_of(SoundCue cue) {
    return std::string(row_of(cue.effect).name) + " step " + std::to_string(cue.step);
}

struct EffectCase {
    SoundCue cue;
    float shortest_s;
    float longest_s;
    float least_rms_dbfs;  // over the whole clip: enough body to be heard over the game
    float low_hz;          // where its strongest frequency lies: a crash is low, a catch bright
    float high_hz;
};

// Every effect, the catches at their lowest and highest combo steps.
const std::array<EffectCase, 14> kEffects{{
    {{SoundEffect::TakeOff, 0}, 0.05f, 0.25f, -36, 100, 2500},
    {{SoundEffect::CatchGnat, 0}, 0.04f, 0.2f, -30, 1000, 2500},
    {{SoundEffect::CatchGnat, 4}, 0.04f, 0.2f, -30, 1500, 4000},
    {{SoundEffect::CatchBeetle, 0}, 0.08f, 0.3f, -30, 300, 900},
    {{SoundEffect::CatchBeetle, 4}, 0.08f, 0.3f, -30, 500, 1500},
    {{SoundEffect::CatchDragonfly, 0}, 0.1f, 0.35f, -30, 500, 1200},
    {{SoundEffect::CatchDragonfly, 4}, 0.1f, 0.35f, -30, 800, 2000},
    {{SoundEffect::CatchFirefly, 0}, 0.15f, 0.5f, -30, 600, 1500},
    {{SoundEffect::CatchFirefly, 4}, 0.15f, 0.5f, -30, 1000, 2500},
    {{SoundEffect::Crash, 0}, 0.2f, 0.6f, -30, 30, 200},
    {{SoundEffect::RegionChime, 0}, 0.5f, 1.5f, -34, 1000, 2000},
    {{SoundEffect::TooTired, 0}, 0.6f, 1.5f, -30, 150, 700},
    {{SoundEffect::Arrived, 0}, 0.6f, 1.5f, -30, 400, 1200},
    {{SoundEffect::ArrivedBest, 0}, 0.9f, 2.0f, -30, 400, 2800},
}};

TEST(Effects, EveryEffectIsShortLevelledSmoothAndInItsOwnRegister) {
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(name_of(c.cue));
        const std::vector<float> clip = render_effect(c.cue, kRate);
        ASSERT_FALSE(clip.empty());
        const float seconds = static_cast<float>(clip.size()) / kRate;
        EXPECT_GE(seconds, c.shortest_s);
        EXPECT_LE(seconds, c.longest_s);

        EXPECT_GE(peak_dbfs(clip), -12.0f);
        EXPECT_LE(peak_dbfs(clip), -6.0f);
        EXPECT_GE(rms_dbfs(clip), c.least_rms_dbfs);

        // From silence and back to it: no click where the clip starts or is cut off.
        EXPECT_LT(std::abs(clip.front()), 1e-3f);
        EXPECT_LT(std::abs(clip.back()), 1e-3f);
        const std::span<const float> last_ms = std::span(clip).last(kRate / 1000);
        EXPECT_LT(peak_dbfs(last_ms), -50.0f);
        // No sample leaps from the one before further than a -6 dBFS tone at 3 kHz ever moves
        // (0.196): a cut or a corner in a quieter sound would, and is heard as a click.
        EXPECT_LT(largest_step(clip), 0.2f);

        // Its register from the first 85 ms, where every effect is at its loudest.
        const auto opening = std::span(clip).first(std::min<std::size_t>(clip.size(), 4096));
        const float hz = strongest_frequency(opening, kRate, 20, 6000, 2);
        EXPECT_GE(hz, c.low_hz);
        EXPECT_LE(hz, c.high_hz);
    }
}

// The falling sounds fall all the way they are heard, not only at their start: a crash that
// drops and then drones on, or a sigh that stops sinking half way, sounds like another sound.
// The pitch is measured every 50 ms while the sound is within 20 dB of its loudest 50 ms.
TEST(Effects, FallingSoundsKeepFallingAsLongAsTheyAreHeard) {
    struct Falling {
        SoundEffect effect;
        float low_hz;  // where to look for its fundamental
        float high_hz;
    };
    const Falling falling[] = {{SoundEffect::Crash, 30, 200}, {SoundEffect::TooTired, 150, 700}};
    constexpr std::size_t kWindow = kRate / 20;
    for (const Falling& f : falling) {
        SCOPED_TRACE(row_of(f.effect).name);
        const std::vector<float> clip = render_effect({f.effect, 0}, kRate);
        std::vector<float> levels;
        for (std::size_t at = 0; at + kWindow <= clip.size(); at += kWindow) {
            levels.push_back(rms_dbfs(std::span(clip).subspan(at, kWindow)));
        }
        const float loudest = *std::max_element(levels.begin(), levels.end());
        std::vector<float> pitches;
        std::string track;
        for (std::size_t i = 0; i < levels.size() && levels[i] > loudest - 20; ++i) {
            const auto window = std::span(clip).subspan(i * kWindow, kWindow);
            pitches.push_back(strongest_frequency(window, kRate, f.low_hz, f.high_hz));
            track += " " + std::to_string(static_cast<int>(pitches.back()));
        }
        SCOPED_TRACE("pitch every 50 ms:" + track);
        ASSERT_GE(pitches.size(), 5u) << "heard for less than a quarter of a second";
        // Lower in every 50 ms for four fifths of the way; the last fifth may hold its note but
        // never rises again beyond what a 50 ms look can tell apart.
        const std::size_t still_falling = pitches.size() * 4 / 5;
        for (std::size_t i = 1; i < pitches.size(); ++i) {
            if (i <= still_falling) {
                EXPECT_LT(pitches[i], pitches[i - 1]) << "at " << 50 * i << " ms";
            } else {
                EXPECT_LE(pitches[i], pitches[i - 1] * 1.03f) << "at " << 50 * i << " ms";
            }
        }
        // More than an octave down from where it starts to where it fades.
        EXPECT_LT(pitches.back(), pitches.front() / 2);
    }
}

TEST(Effects, EachCatchClimbsOneStepWithEveryMultiplier) {
    for (const SoundEffect kind : {SoundEffect::CatchGnat, SoundEffect::CatchBeetle,
                                   SoundEffect::CatchDragonfly, SoundEffect::CatchFirefly}) {
        std::vector<float> pitches;
        for (int step = 0; step < kCatchSteps; ++step) {
            const std::vector<float> clip = render_effect({kind, step}, kRate);
            // The first 60 ms: the note's body, before its tail.
            const auto body =
                std::span(clip).first(std::min<std::size_t>(clip.size(), kRate * 6 / 100));
            pitches.push_back(strongest_frequency(body, kRate, 150, 5000));
        }
        SCOPED_TRACE(row_of(kind).name);
        for (std::size_t i = 1; i < pitches.size(); ++i) {
            // A whole tone at least (9/8 is 1.125): a step the ear cannot miss.
            EXPECT_GT(pitches[i], pitches[i - 1] * 1.09f) << "step " << i;
            // And no jump past a fourth, so the climb stays a scale.
            EXPECT_LT(pitches[i], pitches[i - 1] * 1.36f) << "step " << i;
        }
    }
}

std::string joined(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) {
        text += (text.empty() ? "" : " ") + note;
    }
    return text;
}

// The tunes: the chime of a new region rises a fourth, the fanfare climbs the C major chord to
// the octave, and a new best adds a run up to a high E. A note out of place, a wrong note or two
// notes swapped is heard at once, though every note would still sit in the tune's register.
TEST(Effects, EachTunePlaysItsNotesInOrder) {
    struct Tune {
        SoundEffect effect;
        std::vector<std::string> notes;
    };
    const std::vector<Tune> tunes = {
        {SoundEffect::RegionChime, {"D6", "G6"}},
        {SoundEffect::Arrived, {"C5", "E5", "G5", "C6"}},
        {SoundEffect::ArrivedBest, {"C5", "E5", "G5", "C6", "G6", "A6", "B6", "C7", "E7"}},
    };
    for (const Tune& tune : tunes) {
        SCOPED_TRACE(row_of(tune.effect).name);
        const std::vector<float> clip = render_effect({tune.effect, 0}, kRate);
        EXPECT_EQ(joined(notes_heard(clip, kRate, 200, 3000)), joined(tune.notes));
    }
}

TEST(Effects, SameSoundAtAnyDeviceRate) {
    // A device at 44.1 kHz hears the same note for the same time as one at 48 kHz.
    for (const SoundCue cue :
         {SoundCue{SoundEffect::CatchBeetle, 2}, SoundCue{SoundEffect::Crash, 0}}) {
        SCOPED_TRACE(name_of(cue));
        const std::vector<float> at48 = render_effect(cue, 48000);
        const std::vector<float> at44 = render_effect(cue, 44100);
        EXPECT_NEAR(static_cast<float>(at44.size()) / 44100,
                    static_cast<float>(at48.size()) / 48000, 0.001f);
        EXPECT_NEAR(strongest_frequency(at44, 44100, 20, 3000),
                    strongest_frequency(at48, 48000, 20, 3000), 3.0f);
        EXPECT_NEAR(peak_dbfs(at44), peak_dbfs(at48), 0.1f);
    }
}

TEST(SoundEffects, EachHasAFileNameOfItsOwn) {
    // The clips are written out under these names; two alike would leave one file for both.
    std::vector<std::string_view> names;
    for (const SoundEffectRow& row : kSoundEffects) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(std::ranges::all_of(row.name,
                                        [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }));
        names.push_back(row.name);
    }
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
}

TEST(SoundBank, HoldsEveryCatchAtEveryStepAndEachOtherEffectOnce) {
    const SoundBank bank = make_sound_bank(22050);
    for (const SoundEffectRow& row : kSoundEffects) {
        const SoundEffect effect = row.effect;
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(clip_of(bank, {effect, 0}).empty());
        if (is_catch(effect)) {
            // Each step its own note: the top step is a different clip from the bottom one.
            EXPECT_NE(clip_of(bank, {effect, 4}).data(), clip_of(bank, {effect, 0}).data());
            EXPECT_FALSE(
                std::ranges::equal(clip_of(bank, {effect, 1}), clip_of(bank, {effect, 0})));
        }
    }
    // A multiplier past x5 stays on the top step.
    EXPECT_EQ(clip_of(bank, {SoundEffect::CatchGnat, 9}).data(),
              clip_of(bank, {SoundEffect::CatchGnat, 4}).data());
}

TEST(SoundBank, FilledOneClipAtATimeTakeOffFirstAndNothingMoves) {
    SoundBank bank = empty_sound_bank(16000);
    EXPECT_TRUE(clip_of(bank, {SoundEffect::Crash, 0}).empty());
    ASSERT_TRUE(render_next_clip(bank));
    // The click on the title is the first sound anyone can cause.
    const std::span<const float> take_off = clip_of(bank, {SoundEffect::TakeOff, 0});
    EXPECT_FALSE(take_off.empty());
    int renders = 1;
    while (render_next_clip(bank)) {
        ++renders;
        // A clip handed to the mixer stays where it is while the others are made.
        ASSERT_EQ(clip_of(bank, {SoundEffect::TakeOff, 0}).data(), take_off.data());
    }
    // Four kinds of catch at five steps and six other effects.
    EXPECT_EQ(renders, 4 * kCatchSteps + 6);
    const SoundBank at_once = make_sound_bank(16000);
    for (std::size_t i = 0; i < at_once.clips.size(); ++i) {
        EXPECT_EQ(bank.clips[i], at_once.clips[i]) << "slot " << i;
    }
}

}  // namespace
}  // namespace tarvolin
