#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "art/load_art.h"
#include "busy_scene.h"
#include "common/window_size.h"
#include "offscreen_canvas.h"
#include "render/draw_frame.h"

// The busiest frame drawn for a screen with twice the pixels, then averaged back down to the
// game's 1024x640, against the frame drawn at 1024x640: everything in the same places in the same
// colours. Only the edges may differ, where the denser frame is sharper.

namespace tarvolin {
namespace {

constexpr int kWidth = static_cast<int>(kWindowWidth);
constexpr int kHeight = static_cast<int>(kWindowHeight);

struct Frame {
    RgbaImage image;
    std::string failure;
};

Frame busiest_frame(float scale, bool pictures) {
    auto made = OffscreenCanvas::create(static_cast<int>(kWidth * scale),
                                        static_cast<int>(kHeight * scale));
    if (!made) {
        return {{}, made.error()};
    }
    OffscreenCanvas& canvas = **made;
    canvas.set_device_scale(scale);
    std::optional<ArtSet> art;
    Game game = testing::busy_scene();
    if (pictures) {
        auto loaded = load_art_from(std::string(TARVOLIN_PROJECT_DIR) + "/assets", canvas);
        if (!loaded) {
            return {{}, loaded.error()};
        }
        art = std::move(*loaded);
        game.variants = art->variants;
    }
    canvas.clear(kBlack);
    draw_frame(canvas, game, art ? &*art : nullptr);
    Frame frame{canvas.read_pixels(), {}};
    art.reset();
    return frame;
}

// Each 2x2 block of the denser frame averaged into one pixel.
RgbaImage halved(const RgbaImage& big) {
    RgbaImage small{big.width / 2, big.height / 2, {}};
    small.pixels.resize(std::size_t{small.width} * small.height * 4);
    for (std::uint32_t y = 0; y < small.height; ++y) {
        for (std::uint32_t x = 0; x < small.width; ++x) {
            for (std::uint32_t c = 0; c < 4; ++c) {
                int sum = 0;
                for (std::uint32_t dy = 0; dy < 2; ++dy) {
                    for (std::uint32_t dx = 0; dx < 2; ++dx) {
                        sum += big.pixels[((std::size_t{2 * y + dy}) * big.width + 2 * x + dx) * 4 + c];
                    }
                }
                small.pixels[(std::size_t{y} * small.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return small;
}

int channel(const RgbaImage& image, int x, int y, int c) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + c];
}

// Away from every edge of the game's own frame: each pixel within two has its colour, give or
// take a step. Edges are where the two frames may rightly differ.
bool even_around(const RgbaImage& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(channel(image, x + dx, y + dy, c) - channel(image, x, y, c)) > 2) {
                    return false;
                }
            }
        }
    }
    return true;
}

class FrameAtTwiceTheScale : public ::testing::TestWithParam<bool> {};

TEST_P(FrameAtTwiceTheScale, AveragedDownMatchesTheGamesOwnFrame) {
    const bool pictures = GetParam();
    const Frame once = busiest_frame(1, pictures);
    const Frame twice = busiest_frame(2, pictures);
    ASSERT_TRUE(once.failure.empty()) << once.failure;
    ASSERT_TRUE(twice.failure.empty()) << twice.failure;
    const RgbaImage down = halved(twice.image);
    ASSERT_EQ(down.width, once.image.width);

    std::array<int, 3> largest{};       // over every pixel
    std::array<int, 3> largest_even{};  // where the game's own frame is even
    long total = 0;
    long even = 0;
    long off_at_even = 0;
    for (int y = 2; y < kHeight - 2; ++y) {
        for (int x = 2; x < kWidth - 2; ++x) {
            const bool is_even = even_around(once.image, x, y);
            even += is_even ? 1 : 0;
            bool off = false;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(channel(down, x, y, c) - channel(once.image, x, y, c));
                total += d;
                largest[static_cast<std::size_t>(c)] = std::max(largest[c], d);
                if (is_even) {
                    largest_even[static_cast<std::size_t>(c)] =
                        std::max(largest_even[c], d);
                    off = off || d > 6;
                }
            }
            off_at_even += off ? 1 : 0;
        }
    }
    const double mean = double(total) / (3.0 * (kWidth - 4) * (kHeight - 4));
    std::ostringstream figures;
    figures << "largest difference per channel (r g b): everywhere " << largest[0] << " "
            << largest[1] << " " << largest[2] << ", where the frame is even " << largest_even[0]
            << " " << largest_even[1] << " " << largest_even[2] << "; mean " << mean << "; "
            << off_at_even << " of " << even << " even pixels more than 6 off";
    RecordProperty("figures", figures.str());
    std::cout << figures.str() << '\n';

    // Most of the frame is even: sky, ground, panels, the crash flash's veil.
    EXPECT_GT(even, long{kWidth} * kHeight / 3);
    // Same places, same colours: where the frame is even, all but a sliver agree to a few steps
    // (the sliver: a smooth picture's rim, half a game pixel sharper at 2x) ...
    EXPECT_LE(off_at_even, even / 500) << figures.str();
    // ... and over the whole frame, edges included, on average to within a step or two.
    EXPECT_LT(mean, 2.0) << figures.str();
}

INSTANTIATE_TEST_SUITE_P(Looks, FrameAtTwiceTheScale, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pictures" : "BuiltIn"; });

}  // namespace
}  // namespace tarvolin
