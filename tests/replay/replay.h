#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/frame_input.h"
#include "sim/game.h"

// A whole course replayed from a fixed seed and a scripted player, reduced to one number. The
// rules are plain arithmetic on a seeded generator, so every build of the game, native or in the
// browser, must arrive at the same digest; a change to the rules moves it.
namespace tarvolin::testing {

inline constexpr std::uint64_t kReplaySeed = 20261217;
inline constexpr int kReplayFrames = 6000;
inline constexpr float kReplayFrameTime = 0.05f;

// What the scripted player does in a frame: it points at the nearest insect ahead of the goose,
// or, with none in sight, sweeps the mouse up and down in straight lines; it clicks now and then
// (to start, to restart and to resume) and pauses at a few frames. No maths library, so the
// script itself is the same everywhere.
FrameInput scripted_input(const Game& game, int frame);

// 64-bit FNV-1a over the bits of every field of the game, in the dump's order.
std::uint64_t game_digest(const Game& game);

struct ReplayResult {
    std::uint64_t digest = 0;  // over the game after every 500th frame and the last
    Game game;                 // as the last frame left it
    int flights = 0;           // flights started
    int arrivals = 0;          // flights that reached the Gulf Coast
};

// Plays kReplayFrames frames of kReplayFrameTime from a new game seeded with kReplaySeed;
// `after_frame`, when given, sees the game after each frame.
ReplayResult run_replay(const std::function<void(int frame, const Game&)>& after_frame = {});

// Every field of the game, one "name=value" per line, floats as their bits in hex: for finding
// the first field where two builds part.
std::string game_fields_text(const Game& game);

}  // namespace tarvolin::testing
