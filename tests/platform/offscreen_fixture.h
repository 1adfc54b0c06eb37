#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "offscreen_canvas.h"

namespace tarvolin::testing {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A 200x200 offscreen canvas cleared to opaque black, and a way to look at what was painted.
class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kSize = 200;

    void SetUp() override {
        auto made = OffscreenCanvas::create(kSize, kSize);
        ASSERT_TRUE(made.has_value()) << made.error();
        canvas = std::move(*made);
        canvas->clear(kBlack);
    }

    // Reads the picture once after drawing; pixel() then looks into that copy.
    void snapshot() { image = canvas->read_pixels(); }

    Pixel pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }
    bool lit(int x, int y) const {
        const Pixel p = pixel(x, y);
        return p.r + p.g + p.b > 3 * 128;
    }
    bool dark(int x, int y) const {
        const Pixel p = pixel(x, y);
        return p.r + p.g + p.b < 3 * 16;
    }
    int count_lit() const {
        int n = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                n += lit(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<OffscreenCanvas> canvas;
    RgbaImage image;
};

inline bool near(int value, int expected, int tolerance) {
    return std::abs(value - expected) <= tolerance;
}

}  // namespace tarvolin::testing
