/*
 * Pins down the state a new game starts with and what start_flight resets in a used one. The
 * second test fills a game with values unlike those of a fresh flight, keeps a copy, starts a
 * flight and compares the two. A field added to Game needs a place in that test, either among the
 * reset ones or among those that carry over.
 */
#include <gtest/gtest.h>

#include "game_dump.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {
namespace {

TEST(NewGame, StartsOnTheTitleWithTheClouds) {
    Rng rng = make_rng(2024);
    const Game game = new_game(rng);

    EXPECT_EQ(game.phase, Phase::Title);
    EXPECT_EQ(game.goose_y, 288.0f);
    EXPECT_EQ(game.stamina, 100.0f);
    EXPECT_EQ(game.miles, 0.0f);
    EXPECT_EQ(game.region_name, "Hudson Bay, Canada");
    EXPECT_EQ(game.bug_timer, 1.0f);
    EXPECT_EQ(game.plane_timer, 0.0f);
    EXPECT_TRUE(game.bugs.empty() && game.obstacles.empty());
    EXPECT_TRUE(game.popups.empty() && game.particles.empty());
    EXPECT_EQ(game.variants.buildings.size(), 4u);
    EXPECT_EQ(game.variants.planes.size(), 2u);
    EXPECT_EQ(game.variants.kites.size(), 4u);

    // The clouds stand 200 pixels apart from the left edge; their draws are checked in
    // random_draws_test.cpp.
    ASSERT_EQ(game.clouds.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(game.clouds[static_cast<std::size_t>(i)].x, 200.0f * static_cast<float>(i));
    }
}

// Each value set here differs from the one expected after the reset, so a field that start_flight
// forgets shows up as a failure.
TEST(StartFlight, ResetsTheFlightAndKeepsTheRun) {
    Rng rng = make_rng(5);
    Game game = new_game(rng);
    game.phase = Phase::Arrived;
    game.phase_time = 3;
    game.clock = 77;
    game.goose_y = 401;
    game.goose_vy = 25;
    game.wing_phase = 12;
    game.stamina = 3;
    game.miles = 1500;
    game.region_name = "Gulf Coast";
    game.banner_time = 1;
    game.scroll = 9000;
    game.score = 300;
    game.best_score = 450;
    game.bugs_caught = 40;
    game.combo = 4;
    game.best_combo = 9;
    game.combo_timer = 1;
    game.crashes = 2;
    game.immunity = 1;
    game.flash = 0.2f;
    game.bug_timer = 0.1f;
    game.plane_timer = 0.3f;
    game.building_gap = 50;
    game.kite_gap = 60;
    game.bugs.resize(3);
    game.obstacles.resize(2);
    game.popups.push_back(Popup{"+3", 1, 2, {}, 1, 1});
    game.particles.resize(12);
    game.clouds[2].x = -100;
    // With one kite look gone, lists filled again with the built-in looks would no longer match
    // the copy.
    game.variants.kites.pop_back();
    const Game before = game;

    start_flight(game);

    EXPECT_EQ(game.phase, Phase::Flying);
    EXPECT_EQ(game.phase_time, 0.0f);
    EXPECT_EQ(game.goose_vy, 0.0f);
    EXPECT_EQ(game.stamina, 100.0f);
    EXPECT_EQ(game.miles, 0.0f);
    EXPECT_EQ(game.region_name, "Hudson Bay, Canada");
    EXPECT_EQ(game.banner_time, 0.0f);
    EXPECT_EQ(game.score, 0u);
    EXPECT_EQ(game.bugs_caught, 0u);
    EXPECT_EQ(game.combo, 0u);
    EXPECT_EQ(game.best_combo, 0u);
    EXPECT_EQ(game.combo_timer, 0.0f);
    EXPECT_EQ(game.crashes, 0u);
    EXPECT_EQ(game.immunity, 0.0f);
    EXPECT_EQ(game.flash, 0.0f);
    // The timers restart at values of their own, not those of the title, where new_game leaves 1
    // for insects and 0 for airplanes.
    EXPECT_EQ(game.bug_timer, 0.8f);
    EXPECT_EQ(game.plane_timer, 1.5f);
    EXPECT_EQ(game.building_gap, 0.0f);
    EXPECT_EQ(game.kite_gap, 0.0f);
    EXPECT_TRUE(game.bugs.empty() && game.obstacles.empty());
    EXPECT_TRUE(game.popups.empty() && game.particles.empty());

    // What belongs to the run carries over untouched.
    EXPECT_EQ(game.clock, before.clock);
    EXPECT_EQ(game.goose_y, before.goose_y);
    EXPECT_EQ(game.wing_phase, before.wing_phase);
    EXPECT_EQ(game.scroll, before.scroll);
    EXPECT_EQ(game.best_score, before.best_score);
    // Clouds and looks are compared through the dump: the copy from before takes over the current
    // ones, and its text must not change. The other fields come from the same copy on both sides,
    // so only a change in these two can make the texts differ.
    Game clouds_and_looks = before;
    clouds_and_looks.clouds = game.clouds;
    clouds_and_looks.variants = game.variants;
    EXPECT_EQ(testing::dump(clouds_and_looks), testing::dump(before));
}

}  // namespace
}  // namespace tarvolin
