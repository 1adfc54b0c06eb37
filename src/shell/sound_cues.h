#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sim/game.h"
#include "sound/sound_effect.h"

namespace tarvolin {

// What of the game state the sounds are told from, kept from one frame to the next. The rules
// know nothing of sound: a catch, a crash or a new region is read off the state afterwards.
struct CueWatch {
    Phase phase = Phase::Title;
    std::uint32_t bugs_caught = 0;
    std::uint32_t crashes = 0;
    std::uint32_t best_score = 0;
    std::string_view region_name;
};

CueWatch watch_game(const Game& game);

// The sounds one frame starts, in the order the game made them happen. A frame catches at most a
// handful of insects; more than fit here would be heard as one noise anyway.
struct FrameCues {
    std::array<SoundCue, 12> cues{};
    int count = 0;
};

// The sounds for what changed between the state before a frame and the state after it.
FrameCues cues_between(const CueWatch& before, const Game& after);

}  // namespace tarvolin
