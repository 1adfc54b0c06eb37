#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/recipes.h"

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

// A catch climbs one step in pitch with each combo multiplier, x1 to x5.
inline constexpr int kCatchSteps = 5;

// What everything that lists the sounds needs of one: the bank renders `pitches` clips of it with
// its recipe, the tools write them out under its name, the tests name it in their messages.
struct SoundEffectRow {
    SoundEffect effect;
    std::string_view name;  // lower case, a file name's stem
    recipe::Recipe recipe;
    int pitches;  // its register: 1, or kCatchSteps for a catch, which climbs with the combo
};

// Every sound, in the order of SoundEffect; the take-off first, as the bank renders it first.
inline constexpr std::array kSoundEffects = std::to_array<SoundEffectRow>({
    {SoundEffect::TakeOff, "take_off", recipe::take_off, 1},
    {SoundEffect::CatchGnat, "catch_gnat", recipe::catch_gnat, kCatchSteps},
    {SoundEffect::CatchBeetle, "catch_beetle", recipe::catch_beetle, kCatchSteps},
    {SoundEffect::CatchDragonfly, "catch_dragonfly", recipe::catch_dragonfly, kCatchSteps},
    {SoundEffect::CatchFirefly, "catch_firefly", recipe::catch_firefly, kCatchSteps},
    {SoundEffect::Crash, "crash", recipe::crash, 1},
    {SoundEffect::RegionChime, "region_chime", recipe::region_chime, 1},
    {SoundEffect::TooTired, "too_tired", recipe::too_tired, 1},
    {SoundEffect::Arrived, "arrived", recipe::arrived, 1},
    {SoundEffect::ArrivedBest, "arrived_best", recipe::arrived_best, 1},
});
inline constexpr int kSoundEffectCount = static_cast<int>(kSoundEffects.size());

// Looked up by position, so each row must stand where its effect's number says.
static_assert([] {
    for (std::size_t i = 0; i < kSoundEffects.size(); ++i) {
        if (static_cast<std::size_t>(kSoundEffects[i].effect) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const SoundEffectRow& row_of(SoundEffect effect) {
    return kSoundEffects[static_cast<std::size_t>(effect)];
}

constexpr bool is_catch(SoundEffect effect) {
    return row_of(effect).pitches > 1;
}

// One sound to start: the effect and, for a catch, the combo step (0 for x1 up to 4 for x5).
struct SoundCue {
    SoundEffect effect = SoundEffect::TakeOff;
    int step = 0;
    friend bool operator==(const SoundCue&, const SoundCue&) = default;
};

}  // namespace tarvolin
