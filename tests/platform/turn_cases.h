#pragma once

#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/canvas.h"
#include "picture/rgba_image.h"

// Pictures turned, flipped and cut, each case with the points where it must show red, blue or
// nothing, worked out by hand: every backend draws them alike (the pixman canvas, and SDL's
// renderer under the painter a GPU runs).
namespace tarvolin::testing {

inline constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// 40x10: the left half red, the right half blue, so every turn and flip shows.
inline RgbaImage red_blue_bar() {
    RgbaImage image{40, 10, {}};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (x < 20) {
                image.pixels.insert(image.pixels.end(), {255, 0, 0, 255});
            } else {
                image.pixels.insert(image.pixels.end(), {0, 0, 255, 255});
            }
        }
    }
    return image;
}

// The extended draw with only what a case changes.
inline TextureDraw drawn(Rect destination, float rotation = 0,
                         std::optional<Vec2> pivot = std::nullopt,
                         std::optional<Rect> source = std::nullopt, bool flip_x = false,
                         bool flip_y = false) {
    TextureDraw how;
    how.destination = destination;
    how.rotation = rotation;
    how.pivot = pivot;
    how.source = source;
    how.flip_x = flip_x;
    how.flip_y = flip_y;
    return how;
}

struct TurnCase {
    std::string name;
    TextureDraw how;
    std::vector<std::pair<int, int>> red_at;
    std::vector<std::pair<int, int>> blue_at;
    std::vector<std::pair<int, int>> empty_at;
};

inline void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr Rect kBar{80, 95, 40, 10};  // centred on (100, 100)

inline std::vector<TurnCase> turn_cases() {
    return {
        {"Plain", drawn(kBar), {{85, 100}}, {{115, 100}}, {{100, 90}, {100, 110}}},
        {"Stretched", drawn({50, 90, 100, 20}), {{60, 105}}, {{140, 105}}, {{45, 100}, {155, 100}}},
        // A quarter turn clockwise about the centre: the left (red) end goes up.
        {"QuarterTurnClockwise",
         drawn(kBar, kQuarterTurn),
         {{100, 85}},
         {{100, 115}},
         {{85, 100}, {115, 100}}},
        {"QuarterTurnAnticlockwise",
         drawn(kBar, -kQuarterTurn),
         {{100, 115}},
         {{100, 85}},
         {{85, 100}, {115, 100}}},
        // About the left end's middle: the bar hangs down from (80, 100).
        {"TurnAboutPivot",
         drawn(kBar, kQuarterTurn, Vec2{80, 100}),
         {{80, 105}},
         {{80, 135}},
         {{100, 100}, {80, 90}}},
        {"FlipX", drawn(kBar, 0, std::nullopt, std::nullopt, true), {{115, 100}}, {{85, 100}}, {}},
        {"SourceRectPicksThePart",
         drawn(kBar, 0, std::nullopt, Rect{20, 0, 20, 10}),
         {},
         {{82, 100}, {100, 100}, {118, 100}},
         {}},
    };
}

}  // namespace tarvolin::testing
