#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_texture_store.h"
#include "null_canvas.h"
#include "shell/run_game.h"
#include "temp_folder.h"

namespace tarvolin {
namespace {

class FakePlatform : public Platform {
public:
    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return textures_; }
    const FrameInput& input() const override { return input_; }
    float frame_time() const override { return frame_time_; }
    double wall_clock() const override { return wall_clock_; }
    void set_cursor_visible(bool visible) override { cursor_calls.push_back(visible); }
    void print_error(std::string_view text) override { errors += text; }
    void close_window() override {}

    testing::NullCanvas canvas_;
    testing::FakeTextureStore textures_;
    FrameInput input_;
    float frame_time_ = 1.0f / 60;
    double wall_clock_ = 1'765'000'000.25;
    std::vector<bool> cursor_calls;
    std::string errors;
};

// Runs the test from an empty folder, so no "assets" folder is found next to it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
    testing::TempFolder folder_;
};

TEST(FrameTime, LongFramesAreCappedShortOnesKept) {
    EXPECT_EQ(capped_frame_time(0.3f), 0.05f);
    EXPECT_EQ(capped_frame_time(0.05f), 0.05f);
    EXPECT_EQ(capped_frame_time(1.0f / 60), 1.0f / 60);
}

TEST_F(ShellTest, StartWithoutPicturesSaysSoOnceAndUsesBuiltInLooks) {
    FakePlatform platform;
    GameRun run;
    run.start(platform);
    EXPECT_EQ(platform.errors,
              "Art not loaded (assets folder not found); using built-in shapes.\n");
    EXPECT_FALSE(run.has_art());
    EXPECT_EQ(run.game().phase, Phase::Title);
    EXPECT_EQ(run.game().variants.buildings[0].width, 130u);
    EXPECT_FALSE(run.game().variants.buildings[0].opaque.has_value());
}

TEST_F(ShellTest, StartsInTheSameSecondGiveTheSameClouds) {
    FakePlatform first;
    FakePlatform second;
    second.wall_clock_ = first.wall_clock_ + 0.5;  // same whole second
    GameRun a;
    GameRun b;
    a.start(first);
    b.start(second);
    ASSERT_EQ(a.game().clouds.size(), 6u);
    for (std::size_t i = 0; i < a.game().clouds.size(); ++i) {
        EXPECT_EQ(a.game().clouds[i].y, b.game().clouds[i].y);
        EXPECT_EQ(a.game().clouds[i].scale, b.game().clouds[i].scale);
        EXPECT_EQ(a.game().clouds[i].variant, b.game().clouds[i].variant);
    }
}

TEST_F(ShellTest, EachFrameAdvancesByTheCappedTimeAndClearsToBlack) {
    FakePlatform platform;
    GameRun run;
    run.start(platform);
    platform.frame_time_ = 0.3f;
    run.frame(platform);
    EXPECT_FLOAT_EQ(run.game().clock, 0.05f);
    platform.frame_time_ = 1.0f / 60;
    run.frame(platform);
    EXPECT_FLOAT_EQ(run.game().clock, 0.05f + 1.0f / 60);
    ASSERT_EQ(platform.canvas_.cleared.size(), 2u);
    EXPECT_EQ(platform.canvas_.cleared[0].r, 0.0f);
    EXPECT_EQ(platform.canvas_.cleared[0].a, 1.0f);
}

TEST_F(ShellTest, CursorHidesWhenAFlightStartsAndShowsWhenPaused) {
    FakePlatform platform;
    GameRun run;
    run.start(platform);
    run.frame(platform);
    EXPECT_TRUE(platform.cursor_calls.empty()) << "the title keeps the platform's visible cursor";
    platform.input_.clicked = true;
    run.frame(platform);
    platform.input_.clicked = false;
    ASSERT_EQ(run.game().phase, Phase::Flying);
    ASSERT_EQ(platform.cursor_calls, std::vector<bool>{false});
    platform.input_.p_pressed = true;
    run.frame(platform);
    EXPECT_EQ(run.game().phase, Phase::Paused);
    EXPECT_EQ(platform.cursor_calls, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace tarvolin
