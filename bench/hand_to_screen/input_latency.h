#pragma once

#include <optional>
#include <random>
#include <vector>

#include "child_process.h"
#include "window_watch.h"

// Input to the first frame that shows it, for one start of a program: a click, then moves of the
// pointer between two heights, each sent once what it will change is at rest (see still_ink.h).
namespace tarvolin::hand_to_screen {

struct LatencyRun {
    std::vector<double> moves;   // ms from each move sent to the first frame that shows it
    std::vector<double> clicks;  // the same for the click
    int failed = 0;              // inputs whose effect did not show within a second
    double load_before = 0;
    double load_after = 0;
};

// Starts the program, times its inputs and ends it; nothing if it showed no window or stopped
// showing frames. `game` says which boxes show the effect: the goose's head and the title, or the
// minimal program's square. `moments` gives the moments of the refresh the inputs are sent at.
std::optional<LatencyRun> run_latency(WindowWatch& watch, const ChildKind& kind, bool game,
                                      int moves, std::mt19937& moments);

}  // namespace tarvolin::hand_to_screen
