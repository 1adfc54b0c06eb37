#pragma once

// Plain value types shared by every layer: window pixels with y downwards, and colours. They
// stand apart from the platform so the simulation can use them and still depend on nothing.

namespace tarvolin {

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Red, green, blue and alpha, each in 0..1.
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kBlack{0, 0, 0, 1};

}  // namespace tarvolin
