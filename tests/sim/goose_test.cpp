/*
 * Calls the goose's steps directly, without update_game, and compares them with results worked out
 * by hand. It covers steering, wing beat, tilt and the points that turn with it, motion outside
 * flight, and the stamina drain. Heights grow downward, so a negative goose_vy is a climb.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_dump.h"
#include "sim/goose.h"

namespace tarvolin {
namespace {

TEST(Goose, SteersTowardTheMouseWithLimitedSpeed) {
    Rng rng;
    Game game = testing::flying_game(1, rng);
    game.goose_y = 300;
    game.goose_vy = 0;
    steer_goose(game, 0.05f, 400);
    // Wanted 900 px/s, limited to 700, reached exponentially.
    const float vy = 700.0f * (1.0f - std::exp(-0.6f));
    EXPECT_NEAR(game.goose_vy, 315.8f, 0.05f);
    EXPECT_FLOAT_EQ(game.goose_vy, vy);
    EXPECT_FLOAT_EQ(game.goose_y, 300.0f + vy * 0.05f);
    // 300 + 315.83 * 0.05 = 315.79; that it looks like the speed above is chance.
    EXPECT_NEAR(game.goose_y, 315.8f, 0.05f);
}

TEST(Goose, MouseOutsideTheWindowHoldsTheGooseAtTheEdgeOfItsBand) {
    struct Case {
        float mouse_y;
        float rest_y;
    };
    // Four seconds of steering are enough to reach the edge, and the limit holds the goose at
    // exactly 70 or 515, so the final check needs no tolerance.
    for (const Case c : {Case{-250, 70}, Case{900, 515}}) {
        Rng rng;
        Game game = testing::flying_game(1, rng);
        for (int i = 0; i < 200; ++i) {
            steer_goose(game, 0.02f, c.mouse_y);
            ASSERT_GE(game.goose_y, 70.0f);
            ASSERT_LE(game.goose_y, 515.0f);
        }
        EXPECT_EQ(game.goose_y, c.rest_y) << c.mouse_y;
    }
}

TEST(Goose, WingRateByPhaseClimbAndTiredness) {
    struct Case {
        Phase phase;
        float vy;
        float stamina;
        float rate;
    };
    // The pairs pin the limits: climbing must be faster than 80 (-81 beats at 16, -80 at 9) and
    // tired means below 25 (24.9 beats at 6, 25 at 9). At -100 with stamina 10 both apply and the
    // climb wins.
    const Case cases[] = {
        {Phase::Title, 0, 100, 9},    {Phase::Flying, 0, 100, 9},    {Phase::Flying, -81, 100, 16},
        {Phase::Flying, -80, 100, 9}, {Phase::Flying, -100, 10, 16}, {Phase::Flying, 0, 24.9f, 6},
        {Phase::Flying, 0, 25, 9},    {Phase::Tired, 70, 0, 3},      {Phase::Arrived, 0, 50, 9},
    };
    for (const Case& c : cases) {
        Game game;
        game.phase = c.phase;
        game.goose_vy = c.vy;
        game.stamina = c.stamina;
        game.wing_phase = 1;
        beat_wings(game, 0.5f);
        EXPECT_FLOAT_EQ(game.wing_phase, 1 + c.rate * 0.5f)
            << static_cast<int>(c.phase) << " vy " << c.vy << " stamina " << c.stamina;
    }
}

TEST(Goose, TiltAndLocalPointsFollowTheVelocity) {
    Game game;
    game.goose_y = 300;
    EXPECT_EQ(goose_tilt(0), 0.0f);
    // The tilt is the velocity over 900, held within 0.45 either way: 90 gives 0.1, while 450
    // would give 0.5 and is cut.
    EXPECT_FLOAT_EQ(goose_tilt(450), 0.45f);
    EXPECT_FLOAT_EQ(goose_tilt(-2000), -0.45f);
    EXPECT_FLOAT_EQ(goose_tilt(90), 0.1f);

    // Level: the points are plain offsets from (230, goose_y).
    EXPECT_FLOAT_EQ(head_point(game).x, 288);
    EXPECT_FLOAT_EQ(head_point(game).y, 288);
    EXPECT_FLOAT_EQ(body_point(game).x, 236);
    EXPECT_FLOAT_EQ(body_point(game).y, 298);
    const CrashPoints level = crash_points(game);
    EXPECT_FLOAT_EQ(level[0].x, 286);
    EXPECT_FLOAT_EQ(level[7].y, 308);

    // Diving tilts the nose down: the head drops below the centre line.
    game.goose_vy = 900;
    const float t = 0.45f;
    const Vec2 head = head_point(game);
    // The head's offset (58, -12) turned by t; the signs of the 12 come from its negative y.
    EXPECT_FLOAT_EQ(head.x, 230 + 58 * std::cos(t) + 12 * std::sin(t));
    EXPECT_FLOAT_EQ(head.y, 300 + 58 * std::sin(t) - 12 * std::cos(t));
    EXPECT_FLOAT_EQ(crash_points(game)[0].x, goose_point(game, {56, -12}).x);
}

TEST(Goose, MotionOutsideFlight) {
    Game game;
    game.clock = 2;
    title_goose(game);
    EXPECT_FLOAT_EQ(game.goose_y, 250 + 14 * std::sin(3.2f));
    EXPECT_FLOAT_EQ(game.goose_vy, 18 * std::cos(3.2f) * 1.6f);

    // The tired goose sinks at 70 px/s and comes to rest at 548.
    game.goose_y = 540;
    tired_goose(game, 0.1f);
    EXPECT_FLOAT_EQ(game.goose_y, 547);
    tired_goose(game, 0.1f);
    EXPECT_EQ(game.goose_y, 548.0f);
    // The speed stays at 70 although the ground has stopped the goose; only the height is limited.
    EXPECT_EQ(game.goose_vy, 70.0f);

    game.goose_y = 300;
    game.clock = 0;
    arrived_goose(game, 0.1f);
    EXPECT_FLOAT_EQ(game.goose_vy, 25);
    EXPECT_FLOAT_EQ(game.goose_y, 302.5f);
}

// Half a second costs 1.8 at the start of the route and 2.8 at its end, that is 3.6 and 5.6 a
// second.
TEST(Goose, StaminaDrainsFasterFartherSouth) {
    Game game;
    drain_stamina(game, 0.5f, 0);
    EXPECT_FLOAT_EQ(game.stamina, 100 - 1.8f);
    game.stamina = 100;
    drain_stamina(game, 0.5f, 1);
    EXPECT_FLOAT_EQ(game.stamina, 100 - 2.8f);
}

}  // namespace
}  // namespace tarvolin
