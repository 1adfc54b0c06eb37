#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "offscreen_fixture.h"
#include "source_box_cases.h"
#include "test_pictures.h"
#include "turn_cases.h"

namespace tarvolin::testing {
namespace {

RgbaImage solid(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbaImage image{w, h, {}};
    for (std::uint32_t i = 0; i < w * h; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
    return image;
}

class TextureTest : public OffscreenTest {
protected:
    Texture make(const RgbaImage& image) {
        auto made = canvas->make_texture(image);
        EXPECT_TRUE(made.has_value()) << made.error();
        return made ? std::move(*made) : Texture{};
    }
    bool red(int x, int y) const { return pixel(x, y).r > 200 && pixel(x, y).b < 50; }
    bool blue(int x, int y) const { return pixel(x, y).b > 200 && pixel(x, y).r < 50; }
};

TEST_F(TextureTest, DrawsAtOwnSizeWithTint) {
    const Texture white = make(solid(8, 6, 255, 255, 255));
    EXPECT_EQ(canvas->texture_size(white).width, 8);
    EXPECT_EQ(canvas->texture_size(white).height, 6);
    canvas->draw_texture(white, {10, 10}, {1, 0, 0, 1});
    canvas->draw_texture(white, {50, 10}, {1, 1, 1, 0.5f});
    snapshot();
    EXPECT_TRUE(red(10, 10));
    EXPECT_TRUE(red(17, 15));
    EXPECT_TRUE(dark(18, 15));
    EXPECT_TRUE(dark(17, 16));
    EXPECT_TRUE(near(pixel(52, 12).g, 128, 2)) << pixel(52, 12).g;
}

TEST_F(TextureTest, TextureKeepsItsByteOrderAndAlpha) {
    RgbaImage image = solid(2, 1, 10, 200, 30);
    image.pixels[7] = 0;  // the second pixel is clear
    const Texture t = make(image);
    canvas->clear({0, 0, 1, 1});
    canvas->draw_texture(t, {0, 0}, kWhite);
    snapshot();
    EXPECT_TRUE(near(pixel(0, 0).r, 10, 1) && near(pixel(0, 0).g, 200, 1) &&
                near(pixel(0, 0).b, 30, 1));
    EXPECT_EQ(pixel(1, 0).b, 255);  // the clear pixel left the blue background alone
}

class TextureDrawTest : public TextureTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TextureDrawTest, LandsWhereExpected) {
    const Texture bar = make(red_blue_bar());
    const TurnCase& c = GetParam();
    canvas->draw_texture_ex(bar, c.how);
    snapshot();
    for (auto [x, y] : c.red_at) {
        EXPECT_TRUE(red(x, y)) << "red expected at " << x << "," << y;
    }
    for (auto [x, y] : c.blue_at) {
        EXPECT_TRUE(blue(x, y)) << "blue expected at " << x << "," << y;
    }
    for (auto [x, y] : c.empty_at) {
        EXPECT_TRUE(dark(x, y)) << "nothing expected at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, TextureDrawTest, ::testing::ValuesIn(turn_cases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureTest, FlipYTurnsTopAndBottom) {
    RgbaImage image = solid(10, 10, 255, 0, 0);
    for (std::size_t i = 50 * 4; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 0;
        image.pixels[i + 2] = 255;  // the bottom five rows blue
    }
    const Texture t = make(image);
    canvas->draw_texture_ex(t, drawn({0, 0, 10, 10}, 0, std::nullopt, std::nullopt, false, true));
    snapshot();
    EXPECT_TRUE(blue(5, 1));
    EXPECT_TRUE(red(5, 8));
}

TEST_F(TextureTest, TintAppliesToTheExtendedForm) {
    const Texture t = make(solid(4, 4, 255, 255, 255));
    TextureDraw how = drawn({0, 0, 4, 4});
    how.tint = {0, 1, 0, 0.5f};
    canvas->draw_texture_ex(t, how);
    snapshot();
    EXPECT_EQ(pixel(1, 1).r, 0);
    EXPECT_TRUE(near(pixel(1, 1).g, 128, 2)) << pixel(1, 1).g;
}

// The southern sky fades in over the northern one across the whole canvas, frame after frame;
// each frame must give the blend of what is really underneath, also when something was drawn
// between the two skies or under the northern one.
TEST_F(TextureTest, APictureFadedInOverTheWholeCanvasBlendsOverWhatIsUnderneath) {
    const Texture north = make(solid(kSize, kSize, 40, 80, 160));
    const Texture south = make(solid(kSize, kSize, 250, 180, 60));
    // The blend of a tinted copy, to the nearest byte.
    const auto faded = [](Pixel under, Pixel over, int alpha) {
        const auto mix = [alpha](int u, int o) {
            return (o * alpha + u * (255 - alpha) + 127) / 255;
        };
        return Pixel{mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
    };
    const Pixel north_colour{40, 80, 160};
    const Pixel south_colour{250, 180, 60};
    const Pixel red_colour{255, 0, 0};
    struct Frame {
        const char* name;
        float alpha;
        int alpha_byte;
        std::optional<Rect> red_between;  // an opaque red box drawn between the two skies
        bool band_under = false;  // an opaque band across the top drawn before the northern sky
    };
    const Frame frames[] = {
        {"the first fade", 0.25f, 64, std::nullopt},
        {"the same fade again", 0.25f, 64, std::nullopt},
        {"a later fade", 0.5f, 128, std::nullopt},
        {"a box drawn between the skies", 0.5f, 128, Rect{50, 50, 20, 20}},
        {"a band across the top drawn between the skies", 0.5f, 128, Rect{0, 0, kSize, 30}},
        {"the same fade with nothing between", 0.5f, 128, std::nullopt},
        {"a band under the northern sky", 0.5f, 128, std::nullopt, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        TextureDraw how = drawn({0, 0, kSize, kSize});
        how.tint = {1, 1, 1, f.alpha};
        canvas->clear(kBlack);
        if (f.band_under) {
            canvas->fill_rect({0, 0, kSize, 30}, {1, 0, 0, 1});  // covered by the sky
        }
        canvas->draw_texture(north, {0, 0}, kWhite);
        if (f.red_between) {
            canvas->fill_rect(*f.red_between, {1, 0, 0, 1});
        }
        canvas->draw_texture_ex(south, how);
        snapshot();
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{60, 60}, std::pair{100, 150}}) {
            const Rect* red = f.red_between ? &*f.red_between : nullptr;
            const bool on_red = red != nullptr && x >= red->x && x < red->x + red->w &&
                                y >= red->y && y < red->y + red->h;
            const Pixel want =
                faded(on_red ? red_colour : north_colour, south_colour, f.alpha_byte);
            const Pixel got = pixel(x, y);
            EXPECT_TRUE(near(got.r, want.r, 1) && near(got.g, want.g, 1) && near(got.b, want.b, 1))
                << "at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b
                << ", want " << want.r << " " << want.g << " " << want.b;
        }
    }
}

// A picture whose colour and opacity change across it, so a fade out of place or with the
// wrong blend shows at once.
RgbaImage patterned(std::uint32_t w, std::uint32_t h, std::uint8_t alpha_floor) {
    RgbaImage image{w, h, {}};
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const auto alpha = static_cast<std::uint8_t>(
                std::max<std::uint32_t>(alpha_floor, (x * 7 + y * 3) % 256));
            image.pixels.insert(
                image.pixels.end(),
                {static_cast<std::uint8_t>(x * 5 % 256), static_cast<std::uint8_t>(y * 11 % 256),
                 static_cast<std::uint8_t>((x + y) % 256), alpha});
        }
    }
    return image;
}

// The sky's cross-fade paints what its two draws paint one by one, frame after frame, whether the
// pixman backend keeps the fade (an opaque sky under one of its size) or paints the two.
TEST_F(TextureTest, ACrossFadePaintsWhatItsTwoDrawsPaint) {
    auto other = OffscreenCanvas::create(kSize, kSize);
    ASSERT_TRUE(other.has_value()) << other.error();
    OffscreenCanvas& reference = **other;
    struct Pair {
        RgbaImage under;
        RgbaImage over;
    };
    const Pair pairs[] = {
        {patterned(kSize, kSize, 255), patterned(kSize, kSize, 0)},    // kept
        {patterned(kSize, kSize, 255), patterned(kSize, kSize, 255)},  // kept, both opaque
        {patterned(kSize, kSize, 0), patterned(kSize, kSize, 255)},    // the sky lets through
        {patterned(kSize, kSize, 255), patterned(80, 60, 0)},          // sizes differ
    };
    const float amounts[] = {0.25f, 0.25f, 0.6f, 0.0f, 1.0f, 0.6f, 0.999f};
    for (const Pair& pair : pairs) {
        const Texture under = make(pair.under);
        const Texture over = make(pair.over);
        auto under_there = reference.make_texture(pair.under);
        auto over_there = reference.make_texture(pair.over);
        ASSERT_TRUE(under_there && over_there);
        for (const float amount : amounts) {
            SCOPED_TRACE(::testing::Message()
                         << "under opaque " << int{pair.under.pixels[3]} << ", over "
                         << pair.over.width << " wide, amount " << amount);
            for (OffscreenCanvas* c : {canvas.get(), &reference}) {
                c->clear(kBlack);
                c->fill_rect({20, 20, 50, 50}, {1, 0, 0, 1});  // shows where the sky lets it
            }
            TextureDraw how;
            how.destination = {0, 0, kSize, kSize};
            canvas->draw_texture_ex(under, how);
            // The reference finishes its frame between the two, so it paints them one by one.
            reference.draw_texture_ex(*under_there, how);
            reference.finish_frame();
            how.tint = {1, 1, 1, amount};
            canvas->draw_texture_ex(over, how);
            reference.draw_texture_ex(*over_there, how);
            EXPECT_EQ(canvas->read_pixels().pixels, reference.read_pixels().pixels);
        }
    }
}

// Two frames side by side, 30x20 each, ink only in a box inside each: a frame of a sheet as the
// goose is drawn. `margin_alpha` is the alpha of everything round the ink.
RgbaImage sheet_with_margins(std::uint8_t margin_alpha) {
    RgbaImage image{60, 20, {}};
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < 60; ++x) {
            const std::uint32_t fx = x % 30;
            const bool ink = fx >= 6 && fx < 21 && y >= 4 && y < 17;
            const auto shade = static_cast<std::uint8_t>(ink ? 120 + 8 * fx : 0);
            image.pixels.insert(image.pixels.end(),
                                {shade, static_cast<std::uint8_t>(x < 30 ? 200 : 40), shade,
                                 ink ? std::uint8_t{255} : margin_alpha});
        }
    }
    return image;
}

// Only the box round a picture's ink is composited and sampled. Against the same picture with
// margins all but clear (alpha 1, so nothing is left out), no pixel may differ by more than that
// alpha's rounding, however the picture is drawn.
TEST_F(TextureTest, TheClearMarginsLeftOutChangeNoPixel) {
    const Texture trimmed = make(sheet_with_margins(0));
    const Texture whole = make(sheet_with_margins(1));
    struct Case {
        const char* name;
        TextureDraw how;
    };
    const Case cases[] = {
        {"at its own size", drawn({40, 40, 60, 20})},
        {"off the pixel grid, scaled", drawn({40.3f, 40.6f, 130, 47})},
        {"turned", drawn({40, 40, 60, 20}, 0.3f)},
        {"flipped", drawn({40, 40, 60, 20}, 0, std::nullopt, std::nullopt, true, true)},
        {"the second frame, turned about a pivot",
         drawn({70, 70, 60, 40}, -0.5f, Vec2{80, 80}, Rect{30, 0, 30, 20})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> painted[2];
        for (int k = 0; k < 2; ++k) {
            canvas->clear({0.3f, 0.3f, 0.3f, 1});
            canvas->draw_texture_ex(k == 0 ? trimmed : whole, c.how);
            painted[k] = canvas->read_pixels().pixels;
        }
        int most = 0;
        int changed = 0;
        for (std::size_t i = 0; i < painted[0].size(); ++i) {
            most = std::max(most, std::abs(painted[0][i] - painted[1][i]));
            changed += std::abs(painted[0][i] - 77) > 8 ? 1 : 0;  // away from the grey
        }
        EXPECT_LE(most, 1);
        EXPECT_GT(changed, 300) << "the ink was drawn";
        if (c.how.source) {
            // The first frame's ink is green at 200, the second's at 40: only the second shows.
            int greenest = 0;
            for (std::size_t i = 1; i < painted[0].size(); i += 4) {
                greenest = std::max(greenest, int{painted[0][i]});
            }
            EXPECT_LT(greenest, 150);
        }
    }
}

TEST_F(TextureTest, RefusesWhatTheRendererCannotHold) {
    struct Bad {
        const char* what;
        RgbaImage image;
    };
    const std::vector<Bad> cases = {
        {"wider than the largest texture", solid(kMaxTextureSide + 1, 1, 0, 0, 0)},
        {"taller than the largest texture", solid(1, kMaxTextureSide + 1, 0, 0, 0)},
        {"empty", RgbaImage{}},
        {"fewer bytes than its size says", RgbaImage{4, 4, std::vector<std::uint8_t>(12)}},
    };
    for (const Bad& bad : cases) {
        auto made = canvas->make_texture(bad.image);
        ASSERT_FALSE(made.has_value()) << bad.what;
        EXPECT_EQ(made.error().rfind("error: ", 0), 0u) << bad.what << ": " << made.error();
    }
    EXPECT_EQ(canvas->live_textures(), 0u);
}

TEST_F(TextureTest, ReleasingAHandleFreesItsTexture) {
    Texture a = make(solid(2, 2, 1, 2, 3));
    {
        const Texture b = make(solid(2, 2, 1, 2, 3));
        EXPECT_EQ(canvas->live_textures(), 2u);
        EXPECT_NE(a.id(), b.id());
    }
    EXPECT_EQ(canvas->live_textures(), 1u);
    const std::uint32_t id = a.id();
    a.reset();
    EXPECT_EQ(canvas->live_textures(), 0u);
    EXPECT_EQ(canvas->texture_size(id).width, 0);
}

}  // namespace
}  // namespace tarvolin::testing

namespace tarvolin::testing {
namespace {

// 8 wide, 60 high: 20 clear rows, 10 half-transparent ones, 30 solid ones, all (200, 100, 50).
// A picture like a scenery layer, which is drawn band by band when it lands on whole pixels.
RgbaImage layered_picture() {
    RgbaImage image{8, 60, {}};
    for (int y = 0; y < 60; ++y) {
        const std::uint8_t alpha = y < 20 ? 0 : (y < 30 ? 128 : 255);
        for (int x = 0; x < 8; ++x) {
            image.pixels.insert(image.pixels.end(), {200, 100, 50, alpha});
        }
    }
    return image;
}

TEST_F(TextureTest, EveryBandOfAPicturePaintsAsBlendingWould) {
    struct Case {
        const char* name;
        Vec2 at;
        float tint_alpha;
        int row;  // of the picture
        Pixel expected;
    };
    constexpr Pixel kGrey{100, 100, 100};
    constexpr Pixel kHalf{150, 100, 75};  // half of (200, 100, 50) over the grey
    const Case cases[] = {
        {"clear rows leave the ground", {10, 10}, 1, 5, kGrey},
        {"half-transparent rows blend", {10, 10}, 1, 25, kHalf},
        {"solid rows cover", {10, 10}, 1, 45, {200, 100, 50}},
        {"solid rows under a half tint blend", {10, 10}, 0.5f, 45, kHalf},
        {"clear rows under a half tint", {10, 10}, 0.5f, 5, kGrey},
        {"off the pixel grid, solid rows still cover", {10.5f, 10}, 1, 45, {200, 100, 50}},
        {"a fully transparent tint draws nothing", {10, 10}, 0, 45, kGrey},
    };
    const Texture t = make(layered_picture());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->fill_rect({0, 0, kSize, kSize}, {100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1});
        canvas->draw_texture(t, c.at, {1, 1, 1, c.tint_alpha});
        snapshot();
        const Pixel p = pixel(13, 10 + c.row);
        EXPECT_TRUE(near(p.r, c.expected.r, 2) && near(p.g, c.expected.g, 2) &&
                    near(p.b, c.expected.b, 2))
            << p.r << "," << p.g << "," << p.b;
        // Nothing beyond the picture's own rows and columns.
        EXPECT_EQ(pixel(13, 9).r, 100);
        EXPECT_EQ(pixel(13, 70).r, 100);
        EXPECT_EQ(pixel(19, 50).r, 100);
    }
}

TEST_F(TextureTest, APartOfAPictureAtWholePixelsKeepsItsPlace) {
    const Texture t = make(layered_picture());
    canvas->fill_rect({0, 0, kSize, kSize}, {100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1});
    // Rows 25 to 34 of the picture: five half-transparent, then five solid.
    canvas->draw_texture_ex(t, drawn({40, 40, 8, 10}, 0, std::nullopt, Rect{0, 25, 8, 10}));
    snapshot();
    EXPECT_TRUE(near(pixel(42, 42).r, 150, 2)) << pixel(42, 42).r;
    EXPECT_EQ(pixel(42, 47).r, 200);
    EXPECT_EQ(pixel(42, 39).r, 100);
    EXPECT_EQ(pixel(42, 50).r, 100);
}

// Towers and airplanes move by fractions of a pixel. At its own size a picture keeps its own
// pixels: it lands on the nearest whole pixel, every pixel as it is in the picture.
TEST_F(TextureTest, APictureOffThePixelGridLandsOnTheNearestWholePixel) {
    const RgbaImage picture = picture_with_runs(30, 40, 99);
    const Texture t = make(picture);
    struct Case {
        Vec2 at;
        int x;  // where the picture's left column lands
        int y;  // and its top row
    };
    for (const Case c :
         {Case{{10.6f, 20.3f}, 11, 20}, Case{{-5.5f, 7.9f}, -6, 8}, Case{{-0.4f, -0.7f}, 0, -1},
          Case{{185.2f, 170.7f}, 185, 171}, Case{{12, 30}, 12, 30}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        canvas->clear(kBlack);
        canvas->draw_texture(t, c.at, kWhite);
        snapshot();
        int differing = 0;
        for (int py = 0; py < 40; ++py) {
            for (int px = 0; px < 30; ++px) {
                const int x = c.x + px;
                const int y = c.y + py;
                if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
                    continue;
                }
                const std::uint8_t* want = &picture.pixels[(std::size_t(py) * 30 + px) * 4];
                // Over black, a pixel shows its colour scaled by its alpha.
                const Pixel got = pixel(x, y);
                const auto over_black = [&](int channel) { return want[channel] * want[3] / 255; };
                differing += near(got.r, over_black(0), 1) && near(got.g, over_black(1), 1) &&
                                     near(got.b, over_black(2), 1)
                                 ? 0
                                 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
        // Nothing beside it.
        if (c.x - 1 >= 0 && c.y + 5 >= 0 && c.y + 5 < kSize) {
            EXPECT_TRUE(dark(c.x - 1, c.y + 5));
        }
    }
}

// The pixman backend follows the one rule for a source box reaching past its picture (the GL
// renderer is held to the same cases in gl_matches_pixman_test). Stretching the part inside over
// the whole destination, or cutting the wrong side of a flipped draw, fails here.
TEST_F(TextureTest, ASourcePastThePictureDrawsOnlyThePartInsideAtItsScale) {
    const Texture bar = make(red_blue_picture());
    for (const SourceBoxCase& c : kSourceBoxCases) {
        SCOPED_TRACE(c.name);
        canvas->clear(kBlack);
        canvas->draw_texture_ex(bar,
                                drawn(kSourceBoxDestination, 0, std::nullopt, c.source, c.flip_x));
        snapshot();
        for (const ProbePoint& probe : c.probes) {
            const std::size_t i = (static_cast<std::size_t>(probe.y) * image.width + probe.x) * 4;
            EXPECT_TRUE(shows(&image.pixels[i], probe.seen))
                << "at (" << probe.x << ", " << probe.y << "): " << int{image.pixels[i]} << " "
                << int{image.pixels[i + 1]} << " " << int{image.pixels[i + 2]};
        }
    }
}

}  // namespace
}  // namespace tarvolin::testing
