#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "art/load_art.h"
#include "busy_scene.h"
#include "common/window_size.h"
#include "offscreen_canvas.h"
#include "host/shared/built_in_font.h"
#include "host/shared/sdl_canvas.h"
#include "render/draw_frame.h"
#include "source_box_cases.h"

// Where a GPU drives GL the game draws with SDL's accelerated renderer; everywhere else, and in
// every other test, with the pixman canvas. The busiest frame drawn by SDL's GL renderer (Mesa's
// llvmpipe under Xvfb) must match the pixman canvas wherever the picture is locally even, so a
// wrong blend mode, tint or colour order on the GL path shows up here.

namespace tarvolin::testing {
namespace {

constexpr int kWidth = static_cast<int>(kWindowWidth);
constexpr int kHeight = static_cast<int>(kWindowHeight);

// SDL's GL renderer on a hidden window, drawing into a texture of the frame's size (the window's,
// or that times a device scale) so the frame can be read back whatever the window system does
// with a hidden window. Made once and kept, with SDL, until the process ends: closing them
// unloads Mesa's driver, whose own allocations would then look like leaks to the sanitizer build.
class GlTarget {
public:
    GlTarget() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window_ = SDL_CreateWindow("gl probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer_ = window_
                        ? SDL_CreateRenderer(window_, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
        use_frame(kWidth, kHeight);
    }
    // From now on the renderer draws into a frame of this size.
    void use_frame(int width, int height) {
        if (renderer_ == nullptr || (frame_ != nullptr && width == width_ && height == height_)) {
            return;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        if (frame_ != nullptr) {
            SDL_DestroyTexture(frame_);
        }
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
        width_ = width;
        height_ = height;
        if (frame_ != nullptr) {
            SDL_SetRenderTarget(renderer_, frame_);
        }
    }
    // Why there is nothing to draw with, or nothing.
    std::optional<std::string> failure() const {
        if (frame_ == nullptr) {
            return std::string("cannot draw with SDL's GL renderer: ") + SDL_GetError();
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        if (std::string_view(info.name) != "opengl") {
            return std::string("SDL opened the ") + info.name + " renderer, not opengl";
        }
        return std::nullopt;
    }
    SDL_Renderer* renderer() const { return renderer_; }

    RgbaImage read() const {
        RgbaImage image{
            static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_), {}};
        image.pixels.resize(std::size_t{image.width} * image.height * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(),
                             width_ * 4);
        return image;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// SDL's video and the GL target, started once and shared by every test of the run; when SDL
// cannot start, the target's failure says why.
GlTarget& shared_gl_target() {
    [[maybe_unused]] static const bool video_started = SDL_Init(SDL_INIT_VIDEO) == 0;
    static GlTarget& gl = *new GlTarget;
    return gl;
}

const std::uint8_t* at(const RgbaImage& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// Whether every pixel within two of (x, y) has the colour of (x, y) give or take a step: away
// from every edge, where both canvases must agree however they smooth.
bool even_around(const RgbaImage& image, int x, int y) {
    const std::uint8_t* centre = at(image, x, y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const std::uint8_t* p = at(image, x + dx, y + dy);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - centre[c]) > 2) {
                    return false;
                }
            }
        }
    }
    return true;
}

struct Comparison {
    int probes = 0;
    int differing = 0;
    std::string examples;
};

// Probes every 8 pixels where the pixman frame is even; a probe differs when a channel of the GL
// frame is more than `tolerance` away.
Comparison compare_at_even_probes(const RgbaImage& pixman, const RgbaImage& gl, int tolerance) {
    Comparison result;
    std::ostringstream examples;
    const int width = static_cast<int>(pixman.width);
    const int height = static_cast<int>(pixman.height);
    for (int y = 4; y < height - 4; y += 8) {
        for (int x = 4; x < width - 4; x += 8) {
            if (!even_around(pixman, x, y)) {
                continue;
            }
            ++result.probes;
            const std::uint8_t* want = at(pixman, x, y);
            const std::uint8_t* got = at(gl, x, y);
            bool same = true;
            for (int c = 0; c < 3; ++c) {
                same = same && std::abs(got[c] - want[c]) <= tolerance;
            }
            if (!same && ++result.differing <= 5) {
                examples << " (" << x << "," << y << "): gl " << int{got[0]} << " " << int{got[1]}
                         << " " << int{got[2]} << ", pixman " << int{want[0]} << " " << int{want[1]}
                         << " " << int{want[2]} << ";";
            }
        }
    }
    result.examples = examples.str();
    return result;
}

// The look (pictures or the built-in shapes) and the device scale: the game's own resolution, and
// a screen with twice its pixels, where both canvases draw the game's coordinates scaled.
class GlMatchesPixman : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(GlMatchesPixman, TheBusiestFrameAtEvenProbePoints) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    const auto [pictures, scale] = GetParam();
    GlTarget& gl = shared_gl_target();
    gl.use_frame(kWidth * scale, kHeight * scale);
    ASSERT_FALSE(gl.failure()) << *gl.failure();
    auto made = OffscreenCanvas::create(kWidth * scale, kHeight * scale);
    ASSERT_TRUE(made.has_value()) << made.error();
    OffscreenCanvas& pixman = **made;
    pixman.set_device_scale(static_cast<float>(scale));

    RgbaImage gl_frame;
    {
        BuiltInFont font;
        SdlCanvas canvas(gl.renderer(), font);
        canvas.set_device_scale(static_cast<float>(scale));
        std::optional<ArtSet> art;
        Game game = busy_scene();
        if (pictures) {
            auto loaded = load_art_from(std::string(TARVOLIN_PROJECT_DIR) + "/assets", canvas);
            ASSERT_TRUE(loaded.has_value()) << loaded.error();
            art = std::move(*loaded);
            game.variants = art->variants;
        }
        canvas.clear(kBlack);
        draw_frame(canvas, game, art ? &*art : nullptr);
        gl_frame = gl.read();
        art.reset();
    }
    std::optional<ArtSet> art;
    Game game = busy_scene();
    if (pictures) {
        auto loaded = load_art_from(std::string(TARVOLIN_PROJECT_DIR) + "/assets", pixman);
        ASSERT_TRUE(loaded.has_value()) << loaded.error();
        art = std::move(*loaded);
        game.variants = art->variants;
    }
    pixman.clear(kBlack);
    draw_frame(pixman, game, art ? &*art : nullptr);
    const RgbaImage pixman_frame = pixman.read_pixels();

    const Comparison c = compare_at_even_probes(pixman_frame, gl_frame, 6);
    // Most of the frame is even: sky, ground, panels, and the crash flash's veil over all of it.
    EXPECT_GT(c.probes, kWidth * scale * kHeight * scale / 64 / 3);
    // A handful may sit where the two smooth differently (a picture's rim half a pixel apart).
    EXPECT_LE(c.differing, c.probes / 100)
        << c.differing << " of " << c.probes << " probes differ:" << c.examples;
}

INSTANTIATE_TEST_SUITE_P(LooksAndScales, GlMatchesPixman,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Pictures" : "BuiltIn") +
                                    "AtScale" + std::to_string(std::get<1>(info.param));
                         });

// A source box reaching past its picture is drawn by one rule on both backends: the GL renderer on
// its own would stretch the part inside over the whole destination. Each backend is held to the
// cases worked out by hand, so either one breaking the rule fails.
TEST(SourceBoxRule, BothBackendsDrawOnlyThePartInsideAtItsScale) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    GlTarget& gl = shared_gl_target();
    ASSERT_FALSE(gl.failure()) << *gl.failure();
    gl.use_frame(kWidth, kHeight);
    auto made = OffscreenCanvas::create(kWidth, kHeight);
    ASSERT_TRUE(made.has_value()) << made.error();
    OffscreenCanvas& pixman = **made;
    BuiltInFont font;
    SdlCanvas sdl(gl.renderer(), font);
    auto on_gl = sdl.make_texture(red_blue_picture());
    auto on_pixman = pixman.make_texture(red_blue_picture());
    ASSERT_TRUE(on_gl && on_pixman);
    for (const SourceBoxCase& c : kSourceBoxCases) {
        SCOPED_TRACE(c.name);
        TextureDraw how;
        how.destination = kSourceBoxDestination;
        how.source = c.source;
        how.flip_x = c.flip_x;
        sdl.clear(kBlack);
        sdl.draw_texture_ex(*on_gl, how);
        pixman.clear(kBlack);
        pixman.draw_texture_ex(*on_pixman, how);
        const RgbaImage frames[] = {gl.read(), pixman.read_pixels()};
        for (const RgbaImage& frame : frames) {
            SCOPED_TRACE(&frame == &frames[0] ? "GL" : "pixman");
            for (const ProbePoint& probe : c.probes) {
                const std::uint8_t* p = at(frame, probe.x, probe.y);
                EXPECT_TRUE(shows(p, probe.seen))
                    << "at (" << probe.x << ", " << probe.y << "): " << int{p[0]} << " "
                    << int{p[1]} << " " << int{p[2]};
            }
        }
    }
    sdl.release_all_textures();
}

}  // namespace
}  // namespace tarvolin::testing
