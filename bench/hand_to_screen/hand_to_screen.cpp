// Hand to screen: how long after the hand moves the first frame that shows it is on the screen,
// for the game as shipped and beside a minimal SDL program that draws a square where the pointer
// is, measured the same way from outside; and how evenly the game's frames come over a minute of
// flight in both looks, beside the same minimal program.
//
//   hand_to_screen [--repetitions N] [--moves M] [--seconds S] [--only latency|intervals]
//
// Run it from the project's folder (the game finds its pictures in ./assets, as it does when
// started there) under an X display that outlives its clients, as scripts/run-benchmarks does.
//
// Latency: the benchmark moves the pointer with XTEST, as a mouse does, at a time it stamps, and
// watches the window's frames arrive at the X server (XDamage), reading a box of each. The game
// steers the goose toward the pointer's height: once the goose holds a height, its head stands
// still, and the first frame after a move that shows it is the first in which the goose tilts
// and its dark head leaves its box (see still_ink.h). The minimal program's square leaves its box
// the same way. A click is timed too: the game's title goes in the first frame of the flight, the
// square turns red. Each input is sent at a random moment of the refresh, the same moments for
// every program, so neither is favoured by when its frame begins.
//
// Intervals: the time between frames arriving at the X server, over S seconds of the game flown
// by the developer kit's autopilot (autopilot_flight), in both looks, beside the minimal program;
// the median, the 99th percentile, and the refreshes missed (intervals over 1.5 refreshes).
//
// On Xvfb a frame is on the screen once the X server has taken it, so "present" here is that
// moment; a real display adds its scan-out to every program alike. Each repetition runs every
// program once, each taking its turn first, and the figures are medians; the machine's load
// (the one-minute average) is printed beside every figure, since the machine is shared.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "figures.h"
#include "frame_intervals.h"
#include "input_latency.h"
#include "window_watch.h"

namespace tarvolin::hand_to_screen {
namespace {

enum class Program { Square, SquareFree, GameBuiltIn, GamePictures };

struct Row {
    Program program;
    const char* name;
    bool game;
};

constexpr std::array<Row, 4> kRows{{
    {Program::Square, "minimal SDL program, vsync", false},
    {Program::SquareFree, "minimal SDL program, no wait", false},
    {Program::GameBuiltIn, "game, built-in look", true},
    {Program::GamePictures, "game, pictures", true},
}};

struct Options {
    int repetitions = 3;
    int moves = 8;
    double seconds = 60;
    bool latency = true;
    bool intervals = true;
};

struct Programs {
    std::filesystem::path folder;  // where the benchmark's programs were built
    std::filesystem::path project;  // the working folder: ./assets holds the pictures
    bool pictures = false;

    ChildKind latency_child(Program program) const {
        switch (program) {
            case Program::Square:
                return {(folder / "square_at_pointer").string(), {}, {}};
            case Program::SquareFree:
                return {(folder / "square_at_pointer").string(), {"--free"}, {}};
            case Program::GameBuiltIn:
                return {(folder / "hand_to_screen_game_built_in").string(), {}, folder.string()};
            case Program::GamePictures:
                return {(folder / "hand_to_screen_game").string(), {}, project.string()};
        }
        return {};
    }
    ChildKind flight_child(Program program) const {
        switch (program) {
            case Program::GameBuiltIn:
                return {(folder / "autopilot_flight_built_in").string(), {}, folder.string()};
            case Program::GamePictures:
                return {(folder / "autopilot_flight").string(), {}, project.string()};
            default:
                return latency_child(program);
        }
    }
};

std::string load_range(const std::vector<double>& loads) {
    if (loads.empty()) {
        return "-";
    }
    const auto [low, high] = std::ranges::minmax(loads);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f-%.1f", low, high);
    return text;
}

int usage() {
    std::fprintf(stderr,
                 "usage: hand_to_screen [--repetitions N] [--moves M] [--seconds S] "
                 "[--only latency|intervals]\n");
    return 2;
}

int measure(const Options& options, const Programs& programs) {
    std::optional<WindowWatch> watch = WindowWatch::connect();
    if (!watch) {
        std::fprintf(stderr, "hand_to_screen: no X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    std::vector<Row> rows;
    for (const Row& row : kRows) {
        if (row.program != Program::GamePictures || programs.pictures) {
            rows.push_back(row);
        }
    }
    if (!programs.pictures) {
        std::fprintf(stderr, "hand_to_screen: no ./assets here; the pictures are left out\n");
    }
    // The same moments of the refresh for every program: each gets its own generator, seeded
    // alike.
    std::vector<std::mt19937> moments(rows.size(), std::mt19937(20261218));

    if (options.latency) {
        const std::size_t n = rows.size();
        std::vector<std::vector<double>> move_medians(n), click_medians(n), over_reference(n),
            loads(n), all_moves(n);
        std::vector<int> failed(n, 0);
        for (int r = 0; r < options.repetitions; ++r) {
            std::vector<std::optional<LatencyRun>> got(n);
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t which = (k + static_cast<std::size_t>(r)) % n;
                const Row& row = rows[which];
                got[which] = run_latency(*watch, programs.latency_child(row.program), row.game,
                                         options.moves, moments[which]);
                if (!got[which]) {
                    std::fprintf(stderr, "hand_to_screen: %s did not show its frames\n",
                                 row.name);
                    return 1;
                }
                const LatencyRun& run = *got[which];
                std::fprintf(stderr,
                             "  %-30s rep %d: move %6.1f ms (%zu), click %6.1f ms, failed %d, "
                             "load %.1f-%.1f\n",
                             row.name, r + 1, median(run.moves), run.moves.size(),
                             median(run.clicks), run.failed, run.load_before, run.load_after);
            }
            for (std::size_t k = 0; k < n; ++k) {
                const LatencyRun& run = *got[k];
                move_medians[k].push_back(median(run.moves));
                if (!run.clicks.empty()) {
                    click_medians[k].push_back(median(run.clicks));
                }
                over_reference[k].push_back(median(run.moves) - median(got[0]->moves));
                loads[k].push_back(run.load_before);
                loads[k].push_back(run.load_after);
                all_moves[k].insert(all_moves[k].end(), run.moves.begin(), run.moves.end());
                failed[k] += run.failed;
            }
        }
        std::printf(
            "hand to screen: input sent to the first frame that shows it taken by the X server, "
            "ms; %d repetitions of %d moves and a click; medians of the repetitions' medians\n",
            options.repetitions, options.moves);
        std::printf("| %-30s | %9s | %9s | %9s | %9s | %9s | %6s | %9s |\n", "", "move", "over ref",
                    "refreshes", "90th pct", "click", "failed", "load");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(32, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                    std::string(11, '-').c_str());
        for (std::size_t k = 0; k < n; ++k) {
            const double over = median(over_reference[k]);
            std::printf("| %-30s | %9.1f | %+9.1f | %+9.2f | %9.1f | %9.1f | %6d | %9s |\n",
                        rows[k].name, median(move_medians[k]), over, over / kRefreshMs,
                        percentile(all_moves[k], 0.9), median(click_medians[k]), failed[k],
                        load_range(loads[k]).c_str());
        }
        std::printf(
            "over ref: the game's median over the vsync'd minimal program's in the same "
            "repetition (median of the repetitions); refreshes: the same in 60 Hz refreshes; 90th "
            "pct: of every move; click: the game's title to its first flight frame, the square "
            "turning red\n");
    }

    if (options.intervals) {
        std::vector<Row> flown;
        for (const Row& row : rows) {
            if (row.program != Program::SquareFree) {
                flown.push_back(row);
            }
        }
        const std::size_t n = flown.size();
        std::vector<std::vector<IntervalFigures>> figures(n);
        std::vector<std::vector<double>> flying(n), loads(n);
        for (int r = 0; r < options.repetitions; ++r) {
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t which = (k + static_cast<std::size_t>(r)) % n;
                const Row& row = flown[which];
                const std::optional<IntervalRun> run =
                    run_intervals(*watch, programs.flight_child(row.program), options.seconds);
                if (!run) {
                    std::fprintf(stderr, "hand_to_screen: %s did not show its frames\n",
                                 row.name);
                    return 1;
                }
                const IntervalFigures f = interval_figures(*run);
                figures[which].push_back(f);
                if (!std::isnan(run->flying_share)) {
                    flying[which].push_back(run->flying_share);
                }
                loads[which].push_back(run->load_before);
                loads[which].push_back(run->load_after);
                std::fprintf(stderr,
                             "  %-30s rep %d: %zu frames, median %.2f ms, 99th %.2f ms, late %d, "
                             "missed %d, in flight %.0f%% (nan: not the game), CPU %.2f ms a frame, waited %.0f ms a "
                             "second, load %.1f-%.1f\n",
                             row.name, r + 1, run->intervals.size() + 1, f.median_ms, f.p99_ms,
                             f.late, f.missed, 100 * run->flying_share, f.cpu_ms_per_frame,
                             f.waited_ms_per_second, run->load_before, run->load_after);
            }
        }
        std::printf(
            "\nframe intervals at the X server over %.0f s each (the game flown by the autopilot), "
            "medians of %d repetitions\n",
            options.seconds, options.repetitions);
        std::printf("| %-30s | %9s | %9s | %9s | %6s | %6s | %9s | %9s | %9s | %9s |\n", "",
                    "median", "99th pct", "refreshes", "late", "missed", "in flight", "CPU/frame",
                    "waited/s", "load");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(32, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                    std::string(8, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(11, '-').c_str());
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<double> med, p99, late, missed, cpu, waited;
            for (const IntervalFigures& f : figures[k]) {
                cpu.push_back(f.cpu_ms_per_frame);
                waited.push_back(f.waited_ms_per_second);
                med.push_back(f.median_ms);
                p99.push_back(f.p99_ms);
                late.push_back(f.late);
                missed.push_back(f.missed);
            }
            char flight[16] = "-";
            if (!flying[k].empty()) {
                std::snprintf(flight, sizeof flight, "%.0f%%", 100 * median(flying[k]));
            }
            std::printf(
                "| %-30s | %9.2f | %9.2f | %9.2f | %6.0f | %6.0f | %9s | %9.2f | %9.0f | %9s |\n",
                flown[k].name, median(med), median(p99), median(p99) / kRefreshMs, median(late),
                median(missed), flight, median(cpu), median(waited), load_range(loads[k]).c_str());
        }
        std::printf(
            "99th pct in refreshes of 60 Hz; late: intervals over 1.5 refreshes; missed: the "
            "refreshes they skipped; in flight: the game's frames in flight (the rest: title, "
            "landing, pause); CPU/frame: the program's, all threads, ms; waited/s: ms a second its "
            "threads were ready to run but waited for a CPU\n");
    }
    return 0;
}

}  // namespace
}  // namespace tarvolin::hand_to_screen

int main(int argc, char** argv) {
    using namespace tarvolin::hand_to_screen;
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--repetitions" && has_value) {
            options.repetitions = std::atoi(argv[++i]);
        } else if (arg == "--moves" && has_value) {
            options.moves = std::atoi(argv[++i]);
        } else if (arg == "--seconds" && has_value) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--only" && has_value) {
            const std::string_view only = argv[++i];
            options.latency = only == "latency";
            options.intervals = only == "intervals";
            if (!options.latency && !options.intervals) {
                return usage();
            }
        } else {
            return usage();
        }
    }
    if (options.repetitions < 1 || options.moves < 1 || !(options.seconds > 0)) {
        return usage();
    }
    Programs programs;
    programs.folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    programs.project = std::filesystem::current_path();
    programs.pictures = std::filesystem::is_regular_file(programs.project / "assets/goose.png");
    return measure(options, programs);
}
