/*
 * Creates and ages the short-lived visuals kept in the game state. Popups and sparks are appended
 * to the game's lists with their life in seconds, and step_effects then moves them, wears that
 * life down and erases the expired ones.
 */
#include "sim/effects.h"

#include <cmath>
#include <vector>

#include "common/full_turn.h"

namespace tarvolin {

namespace {
constexpr int kCatchSparks = 12;
constexpr int kCrashSparks = 16;
constexpr float kSparkDrag = 3;       // per second
constexpr float kSparkGravity = 120;  // px/s^2
constexpr float kPopupRise = 45;      // px/s

Particle spark(Vec2 at, Colour colour, float angle, float speed, float life, float radius) {
    return Particle{colour, at.x,  at.y, std::cos(angle) * speed, std::sin(angle) * speed,
                    life,   radius};
}
}  // namespace

void add_popup(Game& game, std::string_view text, Vec2 at, Colour colour, float life) {
    // Life goes in twice: the first copy counts down, the second stays as max_life, so the share
    // of life left can be worked out.
    game.popups.push_back(Popup{std::string(text), at.x, at.y, colour, life, life});
}

void catch_burst(Game& game, Vec2 at, Colour colour, Rng& rng) {
    for (int i = 0; i < kCatchSparks; ++i) {
        // Each draw has its own statement because C++ leaves the evaluation order of function
        // arguments open, and that order decides which random number becomes which property.
        const float angle = random_range(rng, 0, kFullTurn);
        const float speed = random_range(rng, 60, 220);
        const float life = random_range(rng, 0.3f, 0.7f);
        const float radius = random_range(rng, 1.5f, 3.5f);
        game.particles.push_back(spark(at, colour, angle, speed, life, radius));
    }
}

void crash_burst(Game& game, Vec2 at, Rng& rng) {
    for (int i = 0; i < kCrashSparks; ++i) {
        const float angle = random_range(rng, 0, kFullTurn);
        const float speed = random_range(rng, 40, 180);
        const float shade = random_range(rng, 0.55f, 0.95f);
        const float life = random_range(rng, 0.5f, 1.0f);
        const float radius = random_range(rng, 2, 4);
        const Colour grey{shade, 0.95f * shade, 0.85f * shade, 1};
        game.particles.push_back(spark(at, grey, angle, speed, life, radius));
    }
}

void step_effects(Game& game, float dt) {
    // At a dt of 1/60 s the factor is 0.95; it stays positive only while dt is below 1/3 s.
    const float slow = 1.0f - kSparkDrag * dt;
    for (Particle& p : game.particles) {
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.vx = p.vx * slow;
        p.vy = p.vy * slow + kSparkGravity * dt;
        p.life -= dt;
    }
    std::erase_if(game.particles, [](const Particle& p) { return p.life <= 0; });

    for (Popup& popup : game.popups) {
        popup.y -= kPopupRise * dt;
        popup.life -= dt;
    }
    std::erase_if(game.popups, [](const Popup& popup) { return popup.life <= 0; });
}

}  // namespace tarvolin
