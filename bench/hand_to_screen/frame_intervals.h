#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "child_process.h"
#include "window_watch.h"

// How evenly a program's frames come: the time between the frames the X server takes over a
// stretch of seconds, with the program's CPU and its threads' wait for a CPU in that time.
namespace tarvolin::hand_to_screen {

struct IntervalRun {
    std::vector<double> intervals;  // ms between frames
    double cpu_ms_per_frame = 0;
    double waited_ms_per_second = 0;
    double flying_share = std::numeric_limits<double>::quiet_NaN();  // of the game's frames in flight
    double load_before = 0;
    double load_after = 0;
};

// Starts the program, lets it settle for two seconds, takes `seconds` of its frames and ends it;
// nothing if it showed no window or stopped showing frames.
std::optional<IntervalRun> run_intervals(WindowWatch& watch, const ChildKind& kind,
                                         double seconds);

struct IntervalFigures {
    double cpu_ms_per_frame;
    double waited_ms_per_second;
    double median_ms;
    double p99_ms;
    int late;    // intervals over 1.5 refreshes
    int missed;  // refreshes that showed no new frame
};

IntervalFigures interval_figures(const IntervalRun& run);

}  // namespace tarvolin::hand_to_screen
