#pragma once

#include <array>
#include <cstdint>

#include "common/geometry.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// What each kind of insect is worth and how it flies.
struct BugKindInfo {
    std::uint32_t points;
    float stamina;
    float radius;
    float speed;      // own leftward speed on top of the world's
    float amplitude;  // of its up-and-down wave
    float frequency;  // rad/s
    Colour colour;
};

inline constexpr std::array<BugKindInfo, kBugKindCount> bug_kinds{{
    {1, 6, 5, 20, 14, 9, {0.25f, 0.25f, 0.28f, 1}},
    {3, 10, 8, 0, 6, 3, {0.2f, 0.65f, 0.3f, 1}},
    {5, 14, 10, 130, 45, 2.5f, {0.2f, 0.55f, 0.95f, 1}},
    {10, 25, 7, 10, 28, 1.8f, {1, 0.9f, 0.25f, 1}},
}};

const BugKindInfo& bug_info(BugKind kind);

inline constexpr float kComboWindow = 1.6f;
inline constexpr std::uint32_t kMaxMultiplier = 5;
// An insect that has reached this x has left the window for good.
inline constexpr float kBugExitX = -60;

// Counts the spawn timer down and, when it runs out, adds one insect or a small swarm of gnats.
void spawn_bugs(Game& game, float dt, Rng& rng);

enum class BugFate : std::uint8_t { Stays, Caught, Leaves };

// Whether the insect is close enough to the goose's head or body to be eaten.
bool bug_caught(const Bug& bug, Vec2 head, Vec2 body);
// Ages and moves one insect along its wave and says what becomes of it.
BugFate step_bug(Bug& bug, float dt, float speed, Vec2 head, Vec2 body);
// Combo, score, stamina, popup and sparks for one caught insect.
void catch_reward(Game& game, const Bug& bug, Rng& rng);
// Moves every insect, rewards the caught ones in list order, then drops the caught and the gone.
void catch_bugs(Game& game, float dt, float speed, Rng& rng);
// The combo lapses when the next catch comes too late.
void expire_combo(Game& game, float dt);
// On the end screens the leftover insects just slide away.
void drift_bugs(Game& game, float dt, float speed);

}  // namespace tarvolin
