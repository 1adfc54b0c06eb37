/*
 * Keeps one flag per pixel of a box; while the frame size stays the same, each frame at rest can
 * only clear flags, not set them again. Frames at rest must go in first, and later frames are then
 * judged against the flags without changing them.
 */
#include "still_ink.h"

#include <algorithm>
#include <cstdlib>

namespace tarvolin::hand_to_screen {

namespace {

// Two readings of a still pixel may differ this much (sum over the channels): a turned picture
// resampled at an angle a hair from zero.
constexpr int kStillColour = 24;

int distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

bool is_ink(InkTest test, Rgb pixel) {
    switch (test) {
        case InkTest::Dark:
            return std::max({pixel.r, pixel.g, pixel.b}) <= 60;
        case InkTest::White:
            return std::min({pixel.r, pixel.g, pixel.b}) >= 240;
    }
    return false;
}

void StillInk::rest(const Pixels& frame) {
    // A failed read arrives as an empty frame and wipes what was gathered, so the next good frame
    // starts anew.
    if (first_.empty() || frame.size() != first_.size()) {
        first_ = frame;
        still_.assign(frame.size(), true);
    }
    for (std::size_t i = 0; i < frame.size(); ++i) {
        still_[i] = still_[i] && is_ink(ink_, frame[i]) &&
                    distance(frame[i], first_[i]) <= kStillColour;
    }
}

std::size_t StillInk::ink_pixels() const {
    return static_cast<std::size_t>(std::count(still_.begin(), still_.end(), true));
}

bool StillInk::gone(const Pixels& frame) const {
    if (frame.size() != still_.size()) {
        return false;
    }
    std::size_t ink = 0;
    std::size_t lost = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (still_[i]) {
            ++ink;
            lost += is_ink(ink_, frame[i]) ? 0 : 1;
        }
    }
    // Of 100 still pixels, 30 lost are enough and 29 are not. Without the minimum, a box with no
    // ink would pass, as 0 >= 0.
    return ink >= kLeastInk && static_cast<double>(lost) >= kGoneShare * static_cast<double>(ink);
}

}  // namespace tarvolin::hand_to_screen
