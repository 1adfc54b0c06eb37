// Exec to the first shown frame: the game in both its looks, without pictures and with the
// shipped ones, beside the least an SDL program does to show a frame (first_frame_minimal_window:
// a window cleared and presented), each started anew as a process of its own, interleaved, in one
// run.
//
//   first_frame [--repetitions N]
//
// Run it from the project's folder (the game finds its pictures in ./assets, as it does when
// started there) under an X display that outlives its clients, as scripts/run-benchmarks does.
// The look without pictures is the same program built to find none (first_frame_built_in),
// started in its own build folder. The parent reads the monotonic clock just before it starts a
// child; the game prints the same clock when its second frame begins, that is once the first one
// has been shown, and the reference once it has presented and read its window's events.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "common/window_size.h"
#include "platform/platform.h"
#include "shell/run_game.h"

namespace tarvolin {
namespace {

double clock_ms(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wraps the game's routine and ends the run when its second frame begins.
class FirstFrameProbe : public FrameRoutine {
public:
    explicit FirstFrameProbe(FrameRoutine& game) : game_(game) {}

    void start(Platform& platform) override { game_.start(platform); }
    void frame(Platform& platform) override {
        if (++frames_ == 2) {
            std::printf("%.3f %.3f\n", clock_ms(CLOCK_MONOTONIC),
                        clock_ms(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            platform.close_window();
        }
        game_.frame(platform);
    }
    void stop(Platform& platform) override { game_.stop(platform); }

private:
    FrameRoutine& game_;
    int frames_ = 0;
};

int run_child() {
    const WindowConfig config{"Tarvolin", static_cast<int>(kWindowWidth),
                              static_cast<int>(kWindowHeight), false};
    GameRun run;
    FirstFrameProbe probe(run);
    return run_window(config, probe);
}

// From just before a child's start to its first shown frame: the time that passed, and the CPU
// time the child spent on all its threads. On a busy machine the first grows with the load; the
// second much less so.
struct StartTimes {
    double wall_ms = 0;
    double cpu_ms = 0;
};

// Starts a child and gives its start's times.
std::optional<StartTimes> time_child(const ChildKind& kind) {
    const double started = clock_ms(CLOCK_MONOTONIC);
    ChildProcess child(kind);
    const std::optional<std::string> output = child.wait();
    if (!output || output->empty()) {
        return std::nullopt;
    }
    char* rest = nullptr;
    const double shown = std::strtod(output->c_str(), &rest);
    return StartTimes{shown - started, std::strtod(rest, nullptr)};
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
    int repetitions = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--child") {
            return run_child();
        }
        if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: first_frame [--repetitions N]\n");
            return 2;
        }
    }
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path folder = self.parent_path();
    const ChildKind kinds[] = {
        {(folder / "first_frame_minimal_window").string(), {}, {}},
        {(folder / "first_frame_built_in").string(), {"--child"}, folder.string()},
        {self.string(), {"--child"}, {}},
    };
    constexpr const char* kNames[] = {"minimal SDL window", "game, built-in look",
                                      "game, pictures"};
    constexpr std::size_t kKinds = std::size(kinds);
    std::array<std::vector<double>, kKinds> wall;
    std::array<std::vector<double>, kKinds> wall_over_minimal;
    std::array<std::vector<double>, kKinds> cpu;
    for (int r = 0; r < repetitions; ++r) {
        // Each kind takes its turn first, so a neighbour's load falls on all alike.
        std::array<StartTimes, kKinds> got{};
        for (std::size_t k = 0; k < kKinds; ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(r)) % kKinds;
            const std::optional<StartTimes> times = time_child(kinds[which]);
            if (!times) {
                std::fprintf(stderr, "first_frame: %s did not show a frame\n", kNames[which]);
                return 1;
            }
            got[which] = *times;
        }
        for (std::size_t k = 0; k < kKinds; ++k) {
            wall[k].push_back(got[k].wall_ms);
            wall_over_minimal[k].push_back(got[k].wall_ms - got[0].wall_ms);
            cpu[k].push_back(got[k].cpu_ms);
        }
    }
    std::printf(
        "exec to first shown frame, medians of %d (over the minimal window: median of the "
        "pairs)\n",
        repetitions);
    std::printf("  %-22s %9s %9s %10s\n", "", "wall", "over it", "own CPU");
    for (std::size_t k = 0; k < kKinds; ++k) {
        std::printf("  %-22s %6.1f ms", kNames[k], median(wall[k]));
        if (k > 0) {
            std::printf(" %+6.1f ms", median(wall_over_minimal[k]));
        } else {
            std::printf(" %9s", "");
        }
        std::printf(" %7.1f ms\n", median(cpu[k]));
    }
    return 0;
}
