#include "autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "sim/bugs.h"
#include "sim/goose.h"
#include "sim/obstacles.h"
#include "sim/world_scroll.h"

namespace tarvolin {

namespace {
// The goose's crash outline reaches about this far behind and ahead of its centre.
constexpr float kGooseBack = 40;
constexpr float kGooseFront = 66;
// Room above and below an obstacle, for the tilted outline and the steering lag.
constexpr float kClearance = 38;
// How far ahead, in seconds, an obstacle starts to matter.
constexpr float kLookAhead = 0.75f;
// How fast the goose can be counted on to change height.
constexpr float kReachSpeed = 450;
constexpr float kRestartAfter = 1.0f;

struct Span {
    float top;
    float bottom;
};

// Blocked height ranges, a handful at most on screen at once.
struct Blocked {
    std::array<Span, 32> spans{};
    std::size_t count = 0;

    void add(Span span) {
        if (count < spans.size()) {
            spans[count++] = span;
        }
    }
    bool covers(float y) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (y > spans[i].top && y < spans[i].bottom) {
                return true;
            }
        }
        return false;
    }
    // Whether the straight climb or dive from one height to another crosses a blocked range.
    bool crosses(float from, float to) const {
        const float low = std::min(from, to);
        const float high = std::max(from, to);
        for (std::size_t i = 0; i < count; ++i) {
            if (spans[i].bottom > low && spans[i].top < high) {
                return true;
            }
        }
        return false;
    }
};

Blocked blocked_heights(const Game& game, float speed, float horizon, bool only_now) {
    Blocked blocked;
    for (const Obstacle& obstacle : game.obstacles) {
        const SpriteVariant* look = obstacle_look(game.variants, obstacle);
        if (look == nullptr) {
            continue;
        }
        const float width = static_cast<float>(look->width);
        const float height = static_cast<float>(look->height);
        const float closing = obstacle.speed + speed;
        const float enter = (obstacle.x - (kGooseX + kGooseFront)) / closing;
        const float leave = (obstacle.x + width - (kGooseX - kGooseBack)) / closing;
        if (leave < 0 || enter > horizon || (only_now && enter > 0.05f)) {
            continue;
        }
        float top = obstacle.y;
        float bottom = obstacle.y + height;
        if (obstacle.kind == ObstacleKind::Kite) {
            top -= 22;  // kites bob
            bottom += 22;
        }
        blocked.add({top - kClearance, bottom + kClearance});
    }
    return blocked;
}

// The free height nearest to the wanted one that the goose can reach without crossing an
// obstacle that is already beside it.
float safe_height(const Blocked& soon, const Blocked& now, float goose_y, float wanted) {
    float best = goose_y;
    float best_cost = std::numeric_limits<float>::max();
    for (float y = kGooseTop; y <= kGooseBottom; y += 5) {
        if (soon.covers(y) || now.crosses(goose_y, y)) {
            continue;
        }
        const float cost = std::abs(y - wanted);
        if (cost < best_cost) {
            best_cost = cost;
            best = y;
        }
    }
    return best;
}

float flying_target(const Game& game) {
    const float speed = world_speed(game.miles);
    const Blocked soon = blocked_heights(game, speed, kLookAhead, false);
    const Blocked now = blocked_heights(game, speed, kLookAhead, true);
    const float head_x = kGooseX + 40;

    // The insect the goose can reach first without flying into anything.
    float wanted = game.miles >= 600 && game.miles < 800 ? 260.0f : 300.0f;
    float soonest = std::numeric_limits<float>::max();
    for (const Bug& bug : game.bugs) {
        const float closing = bug_info(bug.kind).speed + speed;
        const float time = (bug.x - head_x) / closing;
        if (time < -0.02f || time > 2.5f) {
            continue;
        }
        const float climb = std::abs(bug.y - game.goose_y) - kBodyRadius;
        if (climb > kReachSpeed * std::max(time, 0.0f) || soon.covers(bug.y) ||
            now.crosses(game.goose_y, bug.y)) {
            continue;
        }
        if (time < soonest) {
            soonest = time;
            wanted = bug.y;
        }
    }
    return safe_height(soon, now, game.goose_y, wanted);
}
}  // namespace

FrameInput autopilot(const Game& game) {
    FrameInput input;
    input.steer_y = game.goose_y;
    switch (game.phase) {
        case Phase::Title:
        case Phase::Paused:
            input.click = true;
            break;
        case Phase::Tired:
        case Phase::Arrived:
            input.click = game.phase_time > kRestartAfter;
            break;
        case Phase::Flying:
            input.steer_y = flying_target(game);
            break;
    }
    return input;
}

}  // namespace tarvolin
