/*
 * Steps a simulated game through its phases one frame at a time and checks what a frame may change
 * while paused, on the title, in flight and on the two end screens, along with the score, bonus
 * and timers. A test builds a Game and an Rng, sets the few fields its case needs, then advances
 * both through update_game or testing::fly. Whole states are compared as text dumps, so a field
 * that moved unexpectedly shows up without a check of its own. Frame counts matter, because
 * phase_time decides when an end screen accepts a click.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_dump.h"
#include "sim/bugs.h"
#include "sim/flight_end.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// P, Space, Start and the page's pause control all ask for the same pause.
FrameInput press(bool pause, bool click = false, float steer_y = 300) {
    FrameInput input;
    input.pause = pause;
    input.click = click;
    input.steer_y = steer_y;
    return input;
}

// A flight a little way into Chicago with something of everything in the air.
Game busy_flight(Rng& rng) {
    // The flight runs 90 frames of 0.02 s, or 1.8 s, before the extra items are added, so these
    // are still exactly as placed when the caller's first frame begins.
    Game game = testing::flying_game(9, rng);
    game.miles = 640;
    testing::fly(game, rng, 90, 0.02f, 250);
    game.bugs.push_back(Bug{600, 200, 200, 0.5f, 1, BugKind::Dragonfly});
    game.popups.push_back(Popup{"+5", 300, 200, kWhite, 0.5f, 0.9f});
    game.particles.push_back(Particle{kWhite, 300, 200, 10, 10, 0.5f, 2});
    game.immunity = 1;
    game.banner_time = 1;
    game.combo = 2;
    game.combo_timer = 1;
    return game;
}

TEST(Pause, FreezesEverythingButTheClock) {
    Rng rng;
    Game game = busy_flight(rng);
    ASSERT_EQ(game.phase, Phase::Flying);
    // With no obstacle in the air, the dumps below would match without showing that obstacles
    // stand still.
    ASSERT_FALSE(game.obstacles.empty());

    update_game(game, 0.02f, press(true), rng);
    ASSERT_EQ(game.phase, Phase::Paused);
    // Copied after the pausing frame, so it already holds Phase::Paused. From here only clock and
    // phase_time may differ, each by 50 * 0.02 = 1.0 s.
    Game frozen = game;
    const Rng rng_before = rng;
    for (int i = 0; i < 50; ++i) {
        // Steering to 600, far from the 250 of the flight so far, would move the goose in the dump
        // if it still followed the input while paused.
        update_game(game, 0.02f, press(false, false, 600), rng);
    }
    EXPECT_EQ(game.phase, Phase::Paused);
    EXPECT_NEAR(game.clock, frozen.clock + 1.0f, 1e-4);
    EXPECT_NEAR(game.phase_time, 1.0f, 1e-5);
    // The two fields that may run on were checked above; copying them over lets the dumps compare
    // all the rest.
    frozen.clock = game.clock;
    frozen.phase_time = game.phase_time;
    EXPECT_EQ(testing::dump(game), testing::dump(frozen));
    // Paused frames must draw nothing at random, or the length of a pause would change what comes
    // after it.
    EXPECT_EQ(rng.state, rng_before.state);
}

TEST(Pause, PausingAndResumingDoNothingElseInTheirFrame) {
    Rng rng;
    Game game = busy_flight(rng);
    Game expected = game;
    update_game(game, 0.02f, press(true), rng);
    // The expected state is built by hand from the one before the frame: nothing moves or counts
    // down, and the frame's 0.02 s goes to the clock alone.
    expected.phase = Phase::Paused;
    expected.phase_time = 0;
    expected.clock += 0.02f;
    EXPECT_EQ(testing::dump(game), testing::dump(expected));
    EXPECT_TRUE(cursor_visible(game));

    update_game(game, 0.02f, press(false, true), rng);
    // expected.phase_time keeps the 0 set for the pause, so the resuming frame must leave it at 0
    // too.
    expected.phase = Phase::Flying;
    expected.clock += 0.02f;
    EXPECT_EQ(testing::dump(game), testing::dump(expected));
    EXPECT_FALSE(cursor_visible(game));
}

TEST(Pause, KeysAndClicks) {
    struct Step {
        FrameInput input;
        Phase after;
    };
    // Holding P counts once; P and Space together toggle once; a click only resumes.
    const Step steps[] = {
        {press(true), Phase::Paused},        {press(false), Phase::Paused},
        {press(false), Phase::Paused},       {press(true), Phase::Flying},
        {press(true), Phase::Paused},        {press(true), Phase::Flying},
        {press(false, true), Phase::Flying}, {press(true, true), Phase::Paused},
        {press(false, true), Phase::Flying},
    };
    Rng rng;
    Game game = testing::flying_game(2, rng);
    int i = 0;
    // The steps share one game, so each outcome builds on the phase the previous step left. In
    // step 7 a pause and a click arrive together in flight and the result is Paused: the click
    // does not undo the pause in the same frame.
    for (const Step& step : steps) {
        update_game(game, 0.02f, step.input, rng);
        EXPECT_EQ(game.phase, step.after) << "step " << i++;
    }
}

TEST(Flying, AClickChangesNothing) {
    Rng rng_a;
    Game a = busy_flight(rng_a);
    // Copied after the set-up has advanced the generator, so both runs start from the same state
    // and draw the same numbers; only the click can make them differ.
    Rng rng_b = rng_a;
    Game b = a;
    for (int i = 0; i < 30; ++i) {
        update_game(a, 0.02f, press(false, false, 200), rng_a);
        update_game(b, 0.02f, press(false, true, 200), rng_b);
    }
    EXPECT_EQ(testing::dump(a), testing::dump(b));
}

TEST(Title, ClickStartsTheFlightInThatFrame) {
    Rng rng = make_rng(4);
    Game game = new_game(rng);
    testing::fly(game, rng, 20, 0.05f, 100);  // clicks none: the title keeps bobbing
    EXPECT_EQ(game.phase, Phase::Title);
    EXPECT_NEAR(game.goose_y, 250 + 14 * std::sin(1.6f * game.clock), 0.001);
    // Twenty frames of 0.05 s make one second at a world speed of 160.
    EXPECT_FLOAT_EQ(game.scroll, 160);
    update_game(game, 0.05f, press(true), rng);  // keys do nothing on the title
    EXPECT_EQ(game.phase, Phase::Title);
    update_game(game, 0.05f, press(false, true), rng);
    EXPECT_EQ(game.phase, Phase::Flying);
    // The comparison is exact: the starting frame's own 0.05 s is not counted towards the new
    // phase.
    EXPECT_EQ(game.phase_time, 0.0f);
    EXPECT_FALSE(cursor_visible(game));
}

TEST(EndScreen, ClickWaitsForTheHint) {
    Rng rng;
    Game game = busy_flight(rng);
    game.stamina = 0.01f;
    testing::fly(game, rng, 1, 0.02f, 250);
    ASSERT_EQ(game.phase, Phase::Tired);
    EXPECT_TRUE(cursor_visible(game));
    // Calling back() on an empty vector is undefined, so the test has to stop here if no insect is
    // left.
    ASSERT_FALSE(game.bugs.empty());

    // Leftovers drift at the tired world speed while the goose sinks.
    const Bug bug = game.bugs.back();
    testing::fly(game, rng, 25, 0.02f, 250);  // 0.5 s into the end screen
    // Compared with the copy taken before the 25 frames, which works only while back() is still
    // the same insect. It covers 0.5 s at its own speed plus 60, and its age stands still
    // meanwhile.
    EXPECT_NEAR(game.bugs.back().x, bug.x - 25 * 0.02f * (bug_info(bug.kind).speed + 60), 0.01);
    EXPECT_EQ(game.bugs.back().age, bug.age);
    update_game(game, 0.02f, press(false, true), rng);
    EXPECT_EQ(game.phase, Phase::Tired);

    // The 25 frames, the early click's frame and these 19 make 45 frames of 0.02 s, past the 0.8 s
    // during which clicks are ignored.
    testing::fly(game, rng, 19, 0.02f, 250);  // 0.9 s
    // Read before the click, because the click's frame still sinks the goose by 70 * 0.02 = 1.4
    // px, to 548 at the lowest, and the new flight takes over that height.
    const float goose_y = game.goose_y;
    update_game(game, 0.02f, press(true, true), rng);
    EXPECT_EQ(game.phase, Phase::Flying);
    EXPECT_TRUE(game.bugs.empty() && game.obstacles.empty());
    EXPECT_TRUE(game.popups.empty() && game.particles.empty());
    // The goose starts from where it sank to in this frame.
    EXPECT_FLOAT_EQ(game.goose_y, std::min(goose_y + 70 * 0.02f, 548.0f));
}

TEST(EndScreen, BestScoreOverFlights) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    // Both flights end in their first frame, before any insect has come.
    game.score = 120;
    game.stamina = 0.01f;
    testing::fly(game, rng, 1, 0.02f, 300);
    ASSERT_EQ(game.phase, Phase::Tired);
    EXPECT_EQ(game.best_score, 120u);
    testing::fly(game, rng, 45, 0.02f, 300);
    update_game(game, 0.02f, press(false, true), rng);
    ASSERT_EQ(game.phase, Phase::Flying);
    EXPECT_EQ(game.score, 0u);
    EXPECT_EQ(game.best_score, 120u);

    // The second flight scores less, so its 80 points stand as the score while the best stays at
    // 120.
    game.score = 80;
    game.stamina = 0.01f;
    testing::fly(game, rng, 1, 0.02f, 300);
    ASSERT_EQ(game.phase, Phase::Tired);
    EXPECT_EQ(game.best_score, 120u);
    EXPECT_EQ(game.score, 80u);
}

TEST(Arrival, TiredWinsOverArrivingInTheSameFrame) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    // One frame of 0.05 s both reaches 1500 miles and uses up the stamina. No bonus is added to
    // the 70 points and no popup appears, yet the miles are still held at 1500.
    game.miles = 1499.99f;
    game.stamina = 0.05f;
    game.score = 70;
    testing::fly(game, rng, 1, 0.05f, 300);
    EXPECT_EQ(game.phase, Phase::Tired);
    EXPECT_EQ(game.score, 70u);
    EXPECT_EQ(game.best_score, 70u);
    EXPECT_TRUE(game.popups.empty());
    EXPECT_EQ(game.miles, 1500.0f);
}

TEST(Arrival, BonusIsFivePointsPerRoundedStaminaPoint) {
    struct Case {
        float stamina;
        std::uint32_t bonus;
        const char* text;
    };
    // Stamina is rounded before it is multiplied: 42.5 becomes 43 and gives 215, where 42.5 * 5
    // would be 212.5. Likewise 0.4 rounds to 0 and 99.6 to 100.
    const Case cases[] = {{42.5f, 215, "+215 stamina bonus"},
                          {0.4f, 0, "+0 stamina bonus"},
                          {99.6f, 500, "+500 stamina bonus"},
                          {100, 500, "+500 stamina bonus"}};
    for (const Case& c : cases) {
        EXPECT_EQ(arrival_bonus(c.stamina), c.bonus);
        Game game;
        game.phase = Phase::Flying;
        game.stamina = c.stamina;
        game.score = 1000;
        // Lies between the possible results: with no bonus 1000 stays below it and the best is
        // kept, while 1215 and 1500 replace it.
        game.best_score = 1100;
        game.goose_y = 300;
        game.miles = 1500.2f;
        // Called directly rather than through a frame, so the popup still has its starting
        // position and the overshoot from 1500.2 is cut back to 1500.
        end_flight_arrived(game);
        EXPECT_EQ(game.score, 1000 + c.bonus);
        EXPECT_EQ(game.best_score, std::max(1100u, 1000 + c.bonus));
        EXPECT_EQ(game.miles, 1500.0f);
        EXPECT_EQ(game.phase, Phase::Arrived);
        ASSERT_EQ(game.popups.size(), 1u);
        EXPECT_EQ(game.popups[0].text, c.text);
        EXPECT_EQ(game.popups[0].x, 270.0f);
        EXPECT_EQ(game.popups[0].y, 260.0f);
        EXPECT_EQ(game.popups[0].max_life, 2.0f);
    }
}

TEST(Arrival, BonusPopupRisesOnTheEndScreenForTwoSeconds) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    game.miles = 1499.99f;
    game.stamina = 50;
    testing::fly(game, rng, 1, 0.05f, 300);
    ASSERT_EQ(game.phase, Phase::Arrived);
    ASSERT_EQ(game.popups.size(), 1u);
    EXPECT_EQ(game.popups[0].text, "+250 stamina bonus");
    // The effects step of the arrival frame already moved it.
    EXPECT_FLOAT_EQ(game.popups[0].life, 1.95f);
    // Starts at 1 because the arrival frame has already taken 0.05 s off the popup's life.
    int frames = 1;
    while (!game.popups.empty()) {
        testing::fly(game, rng, 1, 0.05f, 300);
        ++frames;
    }
    // Repeatedly subtracting 0.05 in floats may end the popup a frame to either side of the 40th,
    // so the tolerance is one frame and a little more.
    EXPECT_NEAR(frames * 0.05f, 2.0f, 0.051f);
    EXPECT_EQ(game.phase, Phase::Arrived);
}

TEST(EndScreen, ArrivedStartsTheNextFlightOnAClickAfterTheHint) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    game.miles = 1499.99f;
    game.stamina = 50;
    game.score = 70;
    testing::fly(game, rng, 1, 0.05f, 300);
    ASSERT_EQ(game.phase, Phase::Arrived);
    ASSERT_EQ(game.score, 320u);  // 70 and 5 points for each of the 50 stamina points

    // A click in the first 0.8 s of the end screen does nothing: at 0.1 s and at 0.75 s.
    update_game(game, 0.1f, press(false, true), rng);
    EXPECT_EQ(game.phase, Phase::Arrived);
    testing::fly(game, rng, 6, 0.1f, 300);
    // The frames of 0.1 s, 6 * 0.1 s and this 0.05 s add up to 0.75 s, just short of the limit.
    update_game(game, 0.05f, press(false, true), rng);
    EXPECT_EQ(game.phase, Phase::Arrived);
    EXPECT_TRUE(cursor_visible(game));

    // P and Space mean nothing here; a click at 0.85 s starts the next flight.
    update_game(game, 0.1f, press(true, false), rng);
    EXPECT_EQ(game.phase, Phase::Arrived);
    update_game(game, 0.1f, press(false, true), rng);
    ASSERT_EQ(game.phase, Phase::Flying);
    EXPECT_EQ(game.phase_time, 0.0f);
    EXPECT_EQ(game.score, 0u);
    // The best score outlives the restart, while score, miles and stamina go back to their
    // starting values.
    EXPECT_EQ(game.best_score, 320u);
    EXPECT_EQ(game.miles, 0.0f);
    EXPECT_EQ(game.stamina, 100.0f);
    EXPECT_TRUE(game.popups.empty());
    EXPECT_FALSE(cursor_visible(game));
}

// On both end screens the obstacles left in the air slide left at their own speed plus that
// screen's world speed: no bob for the kites, and none is dropped, however far out it is.
TEST(EndScreen, LeftoverObstaclesOnlySlideAway) {
    struct Case {
        Phase phase;
        float kite_x, jet_x, building_x;  // worked by hand for one frame of 0.05 s
    };
    const Case cases[] = {
        {Phase::Tired, 497, 283, -1003},    // world speed 60: 3 px, the jet 3 + 14
        {Phase::Arrived, 492, 278, -1008},  // world speed 160: 8 px, the jet 8 + 14
    };
    for (const Case& c : cases) {
        Rng rng = make_rng(5);
        Game game = new_game(rng);
        game.phase = c.phase;
        game.clock = 0.3f;
        // The plane's 280 is its own speed, 14 px in 0.05 s; the kite and building have 0 and move
        // with the world alone. So the jet goes from 300 to 300 - 3 - 14 = 283 when tired.
        game.obstacles = {
            Obstacle{ObstacleKind::Kite, 0, 500, 200, 0, 0},
            Obstacle{ObstacleKind::Plane, 0, 300, 100, 280, 0},
            Obstacle{ObstacleKind::Building, 0, -1000, 400, 0, 0},
        };
        update_game(game, 0.05f, press(false), rng);
        // Checked before the indexing below, and it also shows that the building at -1000 was
        // kept.
        ASSERT_EQ(game.obstacles.size(), 3u) << static_cast<int>(c.phase);
        EXPECT_FLOAT_EQ(game.obstacles[0].x, c.kite_x);
        EXPECT_EQ(game.obstacles[0].y, 200.0f) << "a kite does not bob on the end screen";
        EXPECT_FLOAT_EQ(game.obstacles[1].x, c.jet_x);
        EXPECT_EQ(game.obstacles[1].y, 100.0f);
        EXPECT_FLOAT_EQ(game.obstacles[2].x, c.building_x);
        EXPECT_EQ(game.obstacles[2].y, 400.0f);
    }
}

TEST(Timers, CountDownToZeroInEveryUnpausedFrame) {
    Rng rng = make_rng(1);
    Game game = new_game(rng);
    game.immunity = 0.03f;
    // Less than one frame's 0.02 s, so the timer must stop at exactly 0 instead of reaching -0.01.
    // The game is still on the title, so the timers run outside a flight too.
    game.flash = 0.01f;
    game.banner_time = 1;
    update_game(game, 0.02f, press(false), rng);
    EXPECT_FLOAT_EQ(game.immunity, 0.01f);
    EXPECT_EQ(game.flash, 0.0f);
    EXPECT_FLOAT_EQ(game.banner_time, 0.98f);
}

}  // namespace
}  // namespace tarvolin
