#pragma once

#include "common/frame_input.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// A moment of a flight to come back to: the game and the random sequence at that moment, so
// every repetition plays the same frames.
struct FlightMoment {
    Game game;
    Rng rng;
};

// The two busiest stretches of the route, reached by the autopilot from a fixed seed with the
// given obstacle looks: Chicago (towers, airplanes, the city haze) and the Gulf Coast (kites on
// their strings). Empty when the autopilot does not get there.
struct BusyStretches {
    FlightMoment chicago;
    FlightMoment gulf_coast;
};
bool reach_busy_stretches(const VariantLists& looks, BusyStretches& out);

// The player of the benchmark: the autopilot, except that it flies into the nearest obstacle
// once in every cycle, for the crash flash. `seconds` counts from the start of the stretch.
FrameInput busy_pilot(const Game& game, float seconds);

// A line of insects straight ahead of the goose: caught one after another, they make a combo
// burst with its sparks and popups.
void release_swarm(Game& game);

// How long one cycle of swarm and crash lasts.
inline constexpr float kPilotCycleSeconds = 2.0f;

}  // namespace tarvolin
