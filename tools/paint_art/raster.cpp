/*
 * Paints shapes into a float buffer and turns it into an 8-bit image at the end. Each shape gives
 * fill a bounding box and an inside test; fill counts the samples of a pixel that pass and hands
 * the covered fraction to blend, which lays the colour over what is there. The buffer holds
 * colours already multiplied by their alpha, so glow, outline and vertical_gradient, which bypass
 * fill, keep to that form too. Later shapes cover earlier ones, and outline sees just what was
 * drawn before it.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace tarvolin::paint_art {

namespace {

// 4 by 4 samples per pixel: smooth enough edges for pictures that are shown at their own size.
constexpr int kSamples = 4;

}  // namespace

// Alpha is mixed like the other channels, and t is not clamped, so a t outside 0 to 1 runs past
// the two colours.
Colour mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Colour with_alpha(Colour colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

// The shifts and multiplications spread each input bit over the word, so neighbouring integers
// give unrelated values. Zero maps to 0.
float hash01(std::uint64_t n) {
    n ^= n >> 33;
    n *= 0xff51afd7ed558ccdULL;
    n ^= n >> 33;
    n *= 0xc4ceb9fe1a85ec53ULL;
    n ^= n >> 33;
    // The top 24 bits are kept because a float holds them exactly. The largest, 2^24 - 1, still
    // divides to less than 1, so the result can't round up to 1.
    return static_cast<float>(n >> 40) / static_cast<float>(1ULL << 24);
}

// The buffer starts at zero, which is fully transparent.
Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      premultiplied_(static_cast<std::size_t>(width) * height * 4) {}

// Source-over on premultiplied values. Half-covered opaque white on an empty pixel gives colour
// 0.5 and alpha 0.5; the same again gives 0.5 + 0.5 * 0.5 = 0.75. x and y are not checked here, so
// callers must clip them to the picture first.
void Raster::blend(int x, int y, Colour colour, float coverage) {
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (a <= 0) {
        return;
    }
    float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r * a + p[0] * (1 - a);
    p[1] = colour.g * a + p[1] * (1 - a);
    p[2] = colour.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Raster::fill(float x0, float y0, float x1, float y1,
                  const std::function<bool(float, float)>& inside,
                  const std::function<Colour(float, float)>& colour) {
    // The box is widened to whole pixels and clipped to the picture, so shapes may hang over the
    // edges or lie wholly outside. It merely limits the work: the exact border has to come from
    // the inside test.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    hits += inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                }
            }
            if (hits > 0) {
                // The colour is asked for once per touched pixel, at its centre, even if the
                // centre itself is outside the shape. With 4 of 16 samples inside, coverage is
                // 0.25.
                blend(x, y, colour(x + 0.5f, y + 0.5f),
                      static_cast<float>(hits) / (kSamples * kSamples));
            }
        }
    }
}

void Raster::fill(float x0, float y0, float x1, float y1,
                  const std::function<bool(float, float)>& inside, Colour colour) {
    fill(x0, y0, x1, y1, inside, [colour](float, float) { return colour; });
}

void Raster::rect(float x, float y, float w, float h, Colour colour) {
    fill(
        x, y, x + w, y + h,
        [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; }, colour);
}

void Raster::circle(float cx, float cy, float radius, Colour colour) {
    ellipse(cx, cy, radius, radius, 0, colour);
}

// The angle is in radians, clockwise on the picture because y runs down. Both radii must be above
// zero, as the inside test divides by them.
void Raster::ellipse(float cx, float cy, float rx, float ry, float angle, Colour colour) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The larger radius is used both ways so that the box holds the ellipse at any angle.
    const float reach = std::max(rx, ry) + 1;
    fill(
        cx - reach, cy - reach, cx + reach, cy + reach,
        [=](float px, float py) {
            const float dx = px - cx;
            const float dy = py - cy;
            // Turns the point back into the ellipse's own axes and scales it, so the test becomes
            // one against a unit circle.
            const float u = (dx * c + dy * s) / rx;
            const float v = (-dx * s + dy * c) / ry;
            return u * u + v * v <= 1;
        },
        colour);
}

// Needs at least one point. The last point joins the first by itself, so callers don't repeat it.
void Raster::polygon(const std::vector<Point>& points, Colour colour) {
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    fill(
        x0, y0, x1 + 1, y1 + 1,
        [&points](float px, float py) {
            // Even-odd rule.
            bool in = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // An edge counts when exactly one end is below the sample. A shared corner is thus
                // not counted twice, and a level edge is skipped before the division by b.y - a.y
                // could be by zero.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        },
        colour);
}

void Raster::line(Point a, Point b, float thickness, Colour colour) {
    const float half = thickness / 2;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // The floor keeps the division below from being by zero when both ends are the same point; the
    // line is then a dot.
    const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    fill(
        std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half + 1,
        std::max(a.y, b.y) + half + 1,
        [=](float px, float py) {
            // Clamping t picks the nearest point on the segment itself, which gives the line round
            // ends that reach half a thickness past a and b.
            const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0f, 1.0f);
            const float ex = px - (a.x + t * dx);
            const float ey = py - (a.y + t * dy);
            return ex * ex + ey * ey <= half * half;
        },
        colour);
}

void Raster::glow(float cx, float cy, float radius, Colour colour) {
    const int left = std::max(0, static_cast<int>(cx - radius));
    const int top = std::max(0, static_cast<int>(cy - radius));
    const int right = std::min(width_, static_cast<int>(cx + radius) + 1);
    const int bottom = std::min(height_, static_cast<int>(cy + radius) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d < 1) {
                // One sample per pixel is enough since there is no hard edge. Halfway out the
                // strength is 0.5 * 0.5, a quarter of the colour's alpha.
                blend(x, y, colour, (1 - d) * (1 - d));
            }
        }
    }
}

void Raster::outline(float width, Colour colour) {
    // How much of the rim each pixel gets: the strongest coverage within `width`, fading over
    // the last pixel so the rim's outer edge stays smooth.
    const int reach = static_cast<int>(std::ceil(width));
    // The rim is gathered in its own buffer before any pixel changes; written in place, it would
    // be read as part of the picture and spread further.
    std::vector<float> rim(static_cast<std::size_t>(width_) * height_, 0.0f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
                        continue;
                    }
                    const float distance =
                        std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    // With width 2, a neighbour 1 pixel away counts in full, one 2 away by half
                    // and one at (2, 1), 2.24 away, by about 0.26.
                    const float fade = std::clamp(width + 0.5f - distance, 0.0f, 1.0f);
                    const float a =
                        premultiplied_[(static_cast<std::size_t>(ny) * width_ + nx) * 4 + 3];
                    best = std::max(best, a * fade);
                }
            }
            rim[static_cast<std::size_t>(y) * width_ + x] = best * colour.a;
        }
    }
    // Laid under what is there: the picture covers the rim by its own alpha.
    for (std::size_t i = 0; i < rim.size(); ++i) {
        float* p = &premultiplied_[i * 4];
        const float under = rim[i] * (1 - p[3]);
        p[0] += colour.r * under;
        p[1] += colour.g * under;
        p[2] += colour.b * under;
        p[3] += under;
    }
}

void Raster::vertical_gradient(Colour top, Colour bottom) {
    for (int y = 0; y < height_; ++y) {
        // The last row gets exactly the bottom colour; the max avoids dividing by zero in a
        // picture one row high.
        const Colour c = mix(top, bottom, static_cast<float>(y) / std::max(1, height_ - 1));
        for (int x = 0; x < width_; ++x) {
            float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
    }
}

RgbaImage Raster::to_image() const {
    RgbaImage image{static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_), {}};
    image.pixels.resize(premultiplied_.size());
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
        const float a = premultiplied_[i + 3];
        // The image stores plain colours, so the alpha is divided out again. Empty pixels have
        // nothing to divide and become transparent black.
        const float unmultiply = a > 0 ? 1 / a : 0;
        image.pixels[i] = byte(premultiplied_[i] * unmultiply);
        image.pixels[i + 1] = byte(premultiplied_[i + 1] * unmultiply);
        image.pixels[i + 2] = byte(premultiplied_[i + 2] * unmultiply);
        image.pixels[i + 3] = byte(a);
    }
    return image;
}

}  // namespace tarvolin::paint_art
