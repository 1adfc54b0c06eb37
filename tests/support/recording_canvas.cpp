/*
 * Test doubles that stand in for a font and a painter, and searches over the requests a canvas
 * recorded. Painter calls pass through `keep`, which counts them and, depending on the mode, hands
 * back an entry to fill in. The searches look at `calls`, the requests as they were made, not at
 * the primitives that came out of them.
 */
#include "recording_canvas.h"

namespace tarvolin::testing {

// Four bytes at size 20 are 40 wide, at size 10 they are 20. A `FakeFont` made with 10 and 20
// measures the same.
float fake_text_width(std::string_view text, int size) {
    return 10.0f * static_cast<float>(text.size()) * static_cast<float>(size) / 20.0f;
}

float FakeFont::text_width(std::string_view text, int size) {
    const float width = per_byte_ * static_cast<float>(text.size());
    return at_size_ > 0 ? width * static_cast<float>(size) / static_cast<float>(at_size_) : width;
}

// The pointer leads into `primitives`, so it holds only until the next entry is added; callers
// fill it in at once.
Primitive* RecordingPainter::keep(PrimitiveKind kind, ColourBytes colour) {
    ++count;
    if (keep_ != Keep::Everything) {
        return nullptr;
    }
    Primitive& primitive = primitives.emplace_back();
    primitive.kind = kind;
    primitive.colour = colour;
    return &primitive;
}

void RecordingPainter::clear(ColourBytes colour) {
    // Both `Clears` and `Everything` store the colour here; the call to `keep` below still counts
    // the clear in every mode.
    if (keep_ != Keep::Count) {
        const auto unit = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
        clears.push_back({unit(colour.r), unit(colour.g), unit(colour.b), unit(colour.a)});
    }
    keep(PrimitiveKind::Clear, colour);
}

void RecordingPainter::fill_boxes(std::span<const Rect> boxes, ColourBytes colour) {
    if (Primitive* kept = keep(PrimitiveKind::Boxes, colour)) {
        // Copied, because a span only borrows the caller's boxes.
        kept->boxes.assign(boxes.begin(), boxes.end());
    }
}

void RecordingPainter::fill_convex(std::span<const Vec2> rim, ColourBytes colour) {
    if (Primitive* kept = keep(PrimitiveKind::Convex, colour)) {
        kept->rim.assign(rim.begin(), rim.end());
    }
}

void RecordingPainter::draw_picture(const PictureDraw& draw) {
    if (Primitive* kept = keep(PrimitiveKind::Picture, draw.tint)) {
        kept->picture = draw;
    }
}

void RecordingPainter::draw_glyphs(const GlyphAtlas&, std::span<const GlyphPlace> glyphs,
                                   ColourBytes colour) {
    if (Primitive* kept = keep(PrimitiveKind::Glyphs, colour)) {
        // Only the number of glyphs is kept, not their places.
        kept->glyphs = glyphs.size();
    }
}

std::vector<Call> RecordingCanvas::of_kind(CallKind kind) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

// Same match as `of_kind`, without copying the calls.
std::size_t RecordingCanvas::count(CallKind kind) const {
    std::size_t n = 0;
    for (const Call& call : calls) {
        n += call.kind == kind ? 1 : 0;
    }
    return n;
}

std::vector<Call> RecordingCanvas::texts(std::string_view text) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.kind == CallKind::Text && call.text == text) {
            found.push_back(call);
        }
    }
    return found;
}

bool RecordingCanvas::has_text(std::string_view text) const {
    return index_of_text(text) != npos;
}

// Matches the whole text, not a part of it. Positions count calls of every kind, so two of them
// tell which was drawn first.
std::size_t RecordingCanvas::index_of_text(std::string_view text) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == CallKind::Text && calls[i].text == text) {
            return i;
        }
    }
    return npos;
}

}  // namespace tarvolin::testing
