#pragma once

#include <pixman.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "drawing/painter.h"
#include "drawing/pixman/picture_compositing.h"
#include "drawing/pixman/picture_store.h"
#include "drawing/pixman/pixel_frame.h"

namespace tarvolin {

// The CPU backend: pixman painting into a block of memory (a window's surface, a page's frame or
// a picture in memory). Shapes fill the rows of pixels whose centres they take in, boxes fill
// whole pixels, pictures are composited at their own size or through a smooth (bilinear)
// transform, glyphs come from the atlases as coverage masks.
class PixmanPainter : public Painter {
public:
    // The frame (pixel_frame.h). See PixelFrame::set_target: paints nothing until it has a
    // target.
    bool set_target(const PixelTarget& target);
    // A clear waits until something paints where it shows.
    void clear(ColourBytes colour) override;
    // Paints whatever is still waiting (a clear, a held picture); the frame is complete once this
    // returns. Call it before showing or reading the pixels.
    void finish_frame();

    // Shapes (shape_fills.h): boxes and rims are filled row by row; opaque ones are stored as
    // the target's pixels.
    void fill_boxes(std::span<const Rect> boxes, ColourBytes colour) override;
    void fill_convex(std::span<const Vec2> rim, ColourBytes colour) override;

    // Pictures (picture_store.h, picture_compositing.h) live in memory, premultiplied, as large
    // as kMaxTextureSide. An opaque whole picture may be held a moment before it is painted.
    TextureSize largest_picture() const override;
    expected<void, std::string> add_picture(std::uint32_t id, RgbaImage image,
                                            bool opaque) override;
    void remove_picture(std::uint32_t id) override;
    void draw_picture(const PictureDraw& draw) override;

    // Text: each atlas becomes an a8 mask once; the ink is a solid colour through it.
    void draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                     ColourBytes colour) override;

private:
    // Paints the held picture, if any.
    void paint_held();

    PixelFrame frame_;
    PictureStore pictures_;
    KeptFade fade_;
    // An opaque picture drawn whole and unturned is held until the next primitive: when that
    // is a picture of its size over it (the sky's fade), the two are painted as one.
    std::optional<PictureDraw> held_;
    std::unordered_map<const GlyphAtlas*, ImagePtr> glyph_masks_;
    // Reused every draw so a steady frame allocates nothing.
    std::vector<Vec2> rim_;
    std::vector<pixman_box32_t> rows_;
};

}  // namespace tarvolin
