#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/draw_request.h"
#include "drawing/painter.h"

namespace tarvolin::testing {

using CallKind = RequestKind;
using Call = DrawRequest;

// Pretend text metrics: 10 pixels per character at size 20, in proportion to the size.
float fake_text_width(std::string_view text, int size);

// A font with made-up widths and no glyphs: tests of layout need no rasteriser. A text is
// `pixels_per_byte` wide per byte at size `at_size`, in proportion to the size; at every size
// alike when `at_size` is 0.
class FakeFont : public GlyphAtlasSource {
public:
    FakeFont(float pixels_per_byte, int at_size) : per_byte_(pixels_per_byte), at_size_(at_size) {}
    const GlyphAtlas* atlas(int) override { return nullptr; }
    float text_width(std::string_view text, int size) override;

private:
    float per_byte_;
    int at_size_;
};

// What a backend was handed, one primitive after another.
enum class PrimitiveKind : std::uint8_t { Clear, Boxes, Convex, Picture, Glyphs };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Clear;
    ColourBytes colour;  // the tint, for a picture
    std::vector<Rect> boxes;
    std::vector<Vec2> rim;
    PictureDraw picture;
    std::size_t glyphs = 0;
};

// A painter that paints nothing: it counts the primitives it is handed, and keeps the clears'
// colours or every primitive as well.
class RecordingPainter : public Painter {
public:
    enum class Keep { Count, Clears, Everything };
    explicit RecordingPainter(Keep keep) : keep_(keep) {}

    std::vector<Primitive> primitives;
    std::vector<Colour> clears;  // back in the game's terms: 0 and 255 come back exactly
    std::size_t count = 0;

    TextureSize largest_picture() const override { return {kMaxTextureSide, kMaxTextureSide}; }
    expected<void, std::string> add_picture(std::uint32_t, RgbaImage, bool) override { return {}; }
    void remove_picture(std::uint32_t) override {}
    void clear(ColourBytes colour) override;
    void fill_boxes(std::span<const Rect> boxes, ColourBytes colour) override;
    void fill_convex(std::span<const Vec2> rim, ColourBytes colour) override;
    void draw_picture(const PictureDraw& draw) override;
    void draw_glyphs(const GlyphAtlas& atlas, std::span<const GlyphPlace> glyphs,
                     ColourBytes colour) override;

private:
    // Counts the primitive; the new entry to fill in when every primitive is kept, else null.
    Primitive* keep(PrimitiveKind kind, ColourBytes colour);
    Keep keep_;
};

// The Canvas over a painter that paints nothing, keeping every request in order, and the
// primitives the Canvas made of them, for tests. Texture sizes come from the store that made
// each texture.
class RecordingCanvas : public Canvas {
public:
    RecordingCanvas() : RecordingCanvas(nullptr) {}
    // Measures and lays out text in `font` (borrowed) instead of the made-up widths.
    explicit RecordingCanvas(GlyphAtlasSource& font) : RecordingCanvas(&font) {}

    std::vector<Call> calls;
    const std::vector<Primitive>& primitives() const { return painter_.primitives; }

    // The calls of one kind, in order.
    std::vector<Call> of_kind(CallKind kind) const;
    std::size_t count(CallKind kind) const;
    // Every text call with exactly this text, in order (a shadowed text gives two).
    std::vector<Call> texts(std::string_view text) const;
    bool has_text(std::string_view text) const;
    // Position of the first text call with this text in `calls`, or npos.
    std::size_t index_of_text(std::string_view text) const;
    void reset() {
        calls.clear();
        painter_.primitives.clear();
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    explicit RecordingCanvas(GlyphAtlasSource* font)
        : RecordingCanvas(new RecordingPainter(RecordingPainter::Keep::Everything), font) {}
    // The Canvas takes the painter over at once; this keeps sight of what it was handed.
    RecordingCanvas(RecordingPainter* painter, GlyphAtlasSource* font)
        : Canvas(std::unique_ptr<Painter>(painter), font != nullptr ? *font : made_up_font_),
          painter_(*painter) {
        keep_requests(&calls);
    }

    RecordingPainter& painter_;
    FakeFont made_up_font_{10, 20};
};

// The Canvas over a painter that only counts what it is handed: for timing the drawing code,
// the front end's shapes included, without any painting.
class CountingCanvas : public Canvas {
public:
    CountingCanvas() : CountingCanvas(new RecordingPainter(RecordingPainter::Keep::Count)) {}
    // Primitives handed to the painter so far.
    std::size_t& calls;

private:
    explicit CountingCanvas(RecordingPainter* painter)
        : Canvas(std::unique_ptr<Painter>(painter), made_up_font_), calls(painter->count) {}

    FakeFont made_up_font_{10, 20};
};

}  // namespace tarvolin::testing
