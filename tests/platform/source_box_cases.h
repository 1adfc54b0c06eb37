#pragma once

#include <array>
#include <cstdint>

#include "common/geometry.h"
#include "picture/rgba_image.h"

namespace tarvolin::testing {

// A source box that reaches past its picture's edge: only the part inside is drawn, into the
// matching part of the destination, flips reversing which part; nothing is stretched. Every
// backend draws these alike, so each case names what two probe points show, worked out by hand.
//
// The picture is 40x10, red on its left half and blue on its right; the destination is 80x40 at
// (100, 100), so a source 40 wide and 10 high is drawn twice as wide and four times as high.
enum class Seen : std::uint8_t { Red, Blue, Nothing };

struct ProbePoint {
    int x = 0;
    int y = 0;
    Seen seen = Seen::Nothing;
};

struct SourceBoxCase {
    const char* name;
    Rect source;
    bool flip_x;
    std::array<ProbePoint, 2> probes;
};

inline constexpr Rect kSourceBoxDestination{100, 100, 80, 40};

inline constexpr SourceBoxCase kSourceBoxCases[] = {
    // Its right half lies past the picture: the blue half fills the left of the destination.
    {"past the right edge",
     {20, 0, 40, 10},
     false,
     {{{120, 120, Seen::Blue}, {160, 120, Seen::Nothing}}}},
    {"past the right edge, flipped",
     {20, 0, 40, 10},
     true,
     {{{120, 120, Seen::Nothing}, {160, 120, Seen::Blue}}}},
    {"before the left edge",
     {-20, 0, 40, 10},
     false,
     {{{120, 120, Seen::Nothing}, {160, 120, Seen::Red}}}},
    {"before the left edge, flipped",
     {-20, 0, 40, 10},
     true,
     {{{120, 120, Seen::Red}, {160, 120, Seen::Nothing}}}},
    // Half of it below the picture: the top half of the destination only.
    {"below the bottom edge",
     {0, 5, 40, 10},
     false,
     {{{110, 110, Seen::Red}, {110, 130, Seen::Nothing}}}},
};

// 40x10: the left half red, the right half blue.
inline RgbaImage red_blue_picture() {
    RgbaImage image{40, 10, {}};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x < 20 ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(x < 20 ? 0 : 255), 255});
        }
    }
    return image;
}

// Whether a pixel (red, green, blue bytes) over a black frame shows what a case expects.
inline bool shows(const std::uint8_t* pixel, Seen seen) {
    switch (seen) {
        case Seen::Red:
            return pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50;
        case Seen::Blue:
            return pixel[0] < 50 && pixel[1] < 50 && pixel[2] > 200;
        case Seen::Nothing:
            break;
    }
    return pixel[0] < 50 && pixel[1] < 50 && pixel[2] < 50;
}

}  // namespace tarvolin::testing
