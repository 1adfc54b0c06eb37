#include "frame_intervals.h"

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "figures.h"

namespace tarvolin::hand_to_screen {

namespace {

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

}  // namespace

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


}  // namespace tarvolin::hand_to_screen
