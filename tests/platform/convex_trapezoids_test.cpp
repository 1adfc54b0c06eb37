// A convex shape cut into trapezoid bands covers exactly the pixels that the same rim cut into
// triangles covers, whatever the rim: the bands only change how pixman walks the rows.
#include <gtest/gtest.h>
#include <pixman.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "platform/drawing/shape_mesh.h"
#include "platform/pixman/convex_trapezoids.h"

namespace tarvolin {
namespace {

constexpr int kSide = 96;

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Mask = std::unique_ptr<pixman_image_t, ImageDeleter>;

Mask empty_mask() {
    return Mask(pixman_image_create_bits(PIXMAN_a1, kSide, kSide, nullptr, 0));
}

// Which pixels the mask covers, one bool each.
std::vector<bool> covered(pixman_image_t* mask) {
    std::vector<bool> pixels;
    const auto* bits = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(mask));
    const int stride = pixman_image_get_stride(mask);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t word =
                reinterpret_cast<const std::uint32_t*>(bits + y * stride)[x / 32];
            // pixman's a1 keeps the leftmost pixel in the word's lowest bit on little-endian
            // machines and its highest on big-endian ones; either way a pixel is one bit.
            const int bit = std::endian::native == std::endian::little ? x % 32 : 31 - x % 32;
            pixels.push_back(((word >> bit) & 1u) != 0);
        }
    }
    return pixels;
}

std::vector<bool> by_triangles(const std::vector<Vec2>& rim) {
    std::vector<Vec2> points;
    append_convex_polygon(points, rim);
    std::vector<pixman_triangle_t> triangles;
    const auto fixed = [](Vec2 p) {
        return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
    };
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        triangles.push_back({fixed(points[i]), fixed(points[i + 1]), fixed(points[i + 2])});
    }
    Mask mask = empty_mask();
    pixman_add_triangles(mask.get(), 0, 0, static_cast<int>(triangles.size()), triangles.data());
    return covered(mask.get());
}

std::vector<bool> by_bands(const std::vector<Vec2>& rim) {
    std::vector<pixman_trapezoid_t> bands;
    append_convex_trapezoids(bands, rim);
    Mask mask = empty_mask();
    pixman_add_trapezoids(mask.get(), 0, 0, static_cast<int>(bands.size()), bands.data());
    return covered(mask.get());
}

int count(const std::vector<bool>& pixels) {
    int n = 0;
    for (const bool p : pixels) {
        n += p ? 1 : 0;
    }
    return n;
}

TEST(ConvexTrapezoids, CoverTheSamePixelsAsTheTrianglesOfTheSameRim) {
    std::vector<std::vector<Vec2>> rims = {
        {{10, 10}, {60, 12}, {30, 70}},                      // a triangle
        {{20.5f, 5.25f}, {80, 5.25f}, {80, 40}, {20.5f, 40}},  // level top and bottom
        {{48, 4}, {90, 48}, {48, 92}, {6, 48}},              // a diamond
        {{10, 10}, {10, 10}, {50, 30}, {50, 30}, {20, 60}},  // corners given twice
        {{5, 50}, {90, 50.2f}, {40, 50.4f}},                 // a sliver thinner than a row
        {{70, 80}, {30, 80}, {15, 20}, {60, 15}},            // the other way round
    };
    // Ellipses as the canvas cuts them, at many sizes, shapes and turns.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        std::vector<Vec2> rim;
        append_ellipse_rim(rim, {20 + 56 * unit(random), 20 + 56 * unit(random)},
                           1 + 30 * unit(random), 1 + 30 * unit(random),
                           2 * std::numbers::pi_v<float> * unit(random));
        rims.push_back(rim);
    }
    for (const std::vector<Vec2>& rim : rims) {
        const std::vector<bool> expected = by_triangles(rim);
        EXPECT_EQ(by_bands(rim), expected) << "a rim of " << rim.size() << " corners from ("
                                           << rim[0].x << ", " << rim[0].y << ")";
    }
    // The table is not all empty shapes.
    EXPECT_GT(count(by_bands(rims[2])), 3000);
}

TEST(ConvexTrapezoids, NothingForFewerThanThreeCornersOrNoHeight) {
    std::vector<pixman_trapezoid_t> bands;
    append_convex_trapezoids(bands, std::vector<Vec2>{{1, 1}, {50, 50}});
    append_convex_trapezoids(bands, std::vector<Vec2>{{1, 30}, {50, 30}, {80, 30}});
    EXPECT_TRUE(bands.empty());
}

}  // namespace
}  // namespace tarvolin
