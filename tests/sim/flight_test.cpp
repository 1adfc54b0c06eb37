/*
 * Runs whole flights through update_game, where the other tests look at single steps. One test
 * plays two games side by side on equal input and demands equal state after every frame; another
 * starves the goose to measure how long its stamina lasts. The rest let the autopilot fly from the
 * title to the end of the route, with the built-in looks and with masked ones. Loops that wait for
 * a phase have a frame limit, so a flight that never ends fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "autopilot.h"
#include "game_dump.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// Input that wanders: a mouse that drifts and jumps, clicks and key presses now and then.
FrameInput wandering_input(Rng& input_rng, float& mouse_y) {
    // mouse_y belongs to the caller and carries over between frames. Its range of -100 to 740
    // reaches well past the goose's band of 70 to 515, so steering is also pressed against both
    // edges.
    mouse_y += random_range(input_rng, -40, 40);
    if (next_unit(input_rng) < 0.01) {
        mouse_y = random_range(input_rng, -100, 740);
    }
    mouse_y = std::clamp(mouse_y, -100.0f, 740.0f);
    FrameInput input;
    input.steer_y = mouse_y;
    input.click = next_unit(input_rng) < 0.02;
    // Two draws, for P and for Space, as the keys once were: the same course as before.
    const bool p = next_unit(input_rng) < 0.003;
    const bool space = next_unit(input_rng) < 0.003;
    // Both draws are made before they are joined here; a draw inside the || would be skipped
    // whenever p is true and shift the rest of the input.
    input.pause = p || space;
    return input;
}

TEST(Flight, SameSeedAndInputGiveTheSameGameEveryFrame) {
    Rng rng_a = make_rng(123456);
    Rng rng_b = make_rng(123456);
    Game a = new_game(rng_a);
    Game b = new_game(rng_b);
    Rng input_rng = make_rng(7);
    float mouse_y = 300;
    for (int frame = 0; frame < 6000; ++frame) {
        // The autopilot looks only at game a, yet both games get its input; that is fair as long
        // as they are equal, and the first frame where they differ stops the test.
        const FrameInput input =
            frame % 2 == 0 ? wandering_input(input_rng, mouse_y) : autopilot(a);
        const float dt = random_range(input_rng, 0, 0.05f);
        update_game(a, dt, input, rng_a);
        update_game(b, dt, input, rng_b);
        ASSERT_EQ(testing::dump(a), testing::dump(b)) << "frame " << frame;
    }
    // Equal generator states show that neither game made an extra draw that has not yet changed
    // anything in the dump.
    EXPECT_EQ(rng_a.state, rng_b.state);
}

// The drain starts at 3.6 a second, which would empty 100 points in 27.8 s; its slow rise on the
// way south brings that down to about 27.
TEST(Flight, WithoutCatchesTheGooseTiresAfterAboutTwentySevenSeconds) {
    Rng rng;
    Game game = testing::flying_game(42, rng);
    FrameInput input;
    input.steer_y = game.goose_y;
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (game.phase == Phase::Flying && frames < 60 * 60) {
        // Cleared before every update, since a catch gives stamina back and would prolong the
        // flight.
        game.bugs.clear();  // nothing to catch
        update_game(game, dt, input, rng);
        ++frames;
    }
    ASSERT_EQ(game.phase, Phase::Tired);
    const float seconds = static_cast<float>(frames) * dt;
    EXPECT_NEAR(seconds, 27, 1);
    EXPECT_NEAR(game.miles, 165, 8);
    EXPECT_EQ(game.stamina, 0.0f);
    EXPECT_EQ(game.region_name, "Hudson Bay, Canada");
}

struct FlightResult {
    Phase phase;
    float seconds;
    std::uint32_t crashes;
    std::uint32_t score;
};

// Flies from the title to the end of the first flight with the autopilot at 60 frames a second.
FlightResult autopilot_flight(std::uint64_t seed, const VariantLists* looks) {
    Rng rng = make_rng(seed);
    Game game = new_game(rng);
    if (looks != nullptr) {
        // Must follow new_game, which fills in the built-in looks. Starting the flight keeps the
        // lists, so they last until the end.
        game.variants = *looks;
    }
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    bool started = false;
    while (frames < 60 * 400) {
        update_game(game, dt, autopilot(game), rng);
        ++frames;
        // Stays true once the goose has flown, so that only the end of a real flight leaves the
        // loop. If the limit of 400 s is reached first, the phase returned is whatever the game is
        // in, and the caller's check for Arrived fails.
        started |= game.phase == Phase::Flying;
        if (started && (game.phase == Phase::Tired || game.phase == Phase::Arrived)) {
            break;
        }
    }
    return {game.phase, static_cast<float>(frames) * dt, game.crashes, game.score};
}

TEST(Autopilot, FliesSouthWithTheBuiltInLooks) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        const FlightResult result = autopilot_flight(seed, nullptr);
        EXPECT_EQ(result.phase, Phase::Arrived) << "seed " << seed << " after " << result.seconds
                                                << " s, " << result.crashes << " crashes";
        // About 186 s of flight at a steady frame rate.
        EXPECT_NEAR(result.seconds, 186, 6) << "seed " << seed;
    }
}

// A look whose solid part is an ellipse inside a transparent margin, like a picture with room
// around the drawing.
SpriteVariant ellipse_look(std::size_t width, std::size_t height, std::size_t margin) {
    SpriteVariant look{std::vector<std::uint8_t>(width * height, 0), width, height};
    const double cx = static_cast<double>(width) / 2;
    const double cy = static_cast<double>(height) / 2;
    // The margin must be less than half of either side, or a radius becomes zero or negative.
    const double rx = cx - static_cast<double>(margin);
    const double ry = cy - static_cast<double>(margin);
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t col = 0; col < width; ++col) {
            // Measured from the pixel's centre, in radii. For a look 70 wide with margin 5, cx is
            // 35 and rx 30: column 4 gives -30.5 / 30, outside, and column 5 gives -29.5 / 30,
            // inside on the middle rows.
            const double dx = (static_cast<double>(col) + 0.5 - cx) / rx;
            const double dy = (static_cast<double>(row) + 0.5 - cy) / ry;
            (*look.opaque)[row * width + col] = dx * dx + dy * dy <= 1 ? 1 : 0;
        }
    }
    return look;
}

TEST(Autopilot, FliesSouthWithMaskedLooks) {
    VariantLists looks;
    // As many looks of each kind as the built-in lists have, 4, 2 and 4, but with other sizes and
    // with masks, so crashes are decided pixel by pixel.
    looks.buildings = {ellipse_look(140, 570, 6), ellipse_look(136, 610, 4),
                       ellipse_look(176, 580, 8), ellipse_look(134, 556, 2)};
    looks.planes = {ellipse_look(200, 44, 4), ellipse_look(118, 36, 3)};
    looks.kites = {ellipse_look(70, 88, 5), ellipse_look(60, 76, 2), ellipse_look(66, 84, 4),
                   ellipse_look(64, 80, 0)};
    for (std::uint64_t seed : {11u, 12u, 13u}) {
        const FlightResult result = autopilot_flight(seed, &looks);
        EXPECT_EQ(result.phase, Phase::Arrived) << "seed " << seed << " after " << result.seconds
                                                << " s, " << result.crashes << " crashes";
    }
}

}  // namespace
}  // namespace tarvolin
