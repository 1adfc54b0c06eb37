#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "picture/rgba_image.h"

// A small software painter for drawing the game's pictures: shapes are blended over what is
// there, with their edges smoothed by sampling each pixel several times.

namespace tarvolin::paint_art {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour mix(Colour from, Colour to, float t);
Colour with_alpha(Colour colour, float alpha);

struct Point {
    float x = 0, y = 0;
};

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Blends colour over the pixels inside the shape, within the box [x0, x1) by [y0, y1).
    void fill(float x0, float y0, float x1, float y1,
              const std::function<bool(float, float)>& inside,
              const std::function<Colour(float, float)>& colour);
    void fill(float x0, float y0, float x1, float y1,
              const std::function<bool(float, float)>& inside, Colour colour);

    void rect(float x, float y, float w, float h, Colour colour);
    void circle(float cx, float cy, float radius, Colour colour);
    void ellipse(float cx, float cy, float rx, float ry, float angle, Colour colour);
    void polygon(const std::vector<Point>& points, Colour colour);
    void line(Point a, Point b, float thickness, Colour colour);
    // A soft round glow: full alpha at the centre, fading to nothing at the radius.
    void glow(float cx, float cy, float radius, Colour colour);
    // A rim of the given colour around everything drawn so far, `width` pixels wide, laid under
    // it: a dark edge makes a picture stand out on light ground, a pale one on dark ground.
    void outline(float width, Colour colour);
    // Every pixel from top to bottom in a gradient, replacing what was there.
    void vertical_gradient(Colour top, Colour bottom);

    RgbaImage to_image() const;

private:
    void blend(int x, int y, Colour colour, float coverage);
    int width_;
    int height_;
    std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

// A fixed hash of an integer to [0, 1), for placing details the same way every time.
float hash01(std::uint64_t n);

}  // namespace tarvolin::paint_art
