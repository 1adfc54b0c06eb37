// The game where it cannot open its window: started without a display, or with an SDL video
// driver that does not exist, it says why and ends with a failure, never the success a launcher
// or a packager's check would take as a game played. No display needed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "window_harness.h"

namespace tarvolin::window_testing {
namespace {

struct NoWindowCase {
    const char* name;
    std::vector<std::string> environment;  // for env(1): unset and set
    const char* says;                       // how the game's own line starts
};

void PrintTo(const NoWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class GameWithoutAWindow : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(GameWithoutAWindow, SaysWhyAndEndsWithAFailure) {
    const NoWindowCase& c = GetParam();
    std::vector<std::string> argv{"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
    argv.insert(argv.end(), c.environment.begin(), c.environment.end());
    // Its standard error, where the line goes, read as the command's output.
    argv.insert(argv.end(), {"/bin/sh", "-c", "exec \"$0\" 2>&1", TARVOLIN_GAME_BINARY});
    const CommandResult ended = run_command(argv);
    EXPECT_EQ(ended.exit_code, 1) << ended.output;
    // Its own line comes last. Without any display, SDL's attempt at Wayland has libwayland say
    // first that XDG_RUNTIME_DIR is not set, which the game does not silence.
    const std::size_t last_line = ended.output.rfind('\n', ended.output.size() - 2);
    const std::string own = ended.output.substr(last_line == std::string::npos ? 0 : last_line + 1);
    EXPECT_EQ(own.rfind(c.says, 0), 0u) << ended.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameWithoutAWindow,
    ::testing::Values(
        NoWindowCase{"NoDisplay", {"-u", "SDL_VIDEODRIVER"}, "error: cannot open the window: "},
        NoWindowCase{"NoSuchVideoDriver", {"SDL_VIDEODRIVER=no-such-driver"},
                     "error: cannot start SDL video"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvolin::window_testing
