#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art_fixtures.h"
#include "fake_texture_store.h"
#include "recording_canvas.h"
#include "render/text_sizes.h"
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
    AudioOutput* audio() override {
        ++audio_asked;
        return audio_;
    }

    testing::RecordingCanvas canvas_;
    testing::FakeTextureStore textures_;
    FrameInput input_;
    float frame_time_ = 1.0f / 60;
    double wall_clock_ = 1'765'000'000.25;
    std::vector<bool> cursor_calls;
    std::string errors;
    AudioOutput* audio_ = nullptr;
    int audio_asked = 0;
};

// A sound device that plays whenever the test asks it for samples.
class FakeAudio : public AudioOutput {
public:
    int sample_rate() const override { return 16000; }
    void attach(AudioSource& source) override { source_ = &source; }
    void detach() override { source_ = nullptr; }
    void lock() override { ++locked_; }
    void unlock() override { --locked_; }

    // The loudest of the next `seconds` of sound.
    float loudest(float seconds) {
        EXPECT_EQ(locked_, 0) << "the game left the device locked";
        std::vector<float> out(static_cast<std::size_t>(seconds * 16000), 0.0f);
        if (source_ != nullptr) {
            source_->fill(out, true);
        }
        float peak = 0;
        for (const float s : out) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

    AudioSource* source_ = nullptr;
    int locked_ = 0;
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

// With a complete picture folder the game's obstacles take the pictures' sizes and masks, so a
// crash is judged against what is drawn. The fixture's pictures are i + 1 pixels wide and 2 high
// in load order, solid; one building and one kite are redrawn with clear pixels.
TEST_F(ShellTest, StartWithPicturesGivesTheGameThePicturesMasks) {
    std::filesystem::create_directory("assets");
    testing::write_complete_art("assets");
    // Alpha 255, 0 / 129, 128: above 128 is solid, exactly half is not.
    RgbaImage building{2, 2, {9, 9, 9, 255, 9, 9, 9, 0, 9, 9, 9, 129, 9, 9, 9, 128}};
    testing::write_picture("assets", "building_1.png", building);
    RgbaImage kite{3, 1, {1, 1, 1, 0, 1, 1, 1, 200, 1, 1, 1, 0}};
    testing::write_picture("assets", "kite_2.png", kite);

    FakePlatform platform;
    GameRun run;
    run.start(platform);
    EXPECT_EQ(platform.errors, "");
    ASSERT_TRUE(run.has_art());

    const VariantLists& looks = run.game().variants;
    ASSERT_EQ(looks.buildings.size(), 4u);
    ASSERT_EQ(looks.planes.size(), 2u);
    ASSERT_EQ(looks.kites.size(), 4u);
    const std::vector<std::uint8_t> solid_1x2{1, 1};
    const std::vector<std::uint8_t> solid_4x2(8, 1);
    struct Expected {
        const SpriteVariant& look;
        std::size_t width, height;
        std::vector<std::uint8_t> mask;
    };
    const Expected expected[] = {
        {looks.buildings[0], 1, 2, solid_1x2},
        {looks.buildings[1], 2, 2, {1, 0, 1, 0}},
        {looks.buildings[3], 4, 2, solid_4x2},
        {looks.planes[0], 5, 2, std::vector<std::uint8_t>(10, 1)},
        {looks.planes[1], 6, 2, std::vector<std::uint8_t>(12, 1)},
        {looks.kites[0], 7, 2, std::vector<std::uint8_t>(14, 1)},
        {looks.kites[2], 3, 1, {0, 1, 0}},
        {looks.kites[3], 10, 2, std::vector<std::uint8_t>(20, 1)},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.look.width, e.width);
        EXPECT_EQ(e.look.height, e.height);
        ASSERT_TRUE(e.look.opaque.has_value()) << "width " << e.width;
        EXPECT_EQ(*e.look.opaque, e.mask) << "width " << e.width;
    }

    // The flight keeps those looks: a building spawned in Chicago is one of the pictures.
    platform.input_.click = true;
    run.frame(platform);
    ASSERT_EQ(run.game().phase, Phase::Flying);
    EXPECT_EQ(run.game().variants.buildings[1].opaque, looks.buildings[1].opaque);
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

// What a flight of `frames` frames looks like from a start at `wall_clock`: where its clouds
// float and where its insects fly, the same player steering the same way in both.
struct CourseSeen {
    std::vector<float> cloud_heights;
    std::vector<std::pair<BugKind, float>> insects;  // kind and height, after the frames
};

CourseSeen fly_from(double wall_clock, int frames) {
    FakePlatform platform;
    platform.wall_clock_ = wall_clock;
    GameRun run;
    run.start(platform);
    CourseSeen seen;
    for (const Cloud& cloud : run.game().clouds) {
        seen.cloud_heights.push_back(cloud.y);
    }
    platform.input_.click = true;
    platform.input_.steer_y = 320;
    run.frame(platform);
    platform.input_.click = false;
    for (int i = 0; i < frames; ++i) {
        run.frame(platform);
        platform.canvas_.reset();
    }
    for (const Bug& bug : run.game().bugs) {
        seen.insects.emplace_back(bug.kind, bug.y);
    }
    return seen;
}

TEST_F(ShellTest, StartsInDifferentSecondsFlyDifferentCourses) {
    constexpr double kStart = 1'765'000'000.25;
    const CourseSeen first = fly_from(kStart, 300);
    ASSERT_EQ(first.cloud_heights.size(), 6u);
    ASSERT_FALSE(first.insects.empty()) << "five seconds of flight without an insect";
    // The next second, the next minute, the next day and a year later: each its own course.
    for (const double later : {1.0, 60.0, 86'400.0, 365.0 * 86'400}) {
        SCOPED_TRACE(later);
        const CourseSeen other = fly_from(kStart + later, 300);
        EXPECT_NE(other.cloud_heights, first.cloud_heights);
        EXPECT_NE(other.insects, first.insects);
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
    const std::vector<testing::Call> cleared = platform.canvas_.of_kind(testing::CallKind::Clear);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared[0].colour.r, 0.0f);
    EXPECT_EQ(cleared[0].colour.a, 1.0f);
}

TEST_F(ShellTest, CursorHidesWhenAFlightStartsAndShowsWhenPaused) {
    FakePlatform platform;
    GameRun run;
    run.start(platform);
    run.frame(platform);
    EXPECT_TRUE(platform.cursor_calls.empty()) << "the title keeps the platform's visible cursor";
    platform.input_.click = true;
    run.frame(platform);
    platform.input_.click = false;
    ASSERT_EQ(run.game().phase, Phase::Flying);
    ASSERT_EQ(platform.cursor_calls, std::vector<bool>{false});
    platform.input_.pause = true;
    run.frame(platform);
    EXPECT_EQ(run.game().phase, Phase::Paused);
    EXPECT_EQ(platform.cursor_calls, (std::vector<bool>{false, true}));
}

// The player called away (the window lost the focus) mid-flight: the game pauses as P would and
// stays paused, also when called away again, until the player clicks.
TEST_F(ShellTest, AFlightPausesWhenThePlayerIsCalledAwayAndWaitsForAClick) {
    FakePlatform platform;
    GameRun run;
    run.start(platform);
    platform.input_.called_away = true;
    run.frame(platform);
    EXPECT_EQ(run.game().phase, Phase::Title) << "the title is left alone";
    platform.input_.called_away = false;
    platform.input_.click = true;
    run.frame(platform);
    platform.input_.click = false;
    ASSERT_EQ(run.game().phase, Phase::Flying);

    platform.input_.called_away = true;
    run.frame(platform);
    EXPECT_EQ(run.game().phase, Phase::Paused);
    EXPECT_EQ(platform.cursor_calls, (std::vector<bool>{false, true}))
        << "a pause shows the cursor";
    run.frame(platform);
    platform.input_.called_away = false;
    for (int i = 0; i < 30; ++i) {
        run.frame(platform);
    }
    EXPECT_EQ(run.game().phase, Phase::Paused);
    platform.input_.click = true;
    run.frame(platform);
    EXPECT_EQ(run.game().phase, Phase::Flying);
}

TEST_F(ShellTest, TheFlightIsHeardAndMMutesAndUnmutesWithoutTouchingTheGame) {
    FakeAudio audio;
    FakePlatform platform;
    platform.audio_ = &audio;
    GameRun run;
    run.start(platform);
    run.frame(platform);
    // Opening a sound device can take a tenth of a second: the first frame does not wait for it.
    EXPECT_EQ(platform.audio_asked, 0) << "the device was asked for before the first frame showed";
    run.frame(platform);
    ASSERT_NE(audio.source_, nullptr) << "the game's sound is not on the device";
    EXPECT_EQ(audio.loudest(0.2f), 0) << "the title is silent";

    platform.input_.click = true;
    run.frame(platform);
    platform.input_.click = false;
    EXPECT_GT(audio.loudest(0.1f), 0.1f) << "no take-off";

    platform.input_.mute = true;
    run.frame(platform);
    platform.input_.mute = false;
    EXPECT_TRUE(run.muted());
    EXPECT_EQ(run.game().phase, Phase::Flying) << "M is not a game key";
    audio.loudest(0.1f);  // the fade
    EXPECT_EQ(audio.loudest(0.3f), 0);

    // Paused and unmuted: still silent until the flight resumes.
    platform.input_.pause = true;
    run.frame(platform);
    platform.input_.mute = true;
    platform.input_.pause = false;
    run.frame(platform);
    platform.input_.mute = false;
    EXPECT_FALSE(run.muted());
    ASSERT_EQ(run.game().phase, Phase::Paused);
    EXPECT_EQ(audio.loudest(0.3f), 0);

    run.stop(platform);
    EXPECT_EQ(audio.source_, nullptr) << "the device would call into a game that is gone";
}

// A click that waited in the queue while the pictures loaded takes off in the very first frame,
// before the sound device is there; the take-off is still heard once it is.
TEST_F(ShellTest, ATakeOffInTheFirstFrameIsHeardWhenTheDeviceOpens) {
    FakeAudio audio;
    FakePlatform platform;
    platform.audio_ = &audio;
    GameRun run;
    run.start(platform);
    platform.input_.click = true;
    run.frame(platform);
    platform.input_.click = false;
    ASSERT_EQ(run.game().phase, Phase::Flying);
    ASSERT_EQ(audio.source_, nullptr);
    run.frame(platform);
    EXPECT_GT(audio.loudest(0.1f), 0.1f) << "no take-off";
    run.stop(platform);
}

// The text the shell put over the game in its last frame, with its alpha, or "" when the frame
// ends with the game's own drawing. The notice is the last thing drawn: shadow, then the text.
struct NoticeSeen {
    std::string text;
    float alpha = 0;
};

NoticeSeen notice_in(const testing::RecordingCanvas& canvas) {
    for (const std::string text : {"Sound off", "Sound on"}) {
        const std::vector<testing::Call> drawn = canvas.texts(text);
        if (drawn.empty()) {
            continue;
        }
        EXPECT_EQ(drawn.size(), 2u) << text;
        EXPECT_EQ(canvas.index_of_text(text) + 2, canvas.calls.size())
            << text << " is drawn under the game's picture";
        return {text, drawn.back().colour.a};
    }
    return {};
}

TEST_F(ShellTest, MShowsSoundOffOrOnForASecondAndAHalfOverWhateverIsOnScreen) {
    FakePlatform platform;
    platform.frame_time_ = 1.0f / 64;  // a power of two: the times below add up exactly
    GameRun run;
    run.start(platform);

    // Frames from the last press of M, each a 64th of a second; then what the frame shows. The
    // notice fades out over its last 0.4 s.
    struct Step {
        const char* when;
        bool press_m;
        int frames;  // 1 when M is pressed: the frame that sees the key
        std::string text;
        float alpha;
    };
    const Step steps[] = {
        {"the title, before any M", false, 1, "", 0},
        {"M on the title", true, 1, "Sound off", 1},
        {"1 s later", false, 64, "Sound off", 1},
        {"1.25 s later, fading", false, 16, "Sound off", 0.25f / 0.4f},
        {"one frame before 1.5 s", false, 15, "Sound off", (1.0f / 64) / 0.4f},
        {"1.5 s later", false, 1, "", 0},
        {"3 s later", false, 96, "", 0},
        {"M again", true, 1, "Sound on", 1},
        {"0.5 s later", false, 32, "Sound on", 1},
        {"M once more, before the last notice went", true, 1, "Sound off", 1},
        {"1.25 s after that M", false, 80, "Sound off", 0.25f / 0.4f},
        {"1.5 s after it", false, 16, "", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        platform.input_.mute = step.press_m;
        for (int i = 0; i < step.frames; ++i) {
            platform.canvas_.reset();
            run.frame(platform);
            platform.input_.mute = false;
        }
        const NoticeSeen seen = notice_in(platform.canvas_);
        EXPECT_EQ(seen.text, step.text);
        EXPECT_NEAR(seen.alpha, step.alpha, 1e-5f);
    }
    EXPECT_EQ(run.game().phase, Phase::Title) << "M is not a game key";

    // In flight and over the pause screen alike.
    platform.input_.click = true;
    run.frame(platform);
    platform.input_.click = false;
    ASSERT_EQ(run.game().phase, Phase::Flying);
    platform.input_.mute = true;
    platform.canvas_.reset();
    run.frame(platform);
    EXPECT_EQ(notice_in(platform.canvas_).text, "Sound on");
    platform.input_.mute = true;
    platform.input_.pause = true;
    platform.canvas_.reset();
    run.frame(platform);
    ASSERT_EQ(run.game().phase, Phase::Paused);
    ASSERT_TRUE(platform.canvas_.has_text("PAUSED"));
    EXPECT_EQ(notice_in(platform.canvas_).text, "Sound off");
}

}  // namespace
}  // namespace tarvolin

namespace tarvolin {
namespace {

// A font that notes every size the game asks it for; it has no glyphs.
class SizeNotingFont : public GlyphAtlasSource {
public:
    const GlyphAtlas* atlas(int size) override {
        asked.insert(size);
        return nullptr;
    }
    float text_width(std::string_view text, int size) override {
        atlas(size);
        return testing::fake_text_width(text, size);
    }
    std::set<int> asked;
};

class PlatformWithFont : public FakePlatform {
public:
    Canvas& canvas() override { return noted_canvas; }
    SizeNotingFont font;  // before the canvas, which borrows it
    testing::RecordingCanvas noted_canvas{font};
};

// The font makes a size on its first use, which holds up the frame that first writes in it (the
// take-off, the first pause, the landing). While the title waits for its click the shell has
// every size made, one a frame; the first frame asks only for the sizes it writes in, so that it
// is not held up either.
TEST_F(ShellTest, WhileTheTitleShowsEveryTextSizeIsMadeAfterTheFirstFrame) {
    PlatformWithFont platform;
    GameRun run;
    run.start(platform);
    run.frame(platform);
    std::set<int> written;
    for (const testing::Call& call : platform.noted_canvas.of_kind(testing::CallKind::Text)) {
        written.insert(call.size);
    }
    EXPECT_EQ(platform.font.asked, written);

    for (std::size_t frame = 0; frame < text_sizes().size(); ++frame) {
        run.frame(platform);
    }
    ASSERT_EQ(run.game().phase, Phase::Title);
    EXPECT_EQ(platform.font.asked, std::set<int>(text_sizes().begin(), text_sizes().end()));
}

}  // namespace
}  // namespace tarvolin
