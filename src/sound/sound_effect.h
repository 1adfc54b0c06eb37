#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvolin {

// Every sound the game makes. A catch is heard in its insect's own timbre.
enum class SoundEffect : std::uint8_t {
    TakeOff,
    CatchGnat,
    CatchBeetle,
    CatchDragonfly,
    CatchFirefly,
    Crash,
    RegionChime,
    TooTired,
    Arrived,
    ArrivedBest,
};
inline constexpr int kSoundEffectCount = 10;

// A catch climbs one step in pitch with each combo multiplier, x1 to x5.
inline constexpr int kCatchSteps = 5;

// One sound to start: the effect and, for a catch, the combo step (0 for x1 up to 4 for x5).
struct SoundCue {
    SoundEffect effect = SoundEffect::TakeOff;
    int step = 0;
    friend bool operator==(const SoundCue&, const SoundCue&) = default;
};

bool is_catch(SoundEffect effect);

// Lower-case names, for the tools that write the sounds out and for test messages.
inline constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectNames{
    "take_off", "catch_gnat",   "catch_beetle", "catch_dragonfly", "catch_firefly",
    "crash",    "region_chime", "too_tired",    "arrived",         "arrived_best",
};

}  // namespace tarvolin
