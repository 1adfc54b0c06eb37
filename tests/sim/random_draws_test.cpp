// Everything the rules draw at random, checked against the generator's raw output: for each
// thing made, the rules name its draws in order and the range of each, so the k-th raw draw u
// must sit where the value sits in its range. The expected values come from the generator
// (pinned to the published PCG32 sequence) and the ranges, not from the game's own draw helpers
// or trigonometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game_dump.h"
#include "sim/bugs.h"
#include "sim/effects.h"
#include "sim/obstacles.h"
#include "sim/world_scroll.h"

namespace tarvolin {
namespace {

constexpr double kTurn = 6.283185307179586;

// One draw as the rules state it, and what came of it.
struct Draw {
    std::string name;
    enum Form { Range, Index, Below, Within } form = Range;
    double value = 0;  // Range: the value; Index: the index; Below: 1 when the "below" branch ran
    // Range: [low, high); Index: high is the count; Below: high is the cut; Within: the draw
    // itself lies in [low, high).
    double low = 0;
    double high = 0;
};

Draw range(std::string name, double value, double low, double high) {
    return {std::move(name), Draw::Range, value, low, high};
}
Draw index(std::string name, double value, double count) {
    return {std::move(name), Draw::Index, value, 0, count};
}
Draw below(std::string name, bool taken, double cut) {
    return {std::move(name), Draw::Below, taken ? 1.0 : 0.0, 0, cut};
}
Draw within(std::string name, double low, double high) {
    return {std::move(name), Draw::Within, 0, low, high};
}

// A spark's direction and speed, recovered from its velocity.
double angle_of(const Particle& p) {
    const double a = std::atan2(static_cast<double>(p.vy), static_cast<double>(p.vx));
    return a < 0 ? a + kTurn : a;
}
double speed_of(const Particle& p) {
    return std::hypot(static_cast<double>(p.vx), static_cast<double>(p.vy));
}

struct Scenario {
    std::string name;
    std::uint64_t seed;
    // Makes the thing with `rng` and lists its draws in the order the rules draw them.
    std::function<std::vector<Draw>(Rng& rng)> make;
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> list = {
        {"the six clouds of a new game", 2024,
         [](Rng& rng) {
             const Game game = new_game(rng);
             std::vector<Draw> draws;
             for (const Cloud& c : game.clouds) {
                 draws.push_back(range("height", c.y, 60, 260));
                 draws.push_back(range("size", c.scale, 0.6, 1.4));
                 draws.push_back(range("drift", c.drift, 0.15, 0.4));
                 draws.push_back(index("picture", c.variant, 3));
             }
             return draws;
         }},
        {"a cloud recycled beyond the left edge", 11,
         [](Rng& rng) {
             Rng setup = make_rng(1);
             Game game = new_game(setup);
             for (Cloud& cloud : game.clouds) {
                 cloud.drift = 0;
             }
             game.clouds[4].x = -320.5f;
             scroll_world(game, 0.05f, 260, rng);
             const Cloud& c = game.clouds[4];
             return std::vector<Draw>{
                 range("left side", c.x, 1044, 1224), range("height", c.y, 60, 260),
                 range("size", c.scale, 0.6, 1.4), range("drift", c.drift, 0.15, 0.4),
                 index("picture", c.variant, 3)};
         }},
        {"a single insect over Chicago", 5,
         [](Rng& rng) {
             Game game;
             game.miles = 750;
             game.bug_timer = 0.01f;
             spawn_bugs(game, 0.02f, rng);
             EXPECT_EQ(game.bugs.size(), 1u) << "this seed should give one insect";
             const Bug& b = game.bugs.at(0);
             // Shares of the kinds: gnat a half, beetle 28 %, dragonfly 15 %, firefly 7 %,
             // stacked in that order over a roll in [0, 100).
             const double band_start[] = {0, 50, 78, 93};
             const double band_width[] = {50, 28, 15, 7};
             const auto kind = static_cast<int>(b.kind);
             // Halfway through the flight the timer is 1 - 0.35 * 0.5 = 0.825 of its draw.
             return std::vector<Draw>{
                 range("height over the city", b.base_y, 90, 280), below("swarm", false, 0.15),
                 range("wave phase", b.wave_phase, 0, kTurn),
                 within("kind roll, in its kind's share", band_start[kind] / 100,
                        (band_start[kind] + band_width[kind]) / 100),
                 range("next insect", game.bug_timer / 0.825, 0.35, 0.8)};
         }},
        {"the sparks of a catch", 3,
         [](Rng& rng) {
             Game game;
             catch_burst(game, {50, 60}, Colour{0.2f, 0.65f, 0.3f, 1}, rng);
             EXPECT_EQ(game.particles.size(), 12u);
             std::vector<Draw> draws;
             for (const Particle& p : game.particles) {
                 draws.push_back(range("direction", angle_of(p), 0, kTurn));
                 draws.push_back(range("speed", speed_of(p), 60, 220));
                 draws.push_back(range("life", p.life, 0.3, 0.7));
                 draws.push_back(range("radius", p.radius, 1.5, 3.5));
             }
             return draws;
         }},
        {"the sparks of a crash", 4,
         [](Rng& rng) {
             Game game;
             crash_burst(game, {10, 20}, rng);
             EXPECT_EQ(game.particles.size(), 16u);
             std::vector<Draw> draws;
             for (const Particle& p : game.particles) {
                 draws.push_back(range("direction", angle_of(p), 0, kTurn));
                 draws.push_back(range("speed", speed_of(p), 40, 180));
                 draws.push_back(range("shade", p.colour.r, 0.55, 0.95));
                 draws.push_back(range("life", p.life, 0.5, 1.0));
                 draws.push_back(range("radius", p.radius, 2, 4));
             }
             return draws;
         }},
        {"a building", 31,
         [](Rng& rng) {
             Game game;
             game.variants = builtin_variants();
             game.miles = 600;
             game.plane_timer = 5;
             game.building_gap = 10;
             spawn_obstacles(game, 0.05f, 300, rng);
             EXPECT_EQ(game.obstacles.size(), 1u);
             const Obstacle& b = game.obstacles.at(0);
             const double width = static_cast<double>(game.variants.buildings[b.variant].width);
             return std::vector<Draw>{index("look", b.variant, 4), range("top", b.y, 310, 450),
                                      range("gap after it", game.building_gap - width, 150, 380)};
         }},
        {"an airplane", 9,
         [](Rng& rng) {
             Game game;
             game.variants = builtin_variants();
             game.miles = 650;
             game.building_gap = 1e6f;
             game.plane_timer = 0.01f;
             spawn_obstacles(game, 0.02f, 400, rng);
             EXPECT_EQ(game.obstacles.size(), 1u);
             const Obstacle& p = game.obstacles.at(0);
             const double height = static_cast<double>(game.variants.planes[p.variant].height);
             return std::vector<Draw>{below("jet", p.variant == 0, 0.6),
                                      range("centre line", p.y + height / 2, 100, 200),
                                      range("next airplane", game.plane_timer, 1.8, 3.2)};
         }},
    };
    return list;
}

TEST(RandomDraws, EachThingDrawsItsValuesInTheStatedOrderAndRanges) {
    for (const Scenario& s : scenarios()) {
        SCOPED_TRACE(s.name);
        Rng rng = make_rng(s.seed);
        Rng raw = rng;
        const std::vector<Draw> draws = s.make(rng);
        ASSERT_FALSE(draws.empty());
        for (std::size_t k = 0; k < draws.size(); ++k) {
            const Draw& d = draws[k];
            SCOPED_TRACE(d.name + " (draw " + std::to_string(k) + ")");
            const double u = static_cast<double>(next_u32(raw)) / 4294967296.0;
            switch (d.form) {
                case Draw::Range: {
                    // Floats keep about seven digits: the value's place in its range matches u
                    // that closely.
                    const double place = (d.value - d.low) / (d.high - d.low);
                    EXPECT_NEAR(place, u,
                                2e-6 * std::max(1.0, std::abs(d.high) / (d.high - d.low)));
                    break;
                }
                case Draw::Index:
                    EXPECT_LE(d.value / d.high, u);
                    EXPECT_LT(u, (d.value + 1) / d.high);
                    break;
                case Draw::Below:
                    EXPECT_EQ(d.value == 1.0, u < d.high) << "u = " << u;
                    break;
                case Draw::Within:
                    EXPECT_LE(d.low, u);
                    EXPECT_LT(u, d.high);
                    break;
            }
        }
        // Nothing else was drawn.
        EXPECT_EQ(rng.state, raw.state);
    }
}

}  // namespace
}  // namespace tarvolin
