#pragma once

#include <cstddef>
#include <vector>

#include "window_watch.h"

// How the benchmark tells that a frame shows the hand's effect. Before the input, a box of the
// window shows something at rest: the goose's dark head while it holds its height, the title's
// white letters, the minimal program's white square. Its "ink" is the pixels that pass the
// probe's test in each of a few frames in a row and keep their colour: what moves behind it
// (clouds, insects, the scrolling ground) is left out. The first frame after the input in which
// a good part of that ink is gone is the first that shows the input: the goose tilts and its
// head leaves the box, the title goes, the square moves away or turns red.
namespace tarvolin::hand_to_screen {

enum class InkTest { Dark, White };

struct Probe {
    Box box;
    InkTest ink;
};

class StillInk {
public:
    // At least this much of the box must be still ink for the rest to count.
    static constexpr std::size_t kLeastInk = 30;
    // A frame shows the input when this share of the still ink has gone.
    static constexpr double kGoneShare = 0.3;

    explicit StillInk(InkTest ink) : ink_(ink) {}

    // Takes in one frame at rest; the still ink is what every frame taken in so far agrees on.
    void rest(const Pixels& frame);
    std::size_t ink_pixels() const;
    // Whether the frame has lost enough of the still ink to show the input.
    bool gone(const Pixels& frame) const;

private:
    InkTest ink_;
    Pixels first_;
    std::vector<bool> still_;
};

bool is_ink(InkTest test, Rgb pixel);

}  // namespace tarvolin::hand_to_screen
