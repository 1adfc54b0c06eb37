/*
 * Turns the events recorded by a game update into sound cues. cues_of goes through them in order,
 * asks sound_of about each and keeps the answers that hold a cue, so silent events leave no gap in
 * the result.
 */
#include "shell/sound_cues.h"

#include <algorithm>

namespace tarvolin {

namespace {

SoundEffect catch_sound(BugKind kind) {
    switch (kind) {
        case BugKind::Gnat:
            return SoundEffect::CatchGnat;
        case BugKind::Beetle:
            return SoundEffect::CatchBeetle;
        case BugKind::Dragonfly:
            return SoundEffect::CatchDragonfly;
        case BugKind::Firefly:
            return SoundEffect::CatchFirefly;
    }
    // Reached only by a value outside the kinds listed above.
    return SoundEffect::CatchGnat;
}

}  // namespace

std::optional<SoundCue> sound_of(const GameEvent& event) {
    switch (event.kind) {
        case EventKind::TookOff:
        case EventKind::NewFlight:
            return SoundCue{SoundEffect::TakeOff, 0};
        case EventKind::Caught: {
            // One step up the scale for each multiplier, x1 at the bottom.
            const int step = static_cast<int>(event.multiplier) - 1;
            // x1 gives step 0 and x3 asks for step 2; the clamp keeps a multiplier of 0 at step 0
            // and a high one at the last step.
            return SoundCue{catch_sound(event.bug), std::clamp(step, 0, kCatchSteps - 1)};
        }
        case EventKind::Crashed:
            return SoundCue{SoundEffect::Crash, 0};
        case EventKind::EnteredRegion:
            return SoundCue{SoundEffect::RegionChime, 0};
        case EventKind::TooTired:
            return SoundCue{SoundEffect::TooTired, 0};
        case EventKind::Arrived:
            return SoundCue{event.record ? SoundEffect::ArrivedBest : SoundEffect::Arrived, 0};
        case EventKind::Paused:
        case EventKind::Resumed:
            return std::nullopt;
    }
    return std::nullopt;
}

FrameCues cues_of(const Game& game) {
    FrameCues cues;
    for (const GameEvent& event : game.events.list()) {
        if (const std::optional<SoundCue> cue = sound_of(event)) {
            // An event adds at most one cue, so the array's kCapacity slots suffice while the list
            // holds no more events than that.
            cues.cues[static_cast<std::size_t>(cues.count++)] = *cue;
        }
    }
    return cues;
}

}  // namespace tarvolin
