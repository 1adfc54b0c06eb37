// The game started next to a folder of pictures draws them; a broken picture sends it back to
// its built-in shapes with one line on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "screen_probes.h"
#include "screenshot.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

constexpr milliseconds kSettle{10000};
// Long enough for the slowest, widest cloud to pass over the sun.
constexpr milliseconds kCloudPass{25000};
constexpr milliseconds kExitTimeout{10000};

// The built-in sky's sun, centred at (854, 160); the shipped pictures put none there.
constexpr PixelRect kSunDisc{834, 140, 40, 40};

bool sun_coloured(Rgb c) {
    return c.r - c.b > 40 && c.g - c.b > 30;
}

// The pictures the game ships, copied into the working folder's "assets".
bool copy_shipped_art(const std::string& folder) {
    std::error_code error;
    std::filesystem::copy(std::filesystem::path(TARVOLIN_SOURCE_DIR) / "assets",
                          std::filesystem::path(folder) / "assets", error);
    return !error;
}

bool sun_shows(const Screenshot& shot) {
    return count_pixels(shot, kSunDisc, sun_coloured) > 100;
}

// Starts the game, waits for a title screen that also passes `wanted` and returns a picture of
// it, then closes the game and checks that it ended cleanly. `session` must be freshly made.
std::optional<Screenshot> title_screen(
    GameSession& session, const std::string& name,
    const std::function<bool(const Screenshot&)>& wanted = [](const Screenshot&) { return true; },
    milliseconds timeout = kSettle) {
    const std::string window = session.find_window();
    if (window.empty()) {
        ADD_FAILURE() << "no game window; stderr: " << session.standard_error();
        return std::nullopt;
    }
    std::optional<Screenshot> shot;
    const bool titled = wait_until(
        [&] {
            shot = take_screenshot(window, name);
            return shot && shows_title(*shot) && wanted(*shot);
        },
        timeout, milliseconds(200));
    EXPECT_TRUE(titled) << "no title screen as wanted in " << name;
    EXPECT_TRUE(request_close(window));
    EXPECT_EQ(session.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
    return titled ? shot : std::nullopt;
}

class ArtLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_display()) {
            GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
        }
    }
};

TEST_F(ArtLookTest, APictureFolderReplacesTheBuiltInLookWithoutComplaint) {
    std::optional<Screenshot> builtin;
    {
        GameSession game;
        ASSERT_TRUE(game.display_ready());
        // Drifting clouds pass in front of the built-in sun; wait for one frame where it shows.
        builtin = title_screen(game, "title-builtin", sun_shows, kCloudPass);
    }
    std::optional<Screenshot> pictures;
    {
        bool written = false;
        GameSession game([&](const std::string& folder) { written = copy_shipped_art(folder); });
        ASSERT_TRUE(written) << "could not copy the shipped pictures";
        ASSERT_TRUE(game.display_ready());
        pictures = title_screen(game, "title-pictures");
        EXPECT_EQ(game.standard_error(), "") << "a complete picture folder loads silently";
    }
    ASSERT_TRUE(builtin && pictures);

    // The built-in north has brown ground, the shipped pictures a pale, bluish snow.
    const Rgb builtin_ground = mean_colour(*builtin, kGroundStrip);
    const Rgb pictured_ground = mean_colour(*pictures, kGroundStrip);
    EXPECT_GT(builtin_ground.r - builtin_ground.b, 30);
    EXPECT_GT(pictured_ground.b - pictured_ground.r, 5);
    EXPECT_GT(brightness(pictured_ground), brightness(builtin_ground) + 60);

    // The pictured sky has no sun there, and its clouds are grey and white.
    EXPECT_EQ(count_pixels(*pictures, kSunDisc, sun_coloured), 0);
}

TEST_F(ArtLookTest, TheGameBuiltHereFindsTheShippedPicturesFromAnyFolder) {
    // Started from an empty folder, the game looks last in the folder it was built from, whose
    // assets/ holds the shipped pictures.
    GameSession game([](const std::string&) {}, TARVOLIN_SHIPPED_GAME);
    ASSERT_TRUE(game.display_ready());
    const std::optional<Screenshot> title = title_screen(game, "title-shipped-pictures");
    ASSERT_TRUE(title);
    EXPECT_EQ(game.standard_error(), "");
    const Rgb ground = mean_colour(*title, kGroundStrip);
    EXPECT_GT(ground.b - ground.r, 5) << "the shipped northern snow should show";
}

TEST_F(ArtLookTest, ABrokenPictureGivesOneLineAndTheBuiltInLook) {
    bool prepared = false;
    GameSession game([&](const std::string& folder) {
        if (!copy_shipped_art(folder)) {
            return;
        }
        // Cut the picture after its first hundred bytes: the file is there but does not decode.
        const std::filesystem::path kite = std::filesystem::path(folder) / "assets" / "kite_2.png";
        std::error_code error;
        std::filesystem::resize_file(kite, 100, error);
        prepared = !error;
    });
    ASSERT_TRUE(prepared) << "could not prepare the picture folder";
    ASSERT_TRUE(game.display_ready());
    const std::optional<Screenshot> title = title_screen(game, "title-broken-picture");
    ASSERT_TRUE(title);

    const std::string line = game.standard_error();
    EXPECT_TRUE(std::regex_match(
        line,
        std::regex(R"(Art not loaded \(kite_2\.png: error: [^\n]+\); using built-in shapes\.\n)")))
        << line;
    const Rgb ground = mean_colour(*title, kGroundStrip);
    EXPECT_GT(ground.r - ground.b, 30) << "the built-in brown ground should show";
}

}  // namespace
}  // namespace tarvolin::window_testing
