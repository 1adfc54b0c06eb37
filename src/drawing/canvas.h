#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/geometry.h"
#include "drawing/draw_request.h"
#include "drawing/painter.h"
#include "drawing/texture.h"

namespace tarvolin {

// Everything the game draws with, written once: the drawing front end. It turns each request into
// the few primitives of a Painter (boxes, convex rims, pictures with their source resolved, glyph
// runs), and owns what every backend would otherwise repeat: the ids and sizes of pictures, the
// shapes' outlines, text layout and the rule for a source box that reaches past its picture.
// Every shape blends over what is already there by its alpha, as painter.h describes. A new shape
// is a new function here and nothing in any backend.
//
// The Canvas is also the texture store of its painter: a texture made here is a picture kept by
// the painter under the Canvas's id.
class Canvas : public TextureStore {
public:
    // The Canvas owns its painter, so the painter is made before the Canvas and outlives every
    // texture it holds. The font is borrowed: it is read only while text is drawn or measured,
    // never as the Canvas is made or destroyed, so an owner may hold it beside the Canvas.
    Canvas(std::unique_ptr<Painter> painter, GlyphAtlasSource& font);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void clear(Colour colour);
    void fill_rect(Rect rect, Colour colour);
    // The band of the given thickness lies inside the rectangle.
    void outline_rect(Rect rect, float thickness, Colour colour);
    void fill_circle(Vec2 centre, float radius, Colour colour);
    // Semi-axes before rotation; the rotation is in degrees, positive clockwise on screen.
    void fill_ellipse(Vec2 centre, float radius_x, float radius_y, float rotation_degrees,
                      Colour colour);
    void fill_triangle(Vec2 a, Vec2 b, Vec2 c, Colour colour);
    // The thickness is centred on the segment.
    void draw_line(Vec2 from, Vec2 to, float thickness, Colour colour);

    // The whole texture at its own size, top-left corner at the given point.
    void draw_texture(const Texture& texture, Vec2 top_left, Colour tint);
    // A source box is taken in whole pixels. Where it reaches past the picture's edge, only the
    // part inside is drawn, into the matching part of the destination: nothing is stretched to
    // make up for what is missing, so a frame of a sheet keeps its scale on every backend.
    void draw_texture_ex(const Texture& texture, const TextureDraw& how);
    // The size of any texture, made here or by another store.
    TextureSize texture_size(const Texture& texture) const;

    // Text in the font at a whole-pixel size, its baseline at `baseline_left.y`.
    void draw_text(std::string_view text, Vec2 baseline_left, int size, Colour colour);
    float text_width(std::string_view text, int size);

    // How many of the target's device pixels one of the game's pixels spans, on both axes. The
    // game draws in its own 1024x640 coordinates whatever the target: shapes and text are
    // rasterised at the device's resolution (text from the font at the scaled size, never an
    // enlarged atlas), lines and outlines keep their width in game units and pictures are sampled
    // from their own pixels. The target is 1024x640 times the scale; black bars round it, where
    // a screen has another shape, belong to whoever hands the painter its target. 1 to start.
    void set_device_scale(float scale);
    float device_scale() const { return scale_; }

    // From now on every request is also appended to `log` (null stops it), for tests and tools
    // that look at what was asked rather than at what was painted.
    void keep_requests(std::vector<DrawRequest>* log) { log_ = log; }

    expected<Texture, std::string> make_texture(RgbaImage image) override;
    TextureSize texture_size(std::uint32_t id) const override;
    // How many textures made here are still alive (for tests and leak checks).
    std::size_t live_textures() const { return pictures_.size(); }
    // Frees every picture now; handles still held afterwards release nothing.
    void release_all_textures();

protected:
    void release_texture(std::uint32_t id) override;

private:
    struct PictureEntry {
        TextureSize size;
        bool opaque = false;
    };

    // The boxes and rim gathered in game units, carried to device pixels.
    void boxes_to_device();
    void rim_to_device();
    // The font size whose atlas draws a text of `size` game pixels on the device.
    int device_text_size(int size) const;
    void fill_convex(Colour colour);
    void fill_boxes(Colour colour);
    // A new request at the end of the log, of this kind and colour; the caller fills in the rest.
    DrawRequest& log(RequestKind kind, Colour colour);

    std::unique_ptr<Painter> owned_painter_;
    Painter& painter_;  // the owned painter, reached on every draw
    GlyphAtlasSource& font_;
    std::unordered_map<std::uint32_t, PictureEntry> pictures_;
    std::uint32_t next_id_ = 1;
    std::vector<DrawRequest>* log_ = nullptr;
    float scale_ = 1;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Rect> boxes_;
    std::vector<Vec2> rim_;
    std::vector<GlyphPlace> glyphs_;
};

}  // namespace tarvolin
