#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <vector>

// What the benchmark's two measures share: the display's refresh, how long to wait for a program,
// and the statistics its figures are given in.
namespace tarvolin::hand_to_screen {

inline constexpr double kRefreshMs = 1000.0 / 60.0;  // Xvfb's screen refreshes at 60 Hz
inline constexpr double kWindowTimeoutMs = 30000;
inline constexpr double kFrameTimeoutMs = 2000;

// The one-minute load average, printed beside every figure: the machine is shared.
inline double load_average() {
    std::ifstream in("/proc/loadavg");
    double one_minute = std::nan("");
    in >> one_minute;
    return one_minute;
}

inline double median(std::vector<double> values) {
    if (values.empty()) {
        return std::nan("");
    }
    std::ranges::sort(values);
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

// The nearest-rank percentile.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return std::nan("");
    }
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace tarvolin::hand_to_screen
