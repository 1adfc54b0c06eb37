#pragma once

#include <array>
#include <optional>

#include "sim/game.h"
#include "sound/sound_effect.h"

namespace tarvolin {

// The sound one event of the rules makes, or none (a pause is heard as the mix fading, not as a
// sound of its own).
std::optional<SoundCue> sound_of(const GameEvent& event);

// The sounds one frame starts, in the order the rules made them happen.
struct FrameCues {
    std::array<SoundCue, FrameEvents::kCapacity> cues{};
    int count = 0;
};

// The sounds of the frame the game has just run: those of the events its update recorded, and
// nothing read off the rest of the state (a popup's look may change without a sound changing).
FrameCues cues_of(const Game& game);

}  // namespace tarvolin
