/*
 * Moves the goose in each phase and works out where its parts are in the window. The vertical
 * velocity is the link between the two: every motion function sets it, and goose_tilt turns it
 * into the angle by which the head, body and crash points are rotated. Points are computed on
 * demand from the current height and velocity, so they follow any change at once.
 */
#include "sim/goose.h"

#include <algorithm>
#include <cmath>

namespace tarvolin {

namespace {
constexpr float kMaxTilt = 0.45f;
constexpr float kSpeedPerTiltRadian = 900;
constexpr float kSteerGain = 9;
constexpr float kMaxSteerSpeed = 700;
constexpr float kSteerResponse = 12;  // per second: time constant 1/12 s
constexpr float kTiredRestY = 548;
constexpr float kTiredSinkSpeed = 70;
constexpr float kBobRate = 1.6f;

constexpr Vec2 kHeadLocal{58, -12};
constexpr Vec2 kBodyLocal{6, -2};
constexpr CrashPoints kCrashLocal{{
    {56, -12},
    {42, -14},
    {26, -8},
    {10, -2},
    {-10, 0},
    {-30, 2},
    {6, -12},
    {6, 8},
}};

// Rotates the local point by the tilt, then shifts it to the goose's centre. With y pointing down,
// a positive angle lowers the nose; on a level goose the head lands at x 288, 12 px above the
// centre.
Vec2 place(float goose_y, float cos_t, float sin_t, Vec2 local) {
    return {kGooseX + local.x * cos_t - local.y * sin_t,
            goose_y + local.x * sin_t + local.y * cos_t};
}
}  // namespace

float goose_tilt(float goose_vy) {
    // The limit is reached at 405 px/s, so faster climbs and dives look the same.
    return std::clamp(goose_vy / kSpeedPerTiltRadian, -kMaxTilt, kMaxTilt);
}

Vec2 goose_point(const Game& game, Vec2 local) {
    const float tilt = goose_tilt(game.goose_vy);
    return place(game.goose_y, std::cos(tilt), std::sin(tilt), local);
}

Vec2 head_point(const Game& game) {
    return goose_point(game, kHeadLocal);
}

Vec2 body_point(const Game& game) {
    return goose_point(game, kBodyLocal);
}

CrashPoints crash_points(const Game& game) {
    const float tilt = goose_tilt(game.goose_vy);
    const float cos_t = std::cos(tilt);
    const float sin_t = std::sin(tilt);
    CrashPoints points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = place(game.goose_y, cos_t, sin_t, kCrashLocal[i]);
    }
    return points;
}

void steer_goose(Game& game, float dt, float steer_y) {
    const float target = std::clamp(steer_y, kGooseTop, kGooseBottom);
    // The wanted speed is 9 px/s per pixel of distance and hits its limit about 78 px from the
    // target.
    const float wanted =
        std::clamp((target - game.goose_y) * kSteerGain, -kMaxSteerSpeed, kMaxSteerSpeed);
    // The exponential keeps the blend between 0 and 1 for any non-negative dt, so velocity never
    // overshoots the wanted one; at 1/60 s it closes about 18% of the difference.
    game.goose_vy += (wanted - game.goose_vy) * (1.0f - std::exp(-kSteerResponse * dt));
    // Hitting the edge of the band stops the goose but keeps its velocity.
    game.goose_y = std::clamp(game.goose_y + game.goose_vy * dt, kGooseTop, kGooseBottom);
}

float wing_rate(const Game& game) {
    switch (game.phase) {
        case Phase::Flying:
            if (game.goose_vy < -80) {
                return 16;  // climbing hard beats faster, however tired
            }
            return game.stamina < 25 ? 6.0f : 9.0f;
        case Phase::Tired:
            return 3;
        case Phase::Paused:
            return 0;
        case Phase::Title:
        case Phase::Arrived:
            break;
    }
    return 9;
}

void beat_wings(Game& game, float dt) {
    game.wing_phase += wing_rate(game) * dt;
}

void title_goose(Game& game) {
    const float angle = kBobRate * game.clock;
    // Height comes straight from the clock here, so this velocity only serves the tilt.
    game.goose_vy = 18.0f * std::cos(angle) * kBobRate;
    game.goose_y = 250.0f + 14.0f * std::sin(angle);
}

void tired_goose(Game& game, float dt) {
    game.goose_vy = kTiredSinkSpeed;
    game.goose_y = std::min(game.goose_y + kTiredSinkSpeed * dt, kTiredRestY);
}

void arrived_goose(Game& game, float dt) {
    game.goose_vy = 25.0f * std::cos(kBobRate * game.clock);
    game.goose_y += game.goose_vy * dt;
}

void drain_stamina(Game& game, float dt, float progress) {
    // The drain grows from 3.6 to 5.6 per second as progress goes from 0 to 1. The result may dip
    // below zero; nothing clamps it here.
    game.stamina -= (3.6f + 2.0f * progress) * dt;
}

}  // namespace tarvolin
