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

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "still_ink.h"
#include "window_watch.h"

namespace tarvolin::hand_to_screen {
namespace {

constexpr double kRefreshMs = 1000.0 / 60.0;  // Xvfb's screen refreshes at 60 Hz
constexpr double kWindowTimeoutMs = 30000;
constexpr double kFrameTimeoutMs = 2000;
// Frames after an input within which its effect must show, or the sample fails.
constexpr int kMostFramesToEffect = 30;
// Frames for the goose to come to rest at a new height (it settles within about half a second).
constexpr int kSettleFrames = 50;
// Frames at rest that the still ink is taken from, and then frames it must stay unchanged over
// before the input is sent, so that nothing the input did not cause passes for its effect.
constexpr int kRestFrames = 3;
constexpr int kGuardFrames = 3;

// Where the pointer goes, in the window: two heights inside the goose's band, far enough apart
// that the goose's first frame toward the other one tilts it at full steering speed.
constexpr int kPointerX = 600;
constexpr int kHigh = 180;
constexpr int kLow = 380;
// The goose's head at rest: ahead of and above its centre (x 230, at the pointer's height).
constexpr Box head_box(int height) {
    return {250, height - 30, 55, 38};
}
// The title's big white letters, which the first frame of a flight no longer shows.
constexpr Box kTitleBox{360, 55, 310, 90};
constexpr Box square_box(int height) {
    return {kPointerX - 24, height - 24, 48, 48};
}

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

double load_average() {
    std::ifstream in("/proc/loadavg");
    double one_minute = std::nan("");
    in >> one_minute;
    return one_minute;
}

// The CPU time a process has had and the time its threads waited for a CPU while ready to run,
// in milliseconds, all its threads together (/proc/PID/task/*/schedstat). On a busy machine the
// second says how much of a late frame was the machine's rather than the program's.
struct SchedulerTimes {
    double cpu_ms = 0;
    double waited_ms = 0;
};

SchedulerTimes scheduler_times(pid_t pid) {
    SchedulerTimes times;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double cpu_ns = 0;
        double waited_ns = 0;
        if (in >> cpu_ns >> waited_ns) {
            times.cpu_ms += cpu_ns / 1e6;
            times.waited_ms += waited_ns / 1e6;
        }
    }
    return times;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return std::nan("");
    }
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

// The nearest-rank percentile.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return std::nan("");
    }
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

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

// One program's latency samples from one start of it.
struct LatencyRun {
    std::vector<double> moves;
    std::vector<double> clicks;
    int failed = 0;
    double load_before = 0;
    double load_after = 0;
};

class LatencySession {
public:
    LatencySession(WindowWatch& watch, std::mt19937& moments) : watch_(watch), moments_(moments) {}

    bool wait_frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!watch_.next_frame(kFrameTimeoutMs)) {
                return false;
            }
        }
        return true;
    }

    // Waits until the probe's box is at rest, sends the input at a random moment of the
    // refresh, and gives the time from the input to the first frame without the still ink.
    std::optional<double> sample(const Probe& probe, const std::function<double()>& send) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            StillInk still(probe.ink);
            for (int i = 0; i < kRestFrames; ++i) {
                if (!watch_.next_frame(kFrameTimeoutMs)) {
                    return std::nullopt;
                }
                still.rest(watch_.read(probe.box));
            }
            if (still.ink_pixels() < StillInk::kLeastInk) {
                continue;
            }
            bool at_rest = true;
            for (int i = 0; i < kGuardFrames && at_rest; ++i) {
                if (!watch_.next_frame(kFrameTimeoutMs)) {
                    return std::nullopt;
                }
                at_rest = !still.gone(watch_.read(probe.box));
            }
            if (!at_rest) {
                continue;
            }
            // Slept, not spun: a spinning benchmark would take a core from the program it times.
            std::uniform_real_distribution<double> moment(0, kRefreshMs);
            const auto nanoseconds = static_cast<long>(moment(moments_) * 1e6);
            const timespec pause{0, nanoseconds};
            nanosleep(&pause, nullptr);
            const double sent = send();
            for (int frame = 0; frame < kMostFramesToEffect; ++frame) {
                const std::optional<double> shown = watch_.next_frame(kFrameTimeoutMs, sent);
                if (!shown) {
                    return std::nullopt;
                }
                if (still.gone(watch_.read(probe.box))) {
                    return *shown - sent;
                }
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    WindowWatch& watch_;
    std::mt19937& moments_;
};

std::optional<LatencyRun> run_latency(WindowWatch& watch, const ChildKind& kind, bool game,
                                      int moves, std::mt19937& moments) {
    LatencyRun run;
    run.load_before = load_average();
    ChildProcess child(kind);
    if (!child.started() || !watch.watch_window_of(child.pid(), kWindowTimeoutMs)) {
        return std::nullopt;
    }
    LatencySession session(watch, moments);
    // The title settles (the pictures are in) before anything is timed. The window shows before
    // the pictures are loaded, which on a busy machine takes seconds.
    watch.move_pointer(kPointerX, kHigh);
    if (!watch.next_frame(kWindowTimeoutMs) || !session.wait_frames(30)) {
        return std::nullopt;
    }
    const Probe click{game ? kTitleBox : square_box(kHigh), InkTest::White};
    if (const auto took = session.sample(click, [&] { return watch.press_button(true); })) {
        run.clicks.push_back(*took);
    } else {
        ++run.failed;
    }
    watch.press_button(false);
    int height = kHigh;
    for (int m = 0; m < moves; ++m) {
        if (!session.wait_frames(kSettleFrames)) {
            return std::nullopt;
        }
        const int to = height == kHigh ? kLow : kHigh;
        const Probe at_rest{game ? head_box(height) : square_box(height),
                            game ? InkTest::Dark : InkTest::White};
        if (const auto took =
                session.sample(at_rest, [&] { return watch.move_pointer(kPointerX, to); })) {
            run.moves.push_back(*took);
        } else {
            ++run.failed;
        }
        height = to;
    }
    watch.let_go();
    child.end();
    run.load_after = load_average();
    return run;
}

struct IntervalRun {
    std::vector<double> intervals;
    double cpu_ms_per_frame = 0;
    double waited_ms_per_second = 0;
    double flying_share = std::nan("");
    double load_before = 0;
    double load_after = 0;
};

std::optional<IntervalRun> run_intervals(WindowWatch& watch, const ChildKind& kind,
                                         double seconds) {
    IntervalRun run;
    run.load_before = load_average();
    ChildProcess child(kind);
    if (!child.started() || !watch.watch_window_of(child.pid(), kWindowTimeoutMs)) {
        return std::nullopt;
    }
    // Two seconds to take off and settle in before the frames count, after a first frame that
    // waits for the pictures.
    if (!watch.next_frame(kWindowTimeoutMs)) {
        return std::nullopt;
    }
    for (int i = 0; i < 120; ++i) {
        if (!watch.next_frame(kFrameTimeoutMs)) {
            return std::nullopt;
        }
    }
    // Drawing the server took within this of the frame before belongs to that frame.
    constexpr double kSameFrameMs = 2.0;
    std::optional<double> previous;
    double until = 0;
    const SchedulerTimes times_before = scheduler_times(child.pid());
    for (;;) {
        const std::vector<double> taken = watch.frames_taken(kFrameTimeoutMs);
        if (taken.empty()) {
            return std::nullopt;
        }
        for (const double at : taken) {
            if (!previous) {
                previous = at;
                until = at + seconds * 1000.0;
            } else if (at - *previous >= kSameFrameMs) {
                run.intervals.push_back(at - *previous);
                previous = at;
            }
        }
        if (*previous >= until) {
            break;
        }
    }
    const SchedulerTimes times_after = scheduler_times(child.pid());
    run.cpu_ms_per_frame = (times_after.cpu_ms - times_before.cpu_ms) /
                           static_cast<double>(std::max<std::size_t>(run.intervals.size(), 1));
    run.waited_ms_per_second = (times_after.waited_ms - times_before.waited_ms) / seconds;
    watch.let_go();
    const std::string printed = child.end();
    long flying = 0;
    long frames = 0;
    if (std::sscanf(printed.c_str(), "%ld %ld", &flying, &frames) == 2 && frames > 0) {
        run.flying_share = static_cast<double>(flying) / static_cast<double>(frames);
    }
    run.load_after = load_average();
    return run;
}

struct IntervalFigures {
    double cpu_ms_per_frame;
    double waited_ms_per_second;
    double median_ms;
    double p99_ms;
    int late;    // intervals over 1.5 refreshes
    int missed;  // refreshes that showed no new frame
};

IntervalFigures interval_figures(const IntervalRun& run) {
    IntervalFigures figures{run.cpu_ms_per_frame, run.waited_ms_per_second, median(run.intervals),
                            percentile(run.intervals, 0.99), 0, 0};
    for (const double interval : run.intervals) {
        if (interval > 1.5 * kRefreshMs) {
            ++figures.late;
            figures.missed += static_cast<int>(std::lround(interval / kRefreshMs)) - 1;
        }
    }
    return figures;
}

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
