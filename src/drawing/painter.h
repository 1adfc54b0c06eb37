#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/expected.h"
#include "common/geometry.h"
#include "picture/rgba_image.h"
#include "drawing/colour_bytes.h"
#include "drawing/glyph_atlas.h"
#include "drawing/texture.h"

namespace tarvolin {

// What a backend paints: the few primitives the Canvas turns every drawing request into. The
// Canvas owns everything above them (texture ids and sizes, shapes, text layout, which part of a
// picture a draw reads), so a backend is only the painting itself.
//
// The one blending rule, which every backend follows:
// - Every primitive is painted over what is there, "source over" by its alpha: the result is
//   source * alpha + destination * (1 - alpha), with the colour's channels as bytes that are not
//   premultiplied (colour_bytes rounds them once, in the Canvas).
// - A picture's pixels are first multiplied channel by channel by the draw's tint, alpha too.
// - A backend may replace instead of blend wherever that gives the same pixels: an opaque colour,
//   or a draw marked `opaque` where its sampling reads solid pixels only.
// - `clear` replaces every pixel of the frame, alpha included.
// The Canvas never hands over a colour or tint whose alpha byte is 0, an empty box, a rim of
// fewer than three corners, or a picture draw with an empty source.

// A part of a picture in whole pixels: [x0, x1) by [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

// A picture drawn with its source resolved: `source` lies inside the picture and is scaled into
// `destination`, flipped there, then turned by `rotation` radians (clockwise on screen) about
// `pivot`, in window pixels.
struct PictureDraw {
    std::uint32_t picture = 0;
    PixelRect source;
    Rect destination;
    float rotation = 0;
    Vec2 pivot;
    bool flip_x = false;
    bool flip_y = false;
    ColourBytes tint{255, 255, 255, 255};
    // Every pixel of the picture is solid and so is the tint: blending and replacing agree.
    bool opaque = false;
    // A scaled, unturned picture ends exactly at its destination's edges, so pictures laid side
    // by side meet without a seam on a target denser than the game's pixels. Off, a backend may
    // fade the rim out over half a picture pixel, as the CPU backend always has at the game's
    // own resolution (its frames there stay the very same pixels).
    bool sharp_edges = false;
};

// One glyph of a text: its ink box in the atlas and the window pixel its top-left corner goes to.
struct GlyphPlace {
    int atlas_x = 0;
    int atlas_y = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    // The largest picture this backend can keep.
    virtual TextureSize largest_picture() const = 0;
    // Keeps a picture under the Canvas's id; `opaque` when every pixel is solid. The painter
    // takes the image: one that paints from memory keeps its pixels as the picture.
    virtual expected<void, std::string> add_picture(std::uint32_t id, RgbaImage image,
                                                    bool opaque) = 0;
    virtual void remove_picture(std::uint32_t id) = 0;

    virtual void clear(ColourBytes colour) = 0;
    // Boxes filled to whole pixels: a pixel is painted when its centre lies in a box. The boxes
    // of one call never overlap.
    virtual void fill_boxes(std::span<const Rect> boxes, ColourBytes colour) = 0;
    // A convex polygon given by its rim in order (either direction). A pixel is painted when its
    // centre is inside, taking the top and left rim and leaving the bottom and right, so shapes
    // that share an edge leave no seam and paint no pixel twice.
    virtual void fill_convex(std::span<const Vec2> rim, ColourBytes colour) = 0;
    virtual void draw_picture(const PictureDraw& draw) = 0;
    // Coverage from the atlas (kept for as long as the font lives) in the given colour.
    virtual void draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                             ColourBytes colour) = 0;
};

}  // namespace tarvolin
