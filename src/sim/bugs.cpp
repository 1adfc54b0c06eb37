#include "sim/bugs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/full_turn.h"
#include "common/window_size.h"
#include "sim/effects.h"
#include "sim/goose.h"
#include "sim/route.h"
#include "sim/world_scroll.h"

namespace tarvolin {

namespace {
constexpr float kSingleStartX = kWindowWidth + 30;
constexpr float kSwarmChance = 0.15f;
constexpr float kPopupLife = 0.9f;

float distance(Vec2 a, float x, float y) {
    const float dx = x - a.x;
    const float dy = y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

BugKind roll_kind(float roll) {
    if (roll < 50) {
        return BugKind::Gnat;
    }
    if (roll < 78) {
        return BugKind::Beetle;
    }
    if (roll < 93) {
        return BugKind::Dragonfly;
    }
    return BugKind::Firefly;
}

// "+{}" or "+{} x{}"; short enough to stay in the string's own buffer.
std::string catch_text(std::uint32_t points, std::uint32_t multiplier) {
    // Appended rather than "+" + ...: g++ 12 at -O3 warns wrongly (-Wrestrict) about that form.
    std::string text = "+";
    text += std::to_string(points);
    if (multiplier > 1) {
        text += " x";
        text += std::to_string(multiplier);
    }
    return text;
}
}  // namespace

const BugKindInfo& bug_info(BugKind kind) {
    return bug_kinds[static_cast<std::size_t>(kind)];
}

void spawn_bugs(Game& game, float dt, Rng& rng) {
    game.bug_timer -= dt;
    if (game.bug_timer > 0) {
        return;
    }
    // Over the city the insects keep to the upper sky, clear of the rooftops.
    const bool over_city = kCitySwarmMiles.holds(game.miles);
    const float y0 = 90.0f + random_range(rng, 0, over_city ? 190.0f : 390.0f);
    if (next_unit(rng) < kSwarmChance) {
        const auto count = random_int(rng, 3, 6);
        for (std::int64_t i = 0; i < count; ++i) {
            Bug gnat;
            gnat.kind = BugKind::Gnat;
            gnat.x = kWindowWidth + random_range(rng, 20, 90);
            gnat.base_y = y0 + random_range(rng, -35, 35);
            gnat.wave_phase = random_range(rng, 0, kFullTurn);
            gnat.y = y0;
            game.bugs.push_back(gnat);
        }
    } else {
        Bug bug;
        bug.wave_phase = random_range(rng, 0, kFullTurn);
        bug.kind = roll_kind(random_range(rng, 0, 100));
        bug.x = kSingleStartX;
        bug.y = y0;
        bug.base_y = y0;
        game.bugs.push_back(bug);
    }
    game.bug_timer = random_range(rng, 0.35f, 0.8f) * (1.0f - 0.35f * route_progress(game.miles));
}

bool bug_caught(const Bug& bug, Vec2 head, Vec2 body) {
    const float radius = bug_info(bug.kind).radius;
    return distance(head, bug.x, bug.y) < kHeadRadius + radius ||
           distance(body, bug.x, bug.y) < kBodyRadius + radius;
}

BugFate step_bug(Bug& bug, float dt, float speed, Vec2 head, Vec2 body) {
    const BugKindInfo& info = bug_info(bug.kind);
    bug.age += dt;
    bug.x -= (info.speed + speed) * dt;
    bug.y = bug.base_y + info.amplitude * std::sin(bug.age * info.frequency + bug.wave_phase);
    if (bug_caught(bug, head, body)) {
        return BugFate::Caught;
    }
    return bug.x > kBugExitX ? BugFate::Stays : BugFate::Leaves;
}

void catch_reward(Game& game, const Bug& bug, Rng& rng) {
    game.combo = game.combo_timer > 0 ? game.combo + 1 : 1;
    game.best_combo = std::max(game.best_combo, game.combo);
    game.combo_timer = kComboWindow;
    const std::uint32_t multiplier = std::clamp(game.combo, 1u, kMaxMultiplier);
    const BugKindInfo& info = bug_info(bug.kind);
    game.score += info.points * multiplier;
    game.bugs_caught += 1;
    game.stamina = std::min(game.stamina + info.stamina, kFullStamina);
    // The popup names the insect's own worth and the multiplier, not the product.
    add_popup(game, catch_text(info.points, multiplier), {bug.x, bug.y}, info.colour, kPopupLife);
    catch_burst(game, {bug.x, bug.y}, info.colour, rng);
    record_event(game, {.kind = EventKind::Caught,
                        .bug = bug.kind,
                        .points = info.points,
                        .multiplier = multiplier});
}

void catch_bugs(Game& game, float dt, float speed, Rng& rng) {
    const Vec2 head = head_point(game);
    const Vec2 body = body_point(game);
    // Every insect moves before any is rewarded. Whether one was caught depends only on its new
    // position and the goose's, which the rewards do not change, so the test is simply repeated
    // below instead of copying the caught insects into a list of their own each frame.
    bool any_caught = false;
    for (Bug& bug : game.bugs) {
        any_caught |= step_bug(bug, dt, speed, head, body) == BugFate::Caught;
    }
    if (any_caught) {
        for (std::size_t i = 0; i < game.bugs.size(); ++i) {
            const Bug bug = game.bugs[i];
            if (bug_caught(bug, head, body)) {
                catch_reward(game, bug, rng);
            }
        }
    }
    std::erase_if(game.bugs, [&](const Bug& bug) {
        return bug_caught(bug, head, body) || bug.x <= kBugExitX;
    });
}

void expire_combo(Game& game, float dt) {
    game.combo_timer -= dt;
    if (game.combo_timer <= 0) {
        game.combo = 0;
    }
}

void drift_bugs(Game& game, float dt, float speed) {
    for (Bug& bug : game.bugs) {
        bug.x -= (bug_info(bug.kind).speed + speed) * dt;
    }
}

}  // namespace tarvolin
