#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "picture/files.h"
#include "picture/png_codec.h"
#include "screenshot.h"
#include "game_window_fixture.h"
#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

constexpr milliseconds kExitTimeout{10000};

class GameWindowTest : public GameWindowFixture {
protected:
    std::string ask(const std::vector<std::string>& argv) {
        const CommandResult r = run_command(argv);
        EXPECT_EQ(r.exit_code, 0) << argv[0] << " failed";
        return r.output;
    }
};

bool contains_line(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern));
}

TEST_F(GameWindowTest, IsTitledTarvolinAndFixedAt1024By640) {
    const std::string info = ask({"xwininfo", "-id", window});
    EXPECT_TRUE(contains_line(info, R"(\n\s*Width: 1024\n)")) << info;
    EXPECT_TRUE(contains_line(info, R"(\n\s*Height: 640\n)")) << info;

    // Not resizable: the window asks any window manager for a minimum equal to its maximum.
    const std::string hints = ask({"xprop", "-id", window, "WM_NORMAL_HINTS"});
    EXPECT_TRUE(contains_line(hints, R"(minimum size: 1024 by 640)")) << hints;
    EXPECT_TRUE(contains_line(hints, R"(maximum size: 1024 by 640)")) << hints;

    const std::string names = ask({"xprop", "-id", window, "WM_NAME", "_NET_WM_NAME"});
    EXPECT_TRUE(contains_line(names, R"(^WM_NAME\([A-Z0-9_]+\) = "Tarvolin"$)") ||
                contains_line(names, R"(WM_NAME\([A-Z0-9_]+\) = "Tarvolin"\n)"))
        << names;
    EXPECT_TRUE(contains_line(names, R"(_NET_WM_NAME\(UTF8_STRING\) = "Tarvolin")")) << names;
}

// The icon as xprop prints it with -notype 32c: width, height, then one ARGB number per pixel.
std::vector<std::uint32_t> window_icon_numbers(const std::string& listing) {
    std::vector<std::uint32_t> numbers;
    const std::size_t equals = listing.find('=');
    if (equals == std::string::npos) {
        return numbers;
    }
    std::istringstream items(listing.substr(equals + 1));
    std::string item;
    while (std::getline(items, item, ',')) {
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(item, nullptr, 0)));
    }
    return numbers;
}

TEST_F(GameWindowTest, ShowsTheGamesOwnIcon) {
    const std::string listing = ask({"xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"});
    const std::vector<std::uint32_t> icon = window_icon_numbers(listing);
    ASSERT_GE(icon.size(), 2u) << listing.substr(0, 200);
    ASSERT_EQ(icon[0], 64u);
    ASSERT_EQ(icon[1], 64u);
    ASSERT_EQ(icon.size(), 2u + 64 * 64);

    // Pixel for pixel the shipped 64-pixel icon.
    const auto bytes =
        read_whole_file(TARVOLIN_SOURCE_DIR "/data/icons/hicolor/64x64/apps/tarvolin.png");
    ASSERT_TRUE(bytes);
    const auto shipped = decode_png(*bytes);
    ASSERT_TRUE(shipped);
    int differing = 0;
    for (std::size_t i = 0; i < 64 * 64; ++i) {
        const std::uint8_t* p = &shipped->pixels[i * 4];
        const std::uint32_t argb = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                   (std::uint32_t{p[1]} << 8) | p[2];
        differing += icon[2 + i] != argb ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(GameWindowTest, ClosingLikeAWindowManagerEndsWithStatusZero) {
    ASSERT_TRUE(game.process().running());
    ASSERT_TRUE(request_close(window));
    const std::optional<int> status = game.process().wait_for_exit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "the game did not end after the close request";
    EXPECT_EQ(*status, 0);
    // Started from an empty folder, the game finds no pictures and says so in exactly one line.
    EXPECT_EQ(game.standard_error(),
              "Art not loaded (assets folder not found); using built-in shapes.\n");
}

TEST_F(GameWindowTest, KeepsRunningUntilAskedToClose) {
    // A frame loop that ended on its own (or crashed) would show here after a few frames.
    EXPECT_FALSE(game.process().wait_for_exit(milliseconds(1500)).has_value());
    ASSERT_TRUE(request_close(window));
    EXPECT_EQ(game.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The window appears once, when it can already draw. A window that appeared, vanished and came
// back as another one would flicker on the desktop, and whoever had found the first (a window
// manager placing it, a tool, these tests) would be left holding a window that is gone.
TEST(GameWindowStartTest, MapsOneWindowOnly) {
    if (!have_display()) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    std::optional<ChildProcess> watcher;
    std::string maps;
    GameSession game([&](const std::string& folder) {
        maps = folder + "/maps.txt";
        watcher.emplace(std::vector<std::string>{TARVOLIN_WINDOW_PROBE, "maps"}, folder, maps,
                        folder + "/maps-errors.txt");
        wait_until([&] { return read_text_file(maps).starts_with("watching\n"); }, kToolTimeout,
                   milliseconds(20));
    });
    ASSERT_TRUE(game.display_ready()) << "could not connect to the display";
    ASSERT_TRUE(read_text_file(maps).starts_with("watching\n")) << "the map watcher did not start";
    const std::string window = game.find_window();
    ASSERT_FALSE(window.empty()) << "no game window; stderr: " << game.standard_error();

    // A new window is black; once this one shows a drawn title, the start-up is behind it.
    const PixelRect whole{0, 0, 1024, 640};
    ASSERT_TRUE(wait_until(
        [&] {
            const std::optional<Screenshot> shot = take_screenshot(window, "first-frame");
            return shot && brightness(mean_colour(*shot, whole)) > 100;
        },
        kExitTimeout))
        << "the window that was found never showed a drawn frame";
    // Its own map comes after any earlier one, so once it is listed the list is complete.
    ASSERT_TRUE(wait_until(
        [&] {
            const std::vector<std::string> mapped = lines_of(read_text_file(maps));
            return std::find(mapped.begin(), mapped.end(), window) != mapped.end();
        },
        kToolTimeout, milliseconds(20)))
        << "the watcher never saw the window mapped: " << read_text_file(maps);
    EXPECT_EQ(lines_of(read_text_file(maps)), (std::vector<std::string>{"watching", window}));
    ASSERT_TRUE(request_close(window));
    EXPECT_EQ(game.process().wait_for_exit(kExitTimeout), std::optional<int>(0));
}

}  // namespace
}  // namespace tarvolin::window_testing
