/*
 * Checks the insect rules from spawning to reward by calling them directly on a game set up by
 * hand, so each expected number can be worked out on paper. Spawning fills game.bugs, a catching
 * step moves those insects and removes the caught and the departed, and each catch changes score,
 * combo, stamina, popups and sparks. Combo time passes only when a test calls expire_combo, so the
 * order of catches and gaps decides the multipliers. The spawning tests empty the list and zero
 * the timer before each draw, then judge ranges and shares over thousands of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_dump.h"
#include "sim/bugs.h"
#include "sim/goose.h"

namespace tarvolin {
namespace {

// Sets base_y along with y because stepping works y out from base_y plus the wave, so an insect
// with only y set would jump to another line. Age and wave phase keep their defaults.
Bug bug_at(BugKind kind, float x, float y) {
    Bug bug;
    bug.kind = kind;
    bug.x = x;
    bug.y = y;
    bug.base_y = y;
    return bug;
}

// Popups stay in the list across these tests' catches, so the texts read as a history of catches,
// oldest first.
std::vector<std::string> texts(const Game& game) {
    std::vector<std::string> out;
    for (const Popup& popup : game.popups) {
        out.push_back(popup.text);
    }
    return out;
}

TEST(Combo, BeetlesInARowRaiseTheMultiplierUpToFive) {
    Rng rng;
    Game game = testing::flying_game(1, rng);
    game.stamina = 10;
    // Each beetle pays 3 times the multiplier, which stops at 5: 3, then +6, +9, +12 and +15 make
    // 45, and every later catch adds 15 again.
    const std::uint32_t scores[] = {3, 9, 18, 30, 45, 60, 75};
    for (int i = 0; i < 7; ++i) {
        catch_reward(game, bug_at(BugKind::Beetle, 500, 200), rng);
        EXPECT_EQ(game.score, scores[i]) << "catch " << i + 1;
        expire_combo(game, 1.0f);  // the next one comes a second later
    }
    EXPECT_EQ(texts(game), (std::vector<std::string>{"+3", "+3 x2", "+3 x3", "+3 x4", "+3 x5",
                                                     "+3 x5", "+3 x5"}));
    // The combo count runs on past the cap; only the multiplier taken from it stops at five.
    EXPECT_EQ(game.combo, 7u);
    EXPECT_EQ(game.best_combo, 7u);
    EXPECT_EQ(game.bugs_caught, 7u);
    EXPECT_EQ(game.particles.size(), 7u * 12u);
    const Popup& popup = game.popups.front();
    EXPECT_EQ(popup.x, 500.0f);
    EXPECT_EQ(popup.life, 0.9f);
    EXPECT_EQ(popup.max_life, 0.9f);
    EXPECT_EQ(popup.colour.g, bug_info(BugKind::Beetle).colour.g);
}

TEST(Combo, LapsesAfterOnePointSixSeconds) {
    struct Case {
        float gap;
        std::uint32_t second_combo;
    };
    // The limit itself counts as lapsed: a gap of 1.59 s carries the combo on to 2, while exactly
    // 1.6 s starts it again at 1.
    for (const Case c : {Case{1.59f, 2}, Case{1.6f, 1}, Case{2.5f, 1}}) {
        Rng rng;
        Game game = testing::flying_game(1, rng);
        catch_reward(game, bug_at(BugKind::Gnat, 500, 200), rng);
        expire_combo(game, c.gap);
        catch_reward(game, bug_at(BugKind::Gnat, 500, 200), rng);
        EXPECT_EQ(game.combo, c.second_combo) << c.gap;
    }
}

TEST(Combo, FirstCatchOfANewFlightCountsOnce) {
    Rng rng;
    Game game = testing::flying_game(1, rng);
    catch_reward(game, bug_at(BugKind::Beetle, 500, 200), rng);
    catch_reward(game, bug_at(BugKind::Beetle, 500, 200), rng);
    // Without the reset here the next beetle would be the third in a row and bring the score to 3
    // + 6 + 9 = 18. The popups of the old flight have to go as well.
    start_flight(game);
    catch_reward(game, bug_at(BugKind::Beetle, 500, 200), rng);
    EXPECT_EQ(game.combo, 1u);
    EXPECT_EQ(game.score, 3u);
    EXPECT_EQ(texts(game), std::vector<std::string>{"+3"});
}

TEST(Catching, TwoInOneFrameAreRewardedInListOrder) {
    Rng rng;
    Game game = testing::flying_game(1, rng);
    game.goose_y = 300;
    const Vec2 head = head_point(game);
    const Vec2 body = body_point(game);
    // Beetles do not move on their own and keep to their line when their wave is at zero.
    game.bugs.push_back(bug_at(BugKind::Gnat, 900, 100));
    // The world scrolls 260 * 0.01 = 2.6 px in this frame, so the beetle ends 1.6 px left of the
    // head, well within reach.
    game.bugs.push_back(bug_at(BugKind::Beetle, head.x + 1, head.y));
    // Placed ahead by the scroll plus the firefly's own 10 px/s, 2.7 px in all, so that it lands
    // on the body's x after the step.
    game.bugs.push_back(bug_at(BugKind::Firefly, body.x + 260 * 0.01f + 10 * 0.01f, body.y));
    // Cancels the wave after one step: 0.01 s at 1.8 rad/s adds 0.018 to a phase of -0.018, the
    // sine is zero and y stays exactly at the body's height.
    game.bugs[2].wave_phase = -1.8f * 0.01f;

    catch_bugs(game, 0.01f, 260, rng);

    EXPECT_EQ(texts(game), (std::vector<std::string>{"+3", "+10 x2"}));
    // The popup shows the points before multiplying; the score takes 10 * 2 for the firefly,
    // caught second.
    EXPECT_EQ(game.score, 3u + 20u);
    EXPECT_EQ(game.combo, 2u);
    EXPECT_EQ(game.bugs_caught, 2u);
    ASSERT_EQ(game.bugs.size(), 1u);
    EXPECT_EQ(game.bugs[0].kind, BugKind::Gnat);
    // The popup and the sparks appear where the insect was caught.
    EXPECT_FLOAT_EQ(game.popups[1].y, body.y);
}

TEST(Catching, FireflyRestoresStaminaUpToTheFull) {
    Rng rng;
    Game game = testing::flying_game(1, rng);
    game.stamina = 90;
    catch_reward(game, bug_at(BugKind::Firefly, 300, 300), rng);
    EXPECT_EQ(game.stamina, 100.0f);
    game.stamina = 50;
    catch_reward(game, bug_at(BugKind::Dragonfly, 300, 300), rng);
    // A dragonfly gives back 14, with room to spare below the full 100.
    EXPECT_EQ(game.stamina, 64.0f);
}

TEST(Catching, ReachIsStrictAtHeadAndBody) {
    const Vec2 head{288, 300};
    const Vec2 body{236, 310};
    // A gnat (radius 5) exactly 23 px from the head is not caught, just inside it is.
    EXPECT_FALSE(bug_caught(bug_at(BugKind::Gnat, head.x + 23, head.y - 50), head, body));
    // Reach is the insect's radius plus 18 px at the head and plus 22 px at the body: 5 + 18 = 23
    // and 10 + 22 = 32. Each insect here is out of reach of the other point, so one circle alone
    // decides.
    EXPECT_FALSE(bug_caught(bug_at(BugKind::Gnat, head.x + 23, head.y), head, body));
    EXPECT_TRUE(bug_caught(bug_at(BugKind::Gnat, head.x + 22.9f, head.y), head, body));
    // A dragonfly (radius 10) 31.9 px below the body is caught, 32 is not.
    EXPECT_TRUE(bug_caught(bug_at(BugKind::Dragonfly, body.x, body.y + 31.9f), head, body));
    EXPECT_FALSE(bug_caught(bug_at(BugKind::Dragonfly, body.x, body.y + 32), head, body));
}

TEST(Catching, InsectLeavesAtMinusSixty) {
    // Too far off for a catch to decide the fate in place of the left edge.
    const Vec2 far{-1000, -1000};
    struct Case {
        float start_x;
        BugFate fate;
    };
    // A beetle has no speed of its own: 0.5 s at 100 px/s moves it 50 px.
    for (const Case c : {Case{-10, BugFate::Leaves}, Case{-9.5f, BugFate::Stays}}) {
        // -10 - 50 gives -60, which already leaves; -9.5 - 50 gives -59.5, which stays.
        Bug bug = bug_at(BugKind::Beetle, c.start_x, 300);
        EXPECT_EQ(step_bug(bug, 0.5f, 100, far, far), c.fate) << c.start_x;
    }
    Rng rng;
    Game game = testing::flying_game(1, rng);
    game.bugs.push_back(bug_at(BugKind::Beetle, -10, 600));
    game.bugs.push_back(bug_at(BugKind::Beetle, -9.5f, 600));
    catch_bugs(game, 0.5f, 100, rng);
    ASSERT_EQ(game.bugs.size(), 1u);
    EXPECT_EQ(game.bugs[0].x, -59.5f);
}

TEST(Catching, InsectsWeaveOnTheirOwnWave) {
    Bug bug = bug_at(BugKind::Dragonfly, 800, 300);
    // Differs from y on purpose: the new height must come from base_y, not from the 300 the insect
    // stood at.
    bug.base_y = 250;
    bug.wave_phase = 0.5f;
    const Vec2 far{-1000, -1000};
    step_bug(bug, 0.1f, 300, far, far);
    EXPECT_FLOAT_EQ(bug.age, 0.1f);
    // 430 is the scroll of 300 px/s plus the dragonfly's own 130.
    EXPECT_FLOAT_EQ(bug.x, 800 - 430 * 0.1f);
    EXPECT_FLOAT_EQ(bug.y, 250 + 45 * std::sin(0.1f * 2.5f + 0.5f));
}

TEST(Spawning, HeightsKeepAboveTheCity) {
    struct Case {
        float miles;
        float single_low, single_high, swarm_low, swarm_high;
    };
    // Swarm bounds are the single insect's widened by 35 px on both sides, such as 90 - 35 = 55
    // and 280 + 35 = 315.
    const Case cases[] = {
        {650, 90, 280, 55, 315}, {100, 90, 480, 55, 515}, {800, 90, 480, 55, 515}};
    for (const Case& c : cases) {
        Rng rng = make_rng(77);
        Game game;
        game.miles = c.miles;
        float single_min = 1e9f, single_max = -1e9f, swarm_min = 1e9f, swarm_max = -1e9f;
        int swarms = 0;
        for (int i = 0; i < 4000; ++i) {
            game.bugs.clear();
            game.bug_timer = 0;
            spawn_bugs(game, 0.01f, rng);
            ASSERT_GT(game.bug_timer, 0);
            // The list's size tells the two cases apart, since a swarm has at least three gnats.
            if (game.bugs.size() == 1) {
                single_min = std::min(single_min, game.bugs[0].base_y);
                single_max = std::max(single_max, game.bugs[0].base_y);
                EXPECT_EQ(game.bugs[0].x, 1054.0f);
            } else {
                ++swarms;
                ASSERT_GE(game.bugs.size(), 3u);
                ASSERT_LE(game.bugs.size(), 5u);
                for (const Bug& gnat : game.bugs) {
                    ASSERT_EQ(gnat.kind, BugKind::Gnat);
                    ASSERT_EQ(gnat.y, game.bugs[0].y);  // the swarm starts on one line
                    swarm_min = std::min(swarm_min, gnat.base_y);
                    swarm_max = std::max(swarm_max, gnat.base_y);
                }
            }
        }
        SCOPED_TRACE(c.miles);
        EXPECT_GE(single_min, c.single_low);
        EXPECT_LT(single_max, c.single_high);
        // The draws must also come within 5 px of both ends, or a range that is too narrow would
        // pass.
        EXPECT_LT(single_min, c.single_low + 5);
        EXPECT_GT(single_max, c.single_high - 5);
        EXPECT_GE(swarm_min, c.swarm_low);
        EXPECT_LT(swarm_max, c.swarm_high);
        // Between 10% and 20% of the 4000 spawns.
        EXPECT_GT(swarms, 400);
        EXPECT_LT(swarms, 800);
    }
}

// The single insect's draws are checked in random_draws_test.cpp.
TEST(Spawning, TheTimerCountsDownWithoutDrawingUntilItRunsOut) {
    Rng rng = make_rng(5);
    Game game;
    game.miles = 750;
    game.bug_timer = 0.01f;
    spawn_bugs(game, 0.02f, rng);
    ASSERT_EQ(game.bugs.size(), 1u);
    EXPECT_EQ(game.bugs[0].x, 1054.0f);
    EXPECT_EQ(game.bugs[0].y, game.bugs[0].base_y);
    EXPECT_EQ(game.bugs[0].age, 0.0f);

    // The timer is only counted down while it stays above zero.
    const Rng quiet = rng;
    game.bug_timer = 0.5f;
    spawn_bugs(game, 0.1f, rng);
    EXPECT_FLOAT_EQ(game.bug_timer, 0.4f);
    EXPECT_EQ(rng.state, quiet.state);
}

TEST(Spawning, KindsComeInTheirShares) {
    Rng rng = make_rng(8);
    Game game;
    int counts[4] = {};
    int singles = 0;
    for (int i = 0; i < 20000; ++i) {
        game.bugs.clear();
        game.bug_timer = 0;
        spawn_bugs(game, 0.01f, rng);
        // Swarms are left out because they are all gnats and would inflate that share.
        if (game.bugs.size() == 1) {
            ++singles;
            ++counts[static_cast<int>(game.bugs[0].kind)];
        }
    }
    const double shares[] = {0.50, 0.28, 0.15, 0.07};
    for (int k = 0; k < 4; ++k) {
        // With about 16000 singles a share of 0.50 has a standard error near 0.004, so 0.02 leaves
        // ample room for chance. The shares follow the order of the enum's values.
        EXPECT_NEAR(counts[k] / static_cast<double>(singles), shares[k], 0.02) << k;
    }
}

TEST(Drift, EndScreenInsectsOnlySlide) {
    Game game;
    game.bugs.push_back(bug_at(BugKind::Dragonfly, 500, 200));
    game.bugs.push_back(bug_at(BugKind::Beetle, -100, 200));
    drift_bugs(game, 0.1f, 60);
    ASSERT_EQ(game.bugs.size(), 2u);  // nothing is removed
    // (60 + 130) * 0.1 = 19 px. The beetle slides 6 px and is kept although it is far beyond the
    // -60 where a flying step would drop it.
    EXPECT_FLOAT_EQ(game.bugs[0].x, 500 - 19);
    EXPECT_FLOAT_EQ(game.bugs[1].x, -106);
    EXPECT_EQ(game.bugs[0].age, 0.0f);
    EXPECT_EQ(game.bugs[0].y, 200.0f);
}

}  // namespace
}  // namespace tarvolin
