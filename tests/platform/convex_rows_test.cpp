// A convex shape's rows take in exactly the pixels whose centres lie inside it, and shapes that
// share an edge split the pixels along it between them: none twice, none left out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/shape_outlines.h"
#include "drawing/pixman/convex_rows.h"

namespace tarvolin {
namespace {

constexpr int kSide = 96;

// How many times the rows take in each pixel of a kSide square; a row outside it fails.
std::vector<int> times_covered(const std::vector<pixman_box32_t>& rows) {
    std::vector<int> pixels(kSide * kSide, 0);
    for (const pixman_box32_t& row : rows) {
        EXPECT_EQ(row.y2, row.y1 + 1) << "a row one pixel high";
        EXPECT_LT(row.x1, row.x2) << "no empty rows";
        if (row.x1 < 0 || row.x2 > kSide || row.y1 < 0 || row.y2 > kSide) {
            ADD_FAILURE() << "a row off the canvas at " << row.y1;
            continue;
        }
        for (int x = row.x1; x < row.x2; ++x) {
            ++pixels[row.y1 * kSide + x];
        }
    }
    return pixels;
}

std::vector<int> rows_of(const std::vector<Vec2>& rim, int side = kSide) {
    std::vector<pixman_box32_t> rows;
    append_convex_rows(rows, rim, side, side);
    return times_covered(rows);
}

// Where a point lies against a convex rim, worked out on its own: how far inside the nearest
// edge it is, in pixels, negative outside.
double depth_inside(const std::vector<Vec2>& rim, double x, double y) {
    double area = 0;
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vec2 a = rim[i], b = rim[(i + 1) % rim.size()];
        area += double{a.x} * b.y - double{b.x} * a.y;
    }
    const double turn = area < 0 ? -1 : 1;
    double depth = INFINITY;
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vec2 a = rim[i], b = rim[(i + 1) % rim.size()];
        const double length = std::hypot(double{b.x} - a.x, double{b.y} - a.y);
        if (length == 0) {
            continue;
        }
        const double cross = (double{b.x} - a.x) * (y - a.y) - (double{b.y} - a.y) * (x - a.x);
        depth = std::min(depth, turn * cross / length);
    }
    return depth;
}

std::vector<std::vector<Vec2>> sample_rims() {
    std::vector<std::vector<Vec2>> rims = {
        {{10, 10}, {60, 12}, {30, 70}},                        // a triangle
        {{20.5f, 5.25f}, {80, 5.25f}, {80, 40}, {20.5f, 40}},  // level top and bottom
        {{48, 4}, {90, 48}, {48, 92}, {6, 48}},                // a diamond
        {{10, 10}, {10, 10}, {50, 30}, {50, 30}, {20, 60}},    // corners given twice
        {{5, 50}, {90, 50.2f}, {40, 50.4f}},                   // a sliver across a centre row
        {{70, 80}, {30, 80}, {15, 20}, {60, 15}},              // the other way round
        {{-30, -20}, {140, 10}, {60, 130}},                    // reaching off every side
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
    return rims;
}

TEST(ConvexRows, TakeInThePixelsWhoseCentresLieInside) {
    int inside_seen = 0;
    for (const std::vector<Vec2>& rim : sample_rims()) {
        const std::vector<int> covered = rows_of(rim);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const double depth = depth_inside(rim, x + 0.5, y + 0.5);
                const int times = covered[y * kSide + x];
                // A centre on the rim itself may go either way; a hair in or out may not.
                if (depth > 1e-4) {
                    ++inside_seen;
                    EXPECT_EQ(times, 1) << "inside at (" << x << ", " << y << ") of a rim from ("
                                        << rim[0].x << ", " << rim[0].y << ")";
                } else if (depth < -1e-4) {
                    EXPECT_EQ(times, 0) << "outside at (" << x << ", " << y
                                        << ") of a rim from (" << rim[0].x << ", " << rim[0].y
                                        << ")";
                } else {
                    EXPECT_LE(times, 1);
                }
            }
        }
    }
    EXPECT_GT(inside_seen, 20000) << "the table is not all empty shapes";
}

// The built-in goose and the lines are drawn as fans of triangles, one after another; where two
// meet, a translucent colour must not blend twice and the ground must not show through.
TEST(ConvexRows, ShapesSharingEdgesSplitTheirPixels) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 30; ++i) {
        std::vector<Vec2> rim;
        append_ellipse_rim(rim, {48, 48}, 5 + 40 * unit(random), 5 + 40 * unit(random),
                           2 * std::numbers::pi_v<float> * unit(random));
        // A fan from an inner point that is not a corner, as the goose's body is drawn.
        const Vec2 hub{44 + 8 * unit(random), 44 + 8 * unit(random)};
        std::vector<pixman_box32_t> fan;
        for (std::size_t k = 0; k < rim.size(); ++k) {
            const std::vector<Vec2> triangle{hub, rim[k], rim[(k + 1) % rim.size()]};
            append_convex_rows(fan, triangle, kSide, kSide);
        }
        const std::vector<int> by_fan = times_covered(fan);
        for (const int times : by_fan) {
            ASSERT_LE(times, 1) << "a pixel taken twice, fan " << i;
        }
        EXPECT_EQ(by_fan, rows_of(rim)) << "fan " << i;
    }
}

TEST(ConvexRows, CutToTheCanvas) {
    // Corners on whole and half pixels so the shape moved by whole pixels rounds the same way.
    const std::vector<Vec2> rim{{-40.5f, 10}, {60, -30}, {130, 50.5f}, {20, 120}};
    std::vector<pixman_box32_t> rows;
    append_convex_rows(rows, rim, kSide, kSide);
    std::vector<Vec2> moved = rim;
    for (Vec2& p : moved) {
        p = {p.x + 100, p.y + 100};
    }
    std::vector<pixman_box32_t> whole;
    append_convex_rows(whole, moved, 3 * kSide, 3 * kSide);
    std::vector<pixman_box32_t> cut;
    for (const pixman_box32_t& row : whole) {
        const int y = row.y1 - 100;
        const int x1 = std::max(row.x1 - 100, 0), x2 = std::min(row.x2 - 100, kSide);
        if (y >= 0 && y < kSide && x1 < x2) {
            cut.push_back({x1, y, x2, y + 1});
        }
    }
    ASSERT_EQ(rows.size(), cut.size());
    EXPECT_EQ(rows.size(), std::size_t{kSide}) << "the shape reaches across every row";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].x1, cut[i].x1) << "row " << rows[i].y1;
        EXPECT_EQ(rows[i].x2, cut[i].x2) << "row " << rows[i].y1;
        EXPECT_EQ(rows[i].y1, cut[i].y1);
    }
}

TEST(ConvexRows, NothingForFewerThanThreeCornersNoHeightOrNoCanvas) {
    std::vector<pixman_box32_t> rows;
    append_convex_rows(rows, std::vector<Vec2>{{1, 1}, {50, 50}}, kSide, kSide);
    append_convex_rows(rows, std::vector<Vec2>{{1, 30}, {50, 30}, {80, 30}}, kSide, kSide);
    append_convex_rows(rows, std::vector<Vec2>{{1, 1}, {50, 2}, {20, 60}}, 0, kSide);
    // Thinner than a row and between two rows' centres.
    append_convex_rows(rows, std::vector<Vec2>{{1, 30.6f}, {50, 30.6f}, {20, 31.4f}}, kSide,
                       kSide);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace tarvolin
