#include "sound/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

#include "sound/recipes.h"

namespace tarvolin {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// One sine partial: it glides from one frequency to another, may wobble, rises quickly and dies
// away exponentially, and is tapered to nothing at its end so it never stops mid-swing.
struct Partial {
    double start = 0;  // seconds into the clip
    double length = 0;
    double from_hz = 440;
    double to_hz = 440;
    double glide = 0;  // seconds the glide takes; 0 keeps `from_hz`
    double amplitude = 1;
    double attack = 0.002;
    double decay = 0.05;  // time constant of the exponential fall
    double vibrato_hz = 0;
    double vibrato_depth = 0;  // fraction of the frequency
};

// Low-passed noise for the thump of an impact or the breath of a click. Filtered twice, so no
// sample leaps far from the one before it.
struct NoiseBurst {
    double start = 0;
    double length = 0;
    double amplitude = 1;
    double cutoff_hz = 1000;
    double attack = 0.001;
    double decay = 0.02;
    std::uint32_t seed = 1;
};

// A raised-cosine ramp from 0 to 1 over `length`: no corner where it starts or ends.
double smooth_ramp(double t, double length) {
    if (t >= length) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// Rises over `attack`, falls with time constant `decay`, and is brought to 0 over the last part
// of `length` so the exponential tail never ends in a step.
double envelope(double t, double length, double attack, double decay) {
    const double taper = std::min(0.25 * length, 0.03);
    const double rise = smooth_ramp(t, attack);
    const double fall = std::exp(-std::max(t - attack, 0.0) / decay);
    return rise * fall * smooth_ramp(length - t, taper);
}

std::size_t sample_at(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

void add(std::span<float> clip, const Partial& p, int rate) {
    const std::size_t first = sample_at(p.start, rate);
    const std::size_t count = std::min(sample_at(p.length, rate), clip.size() - first);
    const double dt = 1.0 / rate;
    const double taper = std::min(0.25 * p.length, 0.03);
    const std::size_t attack_end = std::min(count, sample_at(p.attack, rate));
    const std::size_t glide_end = p.glide > 0 ? std::min(count, sample_at(p.glide, rate)) : 0;
    // Running products instead of an exponential or a power per sample: the start-up renders
    // every effect, and this is most of its work.
    const double fall_step = std::exp(-dt / p.decay);
    const double glide_step = p.glide > 0 ? std::pow(p.to_hz / p.from_hz, dt / p.glide) : 1.0;
    double fall = 1;
    double hz = p.from_hz;
    double phase = 0;
    // A steady partial turns by the same angle every sample: a rotation of (cos, sin) replaces
    // the sine, renormalised now and then against rounding.
    const bool steady = glide_end == 0 && p.vibrato_depth == 0;
    const double turn = kTwoPi * p.from_hz * dt;
    const double turn_cos = std::cos(turn);
    const double turn_sin = std::sin(turn);
    double rot_cos = 1;
    double rot_sin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        double level = fall;
        if (i < attack_end) {
            level *= smooth_ramp(t, p.attack);
        } else {
            fall *= fall_step;
        }
        const double left = p.length - t;
        if (left < taper) {
            level *= smooth_ramp(left, taper);
        }
        if (steady) {
            clip[first + i] += static_cast<float>(p.amplitude * level * rot_sin);
            const double c = rot_cos * turn_cos - rot_sin * turn_sin;
            rot_sin = rot_sin * turn_cos + rot_cos * turn_sin;
            rot_cos = c;
            if (i % 1024 == 1023) {
                const double size = std::sqrt(rot_cos * rot_cos + rot_sin * rot_sin);
                rot_cos /= size;
                rot_sin /= size;
            }
            continue;
        }
        double now_hz = hz;
        if (p.vibrato_depth != 0) {
            now_hz *= 1 + p.vibrato_depth * std::sin(kTwoPi * p.vibrato_hz * t);
        }
        clip[first + i] += static_cast<float>(p.amplitude * level * std::sin(phase));
        phase += kTwoPi * now_hz * dt;
        if (phase > kTwoPi) {
            phase -= kTwoPi;  // small arguments keep the sine quick and exact
        }
        if (i < glide_end) {
            hz *= glide_step;
        }
    }
}

void add(std::span<float> clip, const NoiseBurst& n, int rate) {
    const std::size_t first = sample_at(n.start, rate);
    const std::size_t count = std::min(sample_at(n.length, rate), clip.size() - first);
    const double smoothing = 1 - std::exp(-kTwoPi * n.cutoff_hz / rate);
    std::uint32_t state = n.seed;
    double once = 0;
    double twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // xorshift32: a fixed sequence, so every start-up makes the same sound.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        once += smoothing * (white - once);
        twice += smoothing * (once - twice);
        const double t = static_cast<double>(i) / rate;
        // The filter takes the edge off but also the level: about 1/sqrt(cutoff share) back.
        const double gain = 1 / std::sqrt(std::max(smoothing, 1e-3));
        clip[first + i] += static_cast<float>(n.amplitude * gain * twice *
                                              envelope(t, n.length, n.attack, n.decay));
    }
}

// A struck note made of a few harmonics (or bell-like overtones), each dying faster than the one
// below it: the brighter partials fade first, as in a real chime.
void add_note(std::span<float> clip, int rate, double start, double length, double hz,
              std::span<const double> ratios, std::span<const double> levels, double attack,
              double decay) {
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        add(clip,
            Partial{.start = start,
                    .length = length,
                    .from_hz = hz * ratios[k],
                    .to_hz = hz * ratios[k],
                    .amplitude = levels[k],
                    .attack = attack,
                    .decay = decay / (1 + 0.6 * static_cast<double>(k))},
            rate);
    }
}

// Scales the clip so its loudest sample sits at `peak_dbfs`.
void set_peak(std::span<float> clip, double peak_dbfs) {
    float peak = 0;
    for (const float s : clip) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0) {
        return;
    }
    const auto scale = static_cast<float>(std::pow(10.0, peak_dbfs / 20) / peak);
    for (float& s : clip) {
        s *= scale;
    }
}

// Each combo step is the next note of a major pentatonic scale: every step clearly higher, and
// any two catches heard together stay consonant.
constexpr std::array<double, kCatchSteps> kComboSteps{1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3};

constexpr std::array<double, 3> kHarmonics3{1, 2, 3};
constexpr std::array<double, 4> kHarmonics4{1, 2, 3, 4};
constexpr std::array<double, 3> kBell{1, 2.76, 5.40};

// C major climbing to the octave, the last note held: made it.
void add_fanfare(std::span<float> clip, int rate) {
    constexpr std::array<double, 4> levels{1, 0.5, 0.3, 0.15};
    constexpr std::array<double, 4> notes{523.25, 659.26, 783.99, 1046.5};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        add_note(clip, rate, 0.1 * static_cast<double>(i), last ? 0.7 : 0.2, notes[i], kHarmonics4,
                 levels, 0.012, last ? 0.4 : 0.12);
    }
}

}  // namespace

namespace recipe {

// The recipes. Levels are set relative to each other: a gnat is quiet, a crash and a new best
// loud; all within -12..-6 dBFS so a pile of them has room below full scale.
std::vector<float> take_off(int rate, double /*pitch*/) {
    std::vector<float> clip(sample_at(0.14, rate));
    // A soft wooden tick with a breath of air behind it: the wings' first beat.
    add(clip,
        Partial{.length = 0.06,
                .from_hz = 1900,
                .to_hz = 1600,
                .glide = 0.04,
                .amplitude = 0.5,
                .attack = 0.0006,
                .decay = 0.012},
        rate);
    add(clip,
        Partial{
            .length = 0.05, .from_hz = 2850, .amplitude = 0.2, .attack = 0.0006, .decay = 0.007},
        rate);
    add(clip,
        Partial{.length = 0.12,
                .from_hz = 190,
                .to_hz = 120,
                .glide = 0.08,
                .amplitude = 0.55,
                .attack = 0.002,
                .decay = 0.03},
        rate);
    add(clip,
        NoiseBurst{.length = 0.1,
                   .amplitude = 0.25,
                   .cutoff_hz = 2500,
                   .attack = 0.002,
                   .decay = 0.02,
                   .seed = 7},
        rate);
    set_peak(clip, -9);
    return clip;
}

std::vector<float> catch_gnat(int rate, double pitch) {
    // Small and quick: a high blip that lifts a little, like a beak snapping shut.
    const double hz = 1320 * pitch;
    std::vector<float> clip(sample_at(0.09, rate));
    add(clip,
        Partial{.length = 0.09,
                .from_hz = hz,
                .to_hz = hz * 1.06,
                .glide = 0.03,
                .amplitude = 1,
                .attack = 0.002,
                .decay = 0.025},
        rate);
    add(clip,
        Partial{
            .length = 0.05, .from_hz = 2 * hz, .amplitude = 0.15, .attack = 0.002, .decay = 0.01},
        rate);
    set_peak(clip, -11);
    return clip;
}

std::vector<float> catch_beetle(int rate, double pitch) {
    // Round and woody: a low note with a few harmonics that die quickly, a "tok".
    constexpr std::array<double, 3> levels{1, 0.35, 0.15};
    std::vector<float> clip(sample_at(0.18, rate));
    add_note(clip, rate, 0, 0.18, 440 * pitch, kHarmonics3, levels, 0.002, 0.045);
    set_peak(clip, -9);
    return clip;
}

std::vector<float> catch_dragonfly(int rate, double pitch) {
    // Airy and fluttering: a note that swoops up through a quick wobble, like beating wings.
    const double hz = 660 * pitch;
    std::vector<float> clip(sample_at(0.22, rate));
    add(clip,
        Partial{.length = 0.22,
                .from_hz = hz * 0.96,
                .to_hz = hz * 1.02,
                .glide = 0.06,
                .amplitude = 1,
                .attack = 0.008,
                .decay = 0.07,
                .vibrato_hz = 26,
                .vibrato_depth = 0.02},
        rate);
    add(clip,
        Partial{.length = 0.15,
                .from_hz = 2 * hz,
                .amplitude = 0.2,
                .attack = 0.008,
                .decay = 0.04,
                .vibrato_hz = 26,
                .vibrato_depth = 0.02},
        rate);
    set_peak(clip, -10);
    return clip;
}

std::vector<float> catch_firefly(int rate, double pitch) {
    // Bright: a little bell with a shimmer above it, the best insect of all.
    constexpr std::array<double, 4> levels{1, 0.4, 0.25, 0.12};
    const double hz = 880 * pitch;
    std::vector<float> clip(sample_at(0.34, rate));
    add_note(clip, rate, 0, 0.34, hz, kHarmonics4, levels, 0.0015, 0.12);
    add(clip,
        Partial{.start = 0.03,
                .length = 0.2,
                .from_hz = 4.2 * hz,
                .amplitude = 0.08,
                .attack = 0.004,
                .decay = 0.05},
        rate);
    set_peak(clip, -8);
    return clip;
}

std::vector<float> crash(int rate, double /*pitch*/) {
    // A low, dull thud that drops in pitch: nothing like the bright catches.
    std::vector<float> clip(sample_at(0.45, rate));
    add(clip,
        Partial{.length = 0.45,
                .from_hz = 150,
                .to_hz = 42,
                .glide = 0.3,
                .amplitude = 1,
                .attack = 0.002,
                .decay = 0.11},
        rate);
    add(clip,
        Partial{.length = 0.3,
                .from_hz = 300,
                .to_hz = 84,
                .glide = 0.3,
                .amplitude = 0.3,
                .attack = 0.002,
                .decay = 0.06},
        rate);
    add(clip,
        NoiseBurst{.length = 0.2,
                   .amplitude = 0.6,
                   .cutoff_hz = 700,
                   .attack = 0.001,
                   .decay = 0.03,
                   .seed = 11},
        rate);
    set_peak(clip, -7);
    return clip;
}

std::vector<float> region_chime(int rate, double /*pitch*/) {
    // Two soft bell strokes a fourth apart, as the new region's name appears.
    constexpr std::array<double, 3> levels{1, 0.22, 0.07};
    std::vector<float> clip(sample_at(1.1, rate));
    add_note(clip, rate, 0, 0.95, 1175, kBell, levels, 0.002, 0.2);
    add_note(clip, rate, 0.14, 0.96, 1568, kBell, levels, 0.002, 0.22);
    set_peak(clip, -10);
    return clip;
}

std::vector<float> too_tired(int rate, double /*pitch*/) {
    // A slow sigh down more than an octave, wavering as the goose sinks.
    std::vector<float> clip(sample_at(1.05, rate));
    for (const auto& [ratio, level] : {std::pair{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.12}}) {
        add(clip,
            Partial{.length = 1.05,
                    .from_hz = 620 * ratio,
                    .to_hz = 190 * ratio,
                    .glide = 0.9,
                    .amplitude = level,
                    .attack = 0.03,
                    .decay = 0.6,
                    .vibrato_hz = 5.5,
                    .vibrato_depth = 0.015},
            rate);
    }
    set_peak(clip, -9);
    return clip;
}

std::vector<float> arrived(int rate, double /*pitch*/) {
    std::vector<float> clip(sample_at(1.0, rate));
    add_fanfare(clip, rate);
    set_peak(clip, -8);
    return clip;
}

std::vector<float> arrived_best(int rate, double /*pitch*/) {
    // The fanfare, then a sparkling run up to a high bell: a new best.
    // Only the bell's lower overtone: the run is high already and must not turn shrill.
    constexpr std::array<double, 2> ratios{1, 2.76};
    constexpr std::array<double, 2> levels{1, 0.15};
    constexpr std::array<double, 5> run{1567.98, 1760, 1975.53, 2093, 2637.02};
    std::vector<float> clip(sample_at(1.55, rate));
    add_fanfare(clip, rate);
    for (std::size_t i = 0; i < run.size(); ++i) {
        const bool last = i + 1 == run.size();
        add_note(clip, rate, 0.55 + 0.06 * static_cast<double>(i), last ? 0.7 : 0.15, run[i],
                 ratios, levels, 0.002, last ? 0.25 : 0.06);
    }
    set_peak(clip, -7);
    return clip;
}

}  // namespace recipe

std::vector<float> render_effect(SoundCue cue, int sample_rate) {
    const double pitch =
        kComboSteps[static_cast<std::size_t>(std::clamp(cue.step, 0, kCatchSteps - 1))];
    return row_of(cue.effect).recipe(sample_rate, pitch);
}

}  // namespace tarvolin
