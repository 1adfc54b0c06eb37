#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/drawing/glyph_atlas.h"
#include "platform/texture.h"

namespace tarvolin {

// How the 32-bit pixels of a target are laid out, named from the most significant byte of the
// native word down: Xrgb is what most window systems show, Argb keeps an alpha too.
enum class PixelLayout { Xrgb, Argb, Xbgr, Abgr };

// Memory the canvas paints into, borrowed: `stride` bytes from one row to the next.
struct PixelTarget {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelLayout layout = PixelLayout::Xrgb;
};

// Canvas and texture store that paint with pixman on the CPU into a block of memory: a window's
// surface, or a picture in memory. Shapes fill the rows of pixels whose centres they take in,
// rectangles fill whole pixels, pictures are composited at their own size or through a smooth
// (bilinear) transform, text comes from the glyph atlases as coverage masks. Every picture
// becomes one pixman image when it is made.
class PixmanCanvas : public Canvas, public TextureStore {
public:
    // `font` is borrowed and must outlive the canvas. Paints nothing until it has a target.
    explicit PixmanCanvas(GlyphAtlasSource& font);
    ~PixmanCanvas() override;
    PixmanCanvas(const PixmanCanvas&) = delete;
    PixmanCanvas& operator=(const PixmanCanvas&) = delete;

    // Where the drawing goes from now on; the same memory again costs nothing. False (and no
    // target) for memory pixman cannot paint into.
    bool set_target(const PixelTarget& target);
    // Paints a clear that is still waiting for the frame to show where its rows are not covered;
    // the frame is complete once this returns. Call it before showing or reading the pixels.
    void finish_frame();

    void clear(Colour colour) override;
    void fill_rect(Rect rect, Colour colour) override;
    void outline_rect(Rect rect, float thickness, Colour colour) override;
    void fill_circle(Vec2 centre, float radius, Colour colour) override;
    void fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                      Colour colour) override;
    void fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour) override;
    void draw_line(Vec2 from, Vec2 to, float thickness, Colour colour) override;

    void draw_texture(const Texture& texture, Vec2 top_left, Colour tint) override;
    void draw_texture_ex(const Texture& texture, const TextureDraw& how) override;
    TextureSize texture_size(const Texture& texture) const override;
    // Keeps the last fade it made, and draws it again while the opacity stays on the same step
    // of 256: the same pixels as the two draws, for one copy a frame instead of two passes.
    void draw_cross_fade(const Texture& from, const Texture& to, float amount,
                         Rect destination) override;

    void draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour) override;
    float text_width(std::string_view text, int size) override;

    expected<Texture, std::string> make_texture(RgbaImage image) override;
    TextureSize texture_size(std::uint32_t id) const override;

    // How many textures made here are still alive (for tests and leak checks).
    std::size_t live_textures() const;

    // Frees every picture now; handles still held afterwards release nothing.
    void release_all_textures();

protected:
    void release_texture(std::uint32_t id) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarvolin
