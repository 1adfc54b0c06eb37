// Exec to the first shown frame: the game, as it starts with its pictures, beside an empty window
// that only clears, each started anew as a process of its own, interleaved, in one run.
//
//   first_frame [--repetitions N]
//
// Run it from the project's folder (the game finds its pictures in ./assets, as it does when
// started there) under an X display that outlives its clients, as scripts/run-benchmarks does.
// The parent reads the monotonic clock just before it starts a child; the child prints the same
// clock when its second frame begins, that is once the first one has been shown. The wait for
// the display's beat before that second frame falls on both kinds alike.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/window_size.h"
#include "platform/window.h"
#include "shell/run_game.h"

extern char** environ;

namespace tarvolin {
namespace {

double monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wraps a routine and ends the run when its second frame begins.
class FirstFrameProbe : public FrameRoutine {
public:
    explicit FirstFrameProbe(FrameRoutine* game) : game_(game) {}

    void start(Platform& platform) override {
        if (game_ != nullptr) {
            game_->start(platform);
        }
    }
    void frame(Platform& platform) override {
        if (++frames_ == 2) {
            std::printf("%.3f\n", monotonic_ms());
            std::fflush(stdout);
            platform.close_window();
        }
        if (game_ != nullptr) {
            game_->frame(platform);
        } else {
            platform.canvas().clear(kBlack);
        }
    }
    void stop(Platform& platform) override {
        if (game_ != nullptr) {
            game_->stop(platform);
        }
    }

private:
    FrameRoutine* game_;
    int frames_ = 0;
};

int run_child(bool game) {
    const WindowConfig config{"Tarvolin", static_cast<int>(kWindowWidth),
                              static_cast<int>(kWindowHeight), false};
    GameRun run;
    FirstFrameProbe probe(game ? &run : nullptr);
    return run_window(config, probe);
}

// Starts this program as a child of the given kind; gives the milliseconds from just before the
// start to the child's first shown frame.
std::optional<double> time_child(const char* self, const char* kind) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    char* const argv[] = {const_cast<char*>(self), const_cast<char*>("--child"),
                          const_cast<char*>(kind), nullptr};
    const double started = monotonic_ms();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[64];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        return std::nullopt;
    }
    return std::strtod(output.c_str(), nullptr) - started;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace
}  // namespace tarvolin

int main(int argc, char** argv) {
    using namespace tarvolin;
    int repetitions = 9;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--child" && i + 1 < argc) {
            return run_child(std::string_view(argv[i + 1]) == "game");
        }
        if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: first_frame [--repetitions N]\n");
            return 2;
        }
    }
    const char* self = "/proc/self/exe";
    std::vector<double> empty, game, difference;
    for (int r = 0; r < repetitions; ++r) {
        // Alternating which goes first, so a neighbour's load falls on both alike.
        std::optional<double> e, g;
        if (r % 2 == 0) {
            e = time_child(self, "empty");
            g = time_child(self, "game");
        } else {
            g = time_child(self, "game");
            e = time_child(self, "empty");
        }
        if (!e || !g) {
            std::fprintf(stderr, "first_frame: a child did not show a frame\n");
            return 1;
        }
        empty.push_back(*e);
        game.push_back(*g);
        difference.push_back(*g - *e);
    }
    std::printf("exec to first shown frame, medians of %d\n", repetitions);
    std::printf("  empty window   %7.1f ms\n", median(empty));
    std::printf("  the game       %7.1f ms\n", median(game));
    std::printf("  difference     %7.1f ms (median of the pairs)\n", median(difference));
    return 0;
}
