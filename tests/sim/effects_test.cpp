#include <gtest/gtest.h>

#include <cmath>

#include "sim/effects.h"

namespace tarvolin {
namespace {

TEST(Effects, PopupRisesAndExpires) {
    Game game;
    add_popup(game, "+5", {400, 300}, kWhite, 0.9f);
    int frames = 0;
    float last_y = 300;
    while (!game.popups.empty() && frames < 100) {
        last_y = game.popups[0].y;
        step_effects(game, 0.05f);
        ++frames;
    }
    // 0.9 s at 45 px/s: gone in the eighteenth frame (or the next, for the rounding of the
    // life that is left), having risen 40.5 px.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_NEAR(300 - last_y, 45 * 0.05f * static_cast<float>(frames - 1), 0.01);
    EXPECT_NEAR(300 - last_y + 45 * 0.05f, 40.5f, 0.01 + 2.25f * static_cast<float>(frames - 18));
}

TEST(Effects, SparkShotUpSlowsAndFalls) {
    Game game;
    game.particles.push_back(Particle{kWhite, 100, 300, 0, -200, 5, 2});
    float top = 300;
    float top_time = 0;
    float previous_y = 300;
    for (int i = 1; i <= 150; ++i) {
        const Particle before = game.particles[0];
        step_effects(game, 0.01f);
        const Particle& p = game.particles[0];
        EXPECT_FLOAT_EQ(p.y, before.y + before.vy * 0.01f);
        EXPECT_NEAR(p.vy, before.vy * 0.97f + 1.2f, 1e-4);
        EXPECT_EQ(p.x, 100.0f);
        if (p.y < top) {
            top = p.y;
            top_time = 0.01f * static_cast<float>(i);
        }
        previous_y = p.y;
    }
    // Drag 3/s against a pull of 120 px/s^2: it stops rising after about 0.6 s.
    EXPECT_NEAR(top_time, 0.6f, 0.05f);
    EXPECT_GT(previous_y, top + 10);
    EXPECT_GT(game.particles[0].vy, 0);
    EXPECT_NEAR(game.particles[0].life, 3.5f, 1e-4);
}

TEST(Effects, ParticlesExpireInPlaceKeepingOrder) {
    Game game;
    for (float life : {0.05f, 0.2f, 0.01f, 0.3f}) {
        game.particles.push_back(Particle{kWhite, life, 0, 0, 0, life, 1});
    }
    step_effects(game, 0.05f);
    ASSERT_EQ(game.particles.size(), 2u);
    EXPECT_EQ(game.particles[0].x, 0.2f);
    EXPECT_EQ(game.particles[1].x, 0.3f);
}

// Their random draws are checked in random_draws_test.cpp; here, what every spark shares.
TEST(Effects, BurstsStartAtTheirPointInTheirColours) {
    Rng rng = make_rng(3);
    Game game;
    const Colour green{0.2f, 0.65f, 0.3f, 1};
    catch_burst(game, {50, 60}, green, rng);
    ASSERT_EQ(game.particles.size(), 12u);
    for (const Particle& p : game.particles) {
        EXPECT_EQ(p.x, 50.0f);
        EXPECT_EQ(p.y, 60.0f);
        EXPECT_EQ(p.colour.r, 0.2f);
        EXPECT_EQ(p.colour.g, 0.65f);
        EXPECT_EQ(p.colour.b, 0.3f);
    }
    crash_burst(game, {10, 20}, rng);
    ASSERT_EQ(game.particles.size(), 28u);
    for (std::size_t i = 12; i < 28; ++i) {
        const Particle& p = game.particles[i];
        EXPECT_EQ(p.x, 10.0f);
        EXPECT_EQ(p.y, 20.0f);
        // Warm grey debris: green and blue a little below red, in fixed proportion.
        EXPECT_FLOAT_EQ(p.colour.g / p.colour.r, 0.95f);
        EXPECT_FLOAT_EQ(p.colour.b / p.colour.r, 0.85f);
        EXPECT_EQ(p.colour.a, 1.0f);
    }
}

}  // namespace
}  // namespace tarvolin
