#include "busy_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autopilot.h"
#include "common/window_size.h"
#include "sim/goose.h"
#include "sim/obstacles.h"
#include "sim/update_game.h"

namespace tarvolin {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;
constexpr float kChicagoMile = 650;     // city zone on both sides of the blend: full haze
constexpr float kGulfCoastMile = 1380;  // beach zone, kites
// More frames than the whole route takes the autopilot, restarts included.
constexpr int kMaxFrames = 200'000;

// When in a cycle the pilot swerves into an obstacle, in seconds from the cycle's start.
constexpr float kSwerveFrom = 1.1f;
constexpr float kSwerveTo = 1.6f;

bool fly_to(Game& game, Rng& rng, float mile, int& frames) {
    while (!(game.phase == Phase::Flying && game.miles >= mile)) {
        if (++frames > kMaxFrames) {
            return false;
        }
        update_game(game, kFrame, autopilot(game), rng);
    }
    return true;
}

}  // namespace

bool reach_busy_stretches(const VariantLists& looks, BusyStretches& out) {
    Rng rng = make_rng(kSeed);
    Game game = new_game(rng);
    game.variants = looks;
    int frames = 0;
    if (!fly_to(game, rng, kChicagoMile, frames)) {
        return false;
    }
    out.chicago = {game, rng};
    if (!fly_to(game, rng, kGulfCoastMile, frames)) {
        return false;
    }
    out.gulf_coast = {game, rng};
    return true;
}

FrameInput busy_pilot(const Game& game, float seconds) {
    FrameInput input = autopilot(game);
    const float in_cycle = std::fmod(seconds, kPilotCycleSeconds);
    if (game.phase != Phase::Flying || in_cycle < kSwerveFrom || in_cycle >= kSwerveTo) {
        return input;
    }
    // The obstacle the goose meets first, aimed at its middle within the goose's reach.
    float nearest = std::numeric_limits<float>::max();
    for (const Obstacle& obstacle : game.obstacles) {
        const SpriteVariant* look = obstacle_look(game.variants, obstacle);
        if (look == nullptr || obstacle.x + static_cast<float>(look->width) < kGooseX ||
            obstacle.x > kWindowWidth || obstacle.x >= nearest) {
            continue;
        }
        nearest = obstacle.x;
        const float middle = obstacle.y + 0.5f * static_cast<float>(look->height);
        input.steer_y = std::clamp(middle, obstacle.y + 20, kGooseBottom);
    }
    return input;
}

void release_swarm(Game& game) {
    constexpr int kSwarmSize = 10;
    for (int i = 0; i < kSwarmSize; ++i) {
        Bug bug;
        bug.kind = static_cast<BugKind>(i % kBugKindCount);
        bug.x = 320.0f + 36.0f * static_cast<float>(i);
        bug.base_y = game.goose_y;
        bug.y = bug.base_y;
        bug.wave_phase = 0.4f * static_cast<float>(i);
        game.bugs.push_back(bug);
    }
}

}  // namespace tarvolin
