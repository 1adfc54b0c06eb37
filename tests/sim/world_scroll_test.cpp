/*
 * Pins down how miles turn into a region, a world speed and a banner, and how one scroll step
 * moves and recycles clouds. Most tests call one route or scroll function directly with chosen
 * numbers; the banner test flies whole frames, because the banner depends on the region changing
 * between them.
 */
#include <gtest/gtest.h>

#include "game_dump.h"
#include "sim/route.h"
#include "sim/world_scroll.h"

namespace tarvolin {
namespace {

TEST(Route, RegionAtMiles) {
    struct Case {
        float miles;
        const char* name;
    };
    // Rows sit on both sides of a border where it matters: 249.99 is still the old region, 250
    // already the new one. Miles below 0 fall back to the first region.
    const Case cases[] = {
        {-10, "Hudson Bay, Canada"},
        {0, "Hudson Bay, Canada"},
        {249.99f, "Hudson Bay, Canada"},
        {250, "Ontario"},
        {430, "Great Lakes"},
        {600, "Chicago"},
        {799.99f, "Chicago"},
        {800, "Ohio Valley"},
        {1100, "Tennessee"},
        {1350, "Gulf Coast"},
        {1500, "Gulf Coast"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(region_at(c.miles), c.name) << c.miles;
    }
}

TEST(Route, WorldSpeedGrowsAlongTheRoute) {
    // A straight line from 260 to 480 over 1500 miles, so halfway gives 260 + 110 = 370. Outside
    // the route the end values hold.
    EXPECT_EQ(world_speed(0), 260.0f);
    EXPECT_EQ(world_speed(750), 370.0f);
    EXPECT_EQ(world_speed(1500), 480.0f);
    EXPECT_EQ(world_speed(2000), 480.0f);
    EXPECT_EQ(world_speed(-5), 260.0f);
}

TEST(Route, BannerShowsOnceWhenTheRegionChanges) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    game.miles = 249.9f;
    int changes = 0;
    float previous_banner = 0;
    for (int i = 0; i < 40; ++i) {
        const float miles_before = game.miles;
        testing::fly(game, rng, 1, 0.02f, game.goose_y);
        // The timer otherwise only counts down, so a rise means the banner was set anew. The 40
        // frames last 0.8 s, too short for it to run out.
        if (game.banner_time > previous_banner) {
            ++changes;
            EXPECT_LT(miles_before, 250);
            EXPECT_GE(game.miles, 250);
            // Set to 3 s, then counted down by this frame's time.
            EXPECT_FLOAT_EQ(game.banner_time, 3.0f - 0.02f);
        }
        previous_banner = game.banner_time;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(game.region_name, "Ontario");
}

TEST(Route, MilesFollowTheScrolledDistance) {
    Game game;
    game.miles = 100;
    advance_miles(game, 0.05f, 300);
    EXPECT_FLOAT_EQ(game.miles, 100 + 300 * 0.05f * 0.0225f);
    // A full step would add 480 * 0.05 * 0.0225 = 0.54 miles; the count must stop at exactly 1500.
    game.miles = 1499.99f;
    advance_miles(game, 0.05f, 480);
    EXPECT_EQ(game.miles, 1500.0f);
}

TEST(Clouds, RecycledOnlyOnceBeyondTheLine) {
    Rng rng = make_rng(11);
    Game game = new_game(rng);
    for (Cloud& cloud : game.clouds) {
        cloud.drift = 0;  // hold them still
    }
    // One cloud exactly on the line and one half a unit past it: with no drift, only the
    // comparison decides which is replaced.
    game.clouds[1].x = -320;
    game.clouds[4].x = -320.5f;
    const Rng before = rng;

    scroll_world(game, 0.05f, 260, rng);

    EXPECT_FLOAT_EQ(game.scroll, 13);
    EXPECT_EQ(game.clouds[1].x, -320.0f);
    EXPECT_EQ(game.clouds[1].drift, 0.0f);
    // The recycled cloud's draws are checked in random_draws_test.cpp.
    const Cloud& fresh = game.clouds[4];
    EXPECT_GE(fresh.x, 1044);
    EXPECT_LE(fresh.x, 1224);
    // Drift was zeroed above, so a nonzero value shows it was drawn afresh.
    EXPECT_NE(fresh.drift, 0.0f);
    EXPECT_NE(rng.state, before.state);
    EXPECT_EQ(game.clouds.size(), 6u);
}

TEST(Clouds, DriftAtTheirShareOfTheWorldSpeed) {
    Rng rng = make_rng(12);
    Game game = new_game(rng);
    const Cloud before = game.clouds[3];
    scroll_world(game, 0.5f, 160, rng);
    EXPECT_FLOAT_EQ(game.clouds[3].x, before.x - before.drift * 160 * 0.5f);
    EXPECT_EQ(game.clouds[3].y, before.y);
}

}  // namespace
}  // namespace tarvolin
