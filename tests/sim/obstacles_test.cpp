#include <gtest/gtest.h>

#include <algorithm>

#include "game_dump.h"
#include "sim/goose.h"
#include "sim/obstacles.h"

namespace tarvolin {
namespace {

Obstacle building_at(float x, float y, std::uint32_t variant = 0) {
    Obstacle o;
    o.kind = ObstacleKind::Building;
    o.variant = variant;
    o.x = x;
    o.y = y;
    return o;
}

TEST(CrashTest, RectangleEdges) {
    const SpriteVariant look{std::nullopt, 130, 560};
    const Obstacle o = building_at(100, 200);
    struct Case {
        float dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {0, 0, true},         {1, 280, true},         {129, 280, true},  {65, 1, true},
        {65, 559, true},      {129.9f, 559.9f, true}, {130, 280, false}, {65, 560, false},
        {-0.01f, 280, false}, {65, -0.01f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point_hits(o, look, {100 + c.dx, 200 + c.dy}), c.hit) << c.dx << "," << c.dy;
    }
}

TEST(CrashTest, MaskDecidesInsideTheRectangle) {
    // 4 by 3, solid except the pixel at column 1, row 2.
    SpriteVariant look{std::vector<std::uint8_t>(12, 1), 4, 3};
    (*look.opaque)[2 * 4 + 1] = 0;
    const Obstacle o = building_at(10, 20);
    EXPECT_FALSE(point_hits(o, look, {11.5f, 22.5f}));
    EXPECT_TRUE(point_hits(o, look, {12.5f, 22.5f}));
    EXPECT_TRUE(point_hits(o, look, {11.5f, 21.99f}));
    EXPECT_FALSE(point_hits(o, look, {14, 21}));  // outside, whatever the mask says

    // A mask with too few entries never reads past its end.
    SpriteVariant short_mask{std::vector<std::uint8_t>(5, 1), 4, 3};
    EXPECT_TRUE(point_hits(o, short_mask, {10.5f, 21.5f}));
    EXPECT_FALSE(point_hits(o, short_mask, {13.5f, 22.5f}));
}

// A goose at 300 flying level into the left part of a building.
Game goose_before_building(Rng& rng, float top) {
    Game game = testing::flying_game(4, rng);
    game.goose_y = 300;
    game.obstacles.push_back(building_at(260, top));
    return game;
}

TEST(Crash, KnocksTheGooseAndCostsStaminaAndCombo) {
    Rng rng;
    Game game = goose_before_building(rng, 295);
    game.obstacles[0].x = 230;
    game.combo = 3;
    game.combo_timer = 1;
    game.stamina = 60;
    // The head and neck pass over the roof; the first point below it is (240, 298).
    const auto hit = find_crash(game);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->point.x, 240);
    EXPECT_FLOAT_EQ(hit->point.y, 298);
    crash(game, *hit, rng);
    EXPECT_EQ(game.goose_vy, -380.0f);
    EXPECT_EQ(game.stamina, 40.0f);
    EXPECT_EQ(game.combo, 0u);
    EXPECT_EQ(game.combo_timer, 0.0f);
    EXPECT_EQ(game.crashes, 1u);
    EXPECT_EQ(game.immunity, 1.5f);
    EXPECT_EQ(game.flash, 0.35f);
    ASSERT_EQ(game.popups.size(), 1u);
    EXPECT_EQ(game.popups[0].text, "Ouch! -20");
    EXPECT_EQ(game.popups[0].x, hit->point.x + 10);
    EXPECT_EQ(game.popups[0].y, hit->point.y - 20);
    EXPECT_EQ(game.popups[0].life, 1.2f);
    EXPECT_EQ(game.particles.size(), 16u);
    for (const Particle& p : game.particles) {
        EXPECT_FLOAT_EQ(p.colour.g, 0.95f * p.colour.r);
        EXPECT_FLOAT_EQ(p.colour.b, 0.85f * p.colour.r);
    }
}

TEST(Crash, HitAboveTheCentreKnocksDownOtherwiseUp) {
    struct Case {
        float hit_y;
        float vy;
    };
    for (const Case c : {Case{295.9f, 380}, Case{296, -380}, Case{320, -380}}) {
        Rng rng;
        Game game = testing::flying_game(4, rng);
        game.goose_y = 300;
        crash(game, {{250, c.hit_y}, ObstacleKind::Building}, rng);
        EXPECT_EQ(game.goose_vy, c.vy) << c.hit_y;
    }
    Rng rng;
    Game game = testing::flying_game(4, rng);
    game.stamina = 12;
    crash(game, {{250, 300}, ObstacleKind::Building}, rng);
    EXPECT_EQ(game.stamina, 0.0f);
}

TEST(Crash, PointsAreTestedNoseFirst) {
    Rng rng;
    Game game = testing::flying_game(4, rng);
    game.goose_y = 300;
    // The first obstacle in the list touches only the tail, the second only the nose.
    game.obstacles.push_back(building_at(100, 299));
    game.obstacles.push_back(building_at(280, 280));
    const auto hit = find_crash(game);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->point.x, 286);
    EXPECT_FLOAT_EQ(hit->point.y, 288);
}

TEST(Crash, ImmunityLetsTheGooseThroughUntilItRunsOut) {
    Rng rng;
    Game game = goose_before_building(rng, 250);
    game.obstacles[0].x = 150;  // 130 wide: the goose stays inside for several frames
    game.immunity = 0.1f;
    FrameInput input;
    input.steer_y = 300;
    int frame = 0;
    while (game.crashes == 0 && frame < 10) {
        const float immune = game.immunity;
        update_game(game, 0.02f, input, rng);
        ++frame;
        if (immune > 0) {
            EXPECT_EQ(game.crashes, 0u) << "frame " << frame;
        } else {
            EXPECT_EQ(game.crashes, 1u) << "frame " << frame;
        }
    }
    EXPECT_EQ(game.crashes, 1u);
    EXPECT_GE(frame, 6);
}

TEST(Crash, AtFifteenStaminaEndsTheFlightTiredInTheSameFrame) {
    Rng rng;
    Game game = goose_before_building(rng, 250);
    game.stamina = 15;
    game.score = 40;
    FrameInput input;
    input.steer_y = 300;
    update_game(game, 0.02f, input, rng);
    EXPECT_EQ(game.crashes, 1u);
    EXPECT_EQ(game.phase, Phase::Tired);
    EXPECT_EQ(game.stamina, 0.0f);
    EXPECT_EQ(game.best_score, 40u);
    ASSERT_FALSE(game.popups.empty());
    EXPECT_EQ(game.popups[0].text, "Ouch! -20");
}

// The airplanes' draws are checked in random_draws_test.cpp.
TEST(Spawning, JetAtWorldSpeedFourHundred) {
    bool jet_seen = false;
    for (std::uint64_t seed = 1; seed < 100 && !jet_seen; ++seed) {
        Rng rng;
        Game game = testing::flying_game(1, rng);
        rng = make_rng(seed);
        game.miles = 650;
        game.building_gap = 1e6f;
        game.plane_timer = 0.01f;
        spawn_obstacles(game, 0.02f, 400, rng);
        ASSERT_EQ(game.obstacles.size(), 1u);
        const Obstacle jet = game.obstacles[0];
        EXPECT_EQ(jet.kind, ObstacleKind::Plane);
        if (jet.variant != 0) {
            // A propeller plane, 1024 + 400 + 150; look on for a jet.
            EXPECT_EQ(jet.speed, 150.0f);
            EXPECT_EQ(jet.x, 1574.0f);
            continue;
        }
        jet_seen = true;
        // One second of closing beyond the right edge: 1024 + 400 + 280.
        EXPECT_EQ(jet.x, 1704.0f);
        EXPECT_EQ(jet.speed, 280.0f);
        // The built-in jet is 36 high: its centre line lies between 100 and 200.
        EXPECT_GE(jet.y, 100 - 18);
        EXPECT_LT(jet.y, 200 - 18);
        // A second later it reaches the right edge.
        for (int i = 0; i < 20; ++i) {
            move_obstacles(game, 0.05f, 400);
        }
        EXPECT_NEAR(game.obstacles[0].x, 1024, 0.01);
    }
    EXPECT_TRUE(jet_seen);
}

// The buildings' draws are checked in random_draws_test.cpp.
TEST(Spawning, ABuildingComesWhenTheGapIsFlown) {
    Rng rng = make_rng(31);
    Game game;
    game.variants = builtin_variants();
    game.miles = 600;
    game.plane_timer = 5;
    game.building_gap = 16;
    spawn_obstacles(game, 0.05f, 300, rng);
    EXPECT_TRUE(game.obstacles.empty()) << "15 of the 16 pixels flown";
    EXPECT_FLOAT_EQ(game.building_gap, 1);
    spawn_obstacles(game, 0.05f, 300, rng);
    ASSERT_EQ(game.obstacles.size(), 1u);
    const Obstacle& b = game.obstacles[0];
    EXPECT_EQ(b.kind, ObstacleKind::Building);
    EXPECT_EQ(b.x, 1034.0f);
    EXPECT_EQ(b.speed, 0.0f);
    EXPECT_FLOAT_EQ(game.plane_timer, 4.9f);
}

TEST(Spawning, KitePairsHangApartWithDifferentLooks) {
    int pairs = 0;
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        Rng rng = make_rng(seed);
        Game game;
        game.variants = builtin_variants();
        game.miles = 1400;
        spawn_obstacles(game, 0.02f, 400, rng);
        ASSERT_FALSE(game.obstacles.empty());
        const Obstacle& first = game.obstacles[0];
        if (game.obstacles.size() == 2) {
            ++pairs;
            const Obstacle& second = game.obstacles[1];
            EXPECT_EQ(second.x, first.x + 40);
            EXPECT_GE(first.y, 80);
            EXPECT_LT(first.y, 140);
            EXPECT_LE(second.y, 400);
            EXPECT_GE(second.y, std::min(first.y + 260, 400.0f));
            EXPECT_NE(second.variant, first.variant);
        }
        // A later group never opens with the look of the kite before it.
        game.kite_gap = 0;
        const std::uint32_t last = game.obstacles.back().variant;
        const std::size_t before = game.obstacles.size();
        spawn_obstacles(game, 0.02f, 400, rng);
        ASSERT_GT(game.obstacles.size(), before);
        EXPECT_NE(game.obstacles[before].variant, last);
        EXPECT_GE(game.kite_gap, 300);
        EXPECT_LT(game.kite_gap, 520);
    }
    EXPECT_GT(pairs, 100);
    EXPECT_LT(pairs, 180);
}

// In flight a kite bobs about its height: its rise per second is 35.2 cos(1.6 t + sway), whose
// sum over time is 22 sin(1.6 t + sway), 22 px either way, a full bob every 2 pi / 1.6 s.
// Buildings and airplanes keep their height.
TEST(Moving, OnlyKitesBobTwentyTwoPixelsEitherWay) {
    Game game;
    game.variants = builtin_variants();
    game.obstacles = {
        Obstacle{ObstacleKind::Kite, 0, 600, 200, 0, 0},
        Obstacle{ObstacleKind::Kite, 1, 700, 200, 0, 3.14159265f},  // half a bob behind
        Obstacle{ObstacleKind::Building, 0, 500, 350, 0, 1},
        Obstacle{ObstacleKind::Plane, 0, 900, 120, 50, 1},
    };
    const float dt = 0.001f;
    const int quarter_bob = 982;  // 0.982 s, a quarter of 3.927 s
    float highest = 200, lowest = 200;
    for (int i = 1; i <= 4 * quarter_bob; ++i) {
        game.clock = static_cast<float>(i) * dt;
        move_obstacles(game, dt, 0);
        highest = std::min(highest, game.obstacles[0].y);
        lowest = std::max(lowest, game.obstacles[0].y);
        if (i == quarter_bob) {
            // The sum of a finely sliced cosine misses its integral by far less than 0.1 px.
            EXPECT_NEAR(game.obstacles[0].y, 222, 0.1);
            EXPECT_NEAR(game.obstacles[1].y, 178, 0.1);
        }
        if (i == 2 * quarter_bob) {
            EXPECT_NEAR(game.obstacles[0].y, 200, 0.1);
            EXPECT_NEAR(game.obstacles[1].y, 200, 0.1);
        }
    }
    EXPECT_NEAR(lowest, 222, 0.1);
    EXPECT_NEAR(highest, 178, 0.1);
    EXPECT_NEAR(game.obstacles[0].y, 200, 0.1);
    // Only the airplane moves on its own; nothing else leaves its column or height.
    EXPECT_EQ(game.obstacles[0].x, 600.0f);
    EXPECT_EQ(game.obstacles[2].x, 500.0f);
    EXPECT_EQ(game.obstacles[2].y, 350.0f);
    EXPECT_EQ(game.obstacles[3].y, 120.0f);
    EXPECT_NEAR(game.obstacles[3].x, 900 - 50 * 3.928, 0.1);
}

TEST(Spawning, NothingNewPastTheDangerousStretches) {
    for (const float miles : {599.9f, 775.0f, 1349.9f, 1480.0f}) {
        Rng rng = make_rng(2);
        Game game;
        game.variants = builtin_variants();
        game.miles = miles;
        spawn_obstacles(game, 0.05f, 400, rng);
        EXPECT_TRUE(game.obstacles.empty()) << miles;
        EXPECT_EQ(game.building_gap, 0.0f);
        EXPECT_EQ(game.kite_gap, 0.0f);
    }

    // Those already in the air fly on until they are out of sight.
    Rng rng;
    Game game = testing::flying_game(6, rng);
    game.miles = 776;
    game.obstacles.push_back(building_at(900, 600));
    float last_x = 900;
    int frames = 0;
    while (!game.obstacles.empty() && frames < 1000) {
        testing::fly(game, rng, 1, 0.05f, 100);
        ++frames;
        if (!game.obstacles.empty()) {
            ASSERT_EQ(game.obstacles.size(), 1u);
            EXPECT_LT(game.obstacles[0].x, last_x);
            last_x = game.obstacles[0].x;
            EXPECT_GT(last_x + 130, -40);
        }
    }
    EXPECT_TRUE(game.obstacles.empty());
    EXPECT_LT(last_x + 130, -40 + 0.05f * 480);
}

}  // namespace
}  // namespace tarvolin
